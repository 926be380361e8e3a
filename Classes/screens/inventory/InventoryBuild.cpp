// The inventory's node tree, built once by CreateMenu and CreateMessage. Most nodes start
// transparent, hidden or disabled; the opening and the screen's flows bring them in. Places are
// design points from the visible origin, scales design scales.
#include <array>
#include <string>

#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/PageView.h"
#include "kit/KitNodes.h"
#include "kit/KitRow.h"
#include "kit/NodeBuilder.h"
#include "screens/inventory/Inventory.h"

namespace {

constexpr const char* kYellow = "fonts/YellowFont.fnt";
constexpr const char* kGray = "fonts/GrayFont.fnt";
constexpr const char* kGreen = "fonts/GreenFont.fnt";
constexpr const char* kCombo = "fonts/ComboFont.fnt";

// Anchors for the text below. With kRight a label keeps its right edge in place, so a cost that
// gains digits grows leftwards, away from the coin icon drawn to its right.
constexpr eng::Vec2 kLeft = KitNodes::kMiddleLeft;
constexpr eng::Vec2 kRight = KitNodes::kMiddleRight;
constexpr eng::Vec2 kCentre = KitNodes::kMiddle;

// This screen's layout gives design points from the visible origin.
struct Builder : NodeBuilder {
    Builder(eng::Node* layer, const DesignLayout& design) : NodeBuilder{layer, design, From::Origin} {}
};

// The four text rows of the detail panel or the result card: a frame "TextField.png", a name
// (L) and a value (L) 5 units below it and, in the first two, the gain (R). The third and fourth
// rows are the required level ("...ReqName", "...Req") and the full-set rate ("...AddName", "...Add").
struct StatRows {
    // Start of each node name: "Detail" with "Field" and 1 gives "DetailField1", the same as the
    // member that holds the node.
    const char* Prefix;
    // Addresses of the screen's own RefPtr members, not nodes. Build assigns through them, so
    // every entry must point at a live member, while the StatRows object itself can go once Build
    // has returned.
    std::array<eng::RefPtr<eng::Sprite>*, 4> Frames;
    std::array<eng::RefPtr<eng::Label>*, 4> Names;
    std::array<eng::RefPtr<eng::Label>*, 4> Values;
    std::array<eng::RefPtr<eng::Label>*, 2> Gains;
    std::array<const char*, 4> NameTexts;
    std::array<const char*, 4> ValueTexts;
    std::array<float, 4> Y;  // the frames
    // Both users fill this struct by position, so the order of the members here is the order of
    // the values there. A member added in the middle shifts all the values after it.
    float FrameX, FrameScaleX, NameX, ValueX, GainX;
    std::array<eng::Vec2, 4> ValueScales;
    eng::Vec2 LabelScale;  // names and gains
    int Z;

    // Creates 14 nodes: four frames, four names, four values and two gains. Opacity and visibility
    // are left to the caller, because the detail panel clears its rows completely while the result
    // card keeps its frames half transparent.
    void Build(const Builder& b) const {
        // The fonts are tied to the row index, so the third row is yellow and the fourth green on
        // both panels, whatever texts the caller passes.
        static constexpr const char* kNameFonts[] = {kGray, kGray, kYellow, kGreen};
        static constexpr const char* kValueFonts[] = {kGreen, kGreen, kYellow, kGreen};
        static constexpr const char* kNames[] = {"Name1", "Name2", "ReqName", "AddName"};
        static constexpr const char* kValues[] = {"Value1", "Value2", "Req", "Add"};
        // A std::string, because the names are joined with + below and two plain character
        // pointers cannot be added.
        const std::string prefix = Prefix;
        for (size_t i = 0; i < 4; ++i) {
            // The height of the frame. The texts sit 5 units lower: a frame at 359 has its name,
            // value and gain at 354.
            const float y = Y[i];
            *Frames[i] = b.Image(prefix + "Field" + std::to_string(i + 1), "TextField.png", FrameX, y, FrameScaleX, 1, Z);
            *Names[i] = b.Text(prefix + kNames[i], kNameFonts[i], NameTexts[i], KitNodes::kMiddleLeft, NameX, y - 5,
                               LabelScale.x, LabelScale.y, Z);
            *Values[i] = b.Text(prefix + kValues[i], kValueFonts[i], ValueTexts[i], KitNodes::kMiddleLeft, ValueX, y - 5,
                                ValueScales[i].x, ValueScales[i].y, Z);
            // Gains has two entries for four rows, so the required-level and full-set rows must
            // skip this. Without the test, i = 2 would index past the end of the array.
            if (i < Gains.size())
                *Gains[i] = b.Text(prefix + "Gain" + std::to_string(i + 1), kGreen, "(10)", KitNodes::kMiddleRight,
                                   GainX, y - 5, LabelScale.x, LabelScale.y, Z);
        }
    }
};

}  // namespace

