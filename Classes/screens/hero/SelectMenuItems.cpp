// The six equipment slots, the item picker and its detail panel, and what the action button does
// with the picked item: equip it, take it off or swap it in, keeping the full-set bonus.
#include <cmath>

#include "engine/Engine.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/NodeNames.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/PageView.h"
#include "kit/KitNodes.h"
#include "rules/CraftRules.h"
#include "rules/EquipRules.h"
#include "rules/ItemRules.h"
#include "rules/Saturate.h"
#include "screens/hero/SelectMenu.h"
#include "save/Database.h"

namespace {

constexpr const char* kGreen = "fonts/GreenFont.fnt";
constexpr const char* kRed = "fonts/RedFont.fnt";
constexpr const char* kYellow = "fonts/YellowFont.fnt";
// This picture also fills picker boxes that hold no item and the big picture of the detail panel
// when nothing is selected.
constexpr const char* kEmptySlot = "SlotItems.png";

// The slots in slot order: the word, where the selection frame sits, where the button rests and
// where it waits while the strip is out.
constexpr struct {
    // The word doubles as the item type: GetSortItem compares it with ItemType, and the worn item
    // of a slot is looked up by it. It must match the stored type exactly.
    const char* word;
    // Both are design units of the resting place. While the strip is out, ShowItemSkill adds -500
    // to x, so the Gloves button waits at -1040.
    float x, y;
} kSlotPlaces[SelectMenu::kSlots] = {{"Gloves", -540, 150}, {"Helms", -420, 150}, {"Armor", -300, 150},
                                      {"Boots", -540, 40},   {"Pants", -420, 40},  {"Rings", -300, 40}};

int Trunc(float value) { return TruncatedInt(value); }

// Crit keeps one decimal, so 2.5 reads "2.5"; the other stats go through Trunc and print as whole
// numbers.
std::string StatText(float value, bool crit) {
    return crit ? SelectMenu::Format("%0.1f", value) : SelectMenu::Format("%d", Trunc(value));
}

}  // namespace

// ---------------------------------------------------------------- lookups

DataItem SelectMenu::GetItemById(int id) const { return ItemRules::GetItemById(ItemList, id); }

std::string SelectMenu::GetImageById(int id) const { return ItemRules::GetImageById(ItemList, id); }

// The type comes from ItemSelect, so the answer is for the slot of the last selection. The callers
// read 0 as an empty slot.
int SelectMenu::GetItemHeroIdByType() const { return ItemRules::GetItemHeroIdByType(CurrentHero, ItemSelect.ItemType); }

// This counts against the live CurrentHero and ItemList. The equip, drop and swap methods call the
// rule directly on their working copies, because their changes are not in the members yet.
int SelectMenu::CheckHeroFullSet() const { return ItemRules::CheckHeroFullSet(CurrentHero, ItemList); }

// CostUpItem is worked out from ItemSelect and goes stale when the selection changes, which is why
// ChangeDetailItem calls this each time it draws an item.
void SelectMenu::GetCostUprade() { CostUpItem = ItemRules::GetCostUprade(ItemSelect); }

// ---------------------------------------------------------------- the slots and the strip

void SelectMenu::ResetItemBt() {
    for (eng::MenuItemImage* slot : Slots()) ApplyRule(slot);
}

// Redraws the slots from CurrentHero rather than from HeroList, which lets the timed equip, drop
// and swap steps show a state in between. The selection frame is hidden as well, so a caller that
// wants it must show it afterwards.
void SelectMenu::ChangeItemHero() {
    SlotFrame->setVisible(false);
    eng::Resources& resources = eng::Engine::get().resources();
    const auto slots = Slots();
    for (int i = 0; i < kSlots; ++i) {
        const int id = ItemRules::GetItemHeroIdByType(CurrentHero, kSlotPlaces[i].word);
        std::string picture = kEmptySlot;
        if (id != 0) {
            picture = GetImageById(id);
            if (picture.empty() || !resources.has(picture)) continue;  // the slot keeps its pictures
        }
        // Each button state gets the same picture, so a slot looks alike whether it is pressed,
        // disabled or at rest.
        slots[i]->setNormalImage(eng::Sprite::create(picture));
        slots[i]->setSelectedImage(eng::Sprite::create(picture));
        slots[i]->setDisabledImage(eng::Sprite::create(picture));
    }
}

