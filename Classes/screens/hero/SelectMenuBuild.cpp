// The hero screen's node tree, built once by CreateEffect, CreateMenu, CreateMessage and
// CreateTutorial. Nearly every node starts hidden, transparent or outside the visible area; the
// opening and the panels' entrances bring them in. Places are design offsets from the visible
// centre, scales design scales.
#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/NodeNames.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/PageView.h"
#include "kit/KitNodes.h"
#include "kit/KitRow.h"
#include "kit/NodeBuilder.h"
#include "rules/Saturate.h"
#include "screens/hero/SelectMenu.h"

namespace {

// Fonts handed to the text builder below. Red is kept for the third line of the skill detail's now
// and next rows, the unlock line.
constexpr const char* kYellow = "fonts/YellowFont.fnt";
constexpr const char* kGray = "fonts/GrayFont.fnt";
constexpr const char* kGreen = "fonts/GreenFont.fnt";
constexpr const char* kRed = "fonts/RedFont.fnt";

// Anchors for the texts. A left-anchored text keeps its start in place and grows rightwards, a
// right-anchored one keeps its end in place and grows leftwards, so the place given for a text
// depends on which of these goes with it.
constexpr eng::Vec2 kLeft = KitNodes::kMiddleLeft;
constexpr eng::Vec2 kRight = KitNodes::kMiddleRight;
constexpr eng::Vec2 kCentre = KitNodes::kMiddle;

// A frame animation of ten pictures "<stem>00.png" to "<stem>09.png", 0.08 s each.
eng::Animation* TenFrames(const std::string& stem) {
    // The "0" is a fixed part of the name, so the scheme holds for single digits only: i = 7 gives
    // "EffectHeroLv07.png", while i = 10 would give "EffectHeroLv010.png". A longer animation
    // needs real zero-padding here.
    std::vector<std::string> frames;
    for (int i = 0; i < 10; ++i) frames.push_back(stem + "0" + std::to_string(i) + ".png");
    // At 0.08 s a picture, one pass of the ten lasts 0.8 s. Effects timed to end with the
    // animation depend on that product.
    return eng::Animation::create(frames, 0.08f);
}

}  // namespace

namespace {

using Builder = NodeBuilder;  // places from the visible centre

}  // namespace

// Makes the three upgrade effects, all hidden, and the two frame animations. The hero and skill
// effects each get an animation whose pictures come from the same set as their first picture; the
// item effect is a single picture without one. The animations go through the setters because the
// screen has to hold a reference of its own to use them later.
void SelectMenu::CreateEffect() {
    const Builder b{this, design_};
    HeroUpEffect = b.Image("HeroUpEffect", "EffectHeroLv07.png", 0, 130, 1, 1.1f, 300);
    HeroUpEffect->setVisible(false);
    setHeroUpAnimate(TenFrames("EffectHeroLv"));
    ItemUpEffect = b.Image("ItemUpEffect", "UpEffect.png", -540, -180, 1.1f, 0.6f, 30);
    // This effect is both transparent and invisible, unlike the other two, so showing it takes two
    // changes: visible on and opacity raised.
    ItemUpEffect->setOpacity(0);
    ItemUpEffect->setVisible(false);
    SkillUpEffect = b.Image("SkillUpEffect", "EffectUpSkill01.png", 470, -65, 1.28f, 1, 10);
    SkillUpEffect->setVisible(false);
    setSkillUpAnimate(TenFrames("EffectUpSkill"));
}

// Builds the menus first and then the panels, because the panels' buttons are added to MainMenu
// and StatMenu. It must run before CreateMessage, which hands on MessageMenu. The stored values,
// HeroList and CurrentHero have to be loaded by then, since the panels take their first texts and
// pictures from them.
void SelectMenu::CreateMenu() {
    using namespace eng;
    const NodeBuilder menus{this, design_};
    // A button is given no depth of its own, only a menu, so the menu's depth decides what covers
    // it. Captions are separate nodes and need a higher number than the menu of their button: 25
    // over MainMenu's 20, 160 over StatMenu's 150.
    MainMenu = menus.Menu("MainMenu", 20);
    StatMenu = menus.Menu("StatMenu", 150);
    MessageMenu = menus.Menu("MessageMenu", 300);
    RoomBg = Builder{this, design_}.Image("RoomBg", "BgRoom.jpg", 0, 70, 1, 1, 0);
    RoomBg->setOpacity(0);
    CreateStatPanel();
    CreateSkillPanel();
    CreateItemPanel();
    CreateSlotPanel();
    CreateHeroSelector();
    CreateFrame();
}

