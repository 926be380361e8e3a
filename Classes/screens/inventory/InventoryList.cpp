// The item list: its order, the grid of slots over the page view, the seven tabs, the slot
// touches and the selection.
#include <algorithm>
#include <iterator>

#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/NodeNames.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/PageView.h"
#include "kit/KitNodes.h"
#include "rules/CraftRules.h"
#include "rules/ItemRules.h"
#include "screens/inventory/Inventory.h"

namespace {

// An empty slot keeps this picture, for its normal and its pressed state alike.
constexpr const char* kEmptySlot = "SlotItems.png";
// Row offsets from the page's centre: four rows, or two in craft mode.
constexpr float kRows[] = {210, 85, -40, -165};
// Indexed by slot / kColumns, so in craft mode SlotsPerPage() must not exceed two rows of
// kColumns, or four rows outside it.
constexpr float kCraftRows[] = {85, -40};

}  // namespace

// Every item of that slot word ("All": every slot) in the list order, the worn ones first.
void Inventory::GetSortItem(const std::string& type) {
    // Only the order changes here. The boxes still show the previous list until ChangeListItem
    // runs, so the two are called together; ItemBoxClick looks up its item in ListItemSort by slot
    // index.
    ListItemSort = ItemRules::EquippedFirst(ItemRules::ItemSortOrder(
        ListItem, [&type](const DataItem& item) { return type == "All" || item.ItemType == type; }));
}

// The candidates for a craft, by slot word and star. ChangeListItem then takes out the item being
// crafted and the material already chosen.
void Inventory::GetSortItem(const std::string& type, int star) {
    ListItemSort = CraftRules::CraftMaterials(ListItem, type, star);
}

// Rebuilds every page from ListItemSort. The marks all start hidden, so a caller that wants the
// selection marked calls MarkSelected afterwards.
void Inventory::ChangeListItem() {
    using namespace eng;
    PageItem->removeAllPages();
    // These three lists refer to nodes of the pages just removed, so they are emptied together.
    // Index k in each is the slot of ListItemSort[k].
    ListItemBox.clear();
    ListItemMark.clear();
    ListItemUsed.clear();
    // With nothing selected, the first item of the list becomes the selection; an empty list
    // leaves the ID at 0, which ChangeDetailItem shows as no item.
    if (ItemSelect.ID == 0 && !ListItemSort.empty()) ItemSelect = ListItemSort.front();
    // Crafting lists the materials: never a worn item, the item itself or the material chosen.
    if (IsCraftItem) {
        // Worn items drop out only while an item to craft is chosen. After CraftReset both ids are
        // 0 and craft mode is still on, so a worn item can be picked for the next craft.
        std::erase_if(ListItemSort, [this](const DataItem& item) {
            return (IdItemCraft != 0 && ItemRules::IsEquipped(item)) || item.ID == IdItemCraft ||
                   item.ID == IdItemMaterial;
        });
    }
    const int perPage = SlotsPerPage();
    const size_t n = ListItemSort.size();
    // Rounded up, and an empty list still gets one page of empty slots. With 12 slots a page, 13
    // items give (13 + 11) / 12 = 2 pages.
    const size_t pages = n == 0 ? 1 : (n + static_cast<size_t>(perPage) - 1) / static_cast<size_t>(perPage);
    // The pages take the view's present size, so SetPageFrame has to run before this when the mode
    // changes the height.
    const Size size = PageItem->getContentSize();
    const Vec2 middle{size.width / 2, size.height / 2};
    auto at = [this, middle](float dx, float dy) { return middle + Vec2{dx * design_.UnitX(), dy * design_.UnitY()}; };
    const float* rows = IsCraftItem ? kCraftRows : kRows;
    ListItemBox.reserve(pages * static_cast<size_t>(perPage));
    ListItemMark.reserve(pages * static_cast<size_t>(perPage));
    ListItemUsed.reserve(pages * static_cast<size_t>(perPage));
    for (size_t p = 0; p < pages; ++p) {
        Layout* page = Layout::create(size);
        for (int j = 0; j < perPage; ++j) {
            const size_t index = p * static_cast<size_t>(perPage) + static_cast<size_t>(j);
            // Columns are 125 design units apart from -315: slot 0 is at -315, slot 1 at -190,
            // slot 2 at -65.
            const Vec2 place = at(-315 + 125.0f * static_cast<float>(j % kColumns), rows[j / kColumns]);
            eng::Button* box = eng::Button::create(kEmptySlot, kEmptySlot);
            box->setName(NodeNames::indexed("ListItemBox", index));
            box->setPosition(place);
            DesignScale(box, 0.8f, 0.8f);
            // Off until the last loop finds an item for it, so an empty slot takes no touch.
            box->setEnabled(false);
            const int pageIndex = static_cast<int>(p);
            // The handler keeps only the slot's position; the item is looked up when the tap is
            // handled.
            box->addTouchEventListener([this, pageIndex, j, perPage](Ref*, Widget::TouchEventType event) {
                if (event == Widget::TouchEventType::Ended) SlotTouched(pageIndex, j, perPage);
            });
            Sprite* mark = Sprite::create("ItemSelected.png");
            mark->setName(NodeNames::indexed("ListItemMark", index));
            mark->setPosition(place);
            DesignScale(mark, 0.8f, 0.8f);
            mark->setVisible(false);
            Sprite* used = Sprite::create("UsedSelect.png");
            used->setName(NodeNames::indexed("ListItemUsed", index));
            used->setPosition(place + Vec2{0, -32 * design_.UnitY()});
            DesignScale(used, 0.6f, 0.65f);
            used->setVisible(false);
            page->addChild(box);
            page->addChild(mark);
            page->addChild(used);
            ListItemBox.push_back(box);
            ListItemMark.push_back(mark);
            ListItemUsed.push_back(used);
        }
        Label* number = Label::createWithBMFont("fonts/YellowFont.fnt", Format(" -- %d -- ", static_cast<int>(p) + 1));
        number->setName(NodeNames::indexed("PageLabel", p));
        number->setAnchorPoint(KitNodes::kMiddle);
        // Inside the frame's lower edge: 135 of the 150 below centre in craft mode (height 300),
        // 260 of 280 at height 560.
        number->setPosition(at(-5, IsCraftItem ? -135 : -260));
        DesignScale(number, 0.7f, 0.7f);
        page->addChild(number);
        PageItem->addPage(page);
    }
    // The page count was rounded up, so there are at least n boxes and k stays in range.
    for (size_t k = 0; k < n; ++k) {
        const std::string picture = ItemRules::ItemPicture(ListItemSort[k]);
        ListItemBox[k]->loadTextures(picture, picture);
        ListItemBox[k]->setEnabled(true);
        ListItemUsed[k]->setVisible(ItemRules::IsEquipped(ListItemSort[k]));
    }
}