// The strip of slots and skills beside the hero slides in (after `delay`) or out (at once).
void SelectMenu::ShowItemSkill(bool show, float delay) {
    using namespace eng;
    // Open panels are closed before the strip leaves, since they belong to a slot or skill that is
    // about to slide away.
    if (!show && (IsShowDetailItem || IsShowBarSkill || IsShowDetailSkill)) ResetBarMenu(false);
    // The right-hand nodes subtract this value instead of adding it, so they move the opposite
    // way: the slot panel waits at -420 - 500 = -920, the skill panel at 440 + 500 = 940.
    const float away = show ? 0.0f : -500.0f;  // the left-hand nodes wait 500 units further left
    // Builds one node's slide: the delay only when showing, then move and fade together for 0.3 s,
    // then the optional callback.
    auto slide = [this, show, delay](Node* node, float x, float y, std::function<void()> then = {}) {
        std::vector<Action*> steps;
        if (show) steps.push_back(DelayTime::create(delay));
        steps.push_back(Spawn::create(MoveTo(0.3, x, y), show ? static_cast<Action*>(FadeIn::create(0.3))
                                                               : static_cast<Action*>(FadeOut::create(0.3))));
        if (then) steps.push_back(CallFunc::create(std::move(then)));
        return RunMove(node, Sequence::create(steps), show ? 255 : 0);
    };
    slide(SlotPanelBg, -420 + away, 95);
    const auto slots = Slots();
    for (int i = 0; i < kSlots; ++i) {
        std::function<void()> then;
        // All slots slide with the same timing, so one callback, hung on the Rings slot, is enough
        // to bring up every caption when the strip has arrived.
        if (show && slots[i] == RingsSlot.get())
            then = [this] {
                for (Label* caption : SlotCaptions()) caption->setVisible(true);
            };
        Action* move = slide(slots[i], kSlotPlaces[i].x + away, kSlotPlaces[i].y, then);
        if (show) Kit.Lock.ComeIn(slots[i], move);  // a slot takes presses once it is in
    }
    slide(SkillPanelBg, 440 - away, 120);
    slide(SkillListView, 465 - away, 122);
    // When hiding, the captions go at once instead of waiting for the slide, because they do not
    // move with the buttons.
    if (!show)
        for (Label* caption : SlotCaptions()) caption->setVisible(false);
}

void SelectMenu::SlotClick(int slot) {
    using namespace eng;
    ResetItemBt();
    EffectBtClick(Slots()[slot], true);
    PlayEffect(ScreenKit::kClickSound);
    // Only the first touch moves the stat bar and resets the other panels; going from one slot to
    // another leaves the bar where it is.
    if (!IsShowDetailItem) {
        ResetBarMenu(true);
        IsShowDetailItem = true;
        MoveStatBarUp(0.06f);
    }
    GetSortItem(kSlotPlaces[slot].word);
    ShowDetailItem(true, 0.06f);
    SlotFrame->setVisible(true);
    Place(SlotFrame, kSlotPlaces[slot].x, kSlotPlaces[slot].y);
    // A timed equip or drop may have left CurrentHero at a step in between, for instance with a
    // bonus already withdrawn in HeroList. The stop below ends that sequence, so the hero is
    // reloaded from the list here.
    if (HeroIndex >= 0 && HeroIndex < static_cast<int>(HeroList.size())) CurrentHero = HeroList[HeroIndex];
    ChangeDetailHero();
    // A later slot touch takes the place of the first selection still waiting.
    stopAllActions();
    // The slot is captured by value because the callback runs after this method has returned.
    runAction(Sequence::create(DelayTime::create(0.15), CallFunc::create([this, slot] { FirstSelection(slot); })));
}

// The slot's first selection: the worn item, else the first spare one.
void SelectMenu::FirstSelection(int slot) {
    // Without this check a selection that was still waiting would redraw a panel that is already
    // closed.
    if (!IsShowDetailItem) return;  // the panel closed meanwhile
    const std::string type = kSlotPlaces[slot].word;
    const int worn = ItemRules::GetItemHeroIdByType(CurrentHero, type);
    // A worn item makes the action button take it off, and the grow labels then show what the hero
    // would lose against an empty item of the same type.
    if (worn >= 1) {
        ItemActionCaption->setString("Drop");
        IsEquipItem = false;
        ItemSelect = GetItemById(worn);
        SetStatUp(ItemSelect, ItemRules::EmptyItem(type));
    } else {
        ItemActionCaption->setString("Equip");
        IsEquipItem = true;
        if (ListItemSort.empty()) {
            // The empty item still carries the slot's type, so later lookups that go by
            // ItemSelect.ItemType keep working on this slot.
            ItemSelect = ItemRules::EmptyItem(type);
        } else {
            SetStatUp(ItemRules::EmptyItem(type), ListItemSort.front());
            ItemSelect = ListItemSort.front();
            // ListItemMark and ListItemSort share their index, so the front mark belongs to the
            // front item.
            ListItemMark.front()->setVisible(true);
        }
    }
    ChangeDetailItem();
}

// ---------------------------------------------------------------- the picker

