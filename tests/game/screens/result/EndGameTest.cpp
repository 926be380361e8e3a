#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Store.h"
#include "engine/ui/MenuItemImage.h"
#include "game/save/SaveTesting.h"
#include "kit/DesignLayout.h"
#include "screens/loading/ChangeScene.h"
#include "screens/result/EndGame.h"
#include "screens/home/HomeMenu.h"
#include "screens/map/Maps.h"
#include "screens/shop/Shops.h"
#include "save/AdmobHelper.h"
#include "save/Database.h"
#include "save/StoredKeys.h"
#include "save/StoredTimers.h"
#include "support/Harness.h"

namespace {

using savetest::FileValue;
using savetest::RunningLayer;
using savetest::RunUntil;
using savetest::StoredOnDisk;

constexpr const char* kFirstRunChests =
    "BronzeChest,NoChest,NoChest,NoChest,NoChest;1,0,0,0,0;False,False,False,False,False;6;0";
constexpr double kFrame = 1.0 / 60;

harness::Harness::Options Options(uint32_t seed, eng::Size frame = {1334, 768}) {
    harness::Harness::Options o;
    o.seed = seed;
    o.frameSize = frame;
    return o;
}

// A result screen after a fight: the first run's database, 500 coins, full energy, the first run's
// chest row, the tutorials done; each test stores the fight's outcome and opens the screen.
class EndGameTest : public ::testing::Test {
protected:
    explicit EndGameTest(uint32_t seed = 12345, eng::Size frame = {1334, 768}) : h(Options(seed, frame)) {
        AdmobHelper::InstallRewardHandlers();
        Database* db = Database::sharedDB();
        if (db->OpenDBWithFileName("db.db")) db->CloseDB();  // made and seeded
        eng::Store& s = h.store();
        s.setInteger(kUserCoins, 500);
        s.setInteger(kUserGems, 10);
        s.setInteger(kUserTutorial, 0);
        s.setBool(kUserShowAd, true);
        s.setString(kUserLastHero, "Lee");
        s.setString(kUserEnergy, "10;0");
        s.setString(kUserChest, kFirstRunChests);
        s.setString(kUserFreeChest, "0;0");
        s.setString(kUserLogTimeChest, StoredTimers::CurrentTime(h.now()));
    }

    // The hand-off a fight leaves.
    void Fight(int map, int mode, int level, int win, int coinsPickedUp = -1) {
        eng::Store& s = h.store();
        s.setInteger(kUserLastMap, map);
        s.setInteger(kUserModeGame, mode);
        s.setInteger(kUserGameLevel, level);
        s.setInteger(kUserWinGame, win);
        if (coinsPickedUp >= 0) s.setInteger(kUserEventCoins, coinsPickedUp);
    }
    void Sql(const std::string& statement) {
        Database* db = Database::sharedDB();
        ASSERT_TRUE(db->OpenDBWithFileName("db.db"));
        ASSERT_TRUE(db->Execute(statement)) << statement;
        db->CloseDB();
    }
    int DiskInt(const std::string& sql) { return std::stoi(FileValue(h.dbPath(), sql).value_or("-999")); }

    // The result screen, running: a screen already running is replaced by it in the next frame.
    EndGame* Open() {
        const bool replacing = h.scene() != nullptr;
        h.runScene(EndGame::createScene());
        if (replacing) h.frame();
        return Screen();
    }
    EndGame* Screen() { return RunningLayer<EndGame>(h); }
    eng::Vec2 At(eng::Vec2 offset) const { return DesignLayout::Current().FromCentre(offset); }

    // Runs until the end-of-reveal buttons show; the game time then.
    std::optional<double> UntilButtons(double limit = 12) {
        return RunUntil(h, [this] { return Screen() && Screen()->BackButton->isVisible(); }, limit);
    }

    harness::Harness h;
};

void ExpectNear(eng::Vec2 got, eng::Vec2 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 0.5) << what;
    EXPECT_NEAR(got.y, want.y, 0.5) << what;
}

// ---------------------------------------------------------------- set-up and layout

TEST_F(EndGameTest, TheBackgroundAndPlaceComeFromTheMap) {
    struct Case {
        int map;
        const char* background;
        int saga, position;
    };
    const Case cases[] = {{22, "Map_Lasvegas_Boss.jpg", 1, 10}, {21, "Map_Lasvegas.jpg", 1, 9},
                          {12, "Map_Lasvegas.jpg", 1, 0},       {55, "Map_CenterCity_Boss.jpg", 4, 10},
                          {3, "Map_ChinaTown.jpg", 0, 2},       {0, "ChinaStory.jpg", 0, -1},
                          {60, "ChinaStory.jpg", 0, 59}};
    for (const Case& c : cases) {
        Fight(c.map, 1, 1, 0);
        EndGame* s = Open();
        ASSERT_NE(s, nullptr) << c.map;
        EXPECT_EQ(s->Background->getImage(), c.background) << c.map;
        EXPECT_EQ(s->SagaIndex, c.saga) << c.map;
        EXPECT_EQ(s->MapPosition, c.position) << c.map;
        ExpectNear(s->Background->getPosition(), At({0, -80}), "background");
        h.frame();
    }
}

