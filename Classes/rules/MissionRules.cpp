/*
 * Computes mission progress, rewards and the daily reset from fixed tables, the player's level and
 * values the caller passes in; no player state is stored here. A mission names the counter it
 * watches, and progress and completion both compare that count with its target. Coin rewards grow
 * with the level, while hero names are drawn with the caller's generator. For the daily reset,
 * LastResetDate rebuilds a full date from what was stored, and CheckDay compares such a date with
 * today.
 */
#include "rules/MissionRules.h"

#include "rules/LevelRules.h"
#include "rules/MapRules.h"
#include "rules/Saturate.h"

namespace {

using C = MissionRules::Counter;
using R = MissionRules::Reward;
using G = MissionRules::Go;

// A value of a table by level band 1 to 6 (the last band takes the last value given).
int ByBand(int playerLevel, const std::array<int, 5>& values) {
    const int band = LevelRules::LevelBand(playerLevel);
    return values[static_cast<size_t>(ClampInt(band, 1, 5) - 1)];
}

bool ValidMilestone(int milestone) { return milestone >= 1 && milestone <= MissionRules::kMilestones; }

}  // namespace

const std::array<MissionRules::Mission, MissionRules::kMissions>& MissionRules::Table() {
    // The first of the two point figures is what the row shows, the second what the claim adds.
    // Missions may share a counter, so one count of opened chests serves both the 3 and the 10
    // chest missions.
    static const std::array<Mission, kMissions> table = {{
        {"Play 5 Games In Story Mode.", C::Game, 5, 5, 5, R::Coins, 50, G::Map},
        {"Win 3 Games In Story Mode.", C::Win, 3, 5, 5, R::HeroCards, 5, G::Map},
        {"Play 3 Event Games.", C::Event3, 3, 5, 5, R::Coins, 50, G::Map},
        {"Share The Game With Friends.", C::Share, 1, 5, 5, R::Gems, 5, G::Nothing},
        // Two videos are enough, whatever the text says.
        {"Watch Any 5 Videos Ads.", C::Video, 2, 5, 5, R::Gems, 10, G::VideoPrompt},
        {"Upgrade Item One Time.", C::Item, 1, 5, 5, R::Coins, 50, G::Hero},
        {"Upgrade Hero Level One Time.", C::Hero, 1, 5, 5, R::Coins, 50, G::Hero},
        {"Upgrade Skill Hero One Time.", C::Skill, 1, 5, 5, R::Coins, 50, G::Hero},
        {"Open Any Chest 3 Times.", C::Chest, 3, 5, 5, R::Coins, 50, G::ClosePanel},
        {"Open Any Chest 10 Times.", C::Chest, 10, 5, 5, R::Coins, 120, G::ClosePanel},
        // The row shows ten points; the claim adds five.
        {"Protected VIP person one time.", C::Vip, 1, 10, 5, R::Coins, 100, G::Map},
        {"Play 10 Games In Story Mode.", C::Game, 10, 10, 10, R::HeroCards, 10, G::Map},
        {"Defeat 1 Boss In Story Mode.", C::Boss, 1, 10, 10, R::Coins, 100, G::Map},
        {"Use Any 100 Gems.", C::Gems, 100, 10, 10, R::Gems, 10, G::Shop},
        {"Win 10 Games Every Mode.", C::Win, 10, 15, 15, R::HeroCards, 15, G::Map},
        {"Win 20 Games In Story Mode.", C::Win, 20, 15, 15, R::Coins, 150, G::Map},
        {"Defeat 3 Boss In Story Mode.", C::Boss, 3, 15, 15, R::Gems, 20, G::Map},
    }};
    return table;
}

int MissionRules::CounterOf(const Mission& mission, const Counters& counters) {
    // The enumerator's value is the index, so the order of Counter fixes the layout of the
    // counters.
    return counters[static_cast<size_t>(mission.Watches)];
}

bool MissionRules::IsDone(const Mission& mission, const Counters& counters) {
    return CounterOf(mission, counters) >= mission.Target;
}

std::string MissionRules::Progress(const Mission& mission, const Counters& counters) {
    // A count past the target is capped: 7 games of 5 show "5/5".
    const int shown = IsDone(mission, counters) ? mission.Target : CounterOf(mission, counters);
    return std::to_string(shown) + "/" + std::to_string(mission.Target);
}

float MissionRules::CoinFactor(int playerLevel) {
    static constexpr float kFactors[] = {1.0f, 1.5f, 2.0f, 2.5f, 3.0f};
    return kFactors[ClampInt(LevelRules::LevelBand(playerLevel), 1, 5) - 1];
}

int MissionRules::RewardAmount(const Mission& mission, int playerLevel) {
    // Only coins scale with level: 50 at level 15 is band 2, so 50 x 1.5 = 75, while gems and
    // cards stay as listed.
    if (mission.Kind != Reward::Coins) return mission.Amount;
    return static_cast<int>(static_cast<float>(mission.Amount) * CoinFactor(playerLevel));
}