void SelectMenu::GetSortItem(const std::string& type) {
    using namespace eng;
    ListItemSort = ItemRules::ItemSortOrder(
        ItemList, [&type](const DataItem& item) { return item.ItemType == type && !ItemRules::IsEquipped(item); });
    ItemPageView->removeAllPages();
    // These lists point to nodes on the pages just removed, so they are emptied together with them
    // and refilled in the same order below.
    ListItemMark.clear();
    ListItemBox.clear();
    ListItemLabel.clear();
    const size_t n = ListItemSort.size();
    // Rounds up to whole pages: with 12 places on a page, 12 items give (12 + 11) / 12 = 1 page
    // and 13 give 24 / 12 = 2. An empty list still gets one page of empty places.
    const size_t pages = n == 0 ? 1 : (n + kGridPage - 1) / kGridPage;
    const Size size = ItemPageView->getContentSize();
    const Vec2 middle{size.width / 2, size.height / 2};
    // Turns an offset from the page's middle in design units into a position on the page.
    auto at = [this, middle](float dx, float dy) { return middle + Vec2{dx * design_.UnitX(), dy * design_.UnitY()}; };
    for (size_t p = 0; p < pages; ++p) {
        Layout* page = Layout::create(size);
        for (int k = 0; k < kGridPage; ++k) {
            const size_t index = p * kGridPage + static_cast<size_t>(k);
            // Six columns 110 apart in two rows: k = 7 is column 1 of the lower row, so x = -270 +
            // 110 = -160 and y = -40.
            const Vec2 place = at(-270 + 110.0f * static_cast<float>(k % 6), k < 6 ? 70 : -40);
            eng::Button* box = eng::Button::create(kEmptySlot, kEmptySlot);
            box->setName(NodeNames::indexed("ListItemBox", index));
            box->setPosition(place);
            DesignScale(box, 0.7f, 0.7f);
            // A box starts disabled and hidden. The loop at the end enables those that hold an
            // item, and ShowDetailItem makes all of them visible when the panel has grown.
            box->setEnabled(false);
            box->setVisible(false);
            // The listener keeps its own copy of the index, counted over all pages and not within
            // one page.
            const int entry = static_cast<int>(index);
            box->addTouchEventListener([this, entry](Ref*, Widget::TouchEventType event) {
                // Only the end of a touch counts; a press that begins, moves or is cancelled does
                // nothing.
                if (event == Widget::TouchEventType::Ended) GridEntryClick(entry);
            });
            Sprite* mark = Sprite::create("ItemSelected.png");
            mark->setName(NodeNames::indexed("ListItemMark", index));
            mark->setPosition(place);
            DesignScale(mark, 0.7f, 0.7f);
            mark->setVisible(false);
            Label* label = Label::createWithBMFont(kGreen, "");
            label->setName(NodeNames::indexed("ListItemLabel", index));
            label->setAnchorPoint(KitNodes::kMiddleRight);
            label->setPosition(place + Vec2{42 * design_.UnitX(), -32 * design_.UnitY()});
            DesignScale(label, 0.5f, 0.5f);
            page->addChild(box);
            page->addChild(mark);
            page->addChild(label);
            ListItemBox.push_back(box);
            ListItemMark.push_back(mark);
            ListItemLabel.push_back(label);
        }
        Label* number = Label::createWithBMFont(kYellow, Format(" -- %d -- ", static_cast<int>(p) + 1));
        number->setPosition(at(0, -120));
        DesignScale(number, 0.6f, 0.57f);
        page->addChild(number);
        ItemPageView->addPage(page);
    }
    // Only the first n places get a picture and can be pressed. The rest keep the empty slot
    // picture and stay disabled.
    for (size_t i = 0; i < n; ++i) {
        const std::string picture = ItemRules::ItemPicture(ListItemSort[i]);
        ListItemBox[i]->loadTextures(picture, picture);
        ListItemBox[i]->setEnabled(true);
        ListItemLabel[i]->setString(Format("%d/%d", ListItemSort[i].UpLv, ItemRules::MaxUpLv));
    }
}

// Plays the press bounce and leaves the selection itself to ItemBoxClick, which runs 0.05 + 0.12 +
// 0.05 = 0.22 s later.
void SelectMenu::GridEntryClick(int index) {
    using namespace eng;
    if (index < 0 || index >= static_cast<int>(ListItemBox.size())) return;
    // The callback reads this member when the bounce ends, not when it starts. If a second box is
    // touched during the first one's bounce, both callbacks select the second.
    ItemBoxIndex = index;
    PlayEffect(ScreenKit::kClickSound);
    eng::Button* box = ListItemBox[index];
    // A repeated touch restarts the bounce and drops its pending callback, so a quick double touch
    // selects once.
    box->stopAllActions();
    // The sizes are 0.75 and 1.05 times the box's resting scale of 0.7. The last step must return
    // to the 0.7 set in GetSortItem, or the box would stay resized.
    box->runAction(Sequence::create(ScaleTo(0.05, 0.525f, 0.525f), ScaleTo(0.12, 0.735f, 0.735f),
                                    ScaleTo(0.05, 0.7f, 0.7f), CallFunc::create([this] { ItemBoxClick(); })));
}

// Makes the marked picker item the selection and decides what the action button will do with it.
// IsEquipItem and the caption are set together because ActionItemClick goes by the flag alone.
void SelectMenu::ItemBoxClick() {
    for (auto& mark : ListItemMark) mark->setVisible(false);
    // GridEntryClick checks the index against the boxes; this one checks it against the items, as
    // the last page can have places without one.
    if (ItemBoxIndex < 0 || ItemBoxIndex >= static_cast<int>(ListItemSort.size())) return;
    ListItemMark[ItemBoxIndex]->setVisible(true);
    // ItemSelect still holds the previous selection here. That works because the picker lists a
    // single type, the one of the open slot.
    const int worn = GetItemHeroIdByType();
    const DataItem& picked = ListItemSort[ItemBoxIndex];
    const DataItem empty = ItemRules::EmptyItem(picked.ItemType);
    if (worn != 0 && worn == picked.ID) {
        ItemActionCaption->setString("Drop");
        IsEquipItem = false;
        SetStatUp(picked, empty);
    } else if (worn != 0) {
        ItemActionCaption->setString("Equip");
        IsEquipItem = true;
        SetStatUp(GetItemById(worn), picked);
    } else {
        ItemActionCaption->setString("Equip");
        IsEquipItem = true;
        SetStatUp(empty, picked);
    }
    ItemSelect = picked;
    ChangeDetailItem();
}