void Inventory::CreateBackground() {
    const Builder b{this, design_};
    BgInventory = b.Image("BgInventory", "ChinaStory.jpg", 667, 454, 1, 1, 0);
    // Placed on the detail panel's column, x 227, close to the item picture at y 564. Its z of 30
    // is above MenuMain's 20.
    UpEffect = b.Image("UpEffect", "UpEffect.png", 227, 544, 1.2f, 0.7f, 30);
    NodeBuilder::ClearAll(BgInventory.get(), UpEffect.get());
}

// The order matters: both menus have to exist before the stretches that follow, since these put
// their buttons into MenuMain or MenuTop. CreateMessage uses MenuTop as well and so has to run
// after this method.
void Inventory::CreateMenu() {
    using namespace eng;
    // The plain NodeBuilder is enough here, as the menus get a name and a z but no place.
    const NodeBuilder menus{this, design_};
    MenuMain = menus.Menu("MenuMain", 20);
    // At 300 this menu lies above the craft popup's card at 200, so buttons put here stay in front
    // of the card. A label meant to lie on such a button needs a still higher z.
    MenuTop = menus.Menu("MenuTop", 300);
    CreateTopBar();
    Kit.CreateAddEnergyPopup(MenuTop);
    CreateDetailPanel();
    CreateListBox();
    CreateSellRow();
    CreateSuccessPopup();
    CreateTabs();
    CreateCraftPanel();
}

void Inventory::CreateTopBar() {
    const Builder b{this, design_};
    // Gems and Coins are handed over as they are now, so the stored values have to be read before
    // CreateMenu runs.
    Kit.CreateTopBar(MenuTop, Gems, Coins);
    // Both banners share one place and one z, with their y of -67 below the visible origin.
    BgBanner1 = b.Image("BgBanner1", "BgAdmob.png", 667, -67, 1, 1.1f, 100);
    BgBanner2 = b.Image("BgBanner2", "BgAdmob.png", 667, -67, 1, 1.1f, 100);
    BackBt = b.Button(MenuTop, "BackBt", "CloseBt.png", 1297, 829, 0.85f, 0.85f, [this] { BackClick(); });
}