// Laid out in design units on a frame 1.5 times the design size.
class EndGameWideTest : public EndGameTest {
protected:
    EndGameWideTest() : EndGameTest(12345, {2001, 1152}) {}
};

TEST_F(EndGameWideTest, NodesStandWhereTheLayoutPutsThem) {
    Sql("UPDATE DataHeros SET HeroLv = 23 WHERE ID = 5");  // a hero not owned counts for the level
    Fight(2, 1, 1, 1);
    EndGame* s = Open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->PlayerLevel, 23);
    const DesignLayout d = DesignLayout::Current();
    ExpectNear(s->BackButton->getPosition(), At({460, 150}), "BackButton");
    EXPECT_FLOAT_EQ(s->BackButton->getScaleX(), 1.2f * 1.5f);
    ExpectNear(s->ReplayButton->getPosition(), At({260, -235}), "ReplayButton");
    ExpectNear(s->PanelBack2->getPosition(), At({1334, -40}), "PanelBack2");
    ExpectNear(s->SkipLabel->getPosition(), At({660, -190}), "SkipLabel");
    EXPECT_FLOAT_EQ(s->Title->getScaleX(), 8 * d.UnitX());
    for (eng::MenuItemImage* b : {s->BackButton.get(), s->ReplayButton.get(), s->DoubleButton.get()}) {
        EXPECT_FALSE(b->isVisible()) << b->getName();
        EXPECT_FALSE(b->isEnabled()) << b->getName();
    }
    // After the reveal every card stands at its place along the band, its caption beside it.
    ASSERT_TRUE(UntilButtons());
    for (int i = 0; i < s->RewardCount; ++i) {
        const eng::Vec2 slot = s->GetPostionReward(i);
        ExpectNear(s->RewardCards[i]->getPosition(), At(slot), "card " + std::to_string(i));
        ExpectNear(s->RewardLabels[i]->getPosition(), At(slot + eng::Vec2{65, -58}), "caption " + std::to_string(i));
        EXPECT_EQ(s->RewardCards[i]->getOpacity(), 255);
    }
    const int chest = s->RewardCount - 1;
    EXPECT_NEAR(s->RewardCards[chest]->getScaleX(), 1.35f * 1.5f, 1e-4);  // the chest card is larger
}

TEST(EndGameLayout, CardPlacesFromOneToSevenCards) {
    const std::vector<std::vector<float>> places = {{0},
                                                    {-100, 100},
                                                    {-170, 170, 0},
                                                    {-270, 270, -90, 90},
                                                    {-350, 350, -175, 175, 0},
                                                    {-450, 450, -270, 270, -90, 90},
                                                    {-525, 525, -350, 350, -175, 175, 0}};
    for (size_t n = 1; n <= places.size(); ++n)
        for (size_t i = 0; i < n; ++i) {
            EXPECT_EQ(EndGame::GetPostionReward(static_cast<int>(i), static_cast<int>(n)).x, places[n - 1][i]);
            EXPECT_EQ(EndGame::GetPostionReward(static_cast<int>(i), static_cast<int>(n)).y, -50);
        }
    EXPECT_EQ(EndGame::GetPostionReward(0, 8).x, 0);  // any other count: the middle
}

// ---------------------------------------------------------------- rewards written

TEST_F(EndGameTest, AStoryVictoryIsStoredAsTheScreenOpens) {
    const int cardsBefore = DiskInt("select sum(HeroNumber) from DataHeros");
    const int itemsBefore = DiskInt("select count(*) from DataItems");
    Fight(1, 1, 1, 1);
    EndGame* s = Open();
    ASSERT_NE(s, nullptr);
    // Written before a frame has run: the database committed and the settings saved together.
    EXPECT_EQ(DiskInt("select MapStar from DataMaps where ID = 1"), 1);
    EXPECT_EQ(FileValue(h.dbPath(), "select MapUnlock from DataMaps where ID = 2"), "No");
    EXPECT_EQ(DiskInt("select sum(HeroNumber) from DataHeros"), cardsBefore + 5);
    EXPECT_EQ(DiskInt("select count(*) from DataItems"), itemsBefore + (s->Rewards.ItemDue ? 1 : 0));
    EXPECT_EQ(StoredOnDisk(h, kUserCoins), std::to_string(500 + 130));
    EXPECT_EQ(StoredOnDisk(h, kMissionGame), "1");
    EXPECT_EQ(StoredOnDisk(h, kMissionWin), "1");
    EXPECT_EQ(StoredOnDisk(h, kUserWinChest), "1");
    const std::string chests = StoredOnDisk(h, kUserChest).value_or("");
    EXPECT_EQ(chests.rfind("BronzeChest,BronzeChest,NoChest,NoChest,NoChest;1,1,0,0,0;", 0), 0u) << chests;
    EXPECT_TRUE(s->StarRaised);
    EXPECT_EQ(s->RewardLabels[0]->getString(), "x130");
    EXPECT_EQ(s->RewardCards[0]->getImage(), "CoinsSmall.png");
    EXPECT_EQ(s->RewardLabels[s->RewardCount - 1]->getString(), "Lv.1");
}