// The grow labels of the stat panel show what putting `to` in place of `from` changes.
void SelectMenu::SetStatUp(const DataItem& from, const DataItem& to) {
    // The order of both arrays must follow GrowLabels(), with crit last, because index 3 is the
    // one printed with a decimal.
    const float before[] = {from.AtkAdd, from.DefAdd, from.HpAdd, from.CritAdd};
    const float after[] = {to.AtkAdd, to.DefAdd, to.HpAdd, to.CritAdd};
    const auto labels = GrowLabels();
    for (int i = 0; i < 4; ++i) {
        eng::Label* label = labels[i];
        const bool crit = i == 3;
        // The smaller value is taken from the larger and the sign is put in as text: Atk 10 to 14
        // gives a green "+4", crit 3.5 to 2 a red "-1.5". An equal stat makes its label
        // transparent.
        if (after[i] > before[i]) {
            label->setString("+" + StatText(after[i] - before[i], crit));
            label->setBMFontFilePath(kGreen);
            label->setOpacity(255);
        } else if (after[i] < before[i]) {
            label->setString("-" + StatText(before[i] - after[i], crit));
            label->setBMFontFilePath(kRed);
            label->setOpacity(255);
        } else {
            label->setOpacity(0);
        }
    }
}

// ---------------------------------------------------------------- the detail panel

void SelectMenu::ChangeDetailItem() {
    if (ItemSelect.ID != 0) {
        NoItemLabel->setVisible(false);
        ItemBigSlot->setImage(ItemRules::ItemPicture(ItemSelect));
        // The cast keeps the fraction: with a maximum of 10, level 7 gives 0.7 * 100 = 70 percent,
        // where whole-number division would give 0.
        ItemUpBar->setPercentage(static_cast<float>(ItemSelect.UpLv) / ItemRules::MaxUpLv * 100);
        ItemStarLabel->setString(Format("%d", ItemSelect.ItemStar));
        ItemUpLabel->setString(Format("%d/%d", ItemSelect.UpLv, ItemRules::MaxUpLv));
        ShowButton(ItemActionButton, true);
        ItemActionCaption->setVisible(true);
        UpgradeItemCaption->setVisible(true);
        const float rate = ItemRules::GetRateFullSet(ItemSelect.ItemLv);
        const int need = ItemRules::GetReqLvHero(ItemSelect.ItemLv, ItemSelect.ItemStar, ItemSelect.ItemType);
        GetCostUprade();
        UpgradeStat = ItemRules::ItemStatUnit(ItemSelect.ItemType);
        const ItemRules::DetailRows rows = ItemRules::DetailStats(ItemSelect.ItemType);
        // The item type picks which two stats fill the first two rows, so the Atk and Def labels
        // can carry other stats. For a type without rows the labels keep their former text.
        if (rows.Shown) {
            const StatVector stats = ItemRules::StatsOf(ItemSelect);
            const bool firstCrit = rows.First == ItemRules::Stat::Crit;
            const bool secondCrit = rows.Second == ItemRules::Stat::Crit;
            ItemAtkCaption->setString(ItemRules::StatName(rows.First));
            ItemAtkLabel->setString(StatText(ItemRules::StatOf(stats, rows.First), firstCrit));
            ItemAtkGainLabel->setString("(" + StatText(ItemRules::StatOf(UpgradeStat, rows.First), firstCrit) + ")");
            ItemDefCaption->setString(ItemRules::StatName(rows.Second));
            ItemDefLabel->setString(StatText(ItemRules::StatOf(stats, rows.Second), secondCrit));
            ItemDefGainLabel->setString("(" + StatText(ItemRules::StatOf(UpgradeStat, rows.Second), secondCrit) + ")");
        }
        // Despite their names, the Hp and Crit labels show the hero level the item needs and its
        // full-set percentage.
        ItemHpCaption->setString("REQ");
        ItemHpLabel->setString(Format("Need Hero Lv.%d", need));
        ItemCritCaption->setString("ADD");
        // The percent sign is passed as an argument, so the format does not read it as the start
        // of a conversion.
        ItemCritLabel->setString(Format("+%d%s Full Set", Trunc(rate), "%"));
        // A new selection cancels an upgrade that was waiting for confirmation: the cost is hidden
        // and the caption takes its place again.
        ItemCostLabel->setVisible(false);
        ItemCostIcon->setVisible(false);
        UpgradeItemCaption->setVisible(true);
        IsUpgradeItemOn = true;
        IsConfirmUpgrade = false;
        // From level 10 on there is no further upgrade, so the gain labels go. The button then
        // offers crafting with IsCraftItem set, or reads "Limited" with IsUpgradeItemOn cleared.
        if (ItemSelect.UpLv > 9) {
            ItemAtkGainLabel->setVisible(false);
            ItemDefGainLabel->setVisible(false);
            if (CraftRules::CanCraft(ItemSelect)) {
                UpgradeItemCaption->setString("Craft");
                IsCraftItem = true;
            } else {
                // A Gold item goes no further than level 10.
                UpgradeItemCaption->setString("Limited");
                IsCraftItem = false;
                IsUpgradeItemOn = false;
            }
        } else {
            ItemAtkGainLabel->setVisible(true);
            ItemDefGainLabel->setVisible(true);
            UpgradeItemCaption->setString("Upgrade");
            IsCraftItem = false;
        }
        // This comes last, when the flags above have their final values for the item.
        ApplyRule(UpgradeItemButton);
        return;
    }
    NoItemLabel->setVisible(true);
    ItemBigSlot->setImage(kEmptySlot);
    // Clears the gains of the item shown before, so no later reader finds them beside an empty
    // selection.
    UpgradeStat = {};
    ItemAtkCaption->setString("ATK");
    ItemAtkLabel->setString("0");
    ItemDefCaption->setString("DEF");
    ItemDefLabel->setString("0");
    ItemHpCaption->setString("REQ");
    ItemHpLabel->setString("None");
    ItemCritCaption->setString("ADD");
    ItemCritLabel->setString("None");
    ItemAtkGainLabel->setString(Format("(%d)", 0));
    ItemDefGainLabel->setString(Format("(%d)", 0));
    ItemStarLabel->setString("0");
    ItemUpLabel->setString("0/10");
    IsUpgradeItemOn = false;
    IsCraftItem = false;
    UpgradeItemButton->setEnabled(false);
    ItemCostLabel->setVisible(false);
    ItemCostIcon->setVisible(false);
    ApplyRule(ItemActionButton);
}

