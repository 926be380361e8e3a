/*
 * Passes the game's ad requests to the host and turns the rewards it reports into stored integers.
 * InstallRewardHandlers gives the host a callback into Deliver, which picks the setter by the same
 * video names the Show methods send. The setters do not write at once: they post the change to the
 * store, where the amount waits under its own key. Without a current engine, requests do nothing
 * and the two queries answer false.
 */
#include "shell/AdmobHelper.h"

#include "engine/Engine.h"
#include "engine/platform/Host.h"
#include "engine/platform/Store.h"
#include "shell/StoredKeys.h"

namespace {

eng::Host* host() {
    eng::Engine* engine = eng::Engine::current();
    return engine ? &engine->host() : nullptr;
}

void showVideo(const char* video) {
    if (eng::Host* h = host()) h->showRewardedVideo(video);
}

// Sets a stored integer from whatever thread the host calls on.
void postSet(const char* key, int amount) {
    // The job keeps only the pointer `key`, so the text must outlive the call, as a constant does.
    // The amount replaces the stored one: rewards of 5 and then 5 leave 5, not 10.
    if (eng::Engine* engine = eng::Engine::current())
        engine->store().post([key, amount](eng::Store& store) { store.setInteger(key, amount); });
}

}  // namespace

void AdmobHelper::InstallRewardHandlers() {
    if (eng::Host* h = host())
        h->setRewardHandler([](const std::string& video, int amount) { Deliver(video, amount); });
}

bool AdmobHelper::IsVideoRequest() {
    eng::Host* h = host();
    return h && h->isVideoRequest();
}

bool AdmobHelper::IsComplete() {
    eng::Host* h = host();
    return h && h->isComplete();
}

void AdmobHelper::showFullscreenAd() {
    if (eng::Host* h = host()) h->showInterstitial();
}

void AdmobHelper::OpenYouTube() {
    if (eng::Host* h = host()) h->openVideoChannel();
}

void AdmobHelper::ShowReplayVideo() { showVideo(kVideoReplay); }
void AdmobHelper::ShowRecoverVideo() { showVideo(kVideoRecover); }
void AdmobHelper::ShowDoubleVideo() { showVideo(kVideoDouble); }
void AdmobHelper::ShowRewardVideo() { showVideo(kVideoCoins); }
void AdmobHelper::ShowVideoEnergy() { showVideo(kVideoEnergy); }
void AdmobHelper::ShowVideoSpeed() { showVideo(kVideoSpeed); }

void AdmobHelper::RewardVideo(int amount) { postSet(kUserCoinReward, amount); }
void AdmobHelper::ReplayReward(int amount) { postSet(kUserReplayReward, amount); }
void AdmobHelper::RecoverReward(int amount) { postSet(kUserRecoverReward, amount); }
void AdmobHelper::SpeedVideo(int amount) { postSet(kUserSpeedTime, amount); }
void AdmobHelper::EnergyVideo(int amount) { postSet(kUserEnergyReward, amount); }

void AdmobHelper::DoubleReward(int amount) {
    // Adds rather than sets: a second double-reward video before the result screen takes up the
    // first counts too. The read and the write run together on the main thread.
    if (eng::Engine* engine = eng::Engine::current())
        engine->store().post([amount](eng::Store& store) {
            store.setInteger(kUserDoubleReward, store.getInteger(kUserDoubleReward) + amount);
        });
}

bool AdmobHelper::Deliver(const std::string& video, int amount) {
    // An unknown name stores nothing and answers false. True means only that the name matched,
    // since the write itself is posted for later.
    if (video == kVideoCoins) RewardVideo(amount);
    else if (video == kVideoReplay) ReplayReward(amount);
    else if (video == kVideoRecover) RecoverReward(amount);
    else if (video == kVideoDouble) DoubleReward(amount);
    else if (video == kVideoSpeed) SpeedVideo(amount);
    else if (video == kVideoEnergy) EnergyVideo(amount);
    else return false;
    return true;
}
