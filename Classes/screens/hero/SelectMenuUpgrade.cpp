// The item upgrade of the hero screen: a first press shows the price on the button, a second pays
// it and raises the item one level; an item at level 10 goes to the inventory to be crafted.
#include "engine/Engine.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/MenuItemImage.h"
#include "kit/ScreenId.h"
#include "rules/ItemRules.h"
#include "rules/ItemUpgrade.h"
#include "rules/Saturate.h"
#include "screens/hero/SelectMenu.h"
#include "save/ItemStatements.h"
#include "save/StoredKeys.h"

// Each press takes one path: to the inventory for a craft item, to showing the price, or to
// paying. The paying path works on copies, commits them, and only then changes the screen's own
// state, so an early return leaves coins, items and heroes as they were.
void SelectMenu::UpgradeItemClick() {
    using namespace eng;
    if (IsCraftItem) {
        // The inventory opens with this item picked for crafting.
        PlayEffect(ScreenKit::kClickSound);
        // Stored before the screen changes, so the choice is already there when the inventory
        // opens.
        Engine::get().store().setInteger(kUserIdCraft, ItemSelect.ID);
        GoToScreen(ScreenId::Inventory);
        return;
    }
    // IsConfirmUpgrade stays set after the price is shown, also after a failed save, so the next
    // press goes straight to paying.
    if (!IsConfirmUpgrade) {
        IsConfirmUpgrade = true;
        ItemCostLabel->setString(Format("%d", CostUpItem));
        ItemCostLabel->setVisible(true);
        ItemCostIcon->setVisible(true);
        UpgradeItemCaption->setVisible(false);
        PlayEffect(ScreenKit::kClickSound);
        EffectBtClick(UpgradeItemButton, true);
        return;
    }
    // Having exactly the price is enough: 500 coins against a price of 500 go on and leave 0.
    if (UserCoins < CostUpItem) {
        Ask(IsBuyCoins, "Not Enough Coins!", "Want Buy More Coins?");
        return;
    }
    // The rows are written as one unit before the coins are taken: a unit that cannot be written
    // costs nothing.
    std::vector<DataItem> items = ItemList;
    // The heroes are copied too, because an upgrade can also change the hero who wears the item.
    std::vector<DataHero> heroes = HeroList;
    const ItemChange change = ItemUpgrade::UpgradeItem(items, heroes, ItemSelect.ID);
    // Nothing was raised, so nothing is written and no coins are taken.
    if (!change.Changed) return;
    const DataItem& item = change.Item;
    const std::vector<std::string> statements = ItemStatements::Upgrade(change, heroes);
    // The subtraction is done in the wider type, so it cannot overflow before the result is
    // brought back into the range of an int.
    const int coins = SaturatedInt(static_cast<long long>(UserCoins) - CostUpItem);
    // The new balance is captured by value and goes in together with the mission count, which
    // rises by one for each upgrade. UserCoins itself changes only after the commit has succeeded.
    if (!Commit(statements, [coins](Store& store) {
            store.setInteger(kUserCoins, coins);
            store.setInteger(kMissionItem, SaturatedInt(static_cast<long long>(store.getInteger(kMissionItem)) + 1));
        })) {
        NotSaved("The item cannot be upgraded now");
        EffectBtClick(UpgradeItemButton, true);
        return;
    }

    PlayEffect("UpLevelItem.mp3");
    UserCoins = coins;
    CoinsPop();
    // The button rests until the panel shows the next price.
    IsUpgradeItemOn = false;
    EffectBtClick(UpgradeItemButton, false);
    // The item reference points into the change record and not into this list, so it stays valid
    // after the move.
    ItemList = std::move(items);
    HeroList = std::move(heroes);
    ItemSelect = item;
    // ListItemSort holds its own copies of the items, so the raised one has to be replaced there
    // as well.
    for (DataItem& entry : ListItemSort)
        if (entry.ID == item.ID) entry = item;
    // Labels and sorted items are matched by index; the second bound covers a label list shorter
    // than the item list.
    for (size_t i = 0; i < ListItemSort.size() && i < ListItemLabel.size(); ++i)
        if (ListItemSort[i].ID == item.ID)
            ListItemLabel[i]->setString(Format("%d/%d", item.UpLv, ItemRules::MaxUpLv));
    // Wearer is an index into the hero list, negative when no hero wears the item. The details are
    // redrawn only if the wearer is the hero on show; another hero's new values just stay in the
    // list.
    if (change.Wearer >= 0 && HeroList[static_cast<size_t>(change.Wearer)].HeroName == CurrentHero.HeroName) {
        CurrentHero = HeroList[static_cast<size_t>(change.Wearer)];
        ChangeDetailHero();
    }
    ItemUpgradeFeedback();
}

