// The reward-video panel: its window pops in over the dark cover with the panel's nodes and the
// watch button, and goes again. Its refresh shows the day's video count on the bar and the five
// tiers it reached; a reached tier pays its coins or gems once a mission day.
#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "rules/Saturate.h"
#include "screens/home/HomeMenu.h"
#include "engine/Engine.h"
#include "engine/platform/Store.h"
#include "save/AdmobHelper.h"
#include "save/DailyMissions.h"
#include "save/StoredKeys.h"

namespace {

// Lists what is shown and hidden together with the window. The tier glows and the claimed labels
// are left out because they depend on each tier's state: ChangeVideoReward shows them and the
// closing hides them by itself.
std::vector<eng::Node*> PanelNodes(const HomeMenu& h) {
    std::vector<eng::Node*> nodes = {h.VideoTitleLabel, h.VideoBarBack,    h.VideoBar,      h.WatchVideoButton,
                                     h.WatchVideoLabel, h.VideoTotalLabel, h.VideoCountLabel, h.VideoCoinsText,
                                     h.VideoFullText,   h.VideoResetText,  h.VideoCloseButton};
    for (const auto& n : h.VideoDots) nodes.push_back(n);
    for (const auto& n : h.VideoTierButtons) nodes.push_back(n);
    for (const auto& n : h.VideoAmountLabels) nodes.push_back(n);
    for (const auto& n : h.VideoStepLabels) nodes.push_back(n);
    return nodes;
}

}  // namespace

void HomeMenu::RewardClick() {
    EffectBtClick(RewardButton, true);
    PlayEffect("Warning.mp3");
    ShowRewardVideo(true);
}

void HomeMenu::ShowRewardVideo(bool show) {
    using namespace eng;
    if (show) {
        IsVideoPanelShown = true;
        // Taken before the animation starts, so the screen's other buttons are held while the
        // window is still popping in.
        Kit.Lock.Take(kVideoPanelHold);
        VideoCover->setVisible(true);
        VideoPanelWindow->setVisible(true);
        VideoPanelWindow->stopAllActions();
        // Closing moves the window away and recentres it in a last delayed callback. Opening again
        // before that callback cancels it with the stop above, so the position is set here too.
        VideoPanelWindow->setPosition(design_.Centre());
        // The window overshoots to 1.8 by 1.7, dips to 1.55 by 1.45 and settles at 1.6 by 1.5, in
        // 0.12 s altogether.
        VideoPanelWindow->runAction(Sequence::create(
            Spawn::create(FadeIn::create(0.07), ScaleTo::create(0.07, design_.ScaleX(1.8f), design_.ScaleY(1.7f))),
            CallFunc::create([this] {
                for (Node* n : PanelNodes(*this)) n->setVisible(true);
                VideoCloseButton->setEnabled(true);
                WatchVideoButton->setEnabled(true);
                // Comes after the nodes are shown, and enables the buttons of the tiers that can
                // be claimed now.
                ChangeVideoReward();
            }),
            ScaleTo::create(0.03, design_.ScaleX(1.55f), design_.ScaleY(1.45f)),
            ScaleTo::create(0.02, design_.ScaleX(1.6f), design_.ScaleY(1.5f))));
        return;
    }
    // A second close, for instance while the first is still animating, stops here. The flag drops
    // at once, not at the end of the animation.
    if (!IsVideoPanelShown) return;
    IsVideoPanelShown = false;
    VideoPanelWindow->stopAllActions();
    VideoPanelWindow->runAction(Sequence::create(
        CallFunc::create([this] {
            for (Node* n : PanelNodes(*this)) n->setVisible(false);
            // Not part of PanelNodes, so they are stopped and hidden here.
            for (auto& glow : VideoTierGlows) {
                glow->stopAllActions();
                glow->setVisible(false);
            }
            for (auto& label : VideoClaimedLabels) label->setVisible(false);
            for (MenuItemImage* b : {VideoCloseButton.get(), WatchVideoButton.get()}) b->setEnabled(false);
            // The refresh enables tier buttons but never disables one. Turning them all off here
            // is what lets the next opening start from a clean state.
            for (auto& b : VideoTierButtons) b->setEnabled(false);
        }),
        Spawn::create(FadeOut::create(0.13), ScaleTo::create(0.13, design_.ScaleX(1.35f), 0.0f),
                      MoveTo::create(0.13, design_.Point(217, 739))),
        CallFunc::create([this] {
            // Cover and hold go after the 0.13 s fold, so the buttons beneath stay held until the
            // window is gone.
            VideoCover->setVisible(false);
            VideoPanelWindow->setVisible(false);
            VideoPanelWindow->setScale(0);
            Kit.Lock.Release(kVideoPanelHold);
        }),
        DelayTime::create(0.05), CallFunc::create([this] { VideoPanelWindow->setPosition(design_.Centre()); })));
}

void HomeMenu::WatchVideoClick() {
    EffectBtClick(WatchVideoButton, false);
    AdmobHelper::TapTic();
    Kit.AskVideo(AdmobHelper::ShowRewardVideo, true);
}

