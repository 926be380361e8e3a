// The detail panel: one item's picture, stars, upgrade level, stats with their gain per upgrade,
// required hero level and full-set rate, and the state of its upgrade and craft buttons.
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/MenuItemImage.h"
#include "rules/ItemRules.h"
#include "rules/Saturate.h"
#include "screens/inventory/Inventory.h"

namespace {

std::string StatText(const StatVector& stats, ItemRules::Stat stat) {
    const float v = ItemRules::StatOf(stats, stat);
    return stat == ItemRules::Stat::Crit ? Inventory::Format("%0.1f", v) : Inventory::Format("%d", TruncatedInt(v));
}

std::string GainText(const StatVector& unit, ItemRules::Stat stat) {
    const float v = ItemRules::StatOf(unit, stat);
    return stat == ItemRules::Stat::Crit ? Inventory::Format("(%0.1f)", v) : Inventory::Format("(%d)", TruncatedInt(v));
}

}  // namespace

DataItem Inventory::GetItemById(int id) const { return ItemRules::GetItemById(ListItem, id); }

int Inventory::CheckHeroFullSet(const std::string& heroName) const {
    return ItemRules::CheckHeroFullSet(ListHero, ListItem, heroName);
}

void Inventory::ChangeDetailItem(DataItem item) {
    if (item.ID == 0) {
        NoneItemLabel->setVisible(true);
        DetailPicture->setImage("SlotItems.png");
        DetailName1->setString("ATK");
        DetailValue1->setString("0");
        DetailName2->setString("DEF");
        DetailValue2->setString("0");
        DetailReqName->setString("REQ");
        DetailReq->setString("None");
        DetailAddName->setString("ADD");
        DetailAdd->setString("None");
        DetailGain1->setString(Format("(%d)", 0));
        DetailGain2->setString(Format("(%d)", 0));
        DetailStar->setString("0");
        DetailUpLv->setString("0/10");
        GainAtk = GainDef = GainHp = GainCrit = 0;
        return;
    }
    NoneItemLabel->setVisible(false);
    DetailPicture->setImage(ItemRules::ItemPicture(item));
    const int upLv = ClampInt(item.UpLv, 0, ItemRules::MaxUpLv);
    DetailUpLvBar->setPercentage(static_cast<float>(upLv) / ItemRules::MaxUpLv * 100);
    DetailUsedMark->setVisible(ItemRules::IsEquipped(item));
    DetailStar->setString(Format("%d", item.ItemStar));
    DetailUpLv->setString(Format("%d/%d", item.UpLv, ItemRules::MaxUpLv));
    CraftBt->setVisible(true);
    CraftLabel->setVisible(true);
    IsCraftOn = true;
    CostUpgrade = ItemRules::GetCostUprade(item);
    const StatVector unit = ItemRules::ItemStatUnit(item.ItemType);
    GainAtk = unit.Atk;
    GainDef = unit.Def;
    GainHp = unit.Hp;
    GainCrit = unit.Crit;
    SetStatRows(item, DetailName1, DetailValue1, DetailName2, DetailValue2, DetailReqName, DetailReq, DetailAddName,
                DetailAdd);
    const ItemRules::DetailRows rows = ItemRules::DetailStats(item.ItemType);
    if (rows.Shown) {
        DetailGain1->setString(GainText(unit, rows.First));
        DetailGain2->setString(GainText(unit, rows.Second));
    }
    // A price waiting on the button is withdrawn: the panel shows what the button does now.
    UpgradeLabel->setVisible(true);
    UpgradeBt->setVisible(true);
    UpgradeCostLabel->setVisible(false);
    UpgradeCoinIcon->setVisible(false);
    IsConfirmUpgrade = false;
    const bool limited = !ItemRules::CanUpgrade(item);
    DetailGain1->setVisible(!limited);
    DetailGain2->setVisible(!limited);
    UpgradeLabel->setString(limited ? "Limited" : "Upgrade");
    IsUpgradeOn = !limited;
    if (IsCraftItem) {
        const bool isTheItem = item.ID == IdItemCraft;
        CraftLabel->setString(isTheItem ? "Craft" : "Select");
        IsCraftOn = !isTheItem;
        // Once a material is chosen the panel shows the preview, and upgrades wait for the craft.
        if (IdItemMaterial != 0 && isTheItem) IsUpgradeOn = false;
    }
    ApplyRule(UpgradeBt);
    ApplyRule(CraftBt);
}

// The two stat rows, the required level and the full-set rate of an item, on the detail panel or
// the result card. A slot word outside the six leaves the texts as they were.
void Inventory::SetStatRows(const DataItem& item, eng::Label* name1, eng::Label* value1, eng::Label* name2,
                            eng::Label* value2, eng::Label* reqName, eng::Label* req, eng::Label* addName,
                            eng::Label* add) const {
    const ItemRules::DetailRows rows = ItemRules::DetailStats(item.ItemType);
    if (!rows.Shown) return;
    const StatVector stats = ItemRules::StatsOf(item);
    name1->setString(ItemRules::StatName(rows.First));
    value1->setString(StatText(stats, rows.First));
    name2->setString(ItemRules::StatName(rows.Second));
    value2->setString(StatText(stats, rows.Second));
    reqName->setString("REQ");
    req->setString(Format("Need Hero Lv.%d", ItemRules::GetReqLvHero(item.ItemLv, item.ItemStar, item.ItemType)));
    addName->setString("ADD");
    add->setString(Format("+%d%s Full Set", static_cast<int>(ItemRules::GetRateFullSet(item.ItemLv)), "%"));
}