// Builds the hero's figures, waiting low at y -515 to -730, and the buttons that work on them,
// which stand higher up and are hidden. The first texts come from CurrentHero and UserPoints, so
// later changes to either have to be written to the labels again.
void SelectMenu::CreateStatPanel() {
    const Builder b{this, design_};
    StatPanelBg = b.Image("StatPanelBg", "BgDetailSelect.png", 0, -600, 1, 0.95f, 100);
    // The five row backgrounds are 42 units apart, from -558 down to -726. The texts of the rows
    // carry their own y values in the table and the point lines below, so moving a row means
    // changing both.
    StatRowBg1 = b.Image("StatRowBg1", "TextField.png", 0, -558, 1, 0.8f, 100);
    StatRowBg2 = b.Image("StatRowBg2", "TextField.png", 0, -600, 1, 0.8f, 100);
    StatRowBg3 = b.Image("StatRowBg3", "TextField.png", 0, -642, 1, 0.8f, 100);
    StatRowBg4 = b.Image("StatRowBg4", "TextField.png", 0, -684, 1, 0.8f, 100);
    StatRowBg5 = b.Image("StatRowBg5", "TextField.png", 0, -726, 1, 0.8f, 100);
    HeroNameLabel = b.Text("HeroNameLabel", kYellow, CurrentHero.HeroName, kLeft, -163, -520, 0.9f, 0.9f, 100);
    CardBarFrame = b.Image("CardBarFrame", "EmptyHp.png", 75, -515, 0.6f, 0.7f, 100);
    CardBar = b.Bar("CardBar", 75, -515, 0.6f, 0.7f, 100);
    CardBarFull = b.Bar("CardBarFull", 75, -515, 0.6f, 0.7f, 100);
    LevelStar = b.Image("LevelStar", "StarLv.png", 0, -517, 0.7f, 0.7f, 100);
    // A level of two digits is squeezed to fit the star: level 9 is drawn at width 1.0, level 10
    // at 0.65, both at height 0.7. The choice is made from the level at build time, so a label
    // that later passes from 9 to 10 needs its width set again.
    LevelLabel = b.Text("LevelLabel", kYellow, Format("%d", CurrentHero.HeroLv), kCentre, -5, -520,
                        CurrentHero.HeroLv > 9 ? 0.65f : 1.0f, 0.7f, 100);
    CardLabel = b.Text("CardLabel", kYellow, "20/50", kCentre, 75, -517, 0.45f, 0.45f, 100);
    // One entry for each stat row. The entries hold the addresses of the members, so the loop can
    // store each new label in its own member. The figure shown is the base plus the added part,
    // summed before it is cut to a whole number: 10.6 + 0.6 shows 11, where cutting each part
    // first would give 10.
    const struct {
        eng::RefPtr<eng::Label>* caption;
        eng::RefPtr<eng::Label>* value;
        eng::RefPtr<eng::Label>* grow;
        const char* name;
        const char* text;
        float y;
        std::string number;
        std::string growth;
    } rows[] = {
        {&AtkCaption, &AtkLabel, &AtkGrowLabel, "Atk", "ATK", -558,
         Format("%d", TruncatedInt(CurrentHero.Atk + CurrentHero.AtkAdd)), "(3)"},
        {&DefCaption, &DefLabel, &DefGrowLabel, "Def", "DEF", -602,
         Format("%d", TruncatedInt(CurrentHero.Def + CurrentHero.DefAdd)), "(1)"},
        {&HpCaption, &HpLabel, &HpGrowLabel, "Hp", "HP", -644,
         Format("%d", TruncatedInt(CurrentHero.Hp + CurrentHero.HpAdd)), "(20)"},
        {&CritCaption, &CritLabel, &CritGrowLabel, "Crit", "CRIT", -688,
         Format("%d", TruncatedInt(CurrentHero.Crit + CurrentHero.CritAdd)), "(0.2)"},
    };
    for (const auto& row : rows) {
        // The stem builds the node names, so "Atk" gives "AtkCaption", "AtkLabel" and
        // "AtkGrowLabel", the same as the members that hold them.
        const std::string stem = row.name;
        *row.caption = b.Text(stem + "Caption", kGray, row.text, kLeft, -150, row.y, 0.65f, 0.58f, 100);
        *row.value = b.Text(stem + "Label", kYellow, row.number, kLeft, -60, row.y, 0.6f, 0.58f, 100);
        *row.grow = b.Text(stem + "GrowLabel", kGreen, row.growth, kRight, 150, row.y, 0.6f, 0.58f, 100);
    }
    PointCaption = b.Text("PointCaption", kGray, "POINT", kLeft, -230, -730, 0.65f, 0.58f, 100);
    // Two different counts share this row: the points the hero holds on the left and the pool they
    // are drawn from on the right.
    PointLabel = b.Text("PointLabel", kYellow, Format("%d", CurrentHero.HeroPoint), kLeft, -80, -730, 0.6f, 0.58f, 100);
    PoolLabel = b.Text("PoolLabel", kGreen, Format("%d", UserPoints), kRight, 150, -730, 0.6f, 0.58f, 100);
    // The background is faded apart from the rest because StatPanelNodes leaves it out. The loop
    // dereferences what that list returns, so it has to stay below the creation of the rows, bars
    // and labels; a node added to the list but built further down would still be null here.
    StatPanelBg->setOpacity(0);
    for (eng::Node* n : StatPanelNodes()) n->setOpacity(0);

    // The caption is a sibling of its button, not a child. Moving, fading or hiding the button
    // leaves the word where it is, so the two are always handled as a pair.
    SaveCaption = b.Text("SaveCaption", kGreen, "SAVE", kCentre, -100, -265, 0.9f, 0.8f, 160);
    // The click handlers of this screen's buttons capture the bare this pointer, which keeps
    // nothing alive: a button must not be clickable after the screen is gone.
    SaveButton = b.Button(StatMenu, "SaveButton", "BtDetailItem.png", -100, -260, 1.2f, 1.25f, [this] { SaveStatClick(); });
    // Stands at the same height as SAVE and RESET and midway between them, at x 0 against -100 and
    // 100. It belongs to the level-up view, they belong to the stat points.
    UpgradeHeroButton = b.Button(StatMenu, "UpgradeHeroButton", "BtDetailItem.png", 0, -260, 1.4f, 1.4f,
                                 [this] { UpgradeHeroClick(); });
    UpgradeHeroCaption = b.Text("UpgradeHeroCaption", kGreen, "Upgrade", kCentre, 0, -242, 0.62f, 0.55f, 160);
    LevelButtonBg = b.Image("LevelButtonBg", "MenuBtClick.png", 0, -65, 1.8f, 1, 50);
    LevelButton = b.Button(MainMenu, "LevelButton", "MenuBtClick.png", 0, -65, 1.8f, 1, [this] { UpHeroBtClick(); });
    LevelButton->setOpacity(150);
    LevelCaption = b.Text("LevelCaption", kYellow, "UpLevel", kCentre, 0, -67, 0.65f, 0.6f, 160);
    CostIcon = b.Image("CostIcon", "CoinIcon.png", 55, -277, 0.65f, 0.65f, 160);
    // Anchored at its right end, x 30, so a longer price grows to the left, away from the coin at
    // x 55.
    CostLabel = b.Text("CostLabel", kYellow, Format("%d", 100), kRight, 30, -280, 0.75f, 0.65f, 160);
    // The plus buttons are 65 units apart, from 80 down to -180, while the rows wait 42 apart far
    // below. They don't line up with the rows as built, so check any change of these places
    // against the panel's detail layout.
    UpAtkButton = b.Button(StatMenu, "UpAtkButton", "UpBt.png", 220, 80, 1.05f, 1, [this] { UpAtkBtClick(); });
    UpDefButton = b.Button(StatMenu, "UpDefButton", "UpBt.png", 220, 15, 1.05f, 1, [this] { UpDefBtClick(); });
    UpHpButton = b.Button(StatMenu, "UpHpButton", "UpBt.png", 220, -50, 1.05f, 1, [this] { UpHpBtClick(); });
    UpCritButton = b.Button(StatMenu, "UpCritButton", "UpBt.png", 220, -115, 1.05f, 1, [this] { UpCritBtClick(); });
    UpPointButton = b.Button(StatMenu, "UpPointButton", "UpBt.png", 220, -180, 1.05f, 1, [this] { UpPointBtClick(); });
    UndoCaption = b.Text("UndoCaption", kGreen, "RESET", kCentre, 100, -265, 0.9f, 0.8f, 160);
    UndoButton = b.Button(StatMenu, "UndoButton", "BtDetailItem.png", 100, -260, 1.2f, 1.25f, [this] { UndoBtClick(); });
    // Depth 210 puts the price above the stat panel (100) and StatMenu (150) and still below
    // MessageMenu (300).
    ResetPriceLabel = b.Text("ResetPriceLabel", kGreen, "100", kCentre, -25, 90, 0.95f, 0.9f, 210);
    ResetPriceIcon = b.Image("ResetPriceIcon", "GemIcon.png", 50, 91, 1, 1, 210);
    NodeBuilder::HideAll(SaveCaption.get(), SaveButton.get(), UpgradeHeroButton.get(), UpgradeHeroCaption.get(), LevelButtonBg.get(),
         LevelButton.get(), LevelCaption.get(), CostIcon.get(), CostLabel.get(), UndoCaption.get(), UndoButton.get(),
         ResetPriceLabel.get(), ResetPriceIcon.get());
    // Being visible and being enabled are separate states, so hiding alone is not relied on here.
    // ShowButton later sets both together.
    SaveButton->setEnabled(false);
    UndoButton->setEnabled(false);
    // PlusButtons hands out the bare pointers of the five members, so this loop has to follow
    // their creation. Each button needs its opacity raised as well as being made visible before it
    // can be seen.
    for (eng::MenuItemImage* plus : PlusButtons()) {
        plus->setOpacity(0);
        plus->setVisible(false);
    }
}