// The picture and the level count pop, the flash plays, and at 0.6 s the panel shows the item as
// the upgrade left it.
void SelectMenu::ItemUpgradeFeedback() {
    using namespace eng;
    ItemBigSlot->stopAllActions();
    ItemBigSlot->runAction(Sequence::create(DelayTime::create(0.5), ScaleTo(0.25, 1.6f, 1.6f), ScaleTo(0.1, 1.4f, 1.4f)));
    ItemUpLabel->stopAllActions();
    // The text is fixed now and put on the label at 1.15 s, when the label is at its widest.
    const std::string level = Format("%d/%d", ItemSelect.UpLv, ItemRules::MaxUpLv);
    ItemUpLabel->runAction(Sequence::create(DelayTime::create(0.9), ScaleTo(0.25, 0.7f, 0.68f),
                                            CallFunc::create([this, level] { ItemUpLabel->setString(level); }),
                                            ScaleTo(0.1, 0.6f, 0.58f)));
    // ItemPanelRefresh hangs on this node's sequence. Stopping the effect before 0.6 s would drop
    // the refresh, and with it the step that turns IsUpgradeItemOn back on.
    ItemUpEffect->stopAllActions();
    ItemUpEffect->setVisible(true);
    DesignScale(ItemUpEffect, 1.1f, 0.6f);
    Place(ItemUpEffect, -540, -180);
    // 0.1, 0.2 and 0.3 s add up to the 0.6 s at which the panel is refreshed; the flash then
    // drifts up and fades for another 0.3 s before it hides.
    ItemUpEffect->runAction(Sequence::create(
        Spawn::create(FadeTo::create(0.1, 190), ScaleTo(0.1, 0.5f, 0.25f)), ScaleTo(0.2, 0.55f, 0.3f),
        DelayTime::create(0.3), CallFunc::create([this] { ItemPanelRefresh(); }),
        Spawn::create(FadeOut::create(0.3), MoveTo(0.3, -540, -140), ScaleTo(0.2, 0.8f, 0.5f)), Hide::create()));
}

// Brings the stats, the button, the price, the bar and the growth labels in line with ItemSelect,
// so UpgradeItemClick must have stored the raised item there first.
void SelectMenu::ItemPanelRefresh() {
    using namespace eng;
    for (Node* n : {static_cast<Node*>(ItemAtkLabel), static_cast<Node*>(ItemAtkGainLabel),
                    static_cast<Node*>(ItemDefLabel), static_cast<Node*>(ItemDefGainLabel)})
        n->stopAllActions();
    // The item type decides which two stats the labels show. For a type without rows both keep
    // their text.
    const ItemRules::DetailRows rows = ItemRules::DetailStats(ItemSelect.ItemType);
    if (rows.Shown) {
        const StatVector stats = ItemRules::StatsOf(ItemSelect);
        // The new text is set at the peak of the pop, after 0.25 s, so the number changes while
        // the label is moving.
        auto pop = [this](Label* label, float wide, const std::string& text) {
            label->runAction(Sequence::create(ScaleTo(0.25, wide, 0.67f),
                                              CallFunc::create([label, text] { label->setString(text); }),
                                              ScaleTo(0.1, 0.6f, 0.57f)));
        };
        // Crit keeps one decimal, so 2.5 stays 2.5; the other stats are cut to whole numbers, so
        // 12.9 shows as 12.
        auto text = [&stats](ItemRules::Stat stat) {
            const float v = ItemRules::StatOf(stats, stat);
            return stat == ItemRules::Stat::Crit ? Format("%0.1f", v) : Format("%d", TruncatedInt(v));
        };
        pop(ItemAtkLabel, 0.7f, text(rows.First));
        pop(ItemDefLabel, ItemSelect.ItemType == "Pants" ? 0.75f : 0.7f, text(rows.Second));
    }
    if (ItemSelect.UpLv < ItemRules::MaxUpLv) {
        // The price stays on the button: the next press upgrades again at the new price.
        IsUpgradeItemOn = true;
        // Applied after the flag is set, so that the button's rule can see the new value.
        ApplyRule(UpgradeItemButton);
    } else {
        // At the highest level there is no next gain to announce, so both gain labels go and the
        // caption takes the place of the price.
        ItemAtkGainLabel->runAction(Sequence::create(DelayTime::create(0.2), Hide::create()));
        ItemDefGainLabel->runAction(Sequence::create(DelayTime::create(0.4), Hide::create()));
        IsUpgradeItemOn = false;
        UpgradeItemButton->setEnabled(false);
        UpgradeItemCaption->setString("Limited");
        UpgradeItemCaption->setVisible(true);
        ItemCostLabel->setVisible(false);
        ItemCostIcon->setVisible(false);
    }
    // Must run after ItemSelect has its new level and before the price is read. The next press is
    // then checked against the same CostUpItem that is shown.
    GetCostUprade();
    const std::string price = Format("%d", CostUpItem);
    ItemCostLabel->runAction(Sequence::create(ScaleTo(0.25, 0.8f, 0.75f),
                                              CallFunc::create([this, price] { ItemCostLabel->setString(price); }),
                                              ScaleTo(0.1, 0.7f, 0.65f)));
    // The cast comes before the division; whole numbers would give 0 below the maximum. With a
    // maximum of 10, level 4 gives 40.
    const float to = static_cast<float>(ItemSelect.UpLv) / ItemRules::MaxUpLv * 100;
    // The bar starts from where it stands now, and the callback then sets the exact end value.
    ItemUpBar->runAction(Sequence::create(ProgressFromTo::create(0.3, ItemUpBar->getPercentage(), to),
                                          CallFunc::create([this, to] { ItemUpBar->setPercentage(to); })));
    for (Label* l : GrowLabels()) l->setBMFontFilePath("fonts/GreenFont.fnt");
    AtkGrowLabel->setString(Format("+%d", TruncatedInt(ItemSelect.AtkAdd)));
    DefGrowLabel->setString(Format("+%d", TruncatedInt(ItemSelect.DefAdd)));
    HpGrowLabel->setString(Format("+%d", TruncatedInt(ItemSelect.HpAdd)));
    CritGrowLabel->setString(Format("+%0.1f", ItemSelect.CritAdd));
}
