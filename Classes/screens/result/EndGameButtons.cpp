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
#include "save/PurchaseUnit.h"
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
    if (cost < 0 || Timers.Energy < cost) {
        Kit.Message.Text1->setString("Not Enough Energy!");
        Kit.Message.Text2->setString("Buy More Energy?");
        ShowMessage(true);
        return;
    }
    // The energy is saved at once; a replay whose payment cannot be kept does not start.
    const StoredTimers timers = Timers;
    std::string whyNot;
    if (!PurchaseUnit::StoreNow([&](eng::Store&) { Timers.SpendEnergy(cost); }, whyNot)) {
        Timers = timers;
        Notify("The fight cannot be replayed now: " + whyNot + ".");
        return;
    }
    // The hand-off of the last fight is still stored: the same fight starts again.
    GoToScreen(ScreenId::LoadingThenFight);
}

void EndGame::DoubleClick() {
    AdmobHelper::TapTic();
    DoubleAsked = true;
    EffectBtClick(DoubleButton, true);
    // The screen waits for the video: one left while it plays would leave its coins unpaid.
    Kit.PlayVideo(kDoubleVideoHold, AdmobHelper::ShowDoubleVideo, true);
}

void EndGame::OkMessClick() {
    EffectBtClick(Kit.Message.Ok, false);
    ShowMessage(false);
    AdmobHelper::TapTic();
    Kit.OpenShopPage(3);  // the energy offer
}

bool EndGame::DoubleReward() {
    using namespace eng;
    const int amount = SaturatedInt(static_cast<long long>(RewardCoins) + CoinReward);
    const int coins = SaturatedInt(static_cast<long long>(UserCoins) + amount);
    std::string whyNot;
    const bool paid = PurchaseUnit::StoreNow(
        [&](Store& store) {
            store.setInteger(kUserCoins, coins);
            // The coins of an event fight that scored nothing are paid here, so they leave the
            // hand-off that would pay them again.
            if (ModeGame > 10 && !Rewards.ClearsEventCoins && CoinReward > 0) store.setInteger(kUserEventCoins, 0);
            store.setInteger(kUserDoubleReward, 0);
        },
        whyNot);
    if (!paid) {
        Notify("The coins cannot be doubled now: " + whyNot + ".");
        return false;
    }
    UserCoins = coins;
    const Vec2 coinsCaption = RewardLabels[0]->getPosition();
    PlusLabel->setPosition(coinsCaption.x, coinsCaption.y + 80 * design_.UnitY());
    PlusLabel->setVisible(true);
    Label* plus = PlusLabel;
    const std::string text = "+" + std::to_string(amount);
    PlusLabel->runAction(Sequence::create(ScaleTo(0.2, 1.025f, 0.95f),
                                          CallFunc::create([plus, text] { plus->setString(text); }),
                                          ScaleTo(0.1, 0.825f, 0.75f), ScaleTo(0.3, 0.925f, 0.85f)));
    return true;
}

bool EndGame::TakeDouble(int waiting) {
    if (!DoubleAsked || waiting <= 0 || ModeGame > 10) return false;
    DoubleAsked = false;
    Kit.Lock.Release(kDoubleVideoHold);
    // Taken either way: a reward that cannot be kept pays nothing and waits for nothing (the
    // button stays for another video).
    if (!DoubleReward()) return true;
    DoubleButton->setVisible(false);
    Kit.Lock.Set(DoubleButton, false);
    DoubleCoinIcon->setVisible(false);
    VideoIcon->setVisible(false);
    DoubleLabel->setVisible(false);
    DoubleRipple->stopAllActions();
    DoubleRipple->setVisible(false);
    return true;
}

void EndGame::Notify(const std::string& text) {
    Kit.Notify.Label->setString(text);
    ShowNotify(true);
    Kit.PlayEffect("Notify.mp3");
}
