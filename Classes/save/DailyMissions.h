#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/LocalClock.h"
#include "rules/MissionRules.h"
#include "records/DataHero.h"

namespace eng {
class Store;
}

// The stored side of the daily missions: the day's counters, the claim flags, the daily check
// with its reset, and the hero cards a claim grants as one unit of the game's work.
class DailyMissions {
public:
    // The stored key of a counter.
    static const char* CounterKey(MissionRules::Counter counter);
    static MissionRules::Counters ReadCounters(const eng::Store& store);
    // The flags of kMissionClaimed, kMissionReward or kVideoClaim, exactly as many as the key's
    // first-run value holds: a flag the stored text lacks reads "No", one beyond them is dropped.
    static std::vector<std::string> ReadFlags(const eng::Store& store, const char* key);
    // Stores the flags joined by ",".
    static void WriteFlags(eng::Store& store, const char* key, const std::vector<std::string>& flags);

    // The daily check at `now`: resets the day when it is due, and keeps the date of the last
    // reset (kMissionDay holds its day of the month, kMissionDate the whole date, so a return on
    // the same day of a later month is a new day).
    static MissionRules::DayCheck CheckDay(eng::Store& store, const eng::LocalTime& now);
    // Every counter, claim flag and the points back to the start of a day, dated `date` (yyyymmdd).
    static void Reset(eng::Store& store, int date);

    // Adds `cards` to the hero named `hero` in one unit, with the claim's stored settings
    // (`stores`, only on the store): the heroes are read afresh, the row is written, the settings
    // set and all of it committed. On success `heroes` takes the rows as they are now; when the
    // database cannot be opened, the hero is missing, the write or the commit fails or the
    // settings cannot be saved, nothing is written or stored and `whyNot` says why in a few words.
    static bool GrantCards(const std::string& hero, int cards, std::vector<DataHero>& heroes,
                           const std::function<void(eng::Store& store)>& stores, std::string& whyNot);
};