// Every node of the item panel but its backdrop, the cost on the upgrade button and the picker.
void SelectMenu::ShowItemRows(bool shown) {
    for (eng::Node* n : std::initializer_list<eng::Node*>{
             ItemBigSlot, ItemBarFrame, ItemStar, ItemRowBg1, ItemRowBg2, ItemRowBg3, ItemRowBg4, ItemListBg,
             ItemAtkCaption, ItemAtkLabel, ItemDefCaption, ItemDefLabel, ItemHpCaption, ItemHpLabel, ItemCritCaption,
             ItemCritLabel, ItemStarLabel, ItemUpLabel, ItemUpBar, ItemActionCaption, UpgradeItemCaption})
        n->setVisible(shown);
}

// Opening grows the bar first and shows its contents when it is full size. Closing goes the other
// way round: the contents vanish at once, then the bar shrinks to zero height, so no row is left
// floating outside it.
void SelectMenu::ShowDetailItem(bool show, float duration) {
    using namespace eng;
    if (show) {
        RunMove(ItemBar, Sequence::create(
                             DelayTime::create(duration),
                             Spawn::create(ScaleTo(duration, 1.1f, 1.4f), MoveTo(duration, 0, -182)),
                             CallFunc::create([this] {
                                 NoItemLabel->setOpacity(200);
                                 ShowItemRows(true);
                                 // ShowItemRows has just shown this caption, but while an upgrade
                                 // waits for confirmation it must stay hidden.
                                 if (IsConfirmUpgrade) UpgradeItemCaption->setVisible(false);
                                 ShowButton(ItemActionButton, true);
                                 ShowButton(UpgradeItemButton, true);
                                 for (auto& box : ListItemBox) box->setVisible(true);
                                 for (auto& label : ListItemLabel) label->setVisible(true);
                                 ItemPageView->setVisible(true);
                             })));
        return;
    }
    IsConfirmUpgrade = false;
    for (auto& box : ListItemBox) box->setVisible(false);
    for (auto& label : ListItemLabel) label->setVisible(false);
    NoItemLabel->setOpacity(0);
    ItemPageView->setVisible(false);
    ShowItemRows(false);
    // ShowItemRows leaves these out because their visibility depends on the selected item, so
    // opening does not simply switch them on. ChangeDetailItem decides when the gain labels
    // return.
    for (eng::Node* n : {static_cast<Node*>(ItemAtkGainLabel), static_cast<Node*>(ItemDefGainLabel),
                         static_cast<Node*>(ItemCostLabel), static_cast<Node*>(ItemCostIcon),
                         static_cast<Node*>(NoItemLabel)})
        n->setVisible(false);
    ShowButton(ItemActionButton, false);
    ShowButton(UpgradeItemButton, false);
    RunMove(ItemBar, Spawn::create(ScaleTo(duration, 1.1f, 0), MoveTo(duration, 0, -320)));
}

// ---------------------------------------------------------------- the action button

