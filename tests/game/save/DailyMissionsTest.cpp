/*
 * Checks how daily mission state is read from and written to the store of a test harness. Flag
 * lists are brought to the length their key calls for on reading, and the day check compares full
 * dates, clearing the day's counters when the date has changed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Store.h"
#include "save/DailyMissions.h"
#include "save/StoredKeys.h"
#include "support/Harness.h"

namespace {

std::string Joined(const std::vector<std::string>& flags) {
    std::string text;
    for (const std::string& f : flags) text += (text.empty() ? "" : ",") + f;
    return text;
}

TEST(DailyMissionsTest, FlagsAreAsManyAsTheirEntries) {
    harness::Harness h;
    const struct {
        const char* key;
        const char* stored;
        const char* read;
    } cases[] = {
        {kMissionClaimed, "", "No,No,No,No,No,No,No,No,No,No,No,No,No,No,No,No,No"},
        {kMissionClaimed, "Yes,Yes", "Yes,Yes,No,No,No,No,No,No,No,No,No,No,No,No,No,No,No"},
        {kMissionClaimed, "Yes,No,No,No,No,No,No,No,No,No,No,No,No,No,No,No,Yes,Yes,Yes",
         "Yes,No,No,No,No,No,No,No,No,No,No,No,No,No,No,No,Yes"},
        {kMissionReward, "Yes", "Yes,No,No,No,No"},
        {kVideoClaim, "", "No,No,No,No,No"},
        {kVideoClaim, "No,Yes,,Yes", "No,Yes,Yes,No,No"},
    };
    for (const auto& c : cases) {
        h.store().setString(c.key, c.stored);
        EXPECT_EQ(Joined(DailyMissions::ReadFlags(h.store(), c.key)), c.read) << c.key << " " << c.stored;
    }
    // The loop left a lone "Yes" under this key. Writing back what was read stores the padded list
    // of five.
    DailyMissions::WriteFlags(h.store(), kMissionReward, DailyMissions::ReadFlags(h.store(), kMissionReward));
    EXPECT_EQ(h.store().getString(kMissionReward), "Yes,No,No,No,No");
}

// A day stored without its date (as the first run writes it) gets its date at the first check,
// so a month later the same day of the month is a new day.
TEST(DailyMissionsTest, TheFirstCheckKeepsTheDate) {
    harness::Harness h;
    eng::Store& store = h.store();
    // Only the day of the month is stored here, with no kMissionDate, so the first check has just
    // the 12 to compare.
    store.setInteger(kMissionDay, 12);
    store.setInteger(kMissionGame, 3);
    MissionRules::DayCheck check = DailyMissions::CheckDay(store, {2024, 5, 12, 15, 0, 0});
    EXPECT_FALSE(check.Reset);
    EXPECT_EQ(store.getInteger(kMissionDate), 20240512);
    EXPECT_EQ(store.getInteger(kMissionGame), 3);
    // The day is 12 again, so only the date saved by the first check, 20240512 against 20240612,
    // can reveal the new day.
    check = DailyMissions::CheckDay(store, {2024, 6, 12, 15, 0, 0});
    EXPECT_TRUE(check.Reset);
    EXPECT_EQ(store.getInteger(kMissionGame), 0);
    EXPECT_EQ(store.getInteger(kMissionDay), 12);
    EXPECT_EQ(store.getInteger(kMissionDate), 20240612);
}

}  // namespace