void HomeMenu::CloseRewardClick() {
    EffectBtClick(VideoCloseButton, false);
    AdmobHelper::TapTic();
    PlayEffect("BtBack.mp3");
    ShowRewardVideo(false);
}

void HomeMenu::ChangeVideoReward() {
    eng::Store& store = eng::Engine::get().store();
    const int videos = store.getInteger(kMissionVideo);
    // Kept in the member because VideoRewardClick checks the same flags before it pays.
    VideoClaimFlags = DailyMissions::ReadFlags(store, kVideoClaim);
    VideoCountLabel->setString(std::to_string(videos));
    VideoBar->setPercentage(MissionRules::VideoBarPercent(videos));
    // The tiers are gone through in rising order, and the first one not reached ends the loop.
    // With two of the five reached, tier 3 stops it at i = 2 and markers 3, 4 and 5 turn grey.
    // VideoDots[0] is not touched, as marker numbers follow the tiers from 1.
    for (int tier = 1; tier <= kTiers; ++tier) {
        const size_t i = static_cast<size_t>(tier - 1);
        if (!MissionRules::VideoTierReached(tier, videos)) {
            // This marker and the ones after it stay grey; their buttons stay disabled.
            for (size_t j = i; j < kTiers; ++j) VideoDots[j + 1]->setImage("GrayDot.png");
            break;
        }
        // Anything but a plain no counts as claimed, so an unexpected stored value does not open
        // the tier for another payment.
        if (VideoClaimFlags[i] != MissionRules::kNo) {
            VideoTierGlows[i]->stopAllActions();
            VideoTierGlows[i]->setVisible(false);
            VideoClaimedLabels[i]->setVisible(true);
        } else {
            VideoTierButtons[i]->setEnabled(true);
            RewardPulse(VideoTierGlows[i]);
        }
        VideoDots[i + 1]->setImage("GreenDot.png");
    }
    // A loop of its own, because the one above breaks off and the amounts of tiers not yet reached
    // are shown too. VideoRewardClick pays from VideoTierAmounts, so the player gets the number on
    // the label.
    for (int tier = 1; tier <= kTiers; ++tier) {
        const size_t i = static_cast<size_t>(tier - 1);
        VideoTierAmounts[i] = MissionRules::VideoTierAmount(tier, PlayerLevel);
        VideoAmountLabels[i]->setString("x" + std::to_string(VideoTierAmounts[i]));
    }
}

void HomeMenu::VideoRewardClick(int tier) {
    // Tiers count from 1, the arrays from 0; anything outside the range would index past them.
    if (tier < 1 || tier > kTiers) return;
    const size_t i = static_cast<size_t>(tier - 1);
    eng::MenuItemImage* button = VideoTierButtons[i];
    EffectBtClick(button, false);
    AdmobHelper::TapTic();
    // Off before anything is paid, so a second press cannot follow. It stays off when the claim is
    // refused or fails, until a refresh enables it.
    button->setEnabled(false);
    eng::Store& store = eng::Engine::get().store();
    // Only a reached tier that is not yet claimed pays, whatever enabled the button.
    if (VideoClaimFlags.size() != kTiers || VideoClaimFlags[i] != MissionRules::kNo ||
        !MissionRules::VideoTierReached(tier, store.getInteger(kMissionVideo)))
        return;
    const int amount = VideoTierAmounts[i];
    const bool inCoins = MissionRules::VideoTierReward(tier) == MissionRules::Reward::Coins;
    int& balance = inCoins ? UserCoins : UserGems;
    // Added as long long, because a balance near the limit could overflow an int: 2147483600 + 100
    // is already above 2147483647. The sum is brought back to an int afterwards.
    const int paidTo = SaturatedInt(static_cast<long long>(balance) + amount);
    // The change is made on a copy. If PayClaim fails, the balance and the flags in memory still
    // match what was there before.
    std::vector<std::string> claimed = VideoClaimFlags;
    claimed[i] = MissionRules::kYes;
    // New balance and claim flag are written by the same callback, so payment and claim belong to
    // one save.
    const bool paid = PayClaim("", 0, [&](eng::Store& s) {
        s.setInteger(inCoins ? kUserCoins : kUserGems, paidTo);
        DailyMissions::WriteFlags(s, kVideoClaim, claimed);
    });
    if (!paid) return;
    balance = paidTo;
    (inCoins ? IsCoinReward : IsGemReward) = true;
    // A video's coins (gems) that come later in this visit wait in their inbox for the next one:
    // the claim's message stays until the player closes it.
    (inCoins ? Timekeeping.CoinRewardTaken : Timekeeping.GemRewardTaken) = true;
    VideoClaimFlags = std::move(claimed);
    PlayEffect("SaveStat.mp3");
    Kit.Message.Amount->setString("+" + std::to_string(amount));
    Kit.Message.Title->setString("Reward Videos");
    ShowRewardVideo(false);
    ShowMessage(true);
}
