#pragma once

#include <array>
#include <string>
#include <vector>

#include "rules/RangeDraw.h"
#include "records/DataMap.h"

// The daily missions of the home screen: the seventeen missions with their counters, targets,
// points and rewards, the five milestones on the day's points, the five reward-video tiers, and
// the day itself, which runs from 07:00 to 07:00. Pure: the screen reads the counters and the
// flags, the clock and the maps, and hands them in.
class MissionRules {
public:
    static constexpr int kMissions = 17;
    static constexpr int kMilestones = 5;
    static constexpr int kVideoTiers = 5;
    static constexpr int kVideosPerTier = 5;
    static constexpr int kMaxPoints = 100;         // the points bar is full
    static constexpr int kDayStart = 7 * 3600;     // 07:00, in seconds of the day
    static constexpr int kNextDayStart = 31 * 3600;  // 07:00 of the next day
    static constexpr const char* kYes = "Yes";
    static constexpr const char* kNo = "No";

    // The day's counters, in the order the daily reset writes them.
    enum class Counter { Game, Win, Event3, Share, Video, Boss, Hero, Skill, Item, Gems, Chest, Vip };
    static constexpr int kCounters = 12;
    using Counters = std::array<int, kCounters>;

    enum class Reward { Coins, Gems, HeroCards };
    // Where the button of a mission not yet done leads.
    enum class Go { Map, Hero, Shop, ClosePanel, VideoPrompt, Nothing };

    struct Mission {
        const char* Text;
        Counter Watches;
        int Target;
        int ShownPoints;  // the row's "+5", "+10" or "+15"
        int Points;       // what the claim adds to the day's points
        Reward Kind;
        int Amount;       // coins: the base that the player's level multiplies
        Go Action;
    };
    // Mission i is row i of the board and flag i of the stored claims.
    static const std::array<Mission, kMissions>& Table();
    static int CounterOf(const Mission& mission, const Counters& counters);
    static bool IsDone(const Mission& mission, const Counters& counters);
    // The row's progress: "count/target" below the target, "target/target" from there on.
    static std::string Progress(const Mission& mission, const Counters& counters);

    // The coin factor of the player's level band: 1, 1.5, 2, 2.5 and 3 above level 40.
    static float CoinFactor(int playerLevel);
    // What the claim of a mission pays, and what its row shows: coins are the base times the
    // factor, truncated; gems and hero cards are as they stand.
    static int RewardAmount(const Mission& mission, int playerLevel);
    // The hero a mission's cards go to: Lee while he is the last hero played; otherwise one drawn
    // among the heroes the boss maps opened so far (Stone and Lee before any).
    static std::string CardHero(const std::string& lastHero, const std::vector<DataMap>& maps, const RangeDraw& draw);

    // ---- milestones 1 to 5, at 20, 40, 60, 80 and 100 points
    static int MilestoneThreshold(int milestone) { return 20 * milestone; }
    static Reward MilestoneReward(int milestone);  // coins at 1, 3, 5; hero cards at 2, 4
    static const char* MilestonePicture(int milestone);
    // What the milestone pays at this level, and what its button shows.
    static int MilestoneAmount(int milestone, int playerLevel);
    // The hero of a card milestone: Rocky or Fuji at 2, Benny or Lady at 4, one draw of 0 or 1.
    static std::string MilestoneHero(int milestone, const RangeDraw& draw);

    // ---- reward-video tiers 1 to 5, at 5, 10, 15, 20 and 25 videos
    static Reward VideoTierReward(int tier);  // coins at 1, 3, 5; gems at 2, 4
    static int VideoTierAmount(int tier, int playerLevel);
    static bool VideoTierReached(int tier, int videos) { return videos >= kVideosPerTier * tier; }
    static float VideoBarPercent(int videos);

    // ---- the day
    // A date as one ordered number, yyyymmdd; 0 is no date.
    static int DateNumber(int year, int month, int day);
    // The date of the last reset, from the stored day of the month and the stored whole date: the
    // date when both agree; otherwise the last date up to `today` on that day of the month (this
    // month or the one before). 0 when the day is none (0 or outside 1 to 31).
    static int LastResetDate(int storedDay, int storedDate, int today);
    struct DayCheck {
        bool Reset = false;
        int RefreshSeconds = 0;  // until the next check
    };
    // The daily check at `secondOfDay` of `today`, after a last reset on `lastReset`. Before
    // 07:00 nothing resets, except at once when no reset is known, when the clock went back
    // before the last reset's date, or when the month has turned past its first day; from 07:00
    // a date later than the last reset's resets. The next check comes at the next 07:00.
    static DayCheck CheckDay(int today, int secondOfDay, int lastReset);
};
