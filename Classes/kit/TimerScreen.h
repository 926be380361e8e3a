#pragma once

#include <functional>
#include <string>
#include <vector>

#include "save/SecondDuties.h"
#include "save/StoredTimers.h"

namespace eng {
class Audio;
class Store;
}
class EnergyDisplay;

// The per-frame update of the screens that keep the timers: catch-up after the background, video
// rewards, the notify banner's timer, the per-second step with each screen's own duties, and the
// save. Each screen owns one, tells it which screen it is, and binds its nodes through the hooks
// and an EnergyDisplay.
class TimerScreen : private SecondDuties {
public:
    enum class Screen { Home, Map, Hero, Inventory, Shop, Result };

    // What the screen does with its nodes. Every hook may be left empty.
    struct Hooks {
        std::function<void(bool show)> ShowMessage;
        std::function<void(bool show)> ShowNotify;
        std::function<void()> CaughtUp;  // after each catch-up (home: claimable mark; map: event state)
        // Whether a video's energy may be taken up now; while it answers false the energy waits in
        // its inbox (the shop: while a panel, a display or a chest opening is up). Empty: at once.
        std::function<bool()> MayTakeEnergy;
        // Whether the screen's message box is up: a video's reward waits in its inbox until it
        // has closed, so that no message is replaced before it is read. Empty: never up.
        std::function<bool()> MessageOpen;
        // A video's reward that could not be kept: the banner's line saying why.
        std::function<void(const std::string& text)> Refused;
        // Home screen.
        std::function<void(bool show)> ShowRewardVideo;
        std::function<void(const std::string&)> SetMessageTitle;
        std::function<void(const std::string&)> SetMessageAmount;
        std::function<void(int gems)> GemsChanged;
        std::function<void(int coins)> CoinsChanged;
        std::function<void(int energy)> EnergyGranted;                      // before its message opens
        std::function<bool(int slot)> ChestShown;                           // empty: shown
        std::function<void(int slot, const std::string& time)> ShowChestTime;
        std::function<void(int slot)> ChestBecameReady;
        std::function<void()> SpeedUp;                                      // the speed-up video paid off
        std::function<void(const std::string& time)> ShowFreeChestTime;
        std::function<void()> FreeChestArrived;
        // Map screen.
        std::function<void(const std::string& time)> ShowEventTime;
        std::function<void()> EventOpened;
    };

    // A daily countdown of the screen's own (missions, sales, chest shop).
    struct Countdown {
        float Seconds = 0;
        std::function<void(const std::string& time)> ShowText;  // its label, when it has one
        std::function<void()> Refresh;                          // when it is over; sets Seconds again
    };

    TimerScreen(Screen screen, StoredTimers& timers);  // the running engine's store and audio
    TimerScreen(Screen screen, StoredTimers& timers, eng::Store& store, eng::Audio& audio);

    // One frame of dt seconds.
    void Update(float dt);
    // The screen's catch-up: the timers', then its displays.
    void CheckLogChest();
    void SetEnergy();
    // The notify banner has just been shown.
    void StartNotify() { NotifyTimer = NotifyLimit(); }

    Screen Kind() const { return screen_; }
    float NotifyLimit() const { return screen_ == Screen::Home ? 2.5f : 2.0f; }
    const char* RewardSound() const { return screen_ == Screen::Home ? "SaveStat.mp3" : "Warning.mp3"; }
    EnergyLayout Layout() const { return screen_ == Screen::Map ? EnergyLayout::Map : EnergyLayout::TopBar; }

    Hooks hooks;
    EnergyDisplay* Display = nullptr;
    std::vector<Countdown> Countdowns;
    float NotifyTimer = 0;
    bool EnergyRewardTaken = false;  // cleared by the screen when the reward notice closes (not on the map)
    bool GemRewardTaken = false;
    bool CoinRewardTaken = false;
    // A reward could not be kept: the inboxes wait, unpaid, for the next screen.
    bool RewardsRefused = false;
    bool SoundOn = false;            // a copy of kUserMusic

private:
    void CheckContinue();
    void TakeEnergyReward();
    void TakeInbox(const char* inbox, const char* balance, bool& taken, const std::function<void(int)>& changed);
    void TakeSpeedTime();
    // Whether a reward that opens a message may be taken now.
    bool MayOpenMessage() const;
    // A reward taken out of its inbox is one payment, saved at once; false (nothing taken, the
    // banner saying why) when it cannot be kept.
    bool KeepReward(const std::function<void(eng::Store& store)>& take);
    void CountNotify(float dt);
    void PlayEffect(const char* file);

    bool ChestMayBecomeReady(int slot) override;
    void AfterChest(const SecondStep& step) override;
    void AfterFreeChestCount(const SecondStep& step) override;
    void AfterFreeChests(const SecondStep& step) override;
    void AfterEnergy(const SecondStep& step) override;
    void OwnCountdowns() override;
    void AfterEventTime(const SecondStep& step) override;

    Screen screen_;
    StoredTimers& timers_;
    eng::Store& store_;
    eng::Audio& audio_;
};