// Builds the skill panel in two parts. The backdrop and the scrolling list wait out to the right,
// at x 940 and 965, and are not hidden; the detail of one skill stands at x 235 to 550 and is
// hidden as a whole.
void SelectMenu::CreateSkillPanel() {
    using namespace eng;
    const Builder b{this, design_};
    SkillPanelBg = b.Image("SkillPanelBg", "BgDetailSelect.png", 940, 120, 1.07f, 1.3f, 11);
    SkillHeadBg = b.Image("SkillHeadBg", "BgSlotSkill.png", 440, 235, 1.05f, 1.2f, 15);
    SkillHeadBg->setOpacity(200);
    SkillIcon = b.Image("SkillIcon", "StrongBase.png", 310, 235, 1, 1, 15);
    SkillNameLabel = b.Text("SkillNameLabel", kYellow, "Invi Punch", kLeft, 390, 260, 0.8f, 0.75f, 15);
    SkillBarFrame = b.Image("SkillBarFrame", "EmptyHp.png", 510, 205, 0.85f, 0.95f, 15);
    SkillBar = b.Bar("SkillBar", 510, 205, 0.85f, 0.95f, 15);
    SkillLockLabel = b.Text("SkillLockLabel", kGray, "Unlock To Active", kLeft, 390, 202, 0.65f, 0.65f, 15);
    SkillStar = b.Image("SkillStar", "StarLv.png", 403, 205, 0.85f, 0.85f, 15);
    SkillLevelLabel = b.Text("SkillLevelLabel", kYellow, "1", kCentre, 398, 195, 1.1f, 0.9f, 15);
    SkillProgressLabel = b.Text("SkillProgressLabel", kYellow, "9/10", kCentre, 510, 202, 0.75f, 0.65f, 15);
    SkillNowBg = b.Image("SkillNowBg", "BgSlotSkill.png", 440, 40, 1.05f, 1.15f, 15);
    SkillNextBg = b.Image("SkillNextBg", "BgSlotSkill.png", 440, -130, 1.05f, 1.15f, 15);
    SkillNowBg->setOpacity(200);
    SkillNextBg->setOpacity(200);
    SkillNowLabel1 = b.Text("SkillNowLabel1", kGray, "+100 Damge To enemy", kLeft, 235, 80, 0.6f, 0.62f, 15);
    SkillNowLabel2 = b.Text("SkillNowLabel2", kGray, "+100 Damge To enemy", kLeft, 235, 35, 0.6f, 0.62f, 15);
    SkillNowLabel3 = b.Text("SkillNowLabel3", kRed, "+100 Damge To enemy", kLeft, 235, -10, 0.6f, 0.6f, 15);
    SkillNextLabel1 = b.Text("SkillNextLabel1", kGray, "+120 Damge To Enemy", kLeft, 235, -90, 0.6f, 0.62f, 15);
    SkillNextLabel2 = b.Text("SkillNextLabel2", kGray, "+120 Damge To Enemy", kLeft, 235, -135, 0.6f, 0.62f, 15);
    SkillNextLabel3 = b.Text("SkillNextLabel3", kRed, "+120 Damge To Enemy", kLeft, 235, -180, 0.6f, 0.6f, 15);
    SkillDetailTitle = b.Text("SkillDetailTitle", kGreen, "DETAIL SKILL", kCentre, 440, 132, 0.7f, 0.65f, 15);
    SkillNextTitle = b.Text("SkillNextTitle", kGreen, "Next Lv Skill", kCentre, 440, -47, 0.7f, 0.65f, 15);
    SkillPointBg = b.Image("SkillPointBg", "TextField.png", 325, -260, 0.65f, 1.1f, 15);
    SkillPointCaption = b.Text("SkillPointCaption", kGray, "POINT", kLeft, 238, -265, 0.65f, 0.7f, 15);
    SkillPointLabel = b.Text("SkillPointLabel", kYellow, "00", kLeft, 360, -265, 0.65f, 0.7f, 15);
    // The button carries two lines, the cost above its middle and the word below it (-242 and -277
    // around -260). Both use depth 25 to lie over MainMenu, while the rest of the detail stays at
    // 15.
    SkillCostLabel = b.Text("SkillCostLabel", kYellow, "4 point", kCentre, 550, -242, 0.65f, 0.57f, 25);
    UpgradeSkillButton = b.Button(MainMenu, "UpgradeSkillButton", "BtDetailItem.png", 550, -260, 1.4f, 1.4f,
                                  [this] { UpgradeSkillClick(); });
    UpgradeSkillButton->setEnabled(false);
    UpgradeSkillCaption = b.Text("UpgradeSkillCaption", kGreen, "Upgrade", kCentre, 550, -277, 0.65f, 0.57f, 25);
    // A node added to the skill detail has to be added to this list too, or it is on screen from
    // the start, before a skill has been opened.
    NodeBuilder::HideAll(SkillHeadBg.get(), SkillIcon.get(), SkillNameLabel.get(), SkillBarFrame.get(), SkillBar.get(),
         SkillLockLabel.get(), SkillStar.get(), SkillLevelLabel.get(), SkillProgressLabel.get(), SkillNowBg.get(),
         SkillNextBg.get(), SkillNowLabel1.get(), SkillNowLabel2.get(), SkillNowLabel3.get(), SkillNextLabel1.get(),
         SkillNextLabel2.get(), SkillNextLabel3.get(), SkillDetailTitle.get(), SkillNextTitle.get(),
         SkillPointBg.get(), SkillPointCaption.get(), SkillPointLabel.get(), SkillCostLabel.get(),
         UpgradeSkillButton.get(), UpgradeSkillCaption.get());

    // The scrolling views are made without the builder, so the name, the scaling, the place and
    // the adding to the screen are done by hand. The list is left empty here; its rows are added
    // when the skills are sorted out for the shown hero.
    SkillListView = ListView::create();
    SkillListView->setName("SkillListView");
    SkillListView->setDirection(ScrollView::Direction::Vertical);
    SkillListView->setAnchorPoint({0.5f, 0.5f});
    // Sizes are in design units and have to be scaled by hand, width by UnitX and height by UnitY.
    // With UnitX at 1.5, for example, the 390 becomes 585.
    SkillListView->setContentSize({390 * design_.UnitX(), 275 * design_.UnitY()});
    SkillListView->setItemsMargin(0);
    SkillListView->setBounceEnabled(true);
    SkillListView->setTouchEnabled(true);
    SkillListView->setScrollDuration(0.1f);
    SkillListView->removeAllItems();
    SkillListView->setPosition(design_.FromCentre(965, 122));
    addChild(SkillListView, 20);
}