void Inventory::CreateDetailPanel() {
    const Builder b{this, design_};
    BgDetailItem = b.Image("BgDetailItem", "BgDetailItem.png", 227, 384, 1, 1.4f);
    DetailPicture = b.Image("DetailPicture", "Helms4StarGold.png", 227, 564, 1.6f, 1.6f);
    DetailUsedMark = b.Image("DetailUsedMark", "UsedSelect.png", 227, 482, 1.2f, 1);
    DetailUpLvBg = b.Image("DetailUpLvBg", "EmptyHp.png", 227, 422, 1, 0.9f);
    DetailUpLvBar = b.Bar("DetailUpLvBar", 227, 422, 1, 0.9f);
    DetailStarIcon = b.Image("DetailStarIcon", "StarLv.png", 97, 424, 1, 1);
    DetailStar = b.Text("DetailStar", kYellow, "1", kCentre, 92, 416, 1.2f, 1);
    DetailUpLv = b.Text("DetailUpLv", kYellow, "1/10", kCentre, 227, 419, 0.7f, 0.65f);
    UpgradeBt = b.Button(MenuMain, "UpgradeBt", "BtDetailItem.png", 127, 124, 1.1f, 1.1f, [this] { UpgradeItemClick(); });
    UpgradeLabel = b.Text("UpgradeLabel", kGreen, "Upgrade", kCentre, 127, 121, 0.7f, 0.7f, 20);
    // The text is made once from the CostUpgrade of this moment. A later change of the field does
    // not reach the label until its text is set again.
    UpgradeCostLabel = b.Text("UpgradeCostLabel", kYellow, Format("%d", CostUpgrade), kRight, 157, 119, 0.7f, 0.7f, 20);
    UpgradeCoinIcon = b.Image("UpgradeCoinIcon", "CoinIcon.png", 182, 123, 0.72f, 0.72f, 20);
    CraftBt = b.Button(MenuMain, "CraftBt", "BtDetailItem.png", 327, 124, 1.1f, 1.1f, [this] { CraftItemClick(); });
    CraftLabel = b.Text("CraftLabel", kGreen, "Craft", kCentre, 327, 121, 0.7f, 0.7f, 20);
    // Cleared nodes need their opacity raised to be seen, hidden ones need setVisible(true).
    // DetailUsedMark is in both lists and needs both, while the upgrade's cost and coin are hidden
    // without being cleared.
    NodeBuilder::ClearAll(BgDetailItem.get(), DetailPicture.get(), DetailUsedMark.get(), DetailUpLvBg.get(), DetailUpLvBar.get(),
             DetailStarIcon.get(), DetailStar.get(), DetailUpLv.get(), UpgradeBt.get(), UpgradeLabel.get(), CraftBt.get(),
             CraftLabel.get());
    NodeBuilder::HideAll(DetailUsedMark.get(), UpgradeCostLabel.get(), UpgradeCoinIcon.get());

    // Filled in the order of the struct's members. In the line of single numbers, 227 is the
    // frames' x and 1.15 their x scale; then 59, 154 and 405 are the x of the names, the values
    // and the gains.
    StatRows rows{"Detail",
                  {&DetailField1, &DetailField2, &DetailField3, &DetailField4},
                  {&DetailName1, &DetailName2, &DetailReqName, &DetailAddName},
                  {&DetailValue1, &DetailValue2, &DetailReq, &DetailAdd},
                  {&DetailGain1, &DetailGain2},
                  {"ATK", "DEF", "HP", "CRIT"},
                  {"100", "10", "1000", "1.0"},
                  {359, 304, 249, 194},
                  227, 1.15f, 59, 154, 405,
                  {{{0.6f, 0.6f}, {0.6f, 0.6f}, {0.6f, 0.6f}, {0.6f, 0.6f}}},
                  {0.6f, 0.6f},
                  0};
    rows.Build(b);
    // Each array entry is the address of a RefPtr, so (*frame) gives the RefPtr and the arrow then
    // reaches the node. The loops have to follow rows.Build, because the members hold no nodes
    // before it.
    for (const auto* frame : rows.Frames) (*frame)->setOpacity(0);
    for (const auto* label : rows.Names) (*label)->setOpacity(0);
    for (const auto* label : rows.Values) (*label)->setOpacity(0);
    for (const auto* label : rows.Gains) (*label)->setOpacity(0);
    // Takes nearly the same place as DetailPicture, y 561 against 564, so the two are alternatives
    // and not meant to show together. It starts both transparent and invisible; showing it means
    // undoing both.
    NoneItemLabel = b.Text("NoneItemLabel", kGray, "None \n Item", kCentre, 227, 561, 0.85f, 0.8f);
    NoneItemLabel->setOpacity(0);
    NoneItemLabel->setVisible(false);
}