TEST_F(EndGameTest, ADefeatPaysAFifthAndTouchesNoRow) {
    const std::string heroes = FileValue(h.dbPath(), "select group_concat(HeroNumber) from DataHeros").value_or("");
    Fight(1, 2, 1, 0);
    EndGame* s = Open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->RewardCount, 1);
    EXPECT_EQ(s->RewardLabels[0]->getString(), "x26");
    EXPECT_EQ(h.store().getInteger(kUserCoins), 526);
    EXPECT_EQ(h.store().getInteger(kMissionGame), 1);
    EXPECT_EQ(h.store().getInteger(kMissionWin), 0);
    EXPECT_EQ(DiskInt("select MapStar from DataMaps where ID = 1"), 0);
    EXPECT_EQ(FileValue(h.dbPath(), "select group_concat(HeroNumber) from DataHeros"), heroes);
    EXPECT_EQ(s->Title->getImage(), "DefeatText.png");
    EXPECT_EQ(s->Ribbon->getImage(), "RuyBangXam.png");
    EXPECT_EQ(s->Stars[2]->getImage(), "StarBlack.png");
}

// Chosen so that this seed's draws pay all seven rewards on map 10.
class EndGameSevenTest : public EndGameTest {
protected:
    EndGameSevenTest() : EndGameTest(751) {}
};

TEST_F(EndGameSevenTest, SevenRewardsShowSevenCards) {
    Fight(10, 1, 1, 1);
    EndGame* s = Open();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->Rewards.Cards.size(), 7u) << "this seed no longer pays seven rewards";
    EXPECT_EQ(s->RewardCount, 7);
    EXPECT_EQ(s->RewardCards[5]->getImage(), s->NewItem.ItemType + "1StarWhite.png");
    EXPECT_EQ(s->RewardCards[6]->getImage(), "SilverChest.png");
    ASSERT_TRUE(UntilButtons());
    for (int i = 0; i < 7; ++i) {
        EXPECT_TRUE(s->RewardCards[i]->isVisible()) << i;
        ExpectNear(s->RewardCards[i]->getPosition(), At(EndGame::GetPostionReward(i, 7)), "card " + std::to_string(i));
    }
}

// The outcome is shown without what cannot be worked out: no map rows, or a map outside the sagas.
TEST_F(EndGameTest, NoDatabaseOrNoSuchMapShowsTheOutcomeAlone) {
    Fight(0, 1, 1, 1);
    EndGame* s = Open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->RewardCount, 1);
    EXPECT_EQ(s->RewardLabels[0]->getString(), "x0");
    ASSERT_TRUE(UntilButtons());

    std::filesystem::remove(h.dbPath());
    std::filesystem::create_directory(h.dbPath());  // a folder where the database should be
    Fight(1, 1, 1, 1);
    s = Open();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->ListDataHero.empty());
    EXPECT_EQ(s->PlayerLevel, 0);
    EXPECT_TRUE(s->RewardsStored);  // what needs no row is kept
    EXPECT_EQ(s->RewardLabels[0]->getString(), "x30");  // no star known, no bonus
    EXPECT_EQ(h.store().getInteger(kUserCoins), 530);
    for (int i = 0; i < s->RewardCount; ++i) {
        EXPECT_NE(s->Rewards.Cards[i].What, FightRewards::Card::Kind::HeroCards);
        EXPECT_NE(s->Rewards.Cards[i].What, FightRewards::Card::Kind::Item);
    }
    EXPECT_TRUE(UntilButtons());
}

