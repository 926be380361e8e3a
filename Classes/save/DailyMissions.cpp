/*
 * Keeps the day's mission counters and claim flags in the settings store, and adds a claim's hero
 * cards to the database. CheckDay turns the local clock into a date, lets MissionRules decide
 * whether a new day is due, and calls Reset if so; counters and flags read before it may still
 * belong to an earlier day. GrantCards alone touches the database, through Database::RunUnit,
 * which ties the hero's row to the claim's settings.
 */
#include "save/DailyMissions.h"

#include "engine/platform/Store.h"
#include "rules/Saturate.h"
#include "save/Database.h"
#include "save/StoredKeys.h"
#include "save/StoredSettings.h"

namespace {

// In the order the daily reset writes them, which is the order of MissionRules::Counter.
constexpr const char* kCounterKeys[MissionRules::kCounters] = {
    kMissionGame,  kMissionWin,  kMission3Event, kMissionShare, kMissionVideo, kMissionBoss,
    kMissionHero,  kMissionSkill, kMissionItem,  kMissionGems,  kMissionChest, kMissionVip};

std::string Flags(const char* key) { return StoredSettings::DefaultText(key); }

}  // namespace

const char* DailyMissions::CounterKey(MissionRules::Counter counter) {
    return kCounterKeys[static_cast<size_t>(counter)];
}

MissionRules::Counters DailyMissions::ReadCounters(const eng::Store& store) {
    MissionRules::Counters counters{};
    for (size_t i = 0; i < counters.size(); ++i) counters[i] = store.getInteger(kCounterKeys[i]);
    return counters;
}

std::vector<std::string> DailyMissions::ReadFlags(const eng::Store& store, const char* key) {
    const std::string first = Flags(key);
    std::vector<std::string> flags = StoredSettings::ReadPieces(store.getString(key), ',', first);
    // The count comes from the first-run value: if that holds three flags, a stored text of five
    // is cut to three.
    flags.resize(StoredSettings::ReadPieces("", ',', first).size());
    return flags;
}

void DailyMissions::WriteFlags(eng::Store& store, const char* key, const std::vector<std::string>& flags) {
    std::string text;
    for (size_t i = 0; i < flags.size(); ++i) {
        // The comma goes before every flag but the first, so none trails. A flag must not hold a
        // comma itself, or it would read back as two.
        if (i) text += ',';
        text += flags[i];
    }
    store.setString(key, text);
}

MissionRules::DayCheck DailyMissions::CheckDay(eng::Store& store, const eng::LocalTime& now) {
    const int today = MissionRules::DateNumber(now.year, now.month, now.day);
    const int storedDay = store.getInteger(kMissionDay);
    const int storedDate = store.getInteger(kMissionDate);
    const int last = MissionRules::LastResetDate(storedDay, storedDate, today);
    // The time goes in as seconds since midnight: 01:02:03 is 3600 + 120 + 3 = 3723.
    const MissionRules::DayCheck check = MissionRules::CheckDay(today, now.hour * 3600 + now.minute * 60 + now.second, last);
    if (check.Reset) {
        Reset(store, today);
    } else if (last != storedDate) {
        // A day stored without its date (the first run writes the day alone): the date is kept
        // from now on.
        store.setInteger(kMissionDate, last);
    }
    return check;
}

void DailyMissions::Reset(eng::Store& store, int date) {
    for (const char* key : kCounterKeys) store.setInteger(key, 0);
    store.setString(kMissionClaimed, Flags(kMissionClaimed));
    store.setString(kMissionReward, Flags(kMissionReward));
    store.setInteger(kMissionProcess, 0);
    // The last two digits are the day of the month: 20250314 gives 14.
    store.setInteger(kMissionDay, date % 100);
    store.setInteger(kMissionDate, date);
    store.setString(kVideoClaim, Flags(kVideoClaim));
}

bool DailyMissions::GrantCards(const std::string& hero, int cards, std::vector<DataHero>& heroes,
                               const std::function<void(eng::Store& store)>& stores, std::string& whyNot) {
    std::vector<DataHero> rows;
    const bool granted = Database::sharedDB()->RunUnit(
        [&](Database& db, std::string& why) {
            // Read inside the unit, which already holds the write lock, so no other writer can
            // change the number before the update.
            rows = db.GetDataHero();
            DataHero* row = nullptr;
            for (DataHero& r : rows)
                if (r.HeroName == hero) row = &r;
            if (!row) {
                why = "the hero " + hero + " is missing";
                return false;
            }
            // Added as long long, since 2147483647 + 5 would overflow an int before it could be
            // limited.
            row->HeroNumber = SaturatedInt(static_cast<long long>(row->HeroNumber) + cards);
            // A failed write needs no check here: Execute marks the unit as failed, and RunUnit
            // then rolls it back.
            db.Execute("UPDATE DataHeros SET HeroNumber = " + std::to_string(row->HeroNumber) +
                       " WHERE ID = " + std::to_string(row->ID));
            return true;
        },
        stores, whyNot);
    // The caller's list is replaced only once the unit has succeeded; otherwise it stays as it
    // was.
    if (granted) heroes = std::move(rows);
    return granted;
}