// Builds the frame and an empty page view. No slots are made here, so ListItemBox, ListItemMark
// and ListItemUsed are still empty afterwards.
void Inventory::CreateListBox() {
    using namespace eng;
    const Builder b{this, design_};
    BgBoxItem = b.Image("BgBoxItem", "BgBoxItem.png", 882, 369, 0.945f, 1.015f);
    BgBoxItem->setOpacity(0);
    PageItem = PageView::create();
    PageItem->setName("PageItem");
    PageItem->setDirection(ScrollView::Direction::Horizontal);
    PageItem->setMagneticType(ListView::MagneticType::Center);
    PageItem->setGravity(ListView::Gravity::CenterVertical);
    PageItem->setTouchEnabled(true);
    PageItem->setScrollDuration(1);
    Place(PageItem, 482, 84);
    // Place converts design points by itself, but setContentSize does not, so the size is
    // multiplied here. With both units at 0.5, the 802 by 560 view becomes 401 by 280.
    PageItem->setContentSize({802 * design_.UnitX(), 560 * design_.UnitY()});
    // Transparent and invisible at once: whoever brings the grid in has to set both back.
    PageItem->setOpacity(0);
    PageItem->setVisible(false);
    addChild(PageItem, 10);
}

void Inventory::CreateSellRow() {
    const Builder b{this, design_};
    SellBar = b.Image("SellBar", "EmptyHp.png", 629, 109, 0.85f, 0.8f, 20);
    // This opacity survives the hiding below, so making the bar visible is enough to show it
    // slightly see-through. Clearing it instead would lose the 220.
    SellBar->setOpacity(220);
    SellTotalLabel = b.Text("SellTotalLabel", kYellow, "0", kLeft, 557, 104, 0.7f, 0.7f, 20);
    SellCoinIcon = b.Image("SellCoinIcon", "CoinIcon.png", 537, 109, 0.62f, 0.62f, 20);
    SellBt = b.Button(MenuMain, "SellBt", "MenuBt.png", 1187, 111, 1.15f, 1, [this] { SellItemClick(); });
    SellLabel = b.Text("SellLabel", kGreen, "Sell", kCentre, 1187, 108, 0.7f, 0.7f, 20);
    BackSellBt = b.Button(MenuMain, "BackSellBt", "MenuBtClick.png", 1047, 111, 1.15f, 1, [this] { ClearItemClick(); });
    BackSellLabel = b.Text("BackSellLabel", kYellow, "Back", kCentre, 1047, 108, 0.7f, 0.7f, 20);
    // The running total and the back button belong to sell mode and are hidden with their opacity
    // kept. The sell button and its label belong to the normal view and are cleared instead, so
    // they come in through opacity.
    NodeBuilder::HideAll(SellBar.get(), SellTotalLabel.get(), SellCoinIcon.get(), BackSellBt.get(), BackSellLabel.get());
    NodeBuilder::ClearAll(SellBt.get(), SellLabel.get());
    // Neither button may be clicked before it is shown. The opening enables the sell button, and
    // sell mode has to enable the back button as well as show it.
    SellBt->setEnabled(false);
    BackSellBt->setEnabled(false);
}

