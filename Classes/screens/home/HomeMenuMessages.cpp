// The home screen's message box kinds (a question, the gem shortage, and the gems, coins and
// energy rewards) and its notify banner; the pieces themselves are the kit's.
#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "screens/home/HomeMenu.h"
#include "save/AdmobHelper.h"

void HomeMenu::ShowMessage(bool show) {
    if (show) {
        const bool reward = IsGemReward || IsCoinReward || IsEnergyReward;
        Kit.ShowMessage(true, reward ? MessageBox::Kind::Reward : MessageBox::Kind::Question);
        return;
    }
    Kit.ShowMessage(false);
    ClearMessageKinds();
}

// Every close ends the message's kind, whichever button closed it.
void HomeMenu::ClearMessageKinds() { IsGemReward = IsCoinReward = IsGemShortage = IsEnergyReward = false; }

void HomeMenu::CancelMessClick() {
    Kit.CancelMessClick();
    ClearMessageKinds();
}

void HomeMenu::CloseMessClick() {
    Kit.CloseMessClick();
    ClearMessageKinds();
}

void HomeMenu::OkMessClick() {
    EffectBtClick(Kit.Message.Ok, false);
    AdmobHelper::TapTic();
    PlayEffect(ScreenKit::kClickSound);
    if (IsGemReward) {
        TopBarBump(Kit.Bar.GemsLabel, UserGems);
        ShowMessage(false);
    } else if (IsCoinReward) {
        TopBarBump(Kit.Bar.CoinsLabel, UserCoins);
        ShowMessage(false);
    } else if (IsEnergyReward || IsGemShortage) {
        ShowMessage(false);
    } else {
        ShowMessage(false);
        Kit.AskVideo(AdmobHelper::ShowRewardVideo, true);
    }
}

void HomeMenu::Notify(float barWidth, const std::string& text) { Kit.Notify.Tell(barWidth, text); }

void HomeMenu::TopBarBump(eng::Label* label, int value) { TopBar::Bounce(label, value, design_); }
