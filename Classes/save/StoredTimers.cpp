/*
 * Runs the countdowns of energy, the unlocking chest, the free chests and the event. CheckLogChest
 * loads the stored strings into the fields, takes off the seconds since the stored stamp and
 * writes everything back; TickSecond then moves the same fields on second by second, and SaveData
 * stores them for the next catch-up. Stamp and countdowns belong together: a new stamp beside old
 * countdowns loses time, and an old stamp beside new ones takes the same time off twice. The
 * static CheckLogTime does the catch-up on the store alone.
 */
#include "save/StoredTimers.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "engine/Engine.h"
#include "engine/platform/Store.h"
#include "rules/ChestRules.h"
#include "rules/Split.h"
#include "save/StoredKeys.h"
#include "save/StoredSettings.h"

namespace {

constexpr long long kDay = 86400;

int ClampToInt(long long v) {
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month lengths the catch-up counts with: every month not listed as 31 days counts 30,
// December included; February follows the calendar.
int MonthLength(int month, int year) {
    switch (month) {
        case 1: case 3: case 5: case 7: case 8: case 10: return 31;
        case 2: return IsLeapYear(year) ? 29 : 28;
        default: return 30;
    }
}

// The three numbers of "a:b:c"; a part with fewer pieces reads 0, 0, 0.
std::array<int, 3> ThreeNumbers(const std::string& part) {
    const std::vector<std::string> pieces = split(part, ':');
    if (pieces.size() < 3) return {0, 0, 0};
    return {StoredSettings::ToInt(pieces[0]), StoredSettings::ToInt(pieces[1]), StoredSettings::ToInt(pieces[2])};
}

// A number below 10 gets a leading "0".
std::string TwoDigits(long long v) {
    std::string text = std::to_string(v);
    if (v < 10) text.insert(text.begin(), '0');
    return text;
}

std::string Pair(int a, int b) {
    return std::to_string(a) + ";" + std::to_string(b);
}

}  // namespace

StoredTimers::StoredTimers() : StoredTimers(eng::Engine::get().store(), eng::Engine::get().clock()) {}

// Only the addresses are kept, so the store and the clock must outlive the object, and a copy of
// it writes to the same store.
StoredTimers::StoredTimers(eng::Store& store, const eng::LocalClock& clock) : store_(&store), clock_(&clock) {}

// ---------------------------------------------------------------- pure rules

std::string StoredTimers::CurrentTime(const eng::LocalTime& now) {
    // Numbers go in without leading zeros, day before month: five past nine and three seconds on 7
    // March 2024 is "9:5:3,7:3:2024". ElapsedSeconds relies on this order.
    return std::to_string(now.hour) + ":" + std::to_string(now.minute) + ":" + std::to_string(now.second) + "," +
           std::to_string(now.day) + ":" + std::to_string(now.month) + ":" + std::to_string(now.year);
}

// Seconds from the stamp to now, never below 0. No stamp counts as no time passed, but a stamp
// that cannot be read leaves the date at 0, which looks like a long-past year and gives
// kElapsedCap.
int StoredTimers::ElapsedSeconds(const std::string& stamp, const eng::LocalTime& now) {
    if (stamp.empty()) return 0;
    std::array<int, 3> time{0, 0, 0};
    std::array<int, 3> date{0, 0, 0};
    const std::vector<std::string> parts = split(stamp, ',');
    if (parts.size() >= 2) {
        time = ThreeNumbers(parts[0]);
        date = ThreeNumbers(parts[1]);
    }
    const long long hour = time[0], minute = time[1], second = time[2];
    const long long day = date[0], month = date[1], year = date[2];
    // This may be negative, and the day part makes up for it: from 22:00 on the 3rd to 01:00 on
    // the 4th it is -75600, and one day of 86400 brings that to 10800.
    const long long clockPart = (now.hour - hour) * 3600 + (now.minute - minute) * 60 + (now.second - second);

    long long elapsed = 0;
    // From 23:00 on 31 December to 01:00 on 1 January the day part is 1 - 31 + 31 = 1 day and the
    // clock part -79200, so 7200 seconds are counted.
    if (now.year > year) {
        // Across New Year only a night from the last days of December counts exactly.
        if (now.month == 1 && month == 12 && now.day <= 2 && day >= 30)
            elapsed = std::min<long long>((now.day - day + 31) * kDay + clockPart, kElapsedCap);
        else
            elapsed = kElapsedCap;
    } else if (now.year < year || now.month < month) {
        elapsed = 0;  // the clock was set back
    } else if (now.month == month) {
        elapsed = (now.day - day) * kDay + clockPart;
    } else if (now.day >= day) {
        // A later month on the same or a later day is about a month or more, so no exact count is
        // tried. From 30 April to 2 May falls to the branch below instead: 30 - 30 + 2 = 2 days.
        elapsed = kElapsedCap;
    } else {
        // Counted as if exactly one month change lay between the stamp and now.
        elapsed = (MonthLength(static_cast<int>(month), static_cast<int>(year)) - day + now.day) * kDay + clockPart;
    }
    // A clock set back within the same month gives a negative sum, which becomes 0 here.
    return static_cast<int>(std::clamp<long long>(elapsed, 0, INT_MAX));
}

// Works out the energy from the countdown alone, rounding the missing points up: 1 to
// kSecondsPerEnergy seconds left means one point short of full, and one second more means two
// short.
int StoredTimers::EnergyFromCountdown(int timeFullEnergy) {
    if (timeFullEnergy <= 0) return kFullEnergy;
    const int t = std::min(timeFullEnergy, kMaxEnergyCountdown);
    return kFullEnergy - (t + kSecondsPerEnergy - 1) / kSecondsPerEnergy;
}

std::string StoredTimers::CalculatorTime(float seconds) {
    // Negative, NaN and absurd values (a hand-edited save) never reach the integer conversion.
    const double t = seconds > 0 ? std::min<double>(seconds, 1e12) : 0.0;
    // The fraction of a second is dropped: 3725.9 gives 1 hour, then 2 minutes out of the
    // remaining 125.9, then 5 seconds, so "01:02:05". Hours are not wrapped at 24.
    const long long h = static_cast<long long>(t / 3600);
    const double rest = t - 3600.0 * static_cast<double>(h);
    const long long m = static_cast<long long>(rest / 60);
    const long long s = static_cast<long long>(rest - 60.0 * static_cast<double>(m));
    return TwoDigits(h) + ":" + TwoDigits(m) + ":" + TwoDigits(s);
}

EnergyDisplayData StoredTimers::EnergyView(int energy, int timeFullEnergy, EnergyLayout layout) {
    struct Places {
        eng::Vec2 boxCounting, labelCounting, boxFull, labelFull;
    };
    static constexpr Places kTopBar{{-130, 245}, {-100, 240}, {-60, 245}, {-30, 240}};
    static constexpr Places kMap{{210, 245}, {240, 240}, {280, 245}, {310, 240}};
    const Places& places = layout == EnergyLayout::Map ? kMap : kTopBar;

    EnergyDisplayData d;
    // Energy can stand above full, so only the pips are clamped; the label for full energy prints
    // the real number.
    d.fullPips = std::clamp(energy, 0, EnergyDisplayData::kPips);
    // A countdown still running shows the clock even if the energy already reads full.
    d.counting = energy < kFullEnergy || timeFullEnergy != 0;
    if (d.counting) {
        const int t = std::max(timeFullEnergy, 0);
        const int m = t / 60, s = t % 60;
        d.boxImage = "ClockBox.png";
        d.labelFont = "fonts/YellowFont.fnt";
        // Minutes get a leading zero below ten minutes, seconds below ten seconds.
        d.labelText = "Full In : ";
        d.labelText += t < 600 ? TwoDigits(m) : std::to_string(m);
        d.labelText += ':';
        d.labelText += TwoDigits(s);
        d.boxOffset = places.boxCounting;
        d.labelOffset = places.labelCounting;
    } else {
        d.boxImage = "EnergyIcon.png";
        d.labelFont = "fonts/GreenFont.fnt";
        d.labelText = "Full (" + std::to_string(energy) + ")";
        d.boxOffset = places.boxFull;
        d.labelOffset = places.labelFull;
    }
    return d;
}

// ---------------------------------------------------------------- stored strings

std::string StoredTimers::EnergyText() const { return Pair(Energy, TimeFullEnergy); }

// The countdown comes first and the count second, the reverse of EnergyText; ReadFreeChests takes
// the pieces by these positions.
std::string StoredTimers::FreeChestText() const { return Pair(TimeFreeChest, FreeChests); }

// Writes five fields between semicolons: the slots' names, levels and ready words as comma lists,
// then the unlocking slot and its seconds. ReadChests and CheckLogTime pick them by position, so a
// new field can only go at the end.
std::string StoredTimers::ChestText() const {
    std::string text;
    text.reserve(96);
    auto list = [&text](const auto& entries, auto toText) {
        for (int i = 0; i < kSlots; ++i) {
            if (i) text += ',';
            text += toText(entries[i]);
        }
        text += ';';
    };
    const auto same = [](const std::string& entry) -> const std::string& { return entry; };
    list(ChestNames, same);
    list(ChestLevels, [](int level) { return std::to_string(level); });
    list(ChestReady, same);
    text += std::to_string(ChestUnlocking);
    text += ';';
    text += std::to_string(TimeUnlockChest);
    return text;
}

void StoredTimers::ReadEnergy() {
    const auto pieces = StoredSettings::ReadPieces(store_->getString(kUserEnergy), ';',
                                                   StoredSettings::DefaultText(kUserEnergy));
    // Both pieces exist even for an empty stored text, since the default has two. Energy gets no
    // upper limit here because it may stand above full.
    Energy = StoredSettings::ToInt(pieces[0]);
    // The refill never counts more than ten points.
    TimeFullEnergy = std::clamp(StoredSettings::ToInt(pieces[1]), 0, kMaxEnergyCountdown);
}

void StoredTimers::ReadChests() {
    const std::string defaults = StoredSettings::DefaultText(kUserChest);
    // The text is cut twice, first at semicolons and then at commas, and each cut is filled from
    // the matching part of the default. Each list in the default therefore needs at least kSlots
    // entries, or the loop would read past the end.
    const auto fields = StoredSettings::ReadPieces(store_->getString(kUserChest), ';', defaults);
    const auto defaultFields = split(defaults, ';');
    const auto names = StoredSettings::ReadPieces(fields[0], ',', defaultFields[0]);
    const auto levels = StoredSettings::ReadPieces(fields[1], ',', defaultFields[1]);
    const auto ready = StoredSettings::ReadPieces(fields[2], ',', defaultFields[2]);
    for (int i = 0; i < kSlots; ++i) {
        // A hand-edited slot: a word that is no chest is an empty slot, a chest's level is 1 to 8.
        ChestNames[i] = ChestRules::SlotKind(names[i]);
        ChestLevels[i] = StoredSettings::ToInt(levels[i]);
        if (ChestNames[i] != ChestRules::kNoChest) ChestLevels[i] = ChestRules::SlotLevel(ChestLevels[i]);
        // Leaves just two possible words, as CheckChestReady compares with "False" and would never
        // mark a slot that held anything else.
        ChestReady[i] = ready[i] == "True" ? "True" : "False";
    }
    ChestUnlocking = StoredSettings::ToInt(fields[3]);
    // A slot that does not exist unlocks nothing.
    if (ChestUnlocking < 0 || ChestUnlocking >= kSlots) ChestUnlocking = kNoChest;
    TimeUnlockChest = StoredSettings::ToInt(fields[4]);
    // Has to come last: it compares the unlocking slot with the names and may clear the seconds,
    // which a later read would set again.
    ReleaseEmptyUnlock();
}

void StoredTimers::ReadFreeChests() {
    std::string text = store_->getString(kUserFreeChest);
    // Caught before ReadPieces, which would fill an empty text from the default "7200;1" and so
    // hand out a waiting chest.
    if (text.empty()) {
        // No free chest yet, the first one in 7200 seconds.
        text = "7200;0";
        store_->setString(kUserFreeChest, text);
    }
    const auto pieces = StoredSettings::ReadPieces(text, ';', StoredSettings::DefaultText(kUserFreeChest));
    TimeFreeChest = std::min(StoredSettings::ToInt(pieces[0]), kFreeChestSeconds);
    FreeChests = std::clamp(StoredSettings::ToInt(pieces[1]), 0, kMaxFreeChests);
}

void StoredTimers::ReadEventTime() {
    EventTime = store_->getFloat(kEventTime);
    if (!(EventTime > 0)) EventTime = 0;  // never below 0 (nor NaN)
}

// ---------------------------------------------------------------- catch-up

void StoredTimers::CatchUpEnergy(long long h) {
    // Below full, the energy is worked out afresh from what is left of the countdown, not added
    // to, so the two agree afterwards whatever was stored.
    if (Energy < kFullEnergy) {
        const long long left = TimeFullEnergy - h;
        if (left <= 0) {
            Energy = kFullEnergy;
            TimeFullEnergy = 0;
        } else {
            TimeFullEnergy = static_cast<int>(left);
            Energy = EnergyFromCountdown(TimeFullEnergy);
        }
    } else {
        // At full or above no refill may run: TickEnergy would work out the energy from the
        // countdown and cut a stock above full back down.
        TimeFullEnergy = 0;
    }
}

void StoredTimers::CatchUpChest(long long h) {
    long long left = TimeUnlockChest;
    if (left >= 1) left -= h;
    TimeUnlockChest = ClampToInt(std::max<long long>(left, 0));
    // Also reached when the stored seconds were already 0, which is how a chest that CheckLogTime
    // counted down without marking gets its "True".
    if (TimeUnlockChest < 1) CheckChestReady();
}

// Plays the arrivals of h seconds in one go. With no chest waiting, 100 seconds to go and 150
// passed, one chest came 50 seconds ago, so the next countdown has kFreeChestSeconds - 50 left. If
// one was already waiting, the same arrival fills the stock and the last check stops the new
// countdown.
void StoredTimers::CatchUpFreeChests(long long h) {
    const long long K = TimeFreeChest;
    const int L = FreeChests;
    if (L >= kMaxFreeChests || K <= 0) {
        FreeChests = kMaxFreeChests;
        TimeFreeChest = 0;
    } else if (h > K) {
        const long long d = h - K;  // time since the next chest arrived
        if (d < kFreeChestSeconds) {
            FreeChests = L + 1;
            TimeFreeChest = static_cast<int>(kFreeChestSeconds - d);
        } else {
            // A whole further countdown has run out too, so the stock is full even if it started
            // from none.
            FreeChests = kMaxFreeChests;
            TimeFreeChest = 0;
        }
    } else if (h == K) {
        FreeChests = L + 1;
        TimeFreeChest = kFreeChestSeconds;
    } else {
        TimeFreeChest = static_cast<int>(K - h);
        FreeChests = L;
    }
    // No countdown runs while two chests wait.
    if (FreeChests >= kMaxFreeChests) {
        FreeChests = kMaxFreeChests;
        TimeFreeChest = 0;
    }
}

void StoredTimers::CatchUpEventTime(long long h) {
    // Subtracted in double because a float holds whole numbers exactly only up to 16777216; the
    // result is rounded to float once.
    if (EventTime > 0) EventTime = std::max(0.0f, static_cast<float>(EventTime - static_cast<double>(h)));
}

// Each Read must come right before its CatchUp, since it overwrites the fields the catch-up works
// on. With no stamp h is 0, so the values are only read, put in range and stored again.
void StoredTimers::CheckLogChest() {
    const eng::LocalTime now = clock_->now();
    LastStamp = store_->getString(kUserLogTimeChest);
    const long long h = ElapsedSeconds(LastStamp, now);

    ReadEnergy();
    CatchUpEnergy(h);
    ReadChests();
    CatchUpChest(h);
    ReadFreeChests();
    CatchUpFreeChests(h);
    ReadEventTime();
    CatchUpEventTime(h);

    store_->setString(kUserEnergy, EnergyText());
    store_->setString(kUserChest, ChestText());
    store_->setString(kUserFreeChest, FreeChestText());
    store_->setFloat(kEventTime, EventTime);
    // Uses the same clock reading that h was measured to; a second reading could lose the time
    // between the two.
    LastStamp = CurrentTime(now);
    store_->setString(kUserLogTimeChest, LastStamp);
}

// Works through a temporary object, so a screen's own StoredTimers does not see the change until
// it reads again. Without a stamp the energy and chest strings stay untouched, but the event time
// and a new stamp are still written.
void StoredTimers::CheckLogTime(eng::Store& store, const eng::LocalClock& clock) {
    StoredTimers timers(store, clock);
    const eng::LocalTime now = clock.now();
    const std::string stamp = store.getString(kUserLogTimeChest);
    const long long h = ElapsedSeconds(stamp, now);
    if (!stamp.empty()) {
        timers.ReadEnergy();
        timers.CatchUpEnergy(h);
        store.setString(kUserEnergy, timers.EnergyText());

        // Only the seconds change; the next screen's catch-up marks the chest ready.
        const std::string defaults = StoredSettings::DefaultText(kUserChest);
        // Kept as text, so names, levels and ready words go back as they were read, where
        // ReadChests would put them in range. The default's five fields make all the indexes below
        // valid.
        auto fields = StoredSettings::ReadPieces(store.getString(kUserChest), ';', defaults);
        long long left = StoredSettings::ToInt(fields[4]);
        if (left >= 1) left -= h;
        fields[4] = std::to_string(ClampToInt(std::max<long long>(left, 0)));
        store.setString(kUserChest, fields[0] + ";" + fields[1] + ";" + fields[2] + ";" + fields[3] + ";" + fields[4]);

        timers.ReadFreeChests();
        timers.CatchUpFreeChests(h);
        store.setString(kUserFreeChest, timers.FreeChestText());
    }
    timers.ReadEventTime();
    timers.CatchUpEventTime(h);
    store.setFloat(kEventTime, timers.EventTime);
    store.setString(kUserLogTimeChest, CurrentTime(now));
}

void StoredTimers::CheckLogTime() {
    CheckLogTime(eng::Engine::get().store(), eng::Engine::get().clock());
}

// ---------------------------------------------------------------- payments and rewards

void StoredTimers::StoreEnergy() { store_->setString(kUserEnergy, EnergyText()); }

// Answers false and changes nothing for a negative cost or one above the energy at hand.
bool StoredTimers::SpendEnergy(int cost) {
    if (cost < 0 || Energy < cost) return false;
    const int before = Energy;
    Energy -= cost;
    if (Energy < kFullEnergy) {
        // Only the points paid below 10 are refilled by the clock.
        const int refilled = std::min(before, kFullEnergy) - Energy;
        // Added to what is already running, so progress towards the next point is kept. Paying 5
        // from 12 leaves 7 and adds three points' worth of seconds; paying 5 from 8 leaves 3 and
        // adds five on top of the two already being refilled.
        TimeFullEnergy = std::min(TimeFullEnergy + refilled * kSecondsPerEnergy, kMaxEnergyCountdown);
    }
    StoreEnergy();
    return true;
}

void StoredTimers::GrantEnergy(int points) {
    Energy = ClampToInt(static_cast<long long>(Energy) + points);
    // The granted points no longer wait for the refill, so the next step derives the same energy.
    const long long left = static_cast<long long>(TimeFullEnergy) - static_cast<long long>(points) * kSecondsPerEnergy;
    // At full the countdown must be 0, or the next TickEnergy would bring energy above full back
    // under it.
    TimeFullEnergy = Energy >= kFullEnergy ? 0 : ClampToInt(std::max<long long>(left, 0));
    StoreEnergy();
}

// Answers the points granted, or 0. The caller's flag lets one reward through; while it is set, a
// waiting amount stays in the store.
int StoredTimers::TakeEnergyReward(bool& rewardTaken) {
    const int n = store_->getInteger(kUserEnergyReward);
    if (n <= 0 || rewardTaken) return 0;
    rewardTaken = true;
    GrantEnergy(n);
    store_->setInteger(kUserEnergyReward, 0);
    return n;
}

// Answers the whole stored amount even when the countdown had less left. A countdown brought to 0
// does not mark the chest here; the next TickChest does.
int StoredTimers::TakeSpeedTime() {
    const int n = store_->getInteger(kUserSpeedTime);
    if (n < 1) return 0;
    const long long left = static_cast<long long>(TimeUnlockChest) - n;
    TimeUnlockChest = TimeUnlockChest < 1 || left <= 0 ? 0 : static_cast<int>(left);
    store_->setInteger(kUserSpeedTime, 0);
    return n;
}

// ---------------------------------------------------------------- the per-second step

bool StoredTimers::AddFrameTime(float dt) {
    TimeTick += dt;
    // TimeTick goes on growing until TickSecond sets it to 0, so the caller has to run the step on
    // true. One long frame gives a single step, however many seconds it took.
    return TimeTick >= 1.0f;
}

// Any value outside the slots becomes -1, so callers test the sign once and can then index the
// lists.
int StoredTimers::UnlockingSlot() const {
    return ChestUnlocking >= 0 && ChestUnlocking < kSlots ? ChestUnlocking : -1;
}

// Without this, the countdown of a slot that holds no chest would run out and CheckChestReady
// would mark the empty slot ready.
void StoredTimers::ReleaseEmptyUnlock() {
    const int slot = UnlockingSlot();
    if (slot < 0 || ChestNames[static_cast<size_t>(slot)] != ChestRules::kNoChest) return;
    ChestUnlocking = kNoChest;
    TimeUnlockChest = 0;
}

// Answers the slot only in the call that turns it to "True", else -1. ChestUnlocking stays on the
// slot, and the test for "False" keeps later steps from reporting it again.
int StoredTimers::CheckChestReady(bool mayBecomeReady) {
    const int slot = UnlockingSlot();
    if (!mayBecomeReady || slot < 0 || TimeUnlockChest > 0 || ChestReady[slot] != "False") return -1;
    ChestReady[slot] = "True";
    return slot;
}

void StoredTimers::TickChest(SecondStep& step, bool chestMayBecomeReady) {
    if (TimeUnlockChest >= 1) {
        --TimeUnlockChest;
        step.chestCounted = true;
    }
    // Asked even when nothing was counted, so a chest the screen held back at 0 can become ready
    // in a later step.
    step.chestReadySlot = CheckChestReady(chestMayBecomeReady);
}

void StoredTimers::CountDownFreeChest(SecondStep& step) {
    if (TimeFreeChest < 1) return;
    --TimeFreeChest;
    step.freeChestCounted = true;
}

void StoredTimers::CheckFreeChestArrival(SecondStep& step) {
    if (TimeFreeChest > 0 || FreeChests > 1) return;
    ++FreeChests;
    // The first chest starts the countdown for the second; after the second it stays at 0 and the
    // count above 1 stops further arrivals.
    TimeFreeChest = FreeChests == 1 ? kFreeChestSeconds : 0;
    step.freeChestArrived = true;
}

void StoredTimers::TickEnergy(SecondStep& step) {
    if (TimeFullEnergy < 1) return;  // full: energy above 10 stays
    --TimeFullEnergy;
    // The value rises only when the countdown reaches a multiple of kSecondsPerEnergy, yet the
    // pair is stored each second.
    Energy = EnergyFromCountdown(TimeFullEnergy);
    StoreEnergy();
    step.energyCounted = true;
}

void StoredTimers::TickEventTime(SecondStep& step) {
    if (!(EventTime > 0)) return;
    EventTime = std::max(0.0f, EventTime - 1.0f);
    store_->setFloat(kEventTime, EventTime);
    step.eventCounted = true;
    // True in one step only, since the check at the top returns once the time is 0. A remainder
    // such as 0.4 goes straight to 0.
    step.eventOpened = EventTime <= 0;
}

// Each duty gets the step as filled so far, so flags of later parts still read false in an earlier
// duty. The free chest's countdown must come before its arrival check, so that a chest arrives in
// the same step that reaches 0.
SecondStep StoredTimers::TickSecond(SecondDuties* duties) {
    SecondDuties none;
    SecondDuties& d = duties ? *duties : none;
    TimeTick = 0;
    SecondStep step;
    const int slot = UnlockingSlot();
    // The screen is asked only about a real slot; with none unlocking, CheckChestReady answers -1
    // by itself.
    TickChest(step, slot < 0 || d.ChestMayBecomeReady(slot));
    d.AfterChest(step);
    CountDownFreeChest(step);
    d.AfterFreeChestCount(step);
    CheckFreeChestArrival(step);
    d.AfterFreeChests(step);
    TickEnergy(step);
    d.AfterEnergy(step);
    d.OwnCountdowns();
    TickEventTime(step);
    d.AfterEventTime(step);
    return step;
}

// ---------------------------------------------------------------- saving

void StoredTimers::SaveData(bool withEventTime) {
    // The fields must be up to date when this runs, because the next catch-up counts from this
    // stamp.
    LastStamp = CurrentTime(clock_->now());
    store_->setString(kUserLogTimeChest, LastStamp);
    store_->setString(kUserChest, ChestText());
    store_->setString(kUserFreeChest, FreeChestText());
    // With no countdown running nothing is left to store: TickEnergy, SpendEnergy and GrantEnergy
    // each store the pair when they change it.
    if (TimeFullEnergy > 0) StoreEnergy();
    // TickEventTime stores each second it takes off, so a caller that passes false loses none of
    // the counted time.
    if (withEventTime) store_->setFloat(kEventTime, EventTime);
}