// A statement the database refuses (here a trigger on the map rows) leaves none of the rewards: no
// hero cards without the map's star, no item, and no coins or counts without them; no card shows a
// reward, the banner says why and the buttons come.
TEST_F(EndGameTest, ARefusedRowLeavesTheDatabaseAsItWas) {
    Sql("create trigger NoStars before update on DataMaps begin select raise(abort, 'refused'); end");
    const std::string heroes = FileValue(h.dbPath(), "select group_concat(HeroNumber) from DataHeros").value_or("");
    const int items = DiskInt("select count(*) from DataItems");
    Fight(1, 1, 1, 1);
    EndGame* s = Open();
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->RewardsStored);
    EXPECT_EQ(DiskInt("select MapStar from DataMaps where ID = 1"), 0);
    EXPECT_EQ(FileValue(h.dbPath(), "select group_concat(HeroNumber) from DataHeros"), heroes);
    EXPECT_EQ(DiskInt("select count(*) from DataItems"), items);
    EXPECT_EQ(h.store().getInteger(kUserCoins), 500);
    EXPECT_EQ(h.store().getInteger(kMissionGame), 0);
    EXPECT_EQ(s->UserCoins, 500);
    EXPECT_EQ(s->RewardCount, 0);
    EXPECT_EQ(s->Kit.Notify.Label->getString(),
              "The rewards cannot be kept now: the game data could not be written.");
    EXPECT_TRUE(UntilButtons());
}

// ---------------------------------------------------------------- one unit of work

// Kills the program at the n-th row the game database changes.
int gRowsBeforeKill = 0;
void KillAtRow(void*, int, const char*, const char*, sqlite3_int64) {
    if (--gRowsBeforeKill <= 0) _exit(7);
}
int WatchGameDatabase(sqlite3* db, char**, const sqlite3_api_routines*) {
    const char* file = sqlite3_db_filename(db, "main");
    if (file && std::string(file).ends_with("/db.db")) sqlite3_update_hook(db, KillAtRow, nullptr);
    return SQLITE_OK;
}