void Inventory::CreateSuccessPopup() {
    const Builder b{this, design_};
    // The shade's z of 450 lies above MenuTop at 300 and the craft popup's labels at 310, and
    // below the card's nodes at 500. It therefore darkens the screen without covering the card.
    SuccessOverlay = KitNodes::Shade(this, b.At("SuccessOverlay", 667, 384, 1.2f, 1.1f, 450), 220, design_);
    SuccessOverlay->setVisible(false);
    // The effect and the picture start at scale 0, transparent and hidden. All three have to
    // change before either can be seen; making them visible is not enough.
    SuccessEffect = b.Image("SuccessEffect", "EffectReward.png", 882, 294, 0, 0, 500);
    SuccessPicture = b.Image("SuccessPicture", "Rings1StarGold.png", 882, 444, 0, 0, 500);
    NodeBuilder::ClearAll(SuccessEffect.get(), SuccessPicture.get());
    SuccessUpLvBg = b.Image("SuccessUpLvBg", "EmptyHp.png", 792, 294, 0.7f, 0.8f, 500);
    SuccessUpLv = b.Text("SuccessUpLv", kYellow, "1/10", kCentre, 792, 286, 0.7f, 0.65f, 500);
    SuccessStarIcon = b.Image("SuccessStarIcon", "StarLv.png", 697, 294, 0.9f, 0.9f, 500);
    SuccessStar = b.Text("SuccessStar", kYellow, "1", kCentre, 692, 286, 1.1f, 0.9f, 500);
    NodeBuilder::HideAll(SuccessEffect.get(), SuccessPicture.get(), SuccessUpLvBg.get(), SuccessUpLv.get(), SuccessStarIcon.get(),
            SuccessStar.get());
    // The value scales differ per row because the last two texts are longer: "Need Hero Lv.10" is
    // drawn at 0.6 wide where a plain number gets 0.7.
    StatRows rows{"Success",
                  {&SuccessField1, &SuccessField2, &SuccessField3, &SuccessField4},
                  {&SuccessName1, &SuccessName2, &SuccessReqName, &SuccessAddName},
                  {&SuccessValue1, &SuccessValue2, &SuccessReq, &SuccessAdd},
                  {&SuccessGain1, &SuccessGain2},
                  {"ATK", "DEF", "REQ", "ADD"},
                  {"100", "10", "Need Hero Lv.10", "+10% Full Set"},
                  {229, 169, 109, 49},
                  882, 1.1f, 717, 802, 1047,
                  {{{0.7f, 0.6f}, {0.7f, 0.6f}, {0.6f, 0.6f}, {0.65f, 0.6f}}},
                  {0.7f, 0.6f},
                  500};
    rows.Build(b);
    for (const auto* frame : rows.Frames) (*frame)->setOpacity(150);
    // Comes last, so that all of the popup's nodes exist when the card is put into its closed
    // state.
    SetSuccessCard(false);
}

void Inventory::CreateTabs() {
    const Builder b{this, design_};
    // Inside this method the name Place means this struct and hides the member function
    // Inventory::Place, so that helper cannot be called here by its bare name.
    struct Place {
        eng::RefPtr<eng::MenuItemImage>* button;
        const char* buttonName;
        eng::RefPtr<eng::Label>* label;
        const char* labelName;
        const char* text;
        float x;
        float sx;
        // A pointer to the member function, so one loop can wire seven different click methods.
        void (Inventory::*click)();
    };
    // One row per tab: a change of place, width or text is made here and nowhere else in this
    // method. The rows follow the tab order given in the class.
    const Place tabs[] = {
        {&AllBt, "AllBt", &AllLabel, "AllLabel", "All", 527, 1, &Inventory::AllBtClick},
        {&GlovesBt, "GlovesBt", &GlovesLabel, "GlovesLabel", "Gloves", 642, 1.2f, &Inventory::GlovesBtClick},
        {&HelmsBt, "HelmsBt", &HelmsLabel, "HelmsLabel", "Helms", 764, 1.15f, &Inventory::HelmsBtClick},
        {&ArmorBt, "ArmorBt", &ArmorLabel, "ArmorLabel", "Armor", 884, 1.15f, &Inventory::ArmorBtClick},
        {&BootsBt, "BootsBt", &BootsLabel, "BootsLabel", "Boots", 1002, 1.1f, &Inventory::BootsBtClick},
        {&PantsBt, "PantsBt", &PantsLabel, "PantsLabel", "Pants", 1117, 1.1f, &Inventory::PantsBtClick},
        {&RingsBt, "RingsBt", &RingsLabel, "RingsLabel", "Rings", 1232, 1.1f, &Inventory::RingsBtClick},
    };
    for (const Place& t : tabs) {
        // Compares the address of the member, not the node in it, so it works although no button
        // exists yet. It is true for All alone, in step with IsTabAll starting as true: All gets
        // the pressed image and yellow text, Gloves the plain image and green.
        const bool current = t.button == &AllBt;
        // Copied out because the button's handler outlives this method. The handler captures the
        // copy by value; a reference to t would point into the local table after it is gone.
        auto click = t.click;
        *t.button = b.Button(MenuMain, t.buttonName, current ? "MenuBtClick.png" : "MenuBt.png", t.x, 667, t.sx, 1,
                             [this, click] { (this->*click)(); });
        *t.label = b.Text(t.labelName, current ? kYellow : kGreen, t.text, kCentre, t.x, 664, 0.7f, 0.7f, 20);
        // The tabs start transparent and disabled, and the opening enables them. Clearing alone
        // would leave a button that can be pressed before it is seen.
        NodeBuilder::ClearAll(t.button->get(), t.label->get());
        (*t.button)->setEnabled(false);
    }
}

