#pragma once

#include <array>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/LocalClock.h"
#include "save/SecondDuties.h"
#include "save/SecondStep.h"

namespace eng {
class Store;
}

// Which top bar an energy display sits in: the home, hero, inventory and shop screens share one
// layout, the map screen has its own.
enum class EnergyLayout { TopBar, Map };

// What an energy display shows, as data: the screen's nodes take it as it is.
struct EnergyDisplayData {
    static constexpr int kPips = 10;
    int fullPips = 0;          // the first fullPips pips show kFullPipImage, the rest kEmptyPipImage
    bool counting = false;     // the refill runs (or the energy is below 10)
    std::string boxImage;
    std::string labelText;
    std::string labelFont;
    eng::Vec2 boxOffset;       // design units from the centre of the visible area, y up
    eng::Vec2 labelOffset;

    static constexpr const char* kFullPipImage = "EnergyIcon.png";
    static constexpr const char* kEmptyPipImage = "EnergyEmpty.png";
    const char* pipImage(int pip) const { return pip < fullPips ? kFullPipImage : kEmptyPipImage; }
};


// The game's real-time countdowns (energy refill, the unlock of one chest, the free-chest supply and
// the lock of the event fights) with the stamp of their last save. They run while the game is shut
// too: each screen that shows them catches up with the time since the stamp, ticks them once a
// second and saves them every frame.
class StoredTimers {
public:
    static constexpr int kSlots = 5;
    static constexpr int kNoChest = 6;            // ChestUnlocking when no chest unlocks
    static constexpr int kFullEnergy = 10;
    static constexpr int kSecondsPerEnergy = 360;
    static constexpr int kMaxEnergyCountdown = kFullEnergy * kSecondsPerEnergy;
    static constexpr int kFreeChestSeconds = 7200;
    static constexpr int kMaxFreeChests = 2;
    static constexpr int kElapsedCap = 172800;    // two days

    int Energy = kFullEnergy;
    int TimeFullEnergy = 0;
    std::array<std::string, kSlots> ChestNames{"NoChest", "NoChest", "NoChest", "NoChest", "NoChest"};
    std::array<int, kSlots> ChestLevels{};
    std::array<std::string, kSlots> ChestReady{"False", "False", "False", "False", "False"};
    int ChestUnlocking = kNoChest;
    int TimeUnlockChest = 0;
    int FreeChests = 0;
    int TimeFreeChest = 0;
    float EventTime = 0;
    float TimeTick = 0;
    std::string LastStamp;  // the stamp last read or written

    // Works on the running engine's store and clock.
    StoredTimers();
    StoredTimers(eng::Store& store, const eng::LocalClock& clock);

    // ---- pure rules
    // "hour:minute:second,day:month:year", no leading zeros.
    static std::string CurrentTime(const eng::LocalTime& now);
    // Whole seconds from a stamp to now, never below 0 (at most two days across a month or year).
    static int ElapsedSeconds(const std::string& stamp, const eng::LocalTime& now);
    // The energy a refill countdown leaves: 10 less one point per started 360 s; 10 at 0.
    static int EnergyFromCountdown(int timeFullEnergy);
    // "hh:mm:ss" (hours may have more digits); negative times read 0.
    static std::string CalculatorTime(float seconds);
    static EnergyDisplayData EnergyView(int energy, int timeFullEnergy, EnergyLayout layout);
    EnergyDisplayData EnergyView(EnergyLayout layout) const { return EnergyView(Energy, TimeFullEnergy, layout); }

    // ---- with the store
    // The catch-up: reads the countdowns and the stamp, applies the time since the stamp, stores
    // the results and then a new stamp (so a second catch-up at once applies nothing).
    void CheckLogChest();
    // The same rules from stored settings to stored settings, as the game goes to the background.
    static void CheckLogTime(eng::Store& store, const eng::LocalClock& clock);
    static void CheckLogTime();

    // Pays `cost` energy for a fight. False (and nothing changes) when the energy is short.
    bool SpendEnergy(int cost);

    // Adds a frame's time to TimeTick; true once a second has gathered.
    bool AddFrameTime(float dt);
    // The per-second step: chest, free chests, energy, the screen's own countdowns, event time,
    // with the screen's duties at their places. TimeTick starts again from 0 (time gathered past the
    // second is dropped).
    SecondStep TickSecond(SecondDuties* duties = nullptr);
    // The parts of the step, in their order. The chest becomes ready only when
    // `chestMayBecomeReady` (the home screen shows the slot).
    void TickChest(SecondStep& step, bool chestMayBecomeReady = true);
    void CountDownFreeChest(SecondStep& step);
    void CheckFreeChestArrival(SecondStep& step);
    void TickEnergy(SecondStep& step);
    void TickEventTime(SecondStep& step);
    // Marks the unlocking chest ready when its countdown is over; returns the slot, or -1.
    int CheckChestReady(bool mayBecomeReady = true);
    // The slot 0..4 of the unlocking chest, or -1 when none is.
    int UnlockingSlot() const;
    // An empty slot holds no unlock: when the unlocking slot is empty (its chest taken out, or a
    // word that is no chest read there), no chest unlocks and its countdown is over, so another
    // chest may start.
    void ReleaseEmptyUnlock();

    // Adds `points` energy (no upper limit) and stores kUserEnergy at once. While the refill runs the
    // granted points no longer wait for it: its countdown is 360 s shorter a point, so the next
    // per-second step derives the same energy (and at 10 or more it stops).
    void GrantEnergy(int points);
    // Takes the video energy waiting in kUserEnergyReward while `rewardTaken` is clear: sets it,
    // adds the energy, stores kUserEnergy and clears the inbox. Returns the points taken (0: none).
    int TakeEnergyReward(bool& rewardTaken);
    // Takes chest speed-up seconds waiting in kUserSpeedTime off the unlocking chest and clears the
    // inbox. Returns the seconds taken (0: none).
    int TakeSpeedTime();

    // The frame's save: stamp, chests, free chests, the energy while it counts, and the event time
    // when `withEventTime` (the map screen).
    void SaveData(bool withEventTime = false);

    // The stored strings of the current values.
    std::string EnergyText() const;
    std::string ChestText() const;
    std::string FreeChestText() const;

private:
    void ReadEnergy();
    void ReadChests();
    void ReadFreeChests();
    void ReadEventTime();
    void CatchUpEnergy(long long h);
    void CatchUpChest(long long h);
    void CatchUpFreeChests(long long h);
    void CatchUpEventTime(long long h);
    void StoreEnergy();

    eng::Store* store_;
    const eng::LocalClock* clock_;
};
