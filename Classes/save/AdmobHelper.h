#pragma once

#include <functional>
#include <string>

// The bridge to the host that owns adverts and rewarded videos. The game asks and shows through
// these static calls; a finished video comes back through one of the six reward call-backs, which
// only add the amount to its inbox in the stored settings for the screens to take up in their next
// frame (a second video's reward before the first is taken up waits with it).
class AdmobHelper {
public:
    AdmobHelper() = delete;

    // The host's class path, as the native interface names it.
    static constexpr const char* AppActivityClassName = "org/tarvolin/game/AppActivity";

    // The names under which the host knows the six rewarded videos.
    static constexpr const char* kVideoCoins = "coins";
    static constexpr const char* kVideoEnergy = "energy";
    static constexpr const char* kVideoSpeed = "speed";
    static constexpr const char* kVideoDouble = "double";
    static constexpr const char* kVideoReplay = "replay";
    static constexpr const char* kVideoRecover = "recover";

    // Routes the host's finished videos to the reward call-backs below, and gives those the
    // running engine's store queue to post to. Called once at launch, on the main thread.
    static void InstallRewardHandlers();

    static bool IsVideoRequest();
    static bool IsComplete();
    static void showFullscreenAd();
    static void OpenYouTube();
    // The rewarded videos. Each asks the host for its video only when its reward could be kept:
    // while the store already says it cannot save (no file to save to, or its last save failed)
    // the host is not asked, the call answers false and `refusal` is the banner's line saying why.
    // A store that fails only during the video refuses the reward as it comes in.
    static bool ShowReplayVideo(std::string& refusal);
    static bool ShowRecoverVideo(std::string& refusal);
    static bool ShowDoubleVideo(std::string& refusal);
    static bool ShowRewardVideo(std::string& refusal);
    static bool ShowVideoEnergy(std::string& refusal);
    static bool ShowVideoSpeed(std::string& refusal);
    // The line that says a video's reward cannot be kept, before the video or as it comes in.
    static std::string RefusalLine(const std::string& whyNot);

    // Nothing to do on this platform; callers still call them where they would matter.
    static void IOSSetup() {}
    static bool IsAdShowing() { return false; }
    static void loadBannerBot() {}
    static void showBannerBotAd() {}
    static void hideBannerBotAd() {}
    static void TapTic() {}

    // The reward call-backs. They may be entered on another thread: each hands its write to the
    // main thread through the store's queue (never reaching for the engine itself), so nothing is
    // lost or torn. Before InstallRewardHandlers, or once that engine is gone, they do nothing.
    static void RewardVideo(int amount);
    static void ReplayReward(int amount);
    static void RecoverReward(int amount);
    static void DoubleReward(int amount);
    static void SpeedVideo(int amount);
    static void EnergyVideo(int amount);

    // Runs the call-back for a video's name; false for a name the game does not know.
    static bool Deliver(const std::string& video, int amount);

    // The screen waiting for a double-reward video, main thread only: as the reward comes in (its
    // change is applied on the main thread) `take` is given what the inbox would then hold, and
    // what it takes never waits in kUserDoubleReward, so the reward and what it pays are saved
    // in one save. It answers whether it took the reward; empty (or false): the reward waits in
    // kUserDoubleReward.
    static void SetDoubleTaker(std::function<bool(int waiting)> take);
};
