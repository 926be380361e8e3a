// Selling: sell mode marks spare items with a running total, and "Ok" sells them all at once, as
// one unit of work: the rows go and the coins come together, or nothing happens.
#include <algorithm>

#include "engine/Engine.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Store.h"
#include "engine/ui/MenuItemImage.h"
#include "rules/ItemRules.h"
#include "rules/Saturate.h"
#include "screens/inventory/Inventory.h"
#include "save/ItemStatements.h"
#include "save/StoredKeys.h"

float Inventory::GetCoinSell() const { return ItemRules::GetCoinSell(ItemSelect); }

// Erases the row from the vector it is given and returns only the text of the matching delete;
// nothing is written until the caller hands that text to Commit. An id that is not in the vector
// still yields a statement, so the caller checks first.
std::string Inventory::DeleteItemInData(std::vector<DataItem>& items, int id) {
    std::erase_if(items, [id](const DataItem& item) { return item.ID == id; });
    return ItemStatements::DeleteItem(id);
}

// IsSellItem decides which half runs: the first press builds ListSellId and opens sell mode, the
// next one sells what the list holds. An empty list simply closes the mode.
void Inventory::SellItemClick() {
    Press(SellBt);
    if (!IsSellItem) {
        if (IsConfirmUpgrade) {
            UpgradeCostLabel->setVisible(false);
            UpgradeCoinIcon->setVisible(false);
            UpgradeLabel->setVisible(true);
            IsConfirmUpgrade = false;
        }
        // The warning does not return: sell mode still opens, and the loop below passes over
        // equipped entries.
        if (ItemRules::IsEquipped(ItemSelect)) WarnInUse();
        // The selected spare item, if its slot shows its mark, is the first one marked.
        for (size_t i = 0; i < ListItemMark.size() && i < ListItemSort.size(); ++i) {
            const DataItem& entry = ListItemSort[i];
            if (!ListItemMark[i]->isVisible() || ItemRules::IsEquipped(entry)) continue;
            // An id goes in once only, or its price would be added to the total twice.
            if (std::find(ListSellId.begin(), ListSellId.end(), entry.ID) != ListSellId.end()) continue;
            ListSellId.push_back(entry.ID);
            // Each price is cut to whole coins before it is added, as in the payment below, so the
            // two sums agree: two items at 12.7 give 24, not 25.
            TotalSell += static_cast<int>(ItemRules::GetCoinSell(entry));
            SellTotalLabel->setString(Format("%d", TotalSell));
            PlayEffect(ScreenKit::kClickSound);
        }
        ShowSellItem(true);
        return;
    }
    if (ListSellId.empty()) {
        ShowSellItem(false);
        return;
    }
    // The rows and their price, worked out on a copy; written as one unit before anything is paid.
    std::vector<DataItem> items = ListItem;
    std::vector<std::string> statements;
    long long paid = 0;
    for (int id : ListSellId) {
        const int at = EquipRules::FindItem(items, id);
        // An id that has left the list, or an item equipped since it was marked, is neither
        // deleted nor paid for.
        if (at < 0 || ItemRules::IsEquipped(items[static_cast<size_t>(at)])) continue;
        paid += static_cast<long long>(ItemRules::GetCoinSell(items[static_cast<size_t>(at)]));
        // The price has to be read before this call, which erases the row from the copy.
        statements.push_back(DeleteItemInData(items, id));
    }
    // Added in long long, so a large balance cannot wrap before it is narrowed to int.
    const int coins = SaturatedInt(static_cast<long long>(Coins) + paid);
    if (!Commit(statements, [coins](eng::Store& store) { store.setInteger(kUserCoins, coins); })) {
        NotSaved("The items cannot be sold now");
        ShowSellItem(false);
        return;
    }
    PlayEffect("PaidCoin.mp3");
    ListItem = std::move(items);
    for (auto& mark : ListItemMark) mark->setVisible(false);
    const std::string tab = CurrentTabType();
    if (!tab.empty()) GetSortItem(tab);
    Coins = coins;
    TotalSell = 0;
    ListSellId.clear();
    CoinsPop();
    ChangeListItem();
    if (ListItemSort.empty()) {
        // ID 0 stands for no selection; UpgradeItemClick tests for it.
        ItemSelect.ID = 0;
    } else {
        ItemSelect = ListItemSort.front();
        ListItemMark[0]->setVisible(true);
    }
    ChangeDetailItem(ItemSelect);
    ShowSellItem(false);
}

// Only hiding clears the total and the list. SellItemClick fills both before it calls this with
// true, so clearing on show would lose the first marked item.
void Inventory::ShowSellItem(bool show) {
    const char* look = show ? "MenuBtClick.png" : "MenuBt.png";
    SellBt->setNormalImage(look);
    SellBt->setSelectedImage(look);
    SellBt->setDisabledImage(look);
    IsSellItem = show;
    SellLabel->setString(show ? "Ok" : "Sell");
    SellLabel->setBMFontFilePath(show ? "fonts/YellowFont.fnt" : "fonts/GreenFont.fnt");
    BackSellLabel->setVisible(show);
    ShowButton(BackSellBt, show);
    SellBar->setVisible(show);
    SellTotalLabel->setVisible(show);
    SellCoinIcon->setVisible(show);
    if (!show) {
        TotalSell = 0;
        SellTotalLabel->setString("0");
        ListSellId.clear();
    }
}

void Inventory::ClearItemClick() {
    EffectBtClick(BackSellBt, false);
    ShowSellItem(false);
    PlayEffect(ScreenKit::kClickSound);
    MarkSelected();
}

void Inventory::WarnInUse() { Notify(0.9f, "Can't Sell Item Is Used.", "fonts/RedFont.fnt"); }