// Builds the item detail on the left and the picker on the right. Everything but the bar starts
// hidden, and the bar is closed by its height instead.
void SelectMenu::CreateItemPanel() {
    using namespace eng;
    const Builder b{this, design_};
    // A height scale of 0 makes the bar invisible without hiding it, which is why it is missing
    // from the hide list below. Opening it is a matter of growing the scale, and its opacity is
    // already set.
    ItemBar = b.Image("ItemBar", "BarDetailSelect.png", 0, -320, 1.1f, 0, 15);
    ItemBar->setOpacity(220);
    ItemBigSlot = b.Image("ItemBigSlot", "SlotItems.png", -540, -155, 1.4f, 1.4f, 15);
    NoItemLabel = b.Text("NoItemLabel", kGray, "None \nItem", kCentre, -540, -155, 0.75f, 0.65f, 15);
    NoItemLabel->setOpacity(0);
    ItemBarFrame = b.Image("ItemBarFrame", "EmptyHp.png", -540, -276, 0.7f, 0.72f, 15);
    ItemUpBar = b.Bar("ItemUpBar", -540, -276, 0.7f, 0.72f, 15);
    ItemStar = b.Image("ItemStar", "StarLv.png", -630, -275, 0.9f, 0.9f, 15);
    ItemStarLabel = b.Text("ItemStarLabel", kYellow, "1", kCentre, -632, -280, 1.15f, 0.85f, 15);
    ItemUpLabel = b.Text("ItemUpLabel", kYellow, "1/10", kCentre, -540, -278, 0.6f, 0.58f, 15);
    ItemActionButton = b.Button(MainMenu, "ItemActionButton", "BtDetailItem.png", -345, -275, 1, 1,
                                [this] { ActionItemClick(); });
    ItemActionCaption = b.Text("ItemActionCaption", kGreen, "Equip", kCentre, -345, -276, 0.7f, 0.65f, 25);
    UpgradeItemButton = b.Button(MainMenu, "UpgradeItemButton", "BtDetailItem.png", -150, -275, 1.15f, 1,
                                 [this] { UpgradeItemClick(); });
    UpgradeItemCaption = b.Text("UpgradeItemCaption", kGreen, "Upgrade", kCentre, -150, -276, 0.7f, 0.65f, 25);
    ItemCostLabel = b.Text("ItemCostLabel", kYellow, Format("%d", CostUpItem), kRight, -125, -279, 0.7f, 0.65f, 25);
    ItemCostIcon = b.Image("ItemCostIcon", "CoinIcon.png", -100, -276, 0.65f, 0.65f, 25);
    // The four rows are 45 units apart, with their texts 3 to 5 units lower. Only the first two
    // have a gain label, because the last two show the needed level and the set rate, not stats
    // that an upgrade raises.
    ItemRowBg1 = b.Image("ItemRowBg1", "TextField.png", -242, -80, 1.15f, 0.8f, 15);
    ItemAtkCaption = b.Text("ItemAtkCaption", kGray, "ATK", kLeft, -410, -85, 0.6f, 0.6f, 15);
    ItemAtkLabel = b.Text("ItemAtkLabel", kGreen, "100", kLeft, -315, -85, 0.6f, 0.6f, 15);
    ItemAtkGainLabel = b.Text("ItemAtkGainLabel", kGreen, "10", kRight, -65, -85, 0.6f, 0.6f, 15);
    ItemRowBg2 = b.Image("ItemRowBg2", "TextField.png", -242, -125, 1.15f, 0.8f, 15);
    ItemDefCaption = b.Text("ItemDefCaption", kGray, "DEF", kLeft, -410, -129, 0.6f, 0.6f, 15);
    ItemDefLabel = b.Text("ItemDefLabel", kGreen, "10", kLeft, -315, -129, 0.6f, 0.6f, 15);
    ItemDefGainLabel = b.Text("ItemDefGainLabel", kGreen, "10", kRight, -65, -128, 0.6f, 0.6f, 15);
    ItemRowBg3 = b.Image("ItemRowBg3", "TextField.png", -242, -170, 1.15f, 0.8f, 15);
    ItemHpCaption = b.Text("ItemHpCaption", kYellow, "HP", kLeft, -410, -175, 0.6f, 0.6f, 15);
    ItemHpLabel = b.Text("ItemHpLabel", kYellow, "1000", kLeft, -315, -175, 0.6f, 0.6f, 15);
    ItemRowBg4 = b.Image("ItemRowBg4", "TextField.png", -242, -215, 1.15f, 0.8f, 15);
    ItemCritCaption = b.Text("ItemCritCaption", kGreen, "CRIT", kLeft, -410, -219, 0.6f, 0.6f, 15);
    ItemCritLabel = b.Text("ItemCritLabel", kGreen, "1.0", kLeft, -315, -219, 0.6f, 0.6f, 15);
    for (Sprite* row : {ItemRowBg1.get(), ItemRowBg2.get(), ItemRowBg3.get(), ItemRowBg4.get()}) row->setOpacity(200);
    ItemListBg = b.Image("ItemListBg", "DetailStat.png", 300, -168, 1.9f, 1.28f, 15);
    NodeBuilder::HideAll(ItemBigSlot.get(), NoItemLabel.get(), ItemBarFrame.get(), ItemUpBar.get(), ItemStar.get(),
         ItemStarLabel.get(), ItemUpLabel.get(), ItemActionButton.get(), ItemActionCaption.get(),
         UpgradeItemButton.get(), UpgradeItemCaption.get(), ItemCostLabel.get(), ItemCostIcon.get(),
         ItemRowBg1.get(), ItemAtkCaption.get(), ItemAtkLabel.get(), ItemAtkGainLabel.get(), ItemRowBg2.get(),
         ItemDefCaption.get(), ItemDefLabel.get(), ItemDefGainLabel.get(), ItemRowBg3.get(), ItemHpCaption.get(),
         ItemHpLabel.get(), ItemRowBg4.get(), ItemCritCaption.get(), ItemCritLabel.get(), ItemListBg.get());
    // The action and upgrade buttons live in MainMenu, which stays in use while the item panel is
    // closed, so they are switched off as well as hidden.
    ItemActionButton->setEnabled(false);
    UpgradeItemButton->setEnabled(false);

    ItemPageView = PageView::create();
    ItemPageView->setName("ItemPageView");
    ItemPageView->setContentSize({675 * design_.UnitX(), 270 * design_.UnitY()});
    ItemPageView->setDirection(ScrollView::Direction::Horizontal);
    ItemPageView->setMagneticType(ListView::MagneticType::Center);
    ItemPageView->setGravity(ListView::Gravity::CenterVertical);
    ItemPageView->setTouchEnabled(true);
    ItemPageView->removeAllPages();
    ItemPageView->setScrollDuration(1);
    ItemPageView->jumpToItem(12, {0.5f, 0.5f}, {0.5f, 0.5f});  // nothing there yet: it stays on page 0
    // No anchor is set here, unlike the two list views, and the numbers fit a lower-left corner:
    // half of 675 by 270 added to (-40, -317) gives a middle of about (298, -182), close to the
    // backdrop's (300, -168). Setting a centre anchor would shift the picker off its backdrop.
    ItemPageView->setPosition(design_.FromCentre(-40, -317));
    ItemPageView->setVisible(false);
    addChild(ItemPageView, 20);
}

