/*
 * Checks the countdowns a save carries: energy refill, chest unlock, free chests and event time.
 * Most tests go one of two ways. Either a saved state is put in the store, the clock moves, and a
 * catch-up takes the time since the stamp off the countdowns and writes them back with a new
 * stamp; or the fields of the timers are set directly and one-second steps, payments or rewards
 * run on them. Store, clock and timers are shared within a test, so a table's cases run on the
 * same objects and must set whatever they depend on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/LocalClock.h"
#include "engine/platform/Store.h"
#include "save/StoredKeys.h"
#include "save/StoredTimers.h"

namespace {

// Names and levels of the five slots, the first two of the five parts of a stored chest string. It
// ends in ';' so that Chest can append the ready flags, the unlocking slot and the seconds left.
const char* const kNames = "BronzeChest,SilverChest,GoldChest,NoChest,NoChest;1,2,3,0,0;";

// Chest(2, 500) ends in ";False,False,False,False,False;2;500": slot 2, counted from 0, has 500
// seconds to go. Slot 6 is the stored form of "nothing is unlocking".
std::string Chest(int slot, int seconds, const char* ready = "False,False,False,False,False") {
    return std::string(kNames) + ready + ";" + std::to_string(slot) + ";" + std::to_string(seconds);
}

// A store in memory, a clock that moves only when told, and one screen's timers.
class StoredTimersTest : public ::testing::Test {
protected:
    // Store and clock are declared before the timers because members are built in this order and
    // the timers are made from both.
    eng::Store store;
    eng::LocalClock clock{eng::LocalTime{2024, 3, 10, 12, 0, 0}};
    StoredTimers timers{store, clock};

    // The countdowns as a save left them, stamped now; then `away` seconds pass.
    void Saved(const std::string& energy, const std::string& chest, const std::string& freeChest, float eventTime,
               double away) {
        // These go to the store and not to the fields of the timers, so a test sees the values
        // after CheckLogChest has read them in.
        store.setString(kUserEnergy, energy);
        store.setString(kUserChest, chest);
        store.setString(kUserFreeChest, freeChest);
        store.setFloat(kEventTime, eventTime);
        // The stamp has to be written before the clock advances; the other way round the catch-up
        // would find that no time has passed.
        store.setString(kUserLogTimeChest, StoredTimers::CurrentTime(clock.now()));
        clock.advance(away);
    }
    std::string Stored(const char* key) const { return store.getString(key); }
    std::string Stamp() const { return StoredTimers::CurrentTime(clock.now()); }
};

// ---------------------------------------------------------------- catch-up

struct EnergyCatchUp {
    // For energy this is "points;seconds until full". The free chest test reuses the struct with
    // "seconds to the next chest;chests waiting".
    const char* before;
    double away;
    const char* after;
};

// The countdown decides the energy: each 360 seconds still to run, or part of them, is one point
// missing from 10. With "7;1000" and 400 seconds away, 600 seconds are left, which is two points
// missing, so "8;600". A point therefore arrives when the countdown reaches a multiple of 360, as
// 3600 - 3240 = 360 gives 9.
TEST_F(StoredTimersTest, CatchUpRefillsEnergy) {
    const EnergyCatchUp cases[] = {
        {"7;1000", 400, "8;600"},
        {"9;100", 100, "10;0"},
        {"9;100", 5000, "10;0"},
        {"0;3600", 1, "0;3599"},
        {"0;3600", 3240, "9;360"},
        {"13;0", 1000, "13;0"},   // energy from videos stays above 10
        {"10;500", 10, "10;0"},   // full energy has no countdown
    };
    for (const auto& c : cases) {
        Saved(c.before, Chest(6, 0), "7200;0", 0, c.away);
        timers.CheckLogChest();
        EXPECT_EQ(Stored(kUserEnergy), c.after) << c.before << " after " << c.away << " s";
        EXPECT_EQ(timers.EnergyText(), c.after);
        // Moving the stamp to now is what keeps the same seconds from being taken off again by a
        // later catch-up.
        EXPECT_EQ(Stored(kUserLogTimeChest), Stamp());
        EXPECT_EQ(timers.LastStamp, Stamp());
    }
}

TEST_F(StoredTimersTest, CatchUpUnlocksTheChest) {
    struct Case {
        std::string before;
        double away;
        std::string after;
    };
    // The seconds stop at 0, and the flag at the unlocking slot's index turns True: slot 2 is the
    // third flag. The slot number itself stays in the string after the unlock is over. The last
    // case shows that a flag already True stays True while leftover seconds still run down.
    const Case cases[] = {
        {Chest(2, 500), 600, Chest(2, 0, "False,False,True,False,False")},
        {Chest(2, 500), 500, Chest(2, 0, "False,False,True,False,False")},
        {Chest(2, 500), 100, Chest(2, 400)},
        {Chest(6, 0), 600, Chest(6, 0)},
        // A countdown that ran out in the background is marked ready by the next catch-up.
        {Chest(1, 0), 0, Chest(1, 0, "False,True,False,False,False")},
        {Chest(0, 10, "True,False,False,False,False"), 50, Chest(0, 0, "True,False,False,False,False")},
    };
    for (const auto& c : cases) {
        Saved("10;0", c.before, "7200;0", 0, c.away);
        timers.CheckLogChest();
        EXPECT_EQ(Stored(kUserChest), c.after) << c.before << " after " << c.away << " s";
    }
    // The fields still hold what the last case loaded, so this checks that the names and levels
    // were split by slot.
    EXPECT_EQ(timers.ChestNames[1], "SilverChest");
    EXPECT_EQ(timers.ChestLevels[2], 3);
}

// A free chest takes 7200 seconds, and time beyond one arrival counts towards the next: 3000 left
// and 3500 away is 500 over, so one chest waits and 7200 - 500 = 6700 are left. From "3000;0" the
// second chest needs 3000 + 7200 = 10200 seconds; one second less leaves "1;1".
TEST_F(StoredTimersTest, CatchUpBringsFreeChests) {
    const EnergyCatchUp cases[] = {
        {"3000;0", 1000, "2000;0"},
        {"3000;0", 3000, "7200;1"},
        {"3000;0", 3500, "6700;1"},
        {"3000;0", 7200 + 3100, "0;2"},
        {"3000;0", 7200 + 3000, "0;2"},
        {"3000;0", 7200 + 2999, "1;1"},
        // The second chest stops the countdown.
        {"3000;1", 3000, "0;2"},
        {"3000;1", 3500, "0;2"},
        {"3000;1", 2000, "1000;1"},
        {"0;2", 5000, "0;2"},
        {"0;2", 0, "0;2"},
        {"0;0", 0, "0;2"},  // a countdown already over
    };
    for (const auto& c : cases) {
        Saved("10;0", Chest(6, 0), c.before, 0, c.away);
        timers.CheckLogChest();
        EXPECT_EQ(Stored(kUserFreeChest), c.after) << c.before << " after " << c.away << " s";
        // With two chests waiting there is no next one to count for, so the field must rest at 0
        // just as the stored text does.
        if (timers.FreeChests == 2) {
            EXPECT_EQ(timers.TimeFreeChest, 0);
        }
    }
}

TEST_F(StoredTimersTest, EmptyFreeChestsReadAsNoneYet) {
    // The empty text reads as a full countdown with no chest: 7200 - 100 = 7100. It must not read
    // as a countdown of 0, which would count as over and give two chests at once.
    Saved("10;0", Chest(6, 0), "", 0, 100);
    timers.CheckLogChest();
    EXPECT_EQ(Stored(kUserFreeChest), "7100;0");
    EXPECT_EQ(timers.FreeChests, 0);
}

TEST_F(StoredTimersTest, CatchUpCountsDownEventTime) {
    // Seconds away and event time left from 600: 600 - 100 = 500, and an absence as long as the
    // countdown or longer ends at 0 instead of going negative.
    const std::pair<double, float> cases[] = {{100, 500}, {700, 0}, {600, 0}};
    for (auto [away, left] : cases) {
        Saved("10;0", Chest(6, 0), "7200;0", 600, away);
        timers.CheckLogChest();
        EXPECT_FLOAT_EQ(store.getFloat(kEventTime), left) << away;
        EXPECT_FLOAT_EQ(timers.EventTime, left);
    }
    // An event time already at 0 stays there however long the absence was.
    Saved("10;0", Chest(6, 0), "7200;0", 0, 500);
    timers.CheckLogChest();
    EXPECT_FLOAT_EQ(store.getFloat(kEventTime), 0);
}

TEST_F(StoredTimersTest, SecondCatchUpInTheSameMomentAppliesNothing) {
    // Back from the background on the fight screen an hour later: the result screen catches up in
    // its initialiser, and again in its first frame.
    Saved("5;1800", Chest(1, 5000), "6000;0", 4000, 3600);
    timers.CheckLogChest();
    // Kept as a copy, since the second catch-up writes to the same keys. An hour takes 5000 to
    // 1400 and 6000 to 2400, and is longer than the 1800 seconds the energy needed.
    const std::vector<std::string> once = {Stored(kUserEnergy), Stored(kUserChest), Stored(kUserFreeChest)};
    EXPECT_EQ(once, (std::vector<std::string>{"10;0", Chest(1, 1400), "2400;0"}));
    EXPECT_FLOAT_EQ(store.getFloat(kEventTime), 400);

    // A second object shares nothing with the first but the store and the clock, so the stored
    // stamp alone has to tell it that the time was already applied.
    StoredTimers firstFrame(store, clock);
    firstFrame.CheckLogChest();
    EXPECT_EQ(once, (std::vector<std::string>{Stored(kUserEnergy), Stored(kUserChest), Stored(kUserFreeChest)}));
    EXPECT_FLOAT_EQ(store.getFloat(kEventTime), 400);
}

TEST_F(StoredTimersTest, BackgroundCatchUpThenScreenCatchUpApplyTimeOnce) {
    Saved("5;1800", Chest(1, 1000), "3000;0", 1500, 1000);
    // The static catch-up works on the store without a screen's timers. Energy goes from 1800 to
    // 800 seconds, three points missing, so 7. The chest reaches 0 but its flag stays False, which
    // leaves the unlock to be noticed by a screen.
    StoredTimers::CheckLogTime(store, clock);
    EXPECT_EQ(Stored(kUserEnergy), "7;800");
    EXPECT_EQ(Stored(kUserChest), Chest(1, 0));  // only the seconds change in the background
    EXPECT_EQ(Stored(kUserFreeChest), "2000;0");
    EXPECT_FLOAT_EQ(store.getFloat(kEventTime), 500);
    EXPECT_EQ(Stored(kUserLogTimeChest), Stamp());

    clock.advance(50);
    // Just the 50 seconds since the background stamp are taken off, 800 to 750 and 2000 to 1950,
    // and the chest that stood at 0 now gets its ready flag.
    timers.CheckLogChest();
    EXPECT_EQ(Stored(kUserEnergy), "7;750");
    EXPECT_EQ(Stored(kUserChest), Chest(1, 0, "False,True,False,False,False"));
    EXPECT_EQ(Stored(kUserFreeChest), "1950;0");
    EXPECT_FLOAT_EQ(store.getFloat(kEventTime), 450);
}

TEST_F(StoredTimersTest, BackgroundCatchUpWithoutStampStoresOnlyEventTimeAndStamp) {
    // Saved is not used here because it would write a stamp. Without one there is no span to take
    // off, so the texts are left as they are, even an unreadable one, and the stamp written at the
    // end gives the next catch-up its starting point.
    store.setString(kUserEnergy, "5;1800");
    store.setString(kUserChest, "garbage");
    store.setFloat(kEventTime, 300);
    StoredTimers::CheckLogTime(store, clock);
    EXPECT_EQ(Stored(kUserEnergy), "5;1800");
    EXPECT_EQ(Stored(kUserChest), "garbage");
    EXPECT_FALSE(store.has(kUserFreeChest));
    EXPECT_FLOAT_EQ(store.getFloat(kEventTime), 300);
    EXPECT_EQ(Stored(kUserLogTimeChest), Stamp());
}

// ---------------------------------------------------------------- hand-edited saves

struct Malformed {
    // The stored key that is overwritten with the bad text and then read back.
    const char* key;
    const char* text;
    const char* stored;  // what the catch-up writes back
};

TEST_F(StoredTimersTest, MalformedStringsReadSafely) {
    // What an unusable chest text becomes: one BronzeChest of level 1 in slot 0 and no unlock. The
    // cases below point into this string, so it has to outlive them.
    const std::string defaultChest = "BronzeChest,NoChest,NoChest,NoChest,NoChest;1,0,0,0,0;False,False,False,False,False;6;0";
    // No time passes in these cases, so each result shows how the text was read. For energy the
    // countdown wins over the points written: "5;99999" is cut to 3600, which is ten points
    // missing, so 0. Short chest lists are filled up with NoChest, 0 and False. For free chests a
    // missing count reads as 1 and a negative one as 0, while the countdown is held to at most
    // 7200.
    const Malformed cases[] = {
        {kUserEnergy, "", "10;0"},
        {kUserEnergy, "abc;def", "10;0"},
        {kUserEnergy, "7", "10;0"},            // no countdown: the refill is over
        {kUserEnergy, "5;99999", "0;3600"},    // never more than ten points to refill
        {kUserEnergy, "5;-50", "10;0"},
        {kUserEnergy, "12;x", "12;0"},
        {kUserChest, "", defaultChest.c_str()},
        {kUserChest, "BronzeChest;1", defaultChest.c_str()},
        {kUserChest, "GoldChest,GoldChest;4,5;True;6;0",
         "GoldChest,GoldChest,NoChest,NoChest,NoChest;4,5,0,0,0;True,False,False,False,False;6;0"},
        {kUserChest, "BronzeChest,NoChest,NoChest,NoChest,NoChest;1,0,0,0,0;False,False,False,False,False;5;0",
         defaultChest.c_str()},             // a slot that does not exist unlocks nothing
        {kUserChest, "BronzeChest,NoChest,NoChest,NoChest,NoChest;1,0,0,0,0;False,False,False,False,False;-1;0",
         defaultChest.c_str()},
        {kUserChest, "BronzeChest,NoChest,NoChest,NoChest,NoChest;1,0,0,0,0;yes,False,False,False,False;0;x",
         "BronzeChest,NoChest,NoChest,NoChest,NoChest;1,0,0,0,0;True,False,False,False,False;0;0"},
        // A chest's level reads into 1 to 8; a word that is no slot chest is an empty slot (whose
        // level is kept as it was).
        {kUserChest, "BronzeChest,SilverChest,GoldChest,PlatiumChest,DiamondChest;0,-5,9,1000000,8;False,False,False,False,False;6;0",
         "BronzeChest,SilverChest,GoldChest,PlatiumChest,DiamondChest;1,1,8,8,8;False,False,False,False,False;6;0"},
        {kUserChest, "Chest,FreeChest,VictoryChest,goldchest,GoldChest;3,-3,3,3,3;False,False,False,False,False;6;0",
         "NoChest,NoChest,NoChest,NoChest,GoldChest;3,-3,3,3,3;False,False,False,False,False;6;0"},
        // An empty slot holds no unlock: its countdown is over, and no ready flag is left on it.
        {kUserChest, "Chest,SilverChest,NoChest,NoChest,NoChest;1,2,0,0,0;False,False,False,False,False;0;3000",
         "NoChest,SilverChest,NoChest,NoChest,NoChest;1,2,0,0,0;False,False,False,False,False;6;0"},
        {kUserChest, "BronzeChest,SilverChest,NoChest,NoChest,NoChest;1,2,0,0,0;False,False,False,False,False;2;0",
         "BronzeChest,SilverChest,NoChest,NoChest,NoChest;1,2,0,0,0;False,False,False,False,False;6;0"},
        {kUserFreeChest, "9999999;1", "7200;1"},
        {kUserFreeChest, "100;-3", "100;0"},
        {kUserFreeChest, "100", "100;1"},
        {kUserFreeChest, "abc;0", "0;2"},       // a countdown that reads 0 is over
    };
    for (const auto& c : cases) {
        // Sound values and a fresh stamp go in first, so nothing is left over from the case
        // before; the bad text must follow, or this call would overwrite it.
        Saved("10;0", Chest(6, 0), "7200;0", 0, 0);
        store.setString(c.key, c.text);
        timers.CheckLogChest();
        EXPECT_EQ(Stored(c.key), c.stored) << c.key << " = \"" << c.text << "\"";
    }
}

TEST_F(StoredTimersTest, MalformedStampAndEventTime) {
    // Two days outlast everything saved here: 2520 seconds of energy, 500 of the unlock and the
    // 3000 + 7200 that two free chests take. The event time starts below 0 and has to come back as
    // 0.
    Saved("3;2520", Chest(2, 500), "3000;0", -40, 0);
    store.setString(kUserLogTimeChest, "12:00");  // no date: two days have passed
    timers.CheckLogChest();
    EXPECT_EQ(Stored(kUserEnergy), "10;0");
    EXPECT_EQ(Stored(kUserChest), Chest(2, 0, "False,False,True,False,False"));
    EXPECT_EQ(Stored(kUserFreeChest), "0;2");
    EXPECT_FLOAT_EQ(store.getFloat(kEventTime), 0);
}

TEST_F(StoredTimersTest, SlotOutOfRangeNeverIndexes) {
    // Slots run from 0 to 4, so 5 is the first index past the end and -7 lies before the start.
    for (int slot : {-7, 5, 7, 1000}) {
        timers.ChestUnlocking = slot;
        // With one second left a valid slot would become ready in this very step, so the step does
        // reach the point where the slot would be used as an index.
        timers.TimeUnlockChest = 1;
        const SecondStep step = timers.TickSecond();
        EXPECT_EQ(step.chestReadySlot, -1);
        EXPECT_EQ(timers.UnlockingSlot(), -1);
        EXPECT_EQ(timers.CheckChestReady(), -1);
    }
    // No flag may have been set by way of a bad index.
    for (const auto& ready : timers.ChestReady) EXPECT_EQ(ready, "False");
}

// ---------------------------------------------------------------- paying and rewards

TEST_F(StoredTimersTest, SpendEnergy) {
    struct Case {
        int energy, timeFull, cost;
        bool paid;
        const char* after;
    };
    // Each point paid below 10 adds 360 seconds to the countdown. 10 paying 3 gives 3 * 360 =
    // 1080; 7 with 1000 left paying 2 gives 1000 + 720 = 1720. Points above 10 cost no refill
    // time, so 13 paying 5 lands on 8 with 720. A payment larger than the energy is refused whole.
    const Case cases[] = {
        {10, 0, 1, true, "9;360"},
        {10, 0, 3, true, "7;1080"},
        {7, 1000, 2, true, "5;1720"},
        {12, 0, 3, true, "9;360"},    // only the point paid below 10 is refilled
        {13, 0, 5, true, "8;720"},
        {13, 0, 2, true, "11;0"},
        {3, 2520, 3, true, "0;3600"},
        {2, 2880, 3, false, "2;2880"},  // not enough: nothing changes
    };
    for (const auto& c : cases) {
        // Emptied so that a write can be told from none: a payment that goes through saves the new
        // energy at once, and a refused one must leave this text empty.
        store.setString(kUserEnergy, "");
        timers.Energy = c.energy;
        timers.TimeFullEnergy = c.timeFull;
        EXPECT_EQ(timers.SpendEnergy(c.cost), c.paid) << c.energy << " pays " << c.cost;
        EXPECT_EQ(timers.EnergyText(), c.after);
        EXPECT_EQ(Stored(kUserEnergy), c.paid ? c.after : "");
        // The energy the refill rule derives next is the energy the player has.
        if (timers.Energy < 10) {
            // If the two disagreed, the next step would derive the energy from the countdown and
            // change what the player has. At 10 and above the countdown is 0 and cannot tell 10
            // from 13, so the check stops below 10.
            EXPECT_EQ(StoredTimers::EnergyFromCountdown(timers.TimeFullEnergy), timers.Energy);
        }
    }
}

TEST_F(StoredTimersTest, TakeEnergyRewardOncePerNotice) {
    timers.Energy = 10;
    timers.TimeFullEnergy = 0;
    // The caller's flag stands for the open notice. Taking a reward sets it, and while it is set
    // nothing more is taken; the caller has to clear it when the notice closes.
    bool taken = false;
    EXPECT_EQ(timers.TakeEnergyReward(taken), 0);  // nothing waiting
    EXPECT_FALSE(taken);

    store.setInteger(kUserEnergyReward, 5);
    EXPECT_EQ(timers.TakeEnergyReward(taken), 5);
    EXPECT_TRUE(taken);
    EXPECT_EQ(Stored(kUserEnergy), "15;0");
    // The waiting amount is cleared as it is taken, otherwise the next call would grant it again.
    // The reward may lift the energy past 10.
    EXPECT_EQ(store.getInteger(kUserEnergyReward), 0);
    EXPECT_EQ(timers.EnergyView(EnergyLayout::TopBar).labelText, "Full (15)");

    // A second reward waits while the notice is open...
    store.setInteger(kUserEnergyReward, 2);
    EXPECT_EQ(timers.TakeEnergyReward(taken), 0);
    EXPECT_EQ(store.getInteger(kUserEnergyReward), 2);
    EXPECT_EQ(timers.Energy, 15);
    // ...and is taken once it closed.
    taken = false;
    EXPECT_EQ(timers.TakeEnergyReward(taken), 2);
    EXPECT_EQ(Stored(kUserEnergy), "17;0");
}

TEST_F(StoredTimersTest, EnergyRewardWhileRefillingLastsPastTheNextStep) {
    struct Case {
        int energy, timeFull, reward;
        const char* after;
        const char* afterStep;
    };
    // A reward must also shorten the countdown, by 360 seconds a point: 7 with 1000 left plus 1 is
    // 8 with 640. Had the 1000 stayed, the next step would derive 7 from 999 and the point would
    // be lost. Three points need 1080 seconds, more than the 1000 left, so the countdown ends at
    // 0.
    const Case cases[] = {
        {7, 1000, 1, "8;640", "8;639"},
        {7, 1080, 1, "8;720", "8;719"},
        {5, 1720, 2, "7;1000", "7;999"},
        {7, 1000, 3, "10;0", "10;0"},
        {7, 1000, 6, "13;0", "13;0"},
        {0, 3600, 1, "1;3240", "1;3239"},
    };
    for (const auto& c : cases) {
        bool taken = false;
        timers.Energy = c.energy;
        timers.TimeFullEnergy = c.timeFull;
        store.setInteger(kUserEnergyReward, c.reward);
        timers.TakeEnergyReward(taken);
        EXPECT_EQ(Stored(kUserEnergy), c.after) << c.energy << ";" << c.timeFull << " + " << c.reward;
        timers.TickSecond();
        EXPECT_EQ(timers.EnergyText(), c.afterStep);
    }
}

TEST_F(StoredTimersTest, SpeedUpTakesSecondsOffTheUnlock) {
    // Seconds left before and after a speed-up of 1800. Time beyond the end of the unlock is lost:
    // 1000 becomes 0, not -800.
    const std::pair<int, int> cases[] = {{1000, 0}, {5000, 3200}, {1800, 0}, {0, 0}};
    for (auto [left, after] : cases) {
        timers.ChestUnlocking = 3;
        // An earlier case has already run this slot's unlock out, so the flag is put back for each
        // case.
        timers.ChestReady[3] = "False";
        timers.TimeUnlockChest = left;
        store.setInteger(kUserSpeedTime, 1800);
        EXPECT_EQ(timers.TakeSpeedTime(), 1800);
        EXPECT_EQ(timers.TimeUnlockChest, after) << left;
        EXPECT_EQ(store.getInteger(kUserSpeedTime), 0);
        // The speed-up takes off the seconds, and this separate call then tells which slot is
        // done, or -1 while time is left.
        EXPECT_EQ(timers.CheckChestReady(), after == 0 ? 3 : -1);
    }
    // The last call in the loop cleared the stored amount, so there is nothing left to take.
    EXPECT_EQ(timers.TakeSpeedTime(), 0);
}

// ---------------------------------------------------------------- the per-second step

TEST_F(StoredTimersTest, FrameTimeGathersIntoOneStepASecond) {
    timers.TimeFullEnergy = 3000;
    timers.Energy = 1;
    // Frames of 0.4 s: a step at the third frame, then the count starts again from 0.
    std::vector<bool> due;
    for (int frame = 0; frame < 6; ++frame) {
        // AddFrameTime just reports that a second is due; the countdowns do not move until the
        // caller runs TickSecond.
        due.push_back(timers.AddFrameTime(0.4f));
        if (due.back()) timers.TickSecond();
    }
    EXPECT_EQ(due, (std::vector<bool>{false, false, true, false, false, true}));
    EXPECT_EQ(timers.TimeFullEnergy, 2998);
    EXPECT_FLOAT_EQ(timers.TimeTick, 0);

    // One frame of 3.5 s: one step, the rest is dropped.
    ASSERT_TRUE(timers.AddFrameTime(3.5f));
    timers.TickSecond();
    EXPECT_EQ(timers.TimeFullEnergy, 2997);
    // Had the 2.5 seconds beyond the first been kept, this short frame would already be due again.
    EXPECT_FALSE(timers.AddFrameTime(0.4f));

    // At 60 frames a second the float sum reaches a second on the 61st frame.
    timers.TimeTick = 0;
    int frames = 0;
    while (!timers.AddFrameTime(1.0f / 60)) ++frames;
    // The loop counts the frames that were not due, so the one that ended it is added.
    EXPECT_EQ(frames + 1, 61);
}

TEST_F(StoredTimersTest, StepUnlocksTheChest) {
    timers.ChestUnlocking = 2;
    timers.TimeUnlockChest = 1;
    SecondStep step = timers.TickSecond();
    EXPECT_TRUE(step.chestCounted);
    EXPECT_EQ(step.chestReadySlot, 2);
    EXPECT_EQ(timers.TimeUnlockChest, 0);
    EXPECT_EQ(timers.ChestReady[2], "True");
    EXPECT_EQ(StoredTimers::CalculatorTime(static_cast<float>(timers.TimeUnlockChest)), "00:00:00");
    // A countdown already at 0 is not counted again, so the slot is reported in the one step that
    // reaches 0 and a caller can react to it without a check of its own.
    step = timers.TickSecond();  // ready once only
    EXPECT_FALSE(step.chestCounted);
    EXPECT_EQ(step.chestReadySlot, -1);

    // While the home screen does not show the slot the chest stays locked.
    timers.ChestUnlocking = 4;
    timers.TimeUnlockChest = 1;
    // TickSecond asks this hook before it marks a chest ready, and a screen that answers false
    // holds the unlock back: no slot is reported and the flag stays False although the seconds
    // have run out.
    struct SlotHidden : SecondDuties {
        bool ChestMayBecomeReady(int) override { return false; }
    } hidden;
    step = timers.TickSecond(&hidden);
    EXPECT_EQ(step.chestReadySlot, -1);
    EXPECT_EQ(timers.ChestReady[4], "False");

    // Zero seconds without an unlocking slot must not be taken for an unlock that has just
    // finished.
    timers.ChestUnlocking = StoredTimers::kNoChest;
    timers.TimeUnlockChest = 0;
    step = timers.TickSecond();
    EXPECT_FALSE(step.chestCounted);
    EXPECT_EQ(step.chestReadySlot, -1);
}

TEST_F(StoredTimersTest, StepBringsFreeChests) {
    struct Case {
        int waiting, left;
        int waitingAfter, leftAfter;
        bool arrived;
    };
    // The first arrival starts a new countdown of 7200, the second one leaves it at 0. With two
    // chests already waiting, a countdown of 0 is at rest and brings no third chest.
    const Case cases[] = {
        {1, 1, 2, 0, true},
        {0, 1, 1, 7200, true},
        {0, 2, 0, 1, false},
        {2, 0, 2, 0, false},
    };
    for (const auto& c : cases) {
        timers.FreeChests = c.waiting;
        timers.TimeFreeChest = c.left;
        const SecondStep step = timers.TickSecond();
        EXPECT_EQ(timers.FreeChests, c.waitingAfter) << c.waiting << ";" << c.left;
        EXPECT_EQ(timers.TimeFreeChest, c.leftAfter);
        EXPECT_EQ(step.freeChestArrived, c.arrived);
    }
}

TEST_F(StoredTimersTest, StepRefillsEnergy) {
    timers.Energy = 9;
    timers.TimeFullEnergy = 1;
    SecondStep step = timers.TickSecond();
    EXPECT_TRUE(step.energyCounted);
    // The step stores the energy itself; no SaveData call is needed for it.
    EXPECT_EQ(Stored(kUserEnergy), "10;0");
    const EnergyDisplayData view = timers.EnergyView(EnergyLayout::TopBar);
    EXPECT_EQ(view.labelText, "Full (10)");
    EXPECT_EQ(view.labelFont, "fonts/GreenFont.fnt");
    EXPECT_EQ(view.labelOffset, eng::Vec2(-30, 240));

    timers.Energy = 8;
    // One step takes 361 to 360, exactly one point's time, so the ninth point arrives here and not
    // a second later.
    timers.TimeFullEnergy = 361;
    timers.TickSecond();
    EXPECT_EQ(Stored(kUserEnergy), "9;360");

    // Energy above 10 is never touched by the steps (the result screen runs them too).
    timers.Energy = 13;
    timers.TimeFullEnergy = 0;
    // A step that derived the energy from the countdown of 0 would put "10;0" here and take away
    // the extra points.
    store.setString(kUserEnergy, "13;0");
    for (int i = 0; i < 100; ++i) step = timers.TickSecond();
    EXPECT_FALSE(step.energyCounted);
    EXPECT_EQ(timers.Energy, 13);
    EXPECT_EQ(Stored(kUserEnergy), "13;0");
}

TEST_F(StoredTimersTest, StepCountsEventTimeAfterTheScreensOwnCountdowns) {
    timers.EventTime = 2;
    timers.TimeFullEnergy = 100;
    timers.Energy = 9;
    // The energy countdown and the event time as the screen's own countdowns see them.
    struct Own : SecondDuties {
        StoredTimers* timers;
        std::vector<std::pair<int, float>> seen;
        // What is recorded fixes the order within a step: the energy countdown has already moved
        // while the event time has not.
        void OwnCountdowns() override { seen.emplace_back(timers->TimeFullEnergy, timers->EventTime); }
    } own;
    // The pointer has no initial value, so it must be set before the first step calls the hook.
    own.timers = &timers;

    SecondStep step = timers.TickSecond(&own);
    EXPECT_TRUE(step.eventCounted);
    EXPECT_FALSE(step.eventOpened);
    EXPECT_FLOAT_EQ(store.getFloat(kEventTime), 1);
    step = timers.TickSecond(&own);
    EXPECT_TRUE(step.eventOpened);
    EXPECT_FLOAT_EQ(store.getFloat(kEventTime), 0);
    // With the event time at 0 it is neither counted nor opened a second time, yet the hook still
    // runs, which is why three entries are expected below.
    step = timers.TickSecond(&own);
    EXPECT_FALSE(step.eventCounted);
    EXPECT_FALSE(step.eventOpened);
    EXPECT_EQ(own.seen, (std::vector<std::pair<int, float>>{{99, 2}, {98, 1}, {97, 0}}));

    // Less than a second left still makes a counted step: it opens the event and stops at 0, not
    // at -0.5.
    timers.EventTime = 0.5f;  // never below 0
    step = timers.TickSecond();
    EXPECT_TRUE(step.eventOpened);
    EXPECT_FLOAT_EQ(timers.EventTime, 0);
}

// ---------------------------------------------------------------- saving

TEST_F(StoredTimersTest, SaveData) {
    timers.ChestUnlocking = 1;
    timers.TimeUnlockChest = 77;
    timers.ChestNames = {"BronzeChest", "SilverChest", "GoldChest", "NoChest", "NoChest"};
    timers.ChestLevels = {1, 2, 3, 0, 0};
    timers.FreeChests = 1;
    timers.TimeFreeChest = 300;
    timers.EventTime = 42;
    timers.Energy = 12;
    timers.TimeFullEnergy = 0;
    // It differs from the 12 points in memory on purpose, so that an unwanted write of the energy
    // would show.
    store.setString(kUserEnergy, "10;0");  // as the last payment or reward left it

    timers.SaveData();
    // The stamp is saved together with the countdowns. If it stayed behind, the next catch-up
    // would take off time that these values have already counted.
    EXPECT_EQ(Stored(kUserLogTimeChest), Stamp());
    EXPECT_EQ(timers.LastStamp, Stamp());
    EXPECT_EQ(Stored(kUserChest), Chest(1, 77));
    EXPECT_EQ(Stored(kUserFreeChest), "300;1");
    EXPECT_EQ(Stored(kUserEnergy), "10;0");  // full energy is not saved every frame
    EXPECT_FALSE(store.has(kEventTime));

    timers.Energy = 4;
    timers.TimeFullEnergy = 2000;
    // The clock moves so that the stamp check below cannot pass on the stamp of the first save.
    clock.advance(1);
    timers.SaveData(true);  // the map screen
    EXPECT_EQ(Stored(kUserLogTimeChest), Stamp());
    EXPECT_EQ(Stored(kUserEnergy), "4;2000");
    // The event time is written when the argument is true; the plain call above left its key
    // absent.
    EXPECT_FLOAT_EQ(store.getFloat(kEventTime), 42);
}

}  // namespace