void SelectMenu::ActionItemClick() {
    EffectBtClick(ItemActionButton, true);
    if (!IsEquipItem) {
        ResetBarMenu(false);
        DropItemHero();
        PlayEffect(ScreenKit::kClickSound);
        return;
    }
    const int worn = GetItemHeroIdByType();
    const int need = ItemRules::GetReqLvHero(ItemSelect.ItemLv, ItemSelect.ItemStar, ItemSelect.ItemType);
    // A hero of too low a level gets only the banner. The check comes before ResetBarMenu, so the
    // panel stays open for another pick.
    if (CurrentHero.HeroLv < need) {
        Notify(0.7f, Format("This Item Need Hero Lv %d", need), kRed);
        PlayEffect("Notify.mp3");
        return;
    }
    ResetBarMenu(false);
    // An occupied slot needs a swap, because EquipItemHero only adds the new item's stats and
    // never takes off an old one's.
    if (worn != 0) {
        ChangeItemAction(worn);
    } else {
        EquipItemHero();
    }
    PlayEffect(ScreenKit::kClickSound);
}

void SelectMenu::Notify(float barWidth, const std::string& text, const char* font) {
    Kit.Notify.Tell(barWidth, text, font);
}

// One item short of a full set: the banner says what a whole one of that colour gives.
void SelectMenu::FullSetHint() {
    const std::string& colour = ItemSelect.ItemLv;
    if (colour == "Blue") {
        Notify(1, "Equip FullSet Items Rare I To Get Bonus Stat.", kYellow);
    } else if (colour == "Red") {
        Notify(1, "Equip FullSet Items Rare II To Get Bonus Stat.", kYellow);
    } else if (colour == "Gold") {
        Notify(1, "Equip FullSet Items Premium To Get Bonus Stat.", kYellow);
    } else {
        Notify(0.8f, "Equip FullSet Items To Get Bonus Stat.", kYellow);
    }
    PlayEffect("Notify.mp3");
}

// The hero table's slot column set to an item: "GlovesID = 5".
std::string SelectMenu::WornPiece(const std::string& itemType, int id) const {
    return ItemRules::HeroFieldName(itemType) + Format(" = %d", id);
}

namespace {

// The format must hold four %f and then one %d in this order: attack, defence, health, crit and
// the hero's ID. Nothing checks it against the arguments.
std::string AddsStatement(const DataHero& hero, const char* format) {
    return SelectMenu::Format(format, hero.AtkAdd, hero.DefAdd, hero.HpAdd, hero.CritAdd, hero.ID);
}

}  // namespace

// Puts ItemSelect into an empty slot. All changes are made on copies of both lists, which replace
// the members only after Commit succeeds; on failure the screen and its lists stay as they were.
void SelectMenu::EquipItemHero() {
    using namespace eng;
    std::vector<DataItem> items = ItemList;
    std::vector<DataHero> heroes = HeroList;
    const int item = EquipRules::FindItem(items, ItemSelect.ID);
    const int wearer = EquipRules::FindHero(heroes, LastHero);
    // A negative index means the item or the hero was not found, and nothing is changed or
    // written.
    if (item < 0 || wearer < 0) return;
    DataItem& equipped = items[static_cast<size_t>(item)];
    DataHero& hero = heroes[static_cast<size_t>(wearer)];
    // The item must name its wearer and the hero must hold its ID before the set is counted below,
    // since the count is taken from these copies.
    equipped.HeroUsed = LastHero;
    EquipRules::AddItemStats(hero, equipped);
    ItemRules::SetItemHeroIdByType(hero, equipped.ItemType, equipped.ID);
    std::vector<std::string> statements{
        "UPDATE DataHeros SET " + WornPiece(equipped.ItemType, equipped.ID) +
            AddsStatement(hero, " ,AtkAdd = %f ,DefAdd = %f ,HpAdd = %f ,CritAdd = %f WHERE ID = %d "),
        Format("UPDATE DataItems SET HeroUsed='%s' WHERE ID = %d", Database::EscapeText(LastHero).c_str(), equipped.ID)};
    // Taken before the set bonus is added, so the panel can show the item's own effect first and
    // the bonus 1.5 s later.
    const DataHero withItem = hero;
    const int count = ItemRules::CheckHeroFullSet(hero, items);
    const float rate = ItemRules::GetRateFullSet(ItemSelect.ItemLv);
    StatVector bonus;
    if (count == 6) {
        bonus = EquipRules::GrantFullSetBonus(hero, items, rate);
        // This repeats the stat columns with the bonus included. It must follow the first hero
        // update, or the totals without the bonus would be the ones that stay.
        statements.push_back(AddsStatement(hero, "UPDATE DataHeros SET AtkAdd = %f ,DefAdd = %f ,HpAdd = %f ,CritAdd = %f WHERE ID = %d "));
    }
    if (!Commit(statements)) return;
    ItemList = std::move(items);
    HeroList = std::move(heroes);
    CurrentHero = withItem;
    ChangeDetailHero();
    ChangeItemHero();
    // The picker works on its own copies of the items, so the new wearer has to be entered there
    // too.
    for (DataItem& entry : ListItemSort)
        if (entry.ID == ItemSelect.ID) entry.HeroUsed = LastHero;
    if (count == 5) {
        FullSetHint();
    } else if (count == 6) {
        // CurrentHero gets the bonus at once, but the stat panel keeps the earlier numbers until
        // the timed redraw.
        CurrentHero = HeroList[static_cast<size_t>(wearer)];
        Notify(0.8f, Format("Bonus %d%s Stat For Equip FullSet Items.", Trunc(rate), "%"), kYellow);
        ShowGrowBonus(bonus, true);
        // After 1.5 s the panel takes in the bonus and the grow labels turn transparent; 0.5 s
        // later they are opaque again with their text reset.
        runAction(Sequence::create(DelayTime::create(1.5), CallFunc::create([this] {
                                       ChangeDetailHero();  // the panel now shows the bonus
                                       SetGrowOpacity(0);
                                   }),
                                   DelayTime::create(0.5), CallFunc::create([this] {
                                       SetGrowOpacity(255);
                                       ResetGrowUpText();
                                   })));
    }
}