// Builds the six equipment slots. The buttons and the backdrop wait out to the left, while the
// captions already stand at the places the buttons move to.
void SelectMenu::CreateSlotPanel() {
    const Builder b{this, design_};
    SlotPanelBg = b.Image("SlotPanelBg", "BgDetailSelect.png", -920, 95, 1.07f, 1.07f, 11);
    SlotPanelBg->setOpacity(0);
    // The frame starts exactly on the waiting Gloves button: -540 - 500 = -1040 and 145 + 5 = 150,
    // at the same scale of 0.725. If the first slot or the 500 changes, this place has to change
    // with it.
    SlotFrame = b.Image("SlotFrame", "ItemSelected.png", -1040, 150, 0.725f, 0.725f, 100);
    SlotFrame->setOpacity(200);
    SlotFrame->setVisible(false);
    // The entries follow the slot numbers the click methods pass on, 0 for Gloves to 5 for Rings,
    // and hold the addresses of the members the loop fills. Each word is both the text shown and
    // the stem of the node names.
    const struct {
        eng::RefPtr<eng::Label>* caption;
        eng::RefPtr<eng::MenuItemImage>* slot;
        const char* word;
        float x, y;
        void (SelectMenu::*click)();
    } slots[] = {
        {&GlovesCaption, &GlovesSlot, "Gloves", -540, 145, &SelectMenu::GlovesSlotClick},
        {&HelmsCaption, &HelmsSlot, "Helms", -420, 145, &SelectMenu::HelmsSlotClick},
        {&ArmorCaption, &ArmorSlot, "Armor", -300, 145, &SelectMenu::ArmorSlotClick},
        {&BootsCaption, &BootsSlot, "Boots", -540, 35, &SelectMenu::BootsSlotClick},
        {&PantsCaption, &PantsSlot, "Pants", -420, 35, &SelectMenu::PantsSlotClick},
        {&RingsCaption, &RingsSlot, "Rings", -300, 35, &SelectMenu::RingsSlotClick},
    };
    // Each slot button waits 500 units left of its caption's place, 5 units higher.
    for (const auto& s : slots) {
        const std::string word = s.word;
        *s.caption = b.Text(word + "Caption", kGray, word, kCentre, s.x, s.y, 0.51f, 0.5f, 25);
        (*s.caption)->setOpacity(150);
        (*s.caption)->setVisible(false);
        // The click handler outlives this function, and the table with it, so it captures a copy
        // of the method pointer. Capturing s by reference would leave it pointing at a dead local.
        auto click = s.click;
        *s.slot = b.Button(MainMenu, word + "Slot", "SlotItems.png", s.x - 500, s.y + 5, 0.725f, 0.725f,
                           [this, click] { (this->*click)(); });
        (*s.slot)->setOpacity(0);
    }
}

