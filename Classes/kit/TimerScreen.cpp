/*
 * Runs a screen's timekeeping frame by frame and pays out the video rewards waiting in the store.
 * Update catches up after the background, takes the inboxes its screen may take, counts the notify
 * banner and, when the per-second step is due, has the shared StoredTimers call back into the
 * overrides further down. Rewards go through KeepReward, so the screen announces them only once
 * they are saved. The first refusal sets RewardsRefused, and from then on this object leaves the
 * inboxes alone.
 */
#include "kit/TimerScreen.h"

#include <algorithm>
#include <climits>

#include "engine/platform/Audio.h"
#include "engine/Engine.h"
#include "engine/platform/Store.h"
#include "kit/EnergyDisplay.h"
#include "save/AdmobHelper.h"
#include "save/PurchaseUnit.h"
#include "save/StoredKeys.h"

namespace {

constexpr const char* kRewardTitle = "Reward Videos";

// Adds in long long, because an int sum could overflow before the clamp saw it: INT_MAX + 5 stays
// INT_MAX.
int SaturatedSum(int a, int b) {
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(a) + b, INT_MIN, INT_MAX));
}

}  // namespace

TimerScreen::TimerScreen(Screen screen, StoredTimers& timers)
    : TimerScreen(screen, timers, eng::Engine::get().store(), eng::Engine::get().audio()) {}

TimerScreen::TimerScreen(Screen screen, StoredTimers& timers, eng::Store& store, eng::Audio& audio)
    : screen_(screen), timers_(timers), store_(store), audio_(audio) {
    // Read once here; a later change of the setting reaches PlayEffect only when SoundOn itself is
    // set.
    SoundOn = store_.getBool(kUserMusic);
}

void TimerScreen::Update(float dt) {
    // The catch-up comes first: it re-reads the stored chest and energy, so a reward taken before
    // it in the same frame would be overwritten (a speed-up) or absorbed by the refill (energy).
    CheckContinue();
    switch (screen_) {
        case Screen::Home:
            TakeInbox(kUserGemReward, kUserGems, GemRewardTaken, hooks.GemsChanged);
            TakeInbox(kUserCoinReward, kUserCoins, CoinRewardTaken, hooks.CoinsChanged);
            TakeEnergyReward();
            TakeSpeedTime();
            break;
        case Screen::Result:
            break;
        default:
            TakeEnergyReward();
            break;
    }
    const bool due = timers_.AddFrameTime(dt);
    CountNotify(dt);
    // Runs after CountNotify, so a banner started by one of the duties keeps its full time instead
    // of losing this frame's dt.
    if (due) timers_.TickSecond(this);
    timers_.SaveData(screen_ == Screen::Map);
}

void TimerScreen::CheckLogChest() {
    timers_.CheckLogChest();
    SetEnergy();
    if (hooks.CaughtUp) hooks.CaughtUp();
}

void TimerScreen::SetEnergy() {
    if (Display && screen_ != Screen::Result) Display->SetEnergy(timers_);
}

void TimerScreen::CheckContinue() {
    if (store_.getInteger(kUserIsContinue) != 1) return;
    // Cleared before the catch-up, so one return from the background is caught up once and not
    // again on the next frame.
    store_.setInteger(kUserIsContinue, 0);
    CheckLogChest();
}

void TimerScreen::PlayEffect(const char* file) {
    if (SoundOn) audio_.playEffect(file);
}

// On failure only the refusal is recorded here. Whatever `take` changed in memory is the caller's
// to put back, which is why the callers that alter timers_ copy it first.
bool TimerScreen::KeepReward(const std::function<void(eng::Store& store)>& take) {
    std::string whyNot;
    if (PurchaseUnit::StoreNow(store_, take, whyNot)) return true;
    RewardsRefused = true;
    if (hooks.Refused) hooks.Refused(AdmobHelper::RefusalLine(whyNot));
    return false;
}

// Asked anew for each inbox: when the gem reward has just opened its message, the coin reward of
// the same frame finds the box up and waits.
bool TimerScreen::MayOpenMessage() const { return !RewardsRefused && !(hooks.MessageOpen && hooks.MessageOpen()); }

void TimerScreen::TakeEnergyReward() {
    if (EnergyRewardTaken || store_.getInteger(kUserEnergyReward) <= 0 || !MayOpenMessage()) return;
    if (hooks.MayTakeEnergy && !hooks.MayTakeEnergy()) return;
    // A full copy, since the grant changes the timers in memory before it is known whether the
    // save holds. timers_ is a reference, so assigning the copy back restores the shared object
    // itself.
    const StoredTimers before = timers_;
    int granted = 0;
    if (!KeepReward([&](eng::Store&) { granted = timers_.TakeEnergyReward(EnergyRewardTaken); })) {
        timers_ = before;
        EnergyRewardTaken = false;
        return;
    }
    // The payment was kept but added nothing, so no sound is played and no message opens.
    if (granted == 0) return;
    SetEnergy();
    if (hooks.EnergyGranted) hooks.EnergyGranted(granted);
    PlayEffect(RewardSound());
    // The message says how much the video granted.
    if (hooks.SetMessageAmount) hooks.SetMessageAmount("+" + std::to_string(granted));
    if (screen_ == Screen::Home && hooks.SetMessageTitle) hooks.SetMessageTitle(kRewardTitle);
    if (hooks.ShowMessage) hooks.ShowMessage(true);
}