// Takes ItemSelect off the current hero, working on copies as EquipItemHero does. If the item was
// part of a whole set, the set's bonus goes too, and the panel shows the two losses one after the
// other.
void SelectMenu::DropItemHero() {
    using namespace eng;
    std::vector<DataItem> items = ItemList;
    std::vector<DataHero> heroes = HeroList;
    const int wearer = CurrentRow();
    const int item = EquipRules::FindItem(items, ItemSelect.ID);
    if (item < 0 || wearer < 0) return;
    DataHero& hero = heroes[static_cast<size_t>(wearer)];
    const float rate = ItemRules::GetRateFullSet(ItemSelect.ItemLv);
    StatVector bonus;
    // The bonus has to be worked out while the item is still worn. Once it is off, the count is no
    // longer 6 and the stats it was figured from have changed.
    if (ItemRules::CheckHeroFullSet(hero, items) == 6) bonus = EquipRules::FullSetBonus(hero, items, rate);
    DataItem& dropped = items[static_cast<size_t>(item)];
    // This exact word marks an item without a wearer. The copy in memory and the statement below
    // must use the same spelling.
    dropped.HeroUsed = "Unknow";
    std::vector<std::string> statements{Format("UPDATE DataItems SET HeroUsed='Unknow' WHERE ID = %d", dropped.ID)};
    EquipRules::RemoveItemStats(hero, dropped);
    ItemRules::SetItemHeroIdByType(hero, dropped.ItemType, 0);
    statements.push_back("UPDATE DataHeros SET " + ItemRules::HeroFieldName(dropped.ItemType) + " = 0 " +
                         AddsStatement(hero, ",AtkAdd = %f , DefAdd = %f ,HpAdd = %f ,CritAdd = %f WHERE ID = %d"));
    // The state between the two losses: the item is gone, the bonus still counted. It is only for
    // display and is never put into HeroList.
    const DataHero withBonus = hero;
    // An item from an incomplete set leaves the bonus at zero, so the drop ends without banner or
    // timed steps.
    const bool withdraw = bonus.Atk > 0 || bonus.Def > 0 || bonus.Hp > 0 || bonus.Crit > 0;
    if (withdraw) {
        EquipRules::RemoveStats(hero, bonus);
        statements.push_back(AddsStatement(hero, "UPDATE DataHeros SET AtkAdd = %f , DefAdd = %f ,HpAdd = %f ,CritAdd = %f WHERE ID = %d"));
    }
    if (!Commit(statements)) return;
    ItemList = std::move(items);
    HeroList = std::move(heroes);
    if (!withdraw) {
        CurrentHero = HeroList[static_cast<size_t>(wearer)];
        ChangeDetailHero();
        ChangeItemHero();
        return;
    }
    // The panel first shows the hero without the item but still with the bonus, then without it.
    Notify(0.8f, Format("Sub %d%s Stat For Drop FullSet Items.", Trunc(rate), "%"), kRed);
    PlayEffect("Notify.mp3");
    ShowGrowBonus(bonus, false);
    CurrentHero = withBonus;
    ChangeDetailHero();
    ChangeItemHero();
    SetGrowOpacity(255);
    runAction(Sequence::create(DelayTime::create(1.5), CallFunc::create([this, wearer] {
                                   SetGrowOpacity(0);
                                   // The row is checked again because the list may have changed
                                   // during the 1.5 s wait.
                                   if (wearer < static_cast<int>(HeroList.size()))
                                       CurrentHero = HeroList[static_cast<size_t>(wearer)];
                                   ChangeDetailHero();
                               }),
                               DelayTime::create(0.5), CallFunc::create([this] {
                                   SetGrowOpacity(255);
                                   ResetGrowUpText();
                               })));
}