// Builds the strip of hero cards with its button, then the list that opens from it. Both are made
// from HeroList, one entry per hero in the same order, so HeroCards, HeroListFrames and
// HeroListButtons can be indexed with a hero's index.
void SelectMenu::CreateHeroSelector() {
    using namespace eng;
    const Builder b{this, design_};
    SelectAvatarButton = b.Button(MainMenu, "SelectAvatarButton", "BarDetailSelect.png", 0, 370, 0.32f, 0.6f,
                                  [this] { SelectAvatarClick(); });
    SelectAvatarButton->setOpacity(0);
    SelectAvatarButton->setEnabled(false);  // the opening enables it
    for (size_t i = 0; i < HeroList.size(); ++i) {
        // The depth falls with the index, so earlier heroes lie over later ones: for six heroes it
        // runs from 300 down to 295. The picture's name contains HeroName, so a new or renamed
        // hero needs a matching "Card" picture.
        Sprite* card = b.Image(NodeNames::indexed("HeroCards", i), ("Card" + HeroList[i].HeroName + ".png").c_str(),
                               0, 270, 0.7f, 0.7f, 300 - static_cast<int>(i));
        card->setVisible(false);
        card->setOpacity(0);
        HeroCards.push_back(card);
    }
    // The cards were all made at one point; this puts them in their places at once, without a
    // move. It needs HeroCards to be complete, so it comes after the loop.
    ChangePostionAvatar(false, 0);

    HeroListShade = KitNodes::Shade(this, {"HeroListShade", {0, 0}, {1.2f, 1.1f}, 100}, 90, design_);
    HeroListShade->setVisible(false);
    HeroListBand = b.Image("HeroListBand", "BarDetailSelect.png", 0, 65, 1, 1, 100);
    HeroListBand->setOpacity(200);
    HeroListBand->setVisible(false);
    HeroListView = ListView::create();
    HeroListView->setName("HeroListView");
    HeroListView->setDirection(ScrollView::Direction::Horizontal);
    HeroListView->setGravity(ListView::Gravity::CenterVertical);
    HeroListView->setMagneticType(ListView::MagneticType::Center);
    HeroListView->setAnchorPoint({0.5f, 0.5f});
    // At equal units for width and height, six cells of 220 take 1320 against a view of 1300, so
    // the list is slightly longer than its window. On other screen shapes the two differ more, as
    // the cells follow the height and the view's width follows UnitX.
    HeroListView->setContentSize({1300 * design_.UnitX(), 180 * design_.UnitY()});
    HeroListView->setScrollBarEnabled(false);
    HeroListView->setScrollDuration(10);
    HeroListView->setItemsMargin(0);
    HeroListView->setBounceEnabled(true);
    HeroListView->setTouchEnabled(true);
    HeroListView->setPosition(design_.FromCentre(0, 65));
    HeroListView->setOpacity(120);
    HeroListView->setVisible(false);
    addChild(HeroListView, 200);
    // The cells are measured by the visible height both ways.
    const Size cell{220 * design_.UnitY(), 180 * design_.UnitY()};
    for (size_t i = 0; i < HeroList.size(); ++i) {
        Layout* box = Layout::create(cell);
        box->setName(NodeNames::indexed("HeroListCells", i));
        box->setAnchorPoint({0.5f, 0.5f});
        box->setOpacity(150);
        const std::string card = "Card" + HeroList[i].HeroName + ".png";
        eng::Button* button = eng::Button::create(card, card);
        button->setName(NodeNames::indexed("HeroListButtons", i));
        button->setPosition({cell.width / 2, cell.height / 2});
        DesignScale(button, 1.2f, 1.2f);
        // A copy made for each cell, which the handler captures by value, so every button keeps
        // the number of its own hero after the loop has moved on.
        const int index = static_cast<int>(i);
        button->addTouchEventListener([this, index](eng::Ref*, Widget::TouchEventType type) {
            // Only a touch that ends on the button chooses the hero. The other touch events are
            // ignored, so the start of a drag across the list picks nothing.
            if (type == Widget::TouchEventType::Ended) HeroListCellClick(index);
        });
        Sprite* frame = Sprite::create("ItemSelected.png");
        frame->setName(NodeNames::indexed("HeroListFrames", i));
        frame->setPosition(button->getPosition());
        DesignScale(frame, 1.2f, 1.2f);
        // Each cell has its own selection frame at the button's place. Both are children of the
        // cell and scroll with it, so marking a hero is only a matter of visibility.
        frame->setVisible(false);
        box->addChild(button);
        box->addChild(frame);
        HeroListView->pushBackCustomItem(box);
        HeroListFrames.push_back(frame);
        HeroListButtons.push_back(button);
    }
    // Centres the shown hero in the list. It has to follow the loop, as there is no cell to jump
    // to before that, and HeroIndex must already be set.
    HeroListView->jumpToItem(HeroIndex, {0.5f, 0.5f}, {0.5f, 0.5f});
}