std::string MissionRules::CardHero(const std::string& lastHero, const std::vector<DataMap>& maps,
                                   const RangeDraw& draw) {
    if (lastHero == "Lee") return "Lee";
    static const std::vector<std::string> kByBossMap[] = {
        {"Stone", "Rocky", "Fuji", "Benny", "Lady", "Lee"},
        {"Stone", "Rocky", "Fuji", "Benny", "Lee"},
        {"Stone", "Rocky", "Fuji", "Lee"},
        {"Stone", "Rocky", "Lee"},
        {"Stone", "Lee"},
    };
    static constexpr int kBossMaps[] = {44, 33, 22, 11};
    // Boss maps are tried from the highest down and the first open one picks the row: with 44
    // closed and 33 open, row 1 is used and a draw of 3 gives "Benny". With none open the last row
    // stands.
    size_t pick = 4;
    for (size_t i = 0; i < 4; ++i) {
        if (MapRules::IsMapOpen(maps, kBossMaps[i])) {
            pick = i;
            break;
        }
    }
    const std::vector<std::string>& heroes = kByBossMap[pick];
    const int last = static_cast<int>(heroes.size()) - 1;
    return heroes[static_cast<size_t>(ClampInt(draw(0, last), 0, last))];
}

// ---------------------------------------------------------------- milestones

MissionRules::Reward MissionRules::MilestoneReward(int milestone) {
    return milestone == 2 || milestone == 4 ? Reward::HeroCards : Reward::Coins;
}

const char* MissionRules::MilestonePicture(int milestone) {
    if (milestone == 2) return "CardHeroBlue.png";
    if (milestone == 4) return "CardHeroRed.png";
    return "CoinsSmall.png";
}

int MissionRules::MilestoneAmount(int milestone, int playerLevel) {
    switch (milestone) {
        case 1: return ByBand(playerLevel, {150, 250, 350, 450, 550});
        case 2: return ByBand(playerLevel, {3, 5, 10, 15, 20});
        case 3: return ByBand(playerLevel, {250, 350, 450, 550, 650});
        // Here a round ten already steps up: level 20 gives 20 / 10 + 1 = 3, where LevelBand puts
        // it in band 2.
        case 4: return ClampInt(playerLevel / 10 + 1, 1, 5);  // by tens of levels from 0
        case 5: return ByBand(playerLevel, {500, 600, 700, 800, 900});
        default: return 0;
    }
}

std::string MissionRules::MilestoneHero(int milestone, const RangeDraw& draw) {
    if (!ValidMilestone(milestone) || MilestoneReward(milestone) != Reward::HeroCards) return "";
    const bool first = draw(0, 1) == 1;
    if (milestone == 2) return first ? "Rocky" : "Fuji";
    return first ? "Benny" : "Lady";
}

// ---------------------------------------------------------------- video tiers

MissionRules::Reward MissionRules::VideoTierReward(int tier) {
    // Tiers 2 and 4 are the gem columns of the table in VideoTierAmount, 15 and 35 in its first
    // row; the two must agree.
    return tier == 2 || tier == 4 ? Reward::Gems : Reward::Coins;
}

int MissionRules::VideoTierAmount(int tier, int playerLevel) {
    static constexpr int kAmounts[4][kVideoTiers] = {{300, 15, 600, 35, 1200},
                                                     {500, 25, 1000, 75, 2000},
                                                     {750, 35, 1500, 90, 3000},
                                                     {1000, 50, 2000, 100, 4000}};
    if (tier < 1 || tier > kVideoTiers) return 0;
    // These limits are separate from LevelBand's: level 16 reads the third row, so tier 3 pays
    // 1500.
    const int row = playerLevel <= 7 ? 0 : playerLevel <= 15 ? 1 : playerLevel <= 25 ? 2 : 3;
    return kAmounts[row][tier - 1];
}

float MissionRules::VideoBarPercent(int videos) {
    const float percent = static_cast<float>(videos) / (kVideosPerTier * kVideoTiers) * 100.0f;
    return percent > 100.0f ? 100.0f : (percent < 0.0f ? 0.0f : percent);
}

// ---------------------------------------------------------------- the day

int MissionRules::DateNumber(int year, int month, int day) { return year * 10000 + month * 100 + day; }

int MissionRules::LastResetDate(int storedDay, int storedDate, int today) {
    // 0 stands for no known reset, which CheckDay answers with a reset at once.
    if (storedDay < 1 || storedDay > 31) return 0;
    if (storedDate > 0 && storedDate % 100 == storedDay) return storedDate;
    const int year = today / 10000, month = today / 100 % 100, day = today % 100;
    // Without a matching full date, the latest such day not after today is assumed: with today the
    // 10th of March, a stored 25 becomes the 25th of February, and in January it falls back to
    // December of the year before.
    if (storedDay <= day) return DateNumber(year, month, storedDay);
    return month <= 1 ? DateNumber(year - 1, 12, storedDay) : DateNumber(year, month - 1, storedDay);
}

MissionRules::DayCheck MissionRules::CheckDay(int today, int secondOfDay, int lastReset) {
    const int t = secondOfDay;
    const int day = today % 100, lastDay = lastReset % 100;
    DayCheck check;
    // A new month past its first day has had a 07:00 of its own since the last reset.
    if (lastReset <= 0 || today < lastReset || (today > lastReset && day != 1 && day < lastDay)) {
        // Reached with no known reset, a reset dated after today, or a day number below the last
        // one's: after a reset on the 28th, the 2nd resets even before the day start, while the
        // 1st waits for it.
        check.Reset = true;
        check.RefreshSeconds = t <= kDayStart ? kDayStart - t : kNextDayStart - t;
        return check;
    }
    if (t < kDayStart) {
        check.RefreshSeconds = kDayStart - t;
        return check;
    }
    check.RefreshSeconds = kNextDayStart - t;
    // Past the day start a reset is due while the last one has an earlier date, so the answer
    // repeats until the caller passes a newer date.
    check.Reset = today > lastReset;
    return check;
}
