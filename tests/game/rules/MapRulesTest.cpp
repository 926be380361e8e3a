/*
 * Checks the map tables and the rules that read them: sagas, node positions, stage costs, quests,
 * events, lock texts, previews and growth figures. Saga and node are zero-based indexes shared by
 * these rules, with nodes 0 to 8 as plain stages, 9 the semi-boss, 10 the boss and 11 the event.
 * Out-of-range input gets a fallback that depends on the rule, so each fallback has its own check.
 */
#include <gtest/gtest.h>

#include <string>

#include "rules/MapRules.h"

namespace {

TEST(MapRulesTest, SagasByIndexAndCode) {
    EXPECT_STREQ(MapRules::SagaAt(1).Background, "LasvegasStory.jpg");
    EXPECT_STREQ(MapRules::SagaAt(4).Title, "Center City - V");
    EXPECT_STREQ(MapRules::SagaAt(7).Code, "HK");  // any other index is the first saga
    EXPECT_STREQ(MapRules::SagaCode(3), "NV");
    EXPECT_EQ(MapRules::SagaIndexOf("NV"), 3);
    // An unknown code gives 0, which is also the index of HK, so the result alone can't tell the
    // two apart.
    EXPECT_EQ(MapRules::SagaIndexOf("XX"), 0);
}

TEST(MapRulesTest, NodesStandWhereTheirSagaPutsThem) {
    EXPECT_EQ(MapRules::NodePosition(0, 0).X, -330);
    EXPECT_EQ(MapRules::NodePosition(0, 0).Y, -110);
    EXPECT_EQ(MapRules::NodePosition(4, 10).X, -190);
    EXPECT_EQ(MapRules::NodePosition(2, 11).Y, 160);   // the event node
    EXPECT_EQ(MapRules::NodePosition(3, 40).X, 440);   // past the event node: the event node
    // Unlike SagaAt, which falls back to the first saga, a position for an unknown saga is the
    // origin.
    EXPECT_EQ(MapRules::NodePosition(5, 0).X, 0);      // no such saga: the centre
    EXPECT_EQ(MapRules::NodePosition(-1, 0).Y, 0);
}

TEST(MapRulesTest, StagesCostByTheirPlace) {
    struct Case {
        int saga, node;
        const char* label;
        int cost;
        float scaleX;
    };
    // Labels count from one: saga 2, node 6 reads 3-7. The longer boss words are drawn narrower,
    // at 0.85 instead of 1.1.
    const Case cases[] = {
        {0, 0, "1-1", 1, 1.1f},       {2, 6, "3-7", 1, 1.1f}, {4, 8, "5-9", 1, 1.1f},
        {0, 9, "SEMI-BOSS", 2, 0.85f}, {3, 10, "BOSS", 3, 0.85f},
    };
    for (const Case& c : cases) {
        const MapRules::Stage s = MapRules::StoryStage(c.saga, c.node);
        EXPECT_EQ(s.Label, c.label);
        EXPECT_EQ(s.EnergyCost, c.cost) << c.label;
        EXPECT_EQ(s.LabelScaleX, c.scaleX) << c.label;
    }
    EXPECT_EQ(MapRules::kEventCost, 2);
}

TEST(MapRulesTest, QuestsSayWhatTheFightAsksAndHowManyHeroes) {
    EXPECT_STREQ(MapRules::QuestText(1)->HeroNeed, "Need One Hero To Fight.");
    EXPECT_STREQ(MapRules::QuestText(4)->HeroNeed, "Need Two Hero To Fight.");
    EXPECT_STREQ(MapRules::QuestText(5)->Mission1, "Protected Very Important");
    // Quest texts exist for 1 to 5. Outside that range the result tests false and must not be
    // dereferenced.
    EXPECT_FALSE(MapRules::QuestText(0));
    EXPECT_FALSE(MapRules::QuestText(6));
    for (int mode : {1, 2, 5, 11, 12, 13, 14, 15}) EXPECT_FALSE(MapRules::NeedsTwoHeroes(mode)) << mode;
    EXPECT_TRUE(MapRules::NeedsTwoHeroes(3));
    EXPECT_TRUE(MapRules::NeedsTwoHeroes(4));
}

TEST(MapRulesTest, EventMapsOfEachSaga) {
    struct Case {
        int saga, mode, cooldown, coins;
        const char* picture;
    };
    // Event modes don't follow saga order, so a mode can't be worked out from the index. The
    // cooldown does, at 600 + 300 x saga, and so do the coins, at 400 x (saga + 1).
    const Case cases[] = {
        {0, 12, 600, 400, "BeatMap.png"},   {1, 13, 900, 800, "BeatBox.png"},
        {2, 11, 1200, 1200, "CarHitMap.png"}, {3, 14, 1500, 1600, "BeatMap.png"},
        {4, 15, 1800, 2000, "CarMap.png"},
    };
    for (const Case& c : cases) {
        const MapRules::Saga& s = MapRules::SagaAt(c.saga);
        EXPECT_EQ(s.EventMode, c.mode) << c.saga;
        EXPECT_EQ(s.EventCooldown, c.cooldown) << c.saga;
        EXPECT_EQ(MapRules::EventCoins(c.saga), c.coins) << c.saga;
        EXPECT_STREQ(s.EventPicture, c.picture);
    }
    EXPECT_STREQ(MapRules::SagaAt(4).EventMission2, " In Limited Time.");  // with its leading blank
}

TEST(MapRulesTest, LockedMapsNameWhatOpensThem) {
    EXPECT_EQ(MapRules::LockedMap(1, 0).Second, "Clear China Tower Saga To Unlock");
    EXPECT_EQ(MapRules::LockedMap(2, 0).Second, "Clear Lasvegas Saga To Unlock");
    EXPECT_EQ(MapRules::LockedMap(3, 0).Second, "Clear New York Saga To Unlock");
    EXPECT_EQ(MapRules::LockedMap(4, 0).Second, "Clear Ninja Village Saga To Unlock");
    // The first saga has none before it, so even its first node gets the general text. In later
    // sagas node 0 alone names the saga to clear.
    EXPECT_EQ(MapRules::LockedMap(0, 0).Second, "Clear Previous Map To Unlock");
    EXPECT_EQ(MapRules::LockedMap(3, 5).Second, "Clear Previous Map To Unlock");
    EXPECT_EQ(MapRules::LockedMap(3, 5).First, "This Map Is Locked");
}

TEST(MapRulesTest, ThePreviewByDifficultyNodeAndStars) {
    struct Case {
        const char* what;
        int saga, difficulty, node, stars;
        int coins;
        bool firstWin;
        int cards, count, chestLevel;
        const char* chest;
    };
    // A win is a first win when the difficulty is exactly one above the stars held: Normal with
    // one star pays the bonus, Normal with none does not. The bonus adds to the node's coins, as
    // in 270 + 300 = 570 for NY 7 Easy.
    const Case cases[] = {
        {"NY 7 Easy, one star", 2, 1, 6, 1, 270, false, 20, 2, 0, "BronzeChest.png"},
        {"NY 7 Easy, no star: a first win", 2, 1, 6, 0, 570, true, 20, 2, 0, "BronzeChest.png"},
        {"HK semi-boss Easy", 0, 1, 9, 1, 190, false, 7, 1, 1, "SilverChest.png"},
        {"HK semi-boss first win", 0, 1, 9, 0, 290, true, 7, 1, 1, "SilverChest.png"},
        {"CC boss Hard, two stars", 4, 3, 10, 2, 1300, true, 60, 3, 5, "DiamondChest.png"},
        {"three stars: never a first win", 4, 3, 10, 3, 700, false, 60, 3, 5, "DiamondChest.png"},
        {"one star: Normal is the first win", 1, 2, 0, 1, 130 + 250, true, 12, 2, 0, "SilverChest.png"},
        {"NV 9 Normal grows by 15", 3, 2, 8, 3, 335 + 15 * 8, false, 35, 2, 0, "SilverChest.png"},
        {"HK boss Normal", 0, 2, 10, 0, 300, false, 15, 2, 2, "PlatiumChest.png"},
        {"Hard nodes 1-9 show gold", 0, 3, 0, 0, 70, false, 10, 1, 0, "GoldChest.png"},
        {"a difficulty past Hard reads Hard", 0, 7, 0, 0, 70, false, 10, 1, 0, "GoldChest.png"},
    };
    for (const Case& c : cases) {
        const MapRules::Preview p = MapRules::StoryPreview(c.saga, c.difficulty, c.node, c.stars);
        EXPECT_EQ(p.Coins, c.coins) << c.what;
        EXPECT_EQ(p.FirstWin, c.firstWin) << c.what;
        EXPECT_EQ(p.Cards, c.cards) << c.what;
        EXPECT_EQ(p.Count, c.count) << c.what;
        EXPECT_EQ(p.BossReward, c.node >= 9) << c.what;
        // The chest level is compared for nodes 9 and 10 alone; the 0 in the other rows is a
        // filler, not an expected value.
        if (p.BossReward) {
            EXPECT_EQ(p.ChestLevel, c.chestLevel) << c.what;
        }
        EXPECT_EQ(p.ChestPicture, c.chest) << c.what;
    }
}

TEST(MapRulesTest, TheHeroPanelsGrowthFigures) {
    // These figures are separate from HeroRules::GetGrowUpStat and differ from it: Lee's attack is
    // 6 here and 5 there. The two tables can't be merged without changing results.
    EXPECT_EQ(MapRules::GrowUpStat("Lee", true, false, false, false), 6);
    EXPECT_EQ(MapRules::GrowUpStat("Benny", false, false, true, false), 120);
    EXPECT_EQ(MapRules::GrowUpStat("Fuji", false, false, false, true), 0.4f);
    EXPECT_EQ(MapRules::GrowUpStat("Stone", false, true, true, false), 3);  // the first flag set
    EXPECT_EQ(MapRules::GrowUpStat("Lady", false, false, false, false), 0);
    EXPECT_EQ(MapRules::GrowUpStat("lee", true, false, false, false), 0);  // names compare exactly
}

}  // namespace