// Adds the parts around the panels. The top bar takes the gem and coin counts as they are now, so
// both must have been read from the store.
void SelectMenu::CreateFrame() {
    const Builder b{this, design_};
    Kit.CreateTopBar(MainMenu, UserGems, UserCoins);
    BannerBg1 = b.Image("BannerBg1", "BgAdmob.png", 0, -451, 1, 1.1f, 30);
    BannerBg2 = b.Image("BannerBg2", "BgAdmob.png", 0, -451, 1, 1.1f, 30);
    BackButton = b.Button(MainMenu, "BackButton", "CloseBt.png", 630, 440, 0.85f, 0.85f, [this] { BackClick(); });
    Kit.CreateAddEnergyPopup(MainMenu);
    // The popup covers the avatar strip while it is open.
    Kit.Popup.OnShow = [this](bool show) {
        // Both states are switched together, so the strip cannot take a touch while the popup
        // hides it.
        SelectAvatarButton->setVisible(!show);
        SelectAvatarButton->setEnabled(!show);
        for (auto& card : HeroCards) card->setVisible(!show);
    };
}

// Connects the kit's message box to this screen's three answers and adds the warning bar.
// MessageMenu must exist already, so this runs after CreateMenu.
void SelectMenu::CreateMessage() {
    ScreenKit::MessageHandlers handlers;
    handlers.Ok = [this] { OkMessClick(); };
    handlers.Cancel = [this] { CancelMessClick(); };
    handlers.Close = [this] { CloseMessClick(); };
    Kit.CreateMessage(MessageMenu, handlers);
    const Builder b{this, design_};
    // Depth 1000 puts the warning over the panels and the message menu (300), with only the
    // tutorial's nodes higher. The bar and its text are separate nodes at one place and have to be
    // moved and faded together.
    WarningBar = b.Image("WarningBar", "BarMessage.png", 0, -90, 0.6f, 0.9f, 1000);
    WarningLabel = b.Text("WarningLabel", kGray, "Need One Hero Card To Unlock.", kCentre, 0, -90, 0.6f, 0.6f, 1000);
    NodeBuilder::ClearAll(WarningBar.get(), WarningLabel.get());
}