// The panel is symmetric about x 882: the slots at 612 and 1152 each lie 270 from the middle,
// where the start button, bar, rate and result sit. Pictures and texts are placeholders until an
// item and a material are chosen.
void Inventory::CreateCraftPanel() {
    const Builder b{this, design_};
    CraftItemLabel = b.Text("CraftItemLabel", kYellow, "Primary", kCentre, 607, 634, 0.7f, 0.7f);
    CraftMaterialLabel = b.Text("CraftMaterialLabel", kYellow, "Material", kCentre, 1147, 634, 0.7f, 0.7f);
    CraftSlotItem = b.Image("CraftSlotItem", "SelectCraftItem.png", 612, 534, 0.75f, 0.75f, 30);
    CraftSlotMaterial = b.Image("CraftSlotMaterial", "SelectCraftItem.png", 1152, 534, 0.75f, 0.75f, 30);
    CraftStartBt = b.Button(MenuMain, "CraftStartBt", "BtCraftItem.png", 882, 534, 0.8f, 0.8f, [this] { CraftClick(); });
    CraftStartBt->setEnabled(false);
    CraftItemPicture = b.Image("CraftItemPicture", "Gloves1StarWhite.png", 612, 538, 0.82f, 0.82f, 30);
    // At 100 instead of 30, so the material's picture stays in front of both slots, the primary
    // item's picture and the glow where they overlap.
    CraftMaterialPicture = b.Image("CraftMaterialPicture", "Gloves1StarWhite.png", 1152, 538, 0.82f, 0.82f, 100);
    // Uses the start button's image at scale 1 against the button's 0.8, and lies above it, since
    // the button is in MenuMain at 20. It is hidden rather than cleared, so it is missing from the
    // list below and needs only setVisible(true) to show.
    CraftGlow = b.Image("CraftGlow", "BtCraftItem.png", 882, 534, 1, 1, 30);
    CraftGlow->setVisible(false);
    CraftBar = b.Image("CraftBar", "BarCraftItem.png", 882, 534, 1, 1);
    CraftEffect = b.Image("CraftEffect", "EffectCraftItem.png", 882, 534, 0.9f, 0.9f);
    // Starts at scale 0 as well as transparent, so the preview needs both a scale and an opacity
    // before it appears.
    CraftResultPicture = b.Image("CraftResultPicture", "Gloves1StarWhite.png", 882, 534, 0, 0, 30);
    CraftRateName = b.Text("CraftRateName", kGreen, "Rate", kCentre, 882, 589, 0.65f, 0.65f, 30);
    CraftRateLabel = b.Text("CraftRateLabel", kGreen, "0%", kCentre, 887, 529, 0.85f, 0.8f, 30);
    CraftCostLabel = b.Text("CraftCostLabel", kYellow, "200", kRight, 907, 471, 0.65f, 0.65f, 30);
    CraftCoinIcon = b.Image("CraftCoinIcon", "CoinIcon.png", 927, 475, 0.6f, 0.6f, 30);
    // The starting scale of 9.5 is far above a readable size, so the label has to be scaled down
    // as it is brought in. Its z of 500 puts it in front of the rest of the panel.
    CraftResultLabel = b.Text("CraftResultLabel", kCombo, "Success", kCentre, 882, 534, 9.5f, 9.5f, 500);
    NodeBuilder::ClearAll(CraftItemLabel.get(), CraftMaterialLabel.get(), CraftSlotItem.get(), CraftSlotMaterial.get(),
             CraftStartBt.get(), CraftItemPicture.get(), CraftMaterialPicture.get(), CraftBar.get(), CraftEffect.get(),
             CraftResultPicture.get(), CraftRateName.get(), CraftRateLabel.get(), CraftCostLabel.get(),
             CraftCoinIcon.get(), CraftResultLabel.get());
}