// ---------------------------------------------------------------- the tabs

void Inventory::AllBtClick() { TabClick(Tabs()[0]); }
// Each handler depends on its tab's position in Tabs(); reordering that list would open the wrong
// tab.
void Inventory::GlovesBtClick() { TabClick(Tabs()[1]); }
void Inventory::HelmsBtClick() { TabClick(Tabs()[2]); }
void Inventory::ArmorBtClick() { TabClick(Tabs()[3]); }
void Inventory::BootsBtClick() { TabClick(Tabs()[4]); }
void Inventory::PantsBtClick() { TabClick(Tabs()[5]); }
void Inventory::RingsBtClick() { TabClick(Tabs()[6]); }

// The selection stays, also when the selected item is not on the new tab.
void Inventory::TabClick(const Tab& tab) {
    Press(tab.Button);
    OpenTab(tab);
    // Comes after OpenTab, which may have filled an empty selection from the new list.
    ChangeDetailItem(ItemSelect);
    PlayEffect(ScreenKit::kClickSound);
}

void Inventory::OpenTab(const Tab& tab) {
    // Clears every flag and look first, so exactly one tab is left open; called later it would
    // undo the lines below.
    ResetMenuBt();
    *tab.Flag = true;
    tab.Button->setNormalImage("MenuBtClick.png");
    tab.Button->setSelectedImage("MenuBtClick.png");
    tab.Button->setDisabledImage("MenuBtClick.png");
    tab.Label->setBMFontFilePath("fonts/YellowFont.fnt");
    GetSortItem(tab.Type);
    ChangeListItem();
}

void Inventory::ResetMenuBt() {
    for (const Tab& tab : Tabs()) {
        tab.Button->setNormalImage("MenuBt.png");
        tab.Button->setSelectedImage("MenuBt.png");
        tab.Button->setDisabledImage("MenuBt.png");
        tab.Label->setBMFontFilePath("fonts/GreenFont.fnt");
        *tab.Flag = false;
    }
}

