#include "save/AdmobHelper.h"

#include <algorithm>
#include <memory>
#include <mutex>

#include "engine/Engine.h"
#include "engine/platform/Host.h"
#include "engine/platform/Store.h"
#include "engine/platform/StoreQueue.h"
#include "rules/Saturate.h"
#include "save/PurchaseUnit.h"
#include "save/StoredKeys.h"

namespace {

// Main thread only: the game's own calls.
eng::Host* host() {
    eng::Engine* engine = eng::Engine::current();
    return engine ? &engine->host() : nullptr;
}

// Every rewarded video goes through here: none is shown whose reward could not be kept.
bool showVideo(const char* video, std::string& refusal) {
    refusal.clear();
    std::string whyNot;
    if (!PurchaseUnit::CanKeepNow(whyNot)) {
        refusal = AdmobHelper::RefusalLine(whyNot);
        return false;
    }
    if (eng::Host* h = host()) h->showRewardedVideo(video);
    return true;
}

// The store's queue of the engine the game launched in: all the reward call-backs touch, from
// whatever thread the host calls them on. Set on the main thread at launch; it lapses with the
// engine's store.
std::mutex g_inboxMutex;
std::weak_ptr<eng::StoreQueue> g_inbox;

void postChange(eng::StoreQueue::Change change) {
    std::shared_ptr<eng::StoreQueue> inbox;
    {
        std::lock_guard lock(g_inboxMutex);
        inbox = g_inbox.lock();
    }
    if (inbox) inbox->post(std::move(change));
}

// Touched on the main thread only: by the screen, and by the double reward's change as it is
// applied.
std::function<bool(int waiting)> g_doubleTaker;

// Adds a video's reward to its inbox, from whatever thread the host calls on: the read and the
// write run together on the main thread, so a second video's reward before the first is taken up
// counts too. Nothing below nothing is a reward (an amount, or an inbox edited by hand). A screen
// waiting for the reward (`taker`) may take what the inbox would then hold as it comes in.
void postAdd(const char* key, int amount, const std::function<bool(int waiting)>* taker = nullptr) {
    postChange([key, amount, taker](eng::Store& store) {
        const long long sum = static_cast<long long>(std::max(0, store.getInteger(key))) + std::max(0, amount);
        const int waiting = SaturatedInt(sum);
        if (taker && *taker && (*taker)(waiting)) return;
        store.setInteger(key, waiting);
    });
}

}  // namespace

void AdmobHelper::InstallRewardHandlers() {
    eng::Engine* engine = eng::Engine::current();
    if (!engine) return;
    {
        std::lock_guard lock(g_inboxMutex);
        g_inbox = engine->store().queue();
    }
    engine->host().setRewardHandler([](const std::string& video, int amount) { Deliver(video, amount); });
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

bool AdmobHelper::ShowReplayVideo(std::string& refusal) { return showVideo(kVideoReplay, refusal); }
bool AdmobHelper::ShowRecoverVideo(std::string& refusal) { return showVideo(kVideoRecover, refusal); }
bool AdmobHelper::ShowDoubleVideo(std::string& refusal) { return showVideo(kVideoDouble, refusal); }
bool AdmobHelper::ShowRewardVideo(std::string& refusal) { return showVideo(kVideoCoins, refusal); }
bool AdmobHelper::ShowVideoEnergy(std::string& refusal) { return showVideo(kVideoEnergy, refusal); }
bool AdmobHelper::ShowVideoSpeed(std::string& refusal) { return showVideo(kVideoSpeed, refusal); }

std::string AdmobHelper::RefusalLine(const std::string& whyNot) {
    return "The reward cannot be kept now: " + whyNot + ".";
}

void AdmobHelper::RewardVideo(int amount) { postAdd(kUserCoinReward, amount); }
void AdmobHelper::ReplayReward(int amount) { postAdd(kUserReplayReward, amount); }
void AdmobHelper::RecoverReward(int amount) { postAdd(kUserRecoverReward, amount); }
void AdmobHelper::SpeedVideo(int amount) { postAdd(kUserSpeedTime, amount); }
void AdmobHelper::EnergyVideo(int amount) { postAdd(kUserEnergyReward, amount); }
void AdmobHelper::DoubleReward(int amount) { postAdd(kUserDoubleReward, amount, &g_doubleTaker); }

void AdmobHelper::SetDoubleTaker(std::function<bool(int waiting)> take) { g_doubleTaker = std::move(take); }

bool AdmobHelper::Deliver(const std::string& video, int amount) {
    if (video == kVideoCoins) RewardVideo(amount);
    else if (video == kVideoReplay) ReplayReward(amount);
    else if (video == kVideoRecover) RecoverReward(amount);
    else if (video == kVideoDouble) DoubleReward(amount);
    else if (video == kVideoSpeed) SpeedVideo(amount);
    else if (video == kVideoEnergy) EnergyVideo(amount);
    else return false;
    return true;
}