// Swaps the worn item of the slot for the selected one. The screen's buttons rest for the 2.35 s
// the panel takes to show it: the old item leaving (and a whole set's bonus with it), the new one
// coming, and the bonus of a set it makes whole.
void SelectMenu::ChangeItemAction(int wornId) {
    using namespace eng;
    // The hold is given back only in the last timed callback. This method therefore has no early
    // return: a swap that fails runs through the same sequence, or the buttons would stay locked.
    Kit.Lock.Take(kSwapHold);
    std::vector<DataItem> items = ItemList;
    std::vector<DataHero> heroes = HeroList;
    const int wearer = EquipRules::FindHero(heroes, LastHero);
    const int worn = EquipRules::FindItem(items, wornId);
    const int picked = EquipRules::FindItem(items, ItemSelect.ID);
    DataHero first = CurrentHero, second = CurrentHero, third = CurrentHero;
    float rateAfter = 0;
    StatVector bonusAfter;
    bool changed = false;
    if (wearer >= 0 && worn >= 0 && picked >= 0) {
        DataHero& hero = heroes[static_cast<size_t>(wearer)];
        std::vector<std::string> statements;
        // Zero stands for "no whole set before the swap" and is tested that way below. The rate
        // comes from the worn item, not from the new one, which may have another colour.
        const float rateBefore = ItemRules::CheckHeroFullSet(hero, items) == 6
                                     ? ItemRules::GetRateFullSet(items[static_cast<size_t>(worn)].ItemLv)
                                     : 0;
        StatVector bonusBefore;
        // Worked out before anything is removed, because it depends on the stats and items the
        // hero has now.
        if (rateBefore != 0) bonusBefore = EquipRules::FullSetBonus(hero, items, rateBefore);
        DataItem& old = items[static_cast<size_t>(worn)];
        statements.push_back("UPDATE DataItems SET HeroUsed='Unknow' WHERE ID =" + Format(" %d", wornId));
        old.HeroUsed = "Unknow";
        if (rateBefore != 0) EquipRules::RemoveStats(hero, bonusBefore);
        EquipRules::RemoveItemStats(hero, old);
        ItemRules::SetItemHeroIdByType(hero, old.ItemType, 0);
        // This clears the slot's column and must stay ahead of the update that writes the new ID,
        // or the slot would end up stored as empty.
        statements.push_back("UPDATE DataHeros SET " + ItemRules::HeroFieldName(old.ItemType) + " = 0 " +
                             AddsStatement(hero, ",AtkAdd = %f ,DefAdd = %f ,HpAdd = %f ,CritAdd = %f WHERE ID = %d "));
        first = hero;
        DataItem& now = items[static_cast<size_t>(picked)];
        now.HeroUsed = LastHero;
        EquipRules::AddItemStats(hero, now);
        ItemRules::SetItemHeroIdByType(hero, now.ItemType, now.ID);
        statements.push_back("UPDATE DataHeros SET " + WornPiece(now.ItemType, now.ID) +
                             AddsStatement(hero, " ,AtkAdd = %f ,DefAdd = %f ,HpAdd = %f ,CritAdd = %f WHERE ID = %d "));
        // The hero's name goes into the statement as quoted text, so it is escaped first; a quote
        // in the name would otherwise end the string early.
        statements.push_back(Format("UPDATE DataItems SET HeroUsed='%s' WHERE ID = %d",
                                    Database::EscapeText(LastHero).c_str(), now.ID));
        second = hero;
        const int count = ItemRules::CheckHeroFullSet(hero, items);
        if (count == 6) {
            // The rate is now that of the new item, which completed the set.
            rateAfter = ItemRules::GetRateFullSet(ItemSelect.ItemLv);
            bonusAfter = EquipRules::GrantFullSetBonus(hero, items, rateAfter);
            statements.push_back(AddsStatement(hero, "UPDATE DataHeros SET AtkAdd = %f ,DefAdd = %f ,HpAdd = %f ,CritAdd = %f WHERE ID = %d "));
        }
        third = hero;
        // Both lists and the banners wait for Commit, so nothing is announced that was not stored.
        if (Commit(statements)) {
            changed = true;
            ItemList = std::move(items);
            HeroList = std::move(heroes);
            if (rateBefore != 0) {
                Notify(0.8f, Format("Sub %d%s Stat For Drop FullSet Items.", Trunc(rateBefore), "%"), kRed);
                PlayEffect("Notify.mp3");
                ShowGrowBonus(bonusBefore, false);
            }
            if (count == 5) FullSetHint();
        }
    }
    if (!changed) {
        // The snapshots may already hold the attempted swap, so they are set back to the unchanged
        // hero, and the zero rate keeps the bonus step quiet.
        first = second = third = CurrentHero;
        rateAfter = 0;
    }
    // The display starts with the old item gone. The new item follows at 1.0 s, a new set bonus at
    // 1.35 s, and the labels are reset at 2.35 s.
    CurrentHero = first;
    ChangeDetailHero();
    ChangeItemHero();
    SetGrowOpacity(255);
    runAction(Sequence::create(
        DelayTime::create(1.0), CallFunc::create([this, second] {
            CurrentHero = second;
            ChangeDetailHero();
            ChangeItemHero();
            SetGrowOpacity(0);
        }),
        DelayTime::create(0.35), CallFunc::create([this, third, rateAfter, bonusAfter] {
            // Without a new whole set this step shows nothing, but the sequence goes on, so the
            // buttons come back after the same time.
            if (rateAfter == 0) return;
            Notify(0.8f, Format("Bonus %d%s Stat For Equip FullSet Items.", Trunc(rateAfter), "%"), kYellow);
            PlayEffect("Notify.mp3");
            ShowGrowBonus(bonusAfter, true);
            CurrentHero = third;
            ChangeDetailHero();
        }),
        DelayTime::create(1.0), CallFunc::create([this] {
            SetGrowOpacity(255);
            ResetGrowUpText();
            // This must name the same hold that was taken at the start of the swap.
            Kit.Lock.Release(kSwapHold);
        })));
}
