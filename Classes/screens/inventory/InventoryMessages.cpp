// The message box's answers (every question of this screen is about coins, so its OK opens the
// shop's points page; OK on an energy reward only closes it), the notify banner, the top bar's
// coin count and the writing of one unit of work.
#include "engine/nodes/Label.h"
#include "engine/ui/MenuItemImage.h"
#include "screens/inventory/Inventory.h"
#include "save/Database.h"

void Inventory::ShowMessage(bool show) {
    if (show) {
        Kit.ShowMessage(true, IsEnergyReward ? MessageBox::Kind::Reward : MessageBox::Kind::Question);
        return;
    }
    Kit.ShowMessage(false);
    IsEnergyReward = false;
}

void Inventory::OkMessClick() {
    EffectBtClick(Kit.Message.Ok, false);
    PlayEffect(ScreenKit::kClickSound);
    if (IsEnergyReward) {
        ShowMessage(false);
    } else {
        Kit.OpenShopPage(6);
    }
}

void Inventory::CancelMessClick() {
    Kit.CancelMessClick();
    IsEnergyReward = false;
}

void Inventory::CloseMessClick() {
    Kit.CloseMessClick();
    IsEnergyReward = false;
}

void Inventory::AskForCoins() {
    IsEnergyReward = false;
    Kit.Message.Text1->setString("Not Enough Coins!");
    Kit.Message.Text2->setString("Want Buy More Coins?");
    PlayEffect("Warning.mp3");
    ShowMessage(true);
}

void Inventory::Notify(float barWidth, const std::string& text, const char* font) {
    Kit.Notify.Tell(barWidth, text, font);
    PlayEffect("Notify.mp3");
}

void Inventory::CoinsPop() { Kit.Bar.PopCoins(Coins); }

bool Inventory::Commit(const std::vector<std::string>& statements, const std::function<void(eng::Store& store)>& stores) {
    return Database::sharedDB()->WriteUnit(statements, stores, WhyNotSaved);
}

void Inventory::NotSaved(const std::string& what) {
    Notify(1.1f, what + ": " + (WhyNotSaved.empty() ? "the game data could not be written" : WhyNotSaved) + ".",
           "fonts/RedFont.fnt");
}