std::string Inventory::CurrentTabType() const {
    // The flags and words are paired by position and must stay in the same order.
    const bool flags[] = {IsTabAll, IsTabGloves, IsTabHelms, IsTabArmor, IsTabBoots, IsTabPants, IsTabRings};
    const char* types[] = {"All", "Gloves", "Helms", "Armor", "Boots", "Pants", "Rings"};
    for (size_t i = 0; i < std::size(flags); ++i)
        if (flags[i]) return types[i];
    return "";
}

// ---------------------------------------------------------------- slots and selection

// A tap on a slot squeezes it, then selects (or, selling, marks) its item.
void Inventory::SlotTouched(int page, int slot, int perPage) {
    using namespace eng;
    // The index counts across pages: page 1, slot 3 with 12 slots a page is 15.
    const int index = page * perPage + slot;
    if (index < 0 || index >= static_cast<int>(ListItemBox.size())) return;
    // Kept in a member because ItemBoxClick reads it when the squeeze ends, 0.05 + 0.12 + 0.05 =
    // 0.22 s later.
    IndexSlot = index;
    eng::Button* box = ListItemBox[static_cast<size_t>(index)];
    // Also drops the ItemBoxClick still waiting from an earlier tap on this box, so a quick double
    // tap acts once.
    box->stopAllActions();
    box->runAction(Sequence::create(ScaleTo(0.05, 0.6f), ScaleTo(0.12, 0.84f), ScaleTo(0.05, 0.8f),
                                    CallFunc::create([this] { ItemBoxClick(); })));
}

void Inventory::ItemBoxClick() {
    const size_t i = static_cast<size_t>(IndexSlot);
    // The sign is tested before i is used, so a negative IndexSlot never reaches the list.
    const bool filled = IndexSlot >= 0 && i < ListItemSort.size() && ListItemSort[i].ID > 0;
    if (IsSellItem) {
        if (!filled) return;
        ListItemMark[i]->setVisible(true);
        ItemSelect = ListItemSort[i];
        ChangeDetailItem(ItemSelect);
        // A worn item is shown in the detail panel but never enters ListSellId or the total.
        if (ItemRules::IsEquipped(ItemSelect)) {
            WarnInUse();
            return;
        }
        const auto marked = std::find(ListSellId.begin(), ListSellId.end(), ItemSelect.ID);
        if (marked != ListSellId.end()) {
            ListSellId.erase(marked);
            // ItemSelect is already the tapped item, and the price is cast just as when it was
            // added, so unmarking takes off the same amount.
            TotalSell -= static_cast<int>(GetCoinSell());
            SellTotalLabel->setString(Format("%d", TotalSell));
            ListItemMark[i]->setVisible(false);
        } else {
            ListSellId.push_back(ItemSelect.ID);
            TotalSell += static_cast<int>(GetCoinSell());
            SellTotalLabel->setString(Format("%d", TotalSell));
            PlayEffect("SelectClick.mp3");
        }
        return;
    }
    // Outside selling only one slot is marked, so all marks go before the new one is set.
    for (size_t k = 0; k < ListItemMark.size(); ++k) ListItemMark[k]->setVisible(false);
    if (!filled) return;
    ListItemMark[i]->setVisible(true);
    ItemSelect = ListItemSort[i];
    ChangeDetailItem(ItemSelect);
    if (IsCraftItem && IdItemCraft != 0 && ItemSelect.ID != IdItemCraft) {
        // Previews the offer for the touched candidate. This overwrites RateCraft and CostCraft,
        // which CraftClick works out again from the chosen material.
        GetCraftRate();
        ShowCraftOffer();
        PlayEffect(ScreenKit::kClickSound);
    }
}

// Matches by ID, since a rebuilt list may hold the item at another index. If the item is not
// listed, no slot is marked.
void Inventory::MarkSelected() {
    for (size_t k = 0; k < ListItemMark.size(); ++k)
        ListItemMark[k]->setVisible(k < ListItemSort.size() && ListItemSort[k].ID == ItemSelect.ID);
}

// The list's frame: its height (560 as built, 550 once craft mode has left, 300 in craft mode)
// and the box behind it.
void Inventory::SetPageFrame(float height, float boxScaleY, float boxY) {
    Place(PageItem, 482, 84);
    // ChangeListItem reads this size to centre its slots, so the list must be rebuilt after a
    // change of height.
    PageItem->setContentSize({802 * design_.UnitX(), height * design_.UnitY()});
    Place(BgBoxItem, 882, boxY);
    DesignScale(BgBoxItem, 0.945f, boxScaleY);
}