TEST_F(EndGameTest, AKillInTheMiddleOfTheRewardsLeavesNoneOfThem) {
    Fight(1, 1, 1, 1);
    h.frame();  // the hand-off is saved
    const std::string heroes = FileValue(h.dbPath(), "select group_concat(HeroNumber) from DataHeros").value_or("");
    for (int row : {1, 3}) {
        SCOPED_TRACE("killed at row " + std::to_string(row));
        EXPECT_EXIT(
            {
                gRowsBeforeKill = row;
                sqlite3_auto_extension(reinterpret_cast<void (*)()>(&WatchGameDatabase));
                EndGame::createScene();
                _exit(0);
            },
            ::testing::ExitedWithCode(7), "");
        Database* db = Database::sharedDB();
        ASSERT_TRUE(db->OpenDBWithFileName("db.db"));  // rolls back what the killed unit left
        db->CloseDB();
        EXPECT_EQ(DiskInt("select MapStar from DataMaps where ID = 1"), 0);
        EXPECT_EQ(FileValue(h.dbPath(), "select MapUnlock from DataMaps where ID = 2"), "Yes");
        EXPECT_EQ(FileValue(h.dbPath(), "select group_concat(HeroNumber) from DataHeros"), heroes);
        EXPECT_EQ(DiskInt("select count(*) from DataItems"), 1);
        EXPECT_EQ(StoredOnDisk(h, kUserCoins), "500");
        EXPECT_EQ(StoredOnDisk(h, kMissionGame), std::nullopt);
        EXPECT_EQ(StoredOnDisk(h, kUserChest), kFirstRunChests);
    }
    // Killed as soon as the screen is set up, before any frame: all of it stands.
    EXPECT_EXIT(
        {
            EndGame::createScene();
            _exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(DiskInt("select MapStar from DataMaps where ID = 1"), 1);
    EXPECT_EQ(FileValue(h.dbPath(), "select MapUnlock from DataMaps where ID = 2"), "No");
    EXPECT_NE(FileValue(h.dbPath(), "select group_concat(HeroNumber) from DataHeros"), heroes);
    EXPECT_EQ(StoredOnDisk(h, kUserCoins), "630");
    EXPECT_EQ(StoredOnDisk(h, kMissionGame), "1");
    EXPECT_NE(StoredOnDisk(h, kUserChest), kFirstRunChests);
}

// ---------------------------------------------------------------- the reveal

TEST_F(EndGameTest, TheCardsAreRevealedOneByOne) {
    Fight(1, 1, 1, 1);
    EndGame* s = Open();
    ASSERT_NE(s, nullptr);
    const int n = s->RewardCount;
    ASSERT_GE(n, 3);
    std::vector<double> shown;
    for (int i = 0; i < n; ++i) {
        const auto t = RunUntil(h, [s, i] { return s->RewardCards[i]->getOpacity() > 0; }, 10);
        ASSERT_TRUE(t) << "card " << i;
        shown.push_back(*t);
        if (i == 0) {
            EXPECT_TRUE(s->RevealRunning);
            EXPECT_TRUE(s->SkipLabel->isVisible());
            EXPECT_EQ(s->Title->getOpacity(), 255);
            EXPECT_TRUE(s->DarkLayer->isVisible());
            // The title is in at 0.85 s; the band opens 1.8 s later while the new star flies in
            // (0.7 s without one), and the cards come 0.27 s after that.
            ASSERT_TRUE(s->StarRaised);
            EXPECT_NEAR(*t, 0.85 + 1.8 + 0.27, 3 * kFrame);
        }
    }
    for (int i = 1; i < n; ++i) EXPECT_NEAR(shown[i] - shown[i - 1], 1.2, 2 * kFrame) << i;
    const auto buttons = UntilButtons();
    ASSERT_TRUE(buttons);
    EXPECT_NEAR(*buttons - shown.back(), 0.85, 2 * kFrame);  // when the last card is in place
    EXPECT_FALSE(s->RevealRunning);
    EXPECT_FALSE(s->SkipLabel->isVisible());
    EXPECT_TRUE(s->ReplayButton->isEnabled());
    EXPECT_TRUE(s->DoubleButton->isVisible());
    EXPECT_TRUE(s->DoubleButton->isEnabled());
    EXPECT_TRUE(s->VideoIcon->isVisible());
    // The band keeps scrolling.
    const float x = s->PanelBack->getPositionX();
    h.frame();
    EXPECT_NEAR(s->PanelBack->getPositionX(), x - 8, 1e-3);
}

TEST_F(EndGameTest, TwoTouchesSkipTheReveal) {
    Fight(1, 1, 1, 1);
    EndGame* s = Open();
    ASSERT_NE(s, nullptr);
    const int n = s->RewardCount;
    h.advance(0.3);
    h.tap(100, 100);
    h.tap(100, 100);  // before the band opens: nothing counts
    EXPECT_EQ(s->TapCount, 0);
    ASSERT_TRUE(RunUntil(h, [s] { return s->RevealRunning; }, 3));
    h.tap(100, 100);
    EXPECT_EQ(s->TapCount, 1);
    EXPECT_TRUE(s->RevealRunning);
    h.tap(100, 100);
    const double skipped = h.director().gameTime();
    EXPECT_FALSE(s->RevealRunning);
    EXPECT_FALSE(s->SkipLabel->isVisible());
    const auto buttons = UntilButtons(3);
    ASSERT_TRUE(buttons);
    EXPECT_NEAR(*buttons - skipped, 0.15 * (n - 1) + 0.3, 3 * kFrame);
    for (int i = 0; i < n; ++i) {
        ExpectNear(s->RewardCards[i]->getPosition(), At(s->GetPostionReward(i)), "card " + std::to_string(i));
        EXPECT_FLOAT_EQ(s->RewardCards[i]->getScaleX(), 1.0f) << i;  // the chest card too, after a skip
        EXPECT_FALSE(s->CardFlashes[i]->isVisible()) << i;
    }
    h.tap(100, 100);
    h.tap(100, 100);  // after the end: nothing
    EXPECT_EQ(s->TapCount, 2);
    EXPECT_TRUE(s->BackButton->isVisible());
}

TEST_F(EndGameTest, ANewStarFliesToItsPlace) {
    Sql("UPDATE DataMaps SET MapStar = 1, MapUnlock = 'No' WHERE ID = 2");
    Fight(2, 1, 2, 1);
    EndGame* s = Open();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->StarRaised);
    ASSERT_TRUE(RunUntil(h, [s] { return s->NewStar->isVisible(); }, 2));
    EXPECT_TRUE(s->NewLevelLabel->isVisible());
    h.advance(3.5);
    ExpectNear(s->NewStar->getPosition(), At({55, 130}), "new star");
    EXPECT_EQ(s->NewStar->getOpacity(), 0);
    EXPECT_FALSE(s->NewLevelLabel->isVisible());
    ExpectNear(s->Stars[0]->getPosition(), At({-55, 130}), "star 1");
    ExpectNear(s->Stars[1]->getPosition(), At({55, 130}), "star 2");
    EXPECT_FLOAT_EQ(s->Stars[1]->getScaleX(), 0.725f);
    EXPECT_FALSE(s->Stars[2]->isVisible());
}

// ---------------------------------------------------------------- replay, double, leaving

TEST_F(EndGameTest, ReplayPaysEnergyAndStartsTheSameFight) {
    struct Case {
        int map;
        const char* energy;
        int left, addedSeconds;
    };
    const Case cases[] = {{11, "3;2520", 0, 1080}, {10, "4;2160", 2, 720}, {1, "10;0", 9, 360}, {1, "12;0", 11, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("map ") + std::to_string(c.map) + " energy " + c.energy);
        h.store().setString(kUserEnergy, c.energy);
        h.store().setString(kUserLogTimeChest, StoredTimers::CurrentTime(h.now()));
        Fight(c.map, 1, 1, 0);
        EndGame* s = Open();
        ASSERT_NE(s, nullptr);
        ASSERT_TRUE(UntilButtons());
        const int before = s->Timers.TimeFullEnergy;
        ASSERT_TRUE(h.tapNode("ReplayButton"));
        h.frame();
        auto* loading = RunningLayer<ChangeScene>(h);
        ASSERT_NE(loading, nullptr);
        EXPECT_FALSE(ENDGAME);
        EXPECT_EQ(h.store().getString(kUserEnergy),
                  std::to_string(c.left) + ";" + std::to_string(before + c.addedSeconds));
        EXPECT_EQ(h.store().getInteger(kUserLastMap), c.map);  // the same fight follows
    }
}

TEST_F(EndGameTest, ReplayWithoutEnoughEnergyOffersTheShop) {
    h.store().setString(kUserEnergy, "2;2880");
    Fight(11, 1, 1, 0);
    EndGame* s = Open();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(UntilButtons());
    ASSERT_TRUE(h.tapNode("ReplayButton"));
    h.advance(0.3);
    EXPECT_TRUE(s->Kit.Message.IsOpen());
    EXPECT_TRUE(s->Kit.Message.Text1->isVisible());
    EXPECT_EQ(s->Kit.Message.Text1->getString(), "Not Enough Energy!");
    EXPECT_EQ(s->Kit.Message.Text2->getString(), "Buy More Energy?");
    EXPECT_FALSE(s->BackButton->isEnabled());  // the box holds the screen's buttons
    EXPECT_EQ(s->Timers.Energy, 2);
    // Cancel gives the buttons back once the box has gone.
    ASSERT_TRUE(h.tapNode("CancelButton"));
    h.advance(0.3);
    EXPECT_FALSE(s->Kit.Message.IsOpen());
    EXPECT_TRUE(s->ReplayButton->isEnabled());
    EXPECT_TRUE(s->BackButton->isEnabled());
    // OK opens the shop's energy offer.
    ASSERT_TRUE(h.tapNode("ReplayButton"));
    h.advance(0.3);
    ASSERT_TRUE(h.tapNode("OkButton"));
    h.frame();
    EXPECT_NE(RunningLayer<Shops>(h), nullptr);
    EXPECT_EQ(h.store().getInteger(kUserShopMode), 3);
    EXPECT_EQ(h.store().getString(kUserEnergy).rfind("2;", 0), 0u);
}

TEST_F(EndGameTest, BackLeadsToTheMapsOrHomeAfterTheFirstFight) {
    for (int tutorial : {0, 1}) {
        h.store().setInteger(kUserTutorial, tutorial);
        Fight(1, 1, 1, 1);
        ASSERT_NE(Open(), nullptr);
        ASSERT_TRUE(UntilButtons());
        ASSERT_TRUE(h.tapNode("BackButton"));
        h.frame();
        if (tutorial) {
            EXPECT_NE(RunningLayer<HomeMenu>(h), nullptr);
            EXPECT_EQ(h.store().getInteger(kUserTutorial), 0);
        } else {
            EXPECT_NE(RunningLayer<Maps>(h), nullptr);
        }
    }
}

TEST_F(EndGameTest, TheDoubleRewardPaysOnceAfterAVideoWatchedHere) {
    Sql("UPDATE DataMaps SET MapStar = 1 WHERE ID = 1");  // a replay: 30 coins
    h.store().setInteger(kUserDoubleReward, 4);  // left from before: not this screen's
    Fight(1, 1, 1, 1);
    EndGame* s = Open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(h.store().getInteger(kUserDoubleReward), 0);
    EXPECT_EQ(h.store().getInteger(kUserCoins), 530);
    ASSERT_TRUE(UntilButtons());
    // A reward that arrives without the button pressed pays nothing.
    h.host().deliverOnFrame(h.director().frameNumber() + 1, AdmobHelper::kVideoDouble, 1);
    h.advance(0.5);
    EXPECT_EQ(h.store().getInteger(kUserCoins), 530);
    h.store().setInteger(kUserDoubleReward, 0);

    ASSERT_TRUE(h.tapNode("DoubleButton"));
    EXPECT_TRUE(s->DoubleAsked);
    std::vector<std::string> shown;
    for (const eng::Host::Call& call : h.hostCalls())
        if (call.op == "showVideo") shown.push_back(call.video);
    EXPECT_EQ(shown, std::vector<std::string>{AdmobHelper::kVideoDouble});
    h.advance(0.5);
    EXPECT_EQ(h.store().getInteger(kUserCoins), 530);  // nothing until the video pays
    const uint64_t paid = h.director().frameNumber() + 5;
    h.host().deliverOnFrame(paid, AdmobHelper::kVideoDouble, 1);
    h.host().deliverOnFrame(paid + 30, AdmobHelper::kVideoDouble, 1);
    h.advance(1.5);
    EXPECT_EQ(h.store().getInteger(kUserCoins), 560);
    EXPECT_EQ(s->PlusLabel->getString(), "+30");
    EXPECT_TRUE(s->PlusLabel->isVisible());
    EXPECT_FALSE(s->DoubleButton->isVisible());
    EXPECT_FALSE(s->DoubleRipple->isVisible());
    EXPECT_FALSE(s->DoubleAsked);
    EXPECT_EQ(h.store().getInteger(kUserDoubleReward), 1);  // the second one waits, unpaid
    h.advance(1);
    EXPECT_EQ(h.store().getInteger(kUserCoins), 560);
}

// The result screen waits for the double's video: a way out pressed while it plays (the back
// cross, Replay, or Replay without the energy, whose box leads to the shop) is not taken, and once
// the video has paid the coins are doubled and every way out works again.
TEST_F(EndGameTest, AWayOutPressedWhileTheDoubleVideoPlaysWaitsForItsCoins) {
    struct Case {
        const char* name;
        const char* energy;
        std::vector<const char*> taps;  // pressed half a second into the video, each a frame apart
    };
    const Case cases[] = {
        {"back", "10;0", {"BackButton"}},
        {"replay", "10;0", {"ReplayButton"}},
        {"replay without the energy, then the shop", "0;3600", {"ReplayButton", "OkButton"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sql("UPDATE DataMaps SET MapStar = 1 WHERE ID = 1");  // a replay: 30 coins
        h.store().setInteger(kUserCoins, 500);
        h.store().setString(kUserEnergy, c.energy);
        h.store().setString(kUserLogTimeChest, StoredTimers::CurrentTime(h.now()));
        Fight(1, 1, 1, 1);
        EndGame* s = Open();
        ASSERT_NE(s, nullptr);
        ASSERT_TRUE(UntilButtons());
        ASSERT_EQ(h.store().getInteger(kUserCoins), 530);
        ASSERT_TRUE(h.tapNode("DoubleButton"));
        // The video pays two seconds after it was shown.
        h.host().deliverOnFrame(h.director().frameNumber() + 120, AdmobHelper::kVideoDouble, 1);
        h.advance(0.5);
        for (const char* tap : c.taps) {
            h.tapNode(tap);
            h.frame();
        }
        ASSERT_EQ(Screen(), s);  // still showing
        EXPECT_FALSE(s->Kit.Message.IsOpen());
        EXPECT_FALSE(s->BackButton->isEnabled());
        EXPECT_FALSE(s->ReplayButton->isEnabled());
        h.advance(1.6);
        EXPECT_EQ(h.store().getInteger(kUserCoins), 560);
        EXPECT_EQ(StoredOnDisk(h, kUserCoins), "560");
        EXPECT_EQ(h.store().getInteger(kUserDoubleReward), 0);
        EXPECT_FALSE(s->DoubleButton->isVisible());
        // The screen is given back.
        EXPECT_TRUE(s->BackButton->isEnabled());
        EXPECT_TRUE(s->ReplayButton->isEnabled());
        ASSERT_TRUE(h.tapNode("ReplayButton"));
        h.frame();
        if (std::string(c.energy) == "10;0") {
            EXPECT_NE(RunningLayer<ChangeScene>(h), nullptr);
        } else {
            EXPECT_TRUE(s->Kit.Message.IsOpen());
        }
        EXPECT_EQ(h.store().getInteger(kUserCoins), 560);
    }
}

// A video that never pays holds the screen no longer than the kit's wait for the host's word; one
// the host reports over without a reward gives the screen back at once. No video ready: no wait.
TEST_F(EndGameTest, ADoubleVideoThatNeverPaysGivesTheScreenBack) {
    for (const char* way : {"silent host", "over without a reward", "no video ready"}) {
        SCOPED_TRACE(way);
        const std::string w = way;
        h.host().setReady(w != "no video ready");
        h.host().setComplete(false);
        Fight(1, 1, 1, 1);
        EndGame* s = Open();
        ASSERT_NE(s, nullptr);
        ASSERT_TRUE(UntilButtons());
        ASSERT_TRUE(h.tapNode("DoubleButton"));
        h.advance(0.5);
        if (w == "no video ready") {
            EXPECT_TRUE(s->ReplayButton->isEnabled());
            continue;
        }
        EXPECT_FALSE(s->ReplayButton->isEnabled());
        if (w == "over without a reward") {
            h.host().setComplete(true);
            h.advance(0.3);
            EXPECT_TRUE(s->ReplayButton->isEnabled());
            continue;
        }
        h.advance(ScreenKit::kVideoWait - 1);
        EXPECT_FALSE(s->ReplayButton->isEnabled());
        h.advance(1);
        EXPECT_TRUE(s->ReplayButton->isEnabled());
        EXPECT_TRUE(s->BackButton->isEnabled());
        EXPECT_TRUE(s->DoubleButton->isEnabled());  // for another video
    }
    h.host().setReady(true);
}

// A double whose coins could not be kept is not asked of the host: the banner says why and the
// button stays for a later try.
TEST_F(EndGameTest, ADoubleWhoseCoinsCannotBeKeptIsRefusedBeforeTheVideo) {
    Sql("UPDATE DataMaps SET MapStar = 1 WHERE ID = 1");
    Fight(1, 1, 1, 1);
    EndGame* s = Open();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(UntilButtons());
    const size_t calls = h.hostCalls().size();
    h.store().close();
    ASSERT_TRUE(h.tapNode("DoubleButton"));
    h.advance(0.5);
    for (size_t i = calls; i < h.hostCalls().size(); ++i) EXPECT_NE(h.hostCalls()[i].op, "showVideo");
    EXPECT_TRUE(s->Kit.Notify.Label->isVisible());
    EXPECT_EQ(s->Kit.Notify.Label->getString(),
              "The reward cannot be kept now: the settings cannot be saved: the settings file is not open.");
    EXPECT_TRUE(s->DoubleButton->isVisible());
    EXPECT_TRUE(s->DoubleButton->isEnabled());
}

// An event fight: points 40 and 60 coins picked up pay 100 with the card and 160 more at the end of
// the reveal, without a video; the picked-up coins leave their hand-off with the first payment.
TEST_F(EndGameTest, AnEventFightIsDoubledAtTheEndOfTheReveal) {
    Fight(22, 12, 1, 40, 60);
    EndGame* s = Open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->RewardCount, 1);
    EXPECT_EQ(s->RewardLabels[0]->getString(), "x100");
    EXPECT_EQ(StoredOnDisk(h, kUserCoins), "600");
    EXPECT_EQ(StoredOnDisk(h, kUserEventCoins), "0");
    EXPECT_EQ(h.store().getInteger(kMission3Event), 1);
    ASSERT_TRUE(UntilButtons());
    EXPECT_EQ(h.store().getInteger(kUserCoins), 760);
    EXPECT_FALSE(s->DoubleButton->isVisible());
    EXPECT_NEAR(s->ReplayButton->getPositionX(), At({0, 0}).x, 0.5);
    EXPECT_NEAR(s->ReplayLabel->getPositionX(), At({0, 0}).x, 0.5);
    h.advance(1);
    EXPECT_EQ(s->PlusLabel->getString(), "+160");
    EXPECT_EQ(h.store().getInteger(kUserCoins), 760);
}

TEST_F(EndGameTest, ScoringNothingInAnEventStillPaysTheCoinsPickedUpOnce) {
    Fight(22, 12, 1, 0, 60);
    EndGame* s = Open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->RewardLabels[0]->getString(), "x0");
    EXPECT_EQ(h.store().getInteger(kUserCoins), 500);
    EXPECT_EQ(h.store().getInteger(kUserEventCoins), 60);
    ASSERT_TRUE(UntilButtons());
    EXPECT_EQ(h.store().getInteger(kUserCoins), 560);
    EXPECT_EQ(h.store().getInteger(kUserEventCoins), 0);  // a second opening will not pay them again
}

// A story fight picks up no coins: a coin video's reward waiting in its inbox stays for the home
// screen, coins an event fight handed on before are not this fight's, and the fight pays only its
// own coins.
TEST_F(EndGameTest, AStoryVictoryLeavesAWaitingCoinVideoAlone) {
    Sql("UPDATE DataMaps SET MapStar = 1 WHERE ID = 1");
    h.store().setInteger(kUserCoinReward, 150);
    Fight(1, 1, 1, 1, 55);
    EndGame* s = Open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->RewardLabels[0]->getString(), "x30");
    EXPECT_EQ(h.store().getInteger(kUserCoins), 530);
    EXPECT_EQ(h.store().getInteger(kUserCoinReward), 150);
}

TEST_F(EndGameTest, ANewSagaIsAnnounced) {
    h.store().setBool(kUserMusic, true);
    Fight(11, 1, 1, 1);
    EndGame* s = Open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Kit.Notify.Label->getString(), "New Saga Lasvegas Is Unlocked.");
    h.advance(0.5);
    EXPECT_EQ(s->Kit.Notify.Bar->getOpacity(), 220);
    bool notified = false;
    for (const auto& call : h.sounds()) notified = notified || call.file == "Notify.mp3";
    EXPECT_TRUE(notified);
    EXPECT_EQ(h.engine().audio().musicState(), eng::Audio::MusicState::Playing);
    h.advance(2.0);  // hidden again after its two seconds
    EXPECT_EQ(s->Kit.Notify.Bar->getOpacity(), 0);
}

}  // namespace