// Moves one inbox into its balance. With 120 in the balance and 30 in the inbox, 150 and 0 are
// stored, `changed` gets the new total 150 and the message reads "+30". `taken` is set only after
// the save, so a refused reward does not count as taken.
void TimerScreen::TakeInbox(const char* inbox, const char* balance, bool& taken,
                            const std::function<void(int)>& changed) {
    const int amount = store_.getInteger(inbox);
    if (amount <= 0 || taken || !MayOpenMessage()) return;
    const int total = SaturatedSum(store_.getInteger(balance), amount);
    // The balance, the emptied inbox and the mission count belong to one payment: a balance saved
    // without the emptied inbox would be paid again later.
    if (!KeepReward([&](eng::Store& store) {
            store.setInteger(balance, total);
            store.setInteger(inbox, 0);
            store.setInteger(kMissionVideo, SaturatedSum(store.getInteger(kMissionVideo), 1));
        }))
        return;
    taken = true;
    if (hooks.SetMessageAmount) hooks.SetMessageAmount(std::string(1, '+').append(std::to_string(amount)));
    if (changed) changed(total);
    PlayEffect("SaveStat.mp3");
    if (hooks.SetMessageTitle) hooks.SetMessageTitle(kRewardTitle);
    if (hooks.ShowRewardVideo) hooks.ShowRewardVideo(false);
    if (hooks.ShowMessage) hooks.ShowMessage(true);
}

void TimerScreen::TakeSpeedTime() {
    // An open message does not hold this one back, as the speed-up opens none itself; only an
    // earlier refusal does.
    if (RewardsRefused || store_.getInteger(kUserSpeedTime) < 1) return;
    // The shorter unlock (and the chest it makes ready) is saved with the emptied inbox.
    const StoredTimers before = timers_;
    int ready = -1;
    if (!KeepReward([&](eng::Store& store) {
            timers_.TakeSpeedTime();
            const int slot = timers_.UnlockingSlot();
            // Without an unlocking slot the test stops at slot >= 0, and the ChestShown hook is
            // never asked about a negative slot.
            ready = timers_.CheckChestReady(slot >= 0 && ChestMayBecomeReady(slot));
            store.setString(kUserChest, timers_.ChestText());
        })) {
        timers_ = before;
        return;
    }
    if (hooks.SpeedUp) hooks.SpeedUp();
    if (ready >= 0 && hooks.ChestBecameReady) hooks.ChestBecameReady(ready);
}

void TimerScreen::CountNotify(float dt) {
    // Zero means no banner is counting, and a value above the limit is left standing. StartNotify
    // sets exactly the limit, which still counts.
    if (NotifyTimer <= 0 || NotifyTimer > NotifyLimit()) return;
    NotifyTimer -= dt;
    if (NotifyTimer <= 0) {
        if (hooks.ShowNotify) hooks.ShowNotify(false);
        // Set after the hook, so it also drops the small negative rest: 0.01 left and a dt of
        // 0.016 end at 0, not at -0.006.
        NotifyTimer = 0;
    }
}

// ---------------------------------------------------------------- duties of the per-second step

bool TimerScreen::ChestMayBecomeReady(int slot) {
    return hooks.ChestShown ? hooks.ChestShown(slot) : true;
}

void TimerScreen::AfterChest(const SecondStep& step) {
    // Asked again after the tick, so the time shown belongs to the slot that is unlocking now; a
    // ready chest is reported afterwards by its own slot from the step.
    const int slot = timers_.UnlockingSlot();
    if (step.chestCounted && slot >= 0 && hooks.ShowChestTime)
        hooks.ShowChestTime(slot, StoredTimers::CalculatorTime(static_cast<float>(timers_.TimeUnlockChest)));
    if (step.chestReadySlot >= 0 && hooks.ChestBecameReady) hooks.ChestBecameReady(step.chestReadySlot);
}

void TimerScreen::AfterFreeChestCount(const SecondStep& step) {
    // The countdown shows only while no free chest waits.
    if (step.freeChestCounted && timers_.FreeChests == 0 && hooks.ShowFreeChestTime)
        hooks.ShowFreeChestTime(StoredTimers::CalculatorTime(static_cast<float>(timers_.TimeFreeChest)));
}

void TimerScreen::AfterFreeChests(const SecondStep& step) {
    if (step.freeChestArrived && hooks.FreeChestArrived) hooks.FreeChestArrived();
}

void TimerScreen::AfterEnergy(const SecondStep& step) {
    if (step.energyCounted) SetEnergy();
}

// Takes one second off each running countdown. From 1 it drops to 0, shows that, and calls Refresh
// in the same step; one that starts at 0 goes straight to Refresh without showing a text.
void TimerScreen::OwnCountdowns() {
    for (size_t i = 0; i < Countdowns.size(); ++i) {
        Countdown& c = Countdowns[i];
        if (c.Seconds > 0) {
            c.Seconds = std::max(0.0f, c.Seconds - 1.0f);
            if (c.ShowText) c.ShowText(StoredTimers::CalculatorTime(c.Seconds));
        }
        // Refresh has to set Seconds above 0 again, or it is called on every following per-second
        // step.
        if (c.Seconds <= 0 && c.Refresh) c.Refresh();
    }
}

void TimerScreen::AfterEventTime(const SecondStep& step) {
    // At 0 no time is written; the opening is reported through its own flag below.
    if (step.eventCounted && timers_.EventTime > 0 && hooks.ShowEventTime)
        hooks.ShowEventTime(StoredTimers::CalculatorTime(timers_.EventTime));
    if (step.eventOpened && hooks.EventOpened) hooks.EventOpened();
}