// Makes the tutorial's nodes. It is called only when the tutorial runs, so these members are null
// otherwise and code outside the tutorial must check them before use.
void SelectMenu::CreateTutorial() {
    const Builder b{this, design_};
    TutorialOverlay = KitNodes::Shade(this, {"TutorialOverlay", {0, 0}, {1.2f, 1.1f}, 120}, 120, design_);
    TutorialOverlay->setVisible(false);
    // The panel starts with no height, besides being transparent and hidden, so showing it takes
    // all three: height, opacity and visibility. The same goes for HandPointer, which starts at
    // scale 0 in both directions.
    TutorialPanel = b.Image("TutorialPanel", "BgTutorial.png", 0, 55, 1, 0, 9999);
    TutorialText = b.Text("TutorialText", kGray, "Sweep left or right to change hero.", kCentre, 0, 55, 0.65f, 0.7f, 9999);
    // The two pictures sit at 9996, under the panel, the text and the hand at 9999, so the hand
    // can point at them without being covered.
    TutorialSprite1 = b.Image("TutorialSprite1", "BoxEmptyChest.png", -340, -230, 1, 1, 9996);
    TutorialSprite2 = b.Image("TutorialSprite2", "BoxEmptyChest.png", -340, -230, 1, 1, 9996);
    HandPointer = b.Image("HandPointer", "HandTut.png", 0, -20, 0, 0, 9999);
    HandPointer->setSeeThroughStandIn(true);  // it points at what lies under it
    // The list's type is spelled out because its entries are pointers to different node classes,
    // which have no common type to deduce. TutorialOverlay is left out on purpose of the fade: it
    // is only hidden, so it comes back at the opacity it was made with.
    for (eng::Node* n : std::initializer_list<eng::Node*>{TutorialPanel, TutorialText, TutorialSprite1,
                                                          TutorialSprite2, HandPointer}) {
        n->setOpacity(0);
        n->setVisible(false);
    }
}
