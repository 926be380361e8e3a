// The item upgrade: a first press puts the price on the button, a second pays it and raises the
// item one level (its wearer's bonus kept in step); at 0.9 s the button asks again at the new price.
#include "engine/Engine.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Store.h"
#include "engine/ui/MenuItemImage.h"
#include "rules/ItemRules.h"
#include "rules/ItemUpgrade.h"
#include "rules/Saturate.h"
#include "screens/inventory/Inventory.h"
#include "save/ItemStatements.h"
#include "save/StoredKeys.h"

void Inventory::UpgradeItemClick() {
    using namespace eng;
    if (IsSellItem) {
        ShowSellItem(false);
        PlayEffect(ScreenKit::kClickSound);
    }
    if (!IsConfirmUpgrade) {
        if (ItemSelect.ID == 0) {
            Notify(0.8f, "None Item To Upgrade.", "fonts/GrayFont.fnt");
            return;
        }
        IsConfirmUpgrade = true;
        UpgradeCostLabel->setString(Format("%d", CostUpgrade));
        UpgradeCostLabel->setVisible(true);
        UpgradeCoinIcon->setVisible(true);
        UpgradeLabel->setVisible(false);
        const std::string price = Format("%d", CostUpgrade);
        UpgradeCostLabel->stopAllActions();
        UpgradeCostLabel->runAction(Sequence::create(
            ScaleTo(0.25, 0.8f, 0.75f), CallFunc::create([this, price] { UpgradeCostLabel->setString(price); }),
            ScaleTo(0.1, 0.7f, 0.65f)));
        Press(UpgradeBt);
        PlayEffect(ScreenKit::kClickSound);
        return;
    }
    if (Coins < CostUpgrade) {
        AskForCoins();
        return;
    }
    // The rows are written as one unit before the coins are taken: a unit that cannot be written
    // costs nothing, and the price stays on the button to be tried again.
    std::vector<DataItem> items = ListItem;
    std::vector<DataHero> heroes = ListHero;
    const ItemChange change = ItemUpgrade::UpgradeItem(items, heroes, ItemSelect.ID);
    if (!change.Changed) return;
    const DataItem& item = change.Item;
    const std::vector<std::string> statements = ItemStatements::Upgrade(change, heroes);
    const int coins = SaturatedInt(static_cast<long long>(Coins) - CostUpgrade);
    if (!Commit(statements, [coins](Store& store) { store.setInteger(kUserCoins, coins); })) {
        NotSaved("The item cannot be upgraded now");
        Press(UpgradeBt);
        return;
    }
    PlayEffect("UpHeroItem.mp3");
    Coins = coins;
    CoinsPop();
    // The button rests until the panel shows the next price.
    IsUpgradeOn = false;
    Press(UpgradeBt);
    ListItem = std::move(items);
    ListHero = std::move(heroes);
    ItemSelect = item;
    for (DataItem& entry : ListItemSort)
        if (entry.ID == item.ID) entry = item;
    UpgradeFeedback();
}

// The picture and the level count pop, the flash plays, at 0.6 s the panel shows the new stats and
// at 0.9 s the button offers the next level.
void Inventory::UpgradeFeedback() {
    using namespace eng;
    DetailPicture->stopAllActions();
    DetailPicture->runAction(Sequence::create(DelayTime::create(0.5), ScaleTo(0.25, 1.8f), ScaleTo(0.1, 1.6f)));
    DetailUpLv->stopAllActions();
    const std::string level = Format("%d/%d", ItemSelect.UpLv, ItemRules::MaxUpLv);
    DetailUpLv->runAction(Sequence::create(DelayTime::create(0.9), ScaleTo(0.25, 0.8f),
                                           CallFunc::create([this, level] { DetailUpLv->setString(level); }),
                                           ScaleTo(0.1, 0.65f)));
    UpEffect->stopAllActions();
    UpEffect->setVisible(true);
    Place(UpEffect, 227, 544);
    UpEffect->runAction(Sequence::create(
        Spawn::create(FadeTo::create(0.1, 190), ScaleTo(0.1, 0.55f, 0.3f)), ScaleTo(0.2, 0.6f, 0.35f),
        DelayTime::create(0.3), CallFunc::create([this] { UpgradePanelRefresh(); }),
        Spawn::create(FadeOut::create(0.3), MoveTo(0.3, 227, 584), ScaleTo(0.2, 0.8f, 0.6f)), Hide::create()));
}

void Inventory::UpgradePanelRefresh() {
    using namespace eng;
    for (Node* n : {static_cast<Node*>(DetailValue1), static_cast<Node*>(DetailGain1),
                    static_cast<Node*>(DetailValue2), static_cast<Node*>(DetailGain2)})
        n->stopAllActions();
    const ItemRules::DetailRows rows = ItemRules::DetailStats(ItemSelect.ItemType);
    if (rows.Shown) {
        const StatVector stats = ItemRules::StatsOf(ItemSelect);
        auto text = [&stats](ItemRules::Stat stat) {
            const float v = ItemRules::StatOf(stats, stat);
            return stat == ItemRules::Stat::Crit ? Format("%0.1f", v) : Format("%d", TruncatedInt(v));
        };
        auto pop = [this](Label* label, const std::string& value) {
            label->runAction(Sequence::create(ScaleTo(0.25, 0.75f),
                                              CallFunc::create([label, value] { label->setString(value); }),
                                              ScaleTo(0.1, 0.6f)));
        };
        pop(DetailValue1, text(rows.First));
        pop(DetailValue2, text(rows.Second));
    }
    const float to = static_cast<float>(ClampInt(ItemSelect.UpLv, 0, ItemRules::MaxUpLv)) / ItemRules::MaxUpLv * 100;
    DetailUpLvBar->stopAllActions();
    DetailUpLvBar->runAction(Sequence::create(ProgressFromTo::create(0.3, DetailUpLvBar->getPercentage(), to),
                                              CallFunc::create([this] { UpgradeSettled(); })));
}

// 0.9 s after the press: the next price, the confirmation closed, and the button back unless the
// item has reached level 10.
void Inventory::UpgradeSettled() {
    using namespace eng;
    CostUpgrade = ItemRules::GetCostUprade(ItemSelect);
    IsConfirmUpgrade = false;
    UpgradeCostLabel->setVisible(false);
    UpgradeCoinIcon->setVisible(false);
    UpgradeLabel->setVisible(true);
    if (ItemRules::CanUpgrade(ItemSelect)) {
        UpgradeLabel->setString("Upgrade");
        IsUpgradeOn = true;
    } else {
        DetailGain1->runAction(Sequence::create(DelayTime::create(0.2), Hide::create()));
        DetailGain2->runAction(Sequence::create(DelayTime::create(0.4), Hide::create()));
        IsUpgradeOn = false;
        UpgradeLabel->setString("Limited");
    }
    ApplyRule(UpgradeBt);
    DetailUpLvBar->setPercentage(static_cast<float>(ClampInt(ItemSelect.UpLv, 0, ItemRules::MaxUpLv)) /
                                 ItemRules::MaxUpLv * 100);
}