// Needs MenuTop, so CreateMenu must have run. The kit builds the general message box and gets this
// screen's answers as handlers; the craft confirmation is a separate popup built by this class,
// with its own buttons.
void Inventory::CreateMessage() {
    ScreenKit::MessageHandlers handlers;
    handlers.Ok = [this] { OkMessClick(); };
    handlers.Cancel = [this] { CancelMessClick(); };
    handlers.Close = [this] { CloseMessClick(); };
    Kit.CreateMessage(MenuTop, handlers);
    CreateCraftMessage();
}

void Inventory::CreateCraftMessage() {
    const Builder b{this, design_};
    // Starts at scale 0 besides being hidden, so opening the popup has to scale the card up. Its z
    // of 200 covers the craft panel's pictures, which go up to 100.
    BgCraftMessage = b.Image("BgCraftMessage", "BgMessage.png", 777, 434, 0, 0, 200);
    CraftMessageTitle = b.Text("CraftMessageTitle", kYellow, "Craft Message", kCentre, 777, 556, 0.85f, 0.8f, 200);
    CraftMessageTake = b.Text("CraftMessageTake", kYellow, "It take :", kLeft, 627, 464, 0.72f, 0.72f, 200);
    // The amount is a placeholder. It is anchored on the left beside the coin at 792, so a longer
    // cost grows to the right, away from the icon.
    CraftMessageCost = b.Text("CraftMessageCost", kYellow, "300", kLeft, 817, 464, 0.72f, 0.72f, 200);
    CraftMessageCoinIcon = b.Image("CraftMessageCoinIcon", "CoinIcon.png", 792, 469, 0.8f, 0.8f, 200);
    CraftMessageAsk = b.Text("CraftMessageAsk", kYellow, "Are you want to continue?", kCentre, 777, 389, 0.72f, 0.72f, 200);
    CraftOkButton = b.Button(MenuTop, "CraftOkButton", "BtMessage.png", 887, 312, 1.2f, 1, [this] { Craft(); });
    // The label is not a child of its button, so it needs 310 to lie over MenuTop at 300. It also
    // has to be shown and hidden separately from the button.
    CraftOkLabel = b.Text("CraftOkLabel", kYellow, "Craft", kCentre, 887, 309, 0.72f, 0.72f, 310);
    CraftCancelButton =
        b.Button(MenuTop, "CraftCancelButton", "BtMessage.png", 667, 312, 1.2f, 1, [this] { CancelCraftClick(); });
    CraftCancelLabel = b.Text("CraftCancelLabel", kYellow, "Cancel", kCentre, 667, 309, 0.72f, 0.72f, 310);
    NodeBuilder::HideAll(BgCraftMessage.get(), CraftMessageTitle.get(), CraftMessageTake.get(), CraftMessageCost.get(),
            CraftMessageCoinIcon.get(), CraftMessageAsk.get(), CraftOkButton.get(), CraftOkLabel.get(),
            CraftCancelButton.get(), CraftCancelLabel.get());
    // Hidden and disabled are two separate states here: opening the popup has to undo both for
    // each button, or it shows buttons that do not answer.
    CraftOkButton->setEnabled(false);
    CraftCancelButton->setEnabled(false);
}
