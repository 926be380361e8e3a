#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Store.h"
#include "engine/ui/MenuItemImage.h"
#include "kit/ScreenId.h"
#include "rules/Saturate.h"
#include "screens/result/EndGame.h"
#include "save/AdmobHelper.h"
#include "save/StoredKeys.h"

void EndGame::BackClick() {
    EffectBtClick(BackButton, false);
    AdmobHelper::TapTic();
    Kit.PlayEffect("BtClose.mp3");
    eng::Store& store = eng::Engine::get().store();
    if (TutorialStep >= 1) {
        // The first fight's tutorial ends here, at home.
        store.setInteger(kUserTutorial, 0);
        GoToScreen(ScreenId::Home);
        return;
    }
    if (store.getBool(kUserShowAd)) AdmobHelper::hideBannerBotAd();
    GoToScreen(ScreenId::Map);
}

void EndGame::ReplayClick() {
    EffectBtClick(ReplayButton, false);
    AdmobHelper::TapTic();
    const int cost = FightRewards::ReplayCost(MapPosition);
    if (Timers.Energy < cost || !Timers.SpendEnergy(cost)) {
        Kit.Message.Text1->setString("Not Enough Energy!");
        Kit.Message.Text2->setString("Buy More Energy?");
        ShowMessage(true);
        return;
    }
    // The hand-off of the last fight is still stored: the same fight starts again.
    GoToScreen(ScreenId::LoadingThenFight);
}

void EndGame::DoubleClick() {
    AdmobHelper::TapTic();
    DoubleAsked = true;
    EffectBtClick(DoubleButton, true);
    if (AdmobHelper::IsVideoRequest()) AdmobHelper::ShowDoubleVideo();
}

void EndGame::OkMessClick() {
    EffectBtClick(Kit.Message.Ok, false);
    ShowMessage(false);
    AdmobHelper::TapTic();
    Kit.OpenShopPage(3);  // the energy offer
}

void EndGame::DoubleReward() {
    using namespace eng;
    const int amount = SaturatedInt(static_cast<long long>(RewardCoins) + CoinReward);
    const Vec2 coinsCaption = RewardLabels[0]->getPosition();
    PlusLabel->setPosition(coinsCaption.x, coinsCaption.y + 80 * design_.UnitY());
    PlusLabel->setVisible(true);
    Label* plus = PlusLabel;
    const std::string text = "+" + std::to_string(amount);
    PlusLabel->runAction(Sequence::create(ScaleTo(0.2, 1.025f, 0.95f),
                                          CallFunc::create([plus, text] { plus->setString(text); }),
                                          ScaleTo(0.1, 0.825f, 0.75f), ScaleTo(0.3, 0.925f, 0.85f)));
    Store& store = Engine::get().store();
    UserCoins = SaturatedInt(static_cast<long long>(UserCoins) + amount);
    store.setInteger(kUserCoins, UserCoins);
    // The coins of an event fight that scored nothing are paid here, so they leave the inbox that
    // would pay them again.
    if (ModeGame > 10 && !Rewards.ClearsCoinReward && CoinReward > 0)
        store.setInteger(kUserCoinReward, std::max(0, store.getInteger(kUserCoinReward) - CoinReward));
}

// A double-reward video watched on this screen has paid off.
void EndGame::CheckDouble() {
    eng::Store& store = eng::Engine::get().store();
    if (!DoubleAsked || store.getInteger(kUserDoubleReward) <= 0 || ModeGame > 10) return;
    DoubleReward();
    DoubleAsked = false;
    store.setInteger(kUserDoubleReward, 0);
    DoubleButton->setVisible(false);
    Kit.Lock.Set(DoubleButton, false);
    DoubleCoinIcon->setVisible(false);
    VideoIcon->setVisible(false);
    DoubleLabel->setVisible(false);
    DoubleRipple->stopAllActions();
    DoubleRipple->setVisible(false);
}
