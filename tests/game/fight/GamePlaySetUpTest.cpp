// The fight scene as it opens: the members after the set-up, the stage, music and clock of each
// mode and map, the tutorial steps, the player's side, the enemies of each mode where they wait,
// and the factory that never hands over an empty scene.
#include <climits>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "FightTesting.h"
#include "engine/base/Random.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/NodeNames.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/MenuItemImage.h"
#include "rules/CharacterRules.h"
#include "rules/FightRules.h"
#include "rules/WaveRules.h"
#include "screens/home/HomeMenu.h"
#include "save/Database.h"
#include "save/DatabaseSeed.h"

using fighttest::FightSceneTest;
using fighttest::FightSceneWideTest;

namespace {

using DesignFightTest = FightSceneTest<1334, 768>;

// The skill rows of a hero in table order, as a new game has them.
std::vector<DataSkill> SeedSkills(const std::string& hero) {
    // The filter keeps the seed table's order, so a test can index the result by place:
    // TheHeroTeamOfEachMode reads [1] for the special button, [2] for the combo button and [4] for
    // the combo button of mode 13. A name without rows gives an empty vector, so a caller has to
    // check the size before it indexes.
    std::vector<DataSkill> rows;
    for (const DataSkill& s : DatabaseSeed::Skills())
        if (s.HeroUsed == hero) rows.push_back(s);
    return rows;
}

using fighttest::SetTeam;

TEST_F(FightSceneWideTest, TheMemberTableAfterTheSetUp) {
    // Both rewards are stored as something other than 0 before the fight opens. The zeroes read
    // afterwards therefore prove that the set-up cleared them, and not merely that nobody had ever
    // written them.
    h.store().setInteger(kUserReplayReward, 5);
    h.store().setInteger(kUserRecoverReward, 2);
    GamePlay* f = Open({.mode = 1, .map = 3, .level = 2, .hero = "Lee"});
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(h.store().getInteger(kUserReplayReward), 0);
    EXPECT_EQ(h.store().getInteger(kUserRecoverReward), 0);

    EXPECT_TRUE(f->IsMusicOn);
    EXPECT_EQ(f->IndexHero, 0);
    EXPECT_EQ(f->TimeSpecSkill, 0);
    EXPECT_EQ(f->TimeSecond, 0);
    EXPECT_EQ(f->TimeLeft, 0);
    EXPECT_EQ(f->CountCombo, 0);
    EXPECT_EQ(f->TimeCombo, 0);
    EXPECT_EQ(f->SceneMoveX, 0);
    EXPECT_EQ(f->Round, 1);
    // A fight opens held. AnEventFightWithAStoredIntroStepStartsAsAnyOther finds the hold gone
    // after 2.6 s, so a test that wants a running fight has to advance the clock first.
    EXPECT_TRUE(f->IsHoldGame);
    EXPECT_FALSE(f->IsPauseGame);
    EXPECT_FALSE(f->IsGoNext);
    EXPECT_FALSE(f->IsRoundOver);
    EXPECT_FALSE(f->IsScrollBack);
    // In a story mode this is the stored difficulty itself, here 2. The event modes keep a
    // multiplier in the same member, 0.75 or 1.25 for instance, as the table of EveryModesSetUp
    // shows, so the value can't be read without the mode.
    EXPECT_FLOAT_EQ(f->GameLevel, 2.0f);
    EXPECT_EQ(f->ModeGame, 1);
    EXPECT_EQ(f->IdBoxNear, 0);
    // These two counts add up to the size of Enemies checked below: 6 plain and 0 special make 6.
    // EnemyTypes has an entry for each plain enemy only, which is why it also holds six.
    EXPECT_EQ(f->CountEnemy, 6);
    EXPECT_EQ(f->CountSpecial, 0);
    EXPECT_EQ(f->CountBoxes, 0);
    EXPECT_EQ(f->CountCars, 0);
    EXPECT_EQ(f->CountTarget, 0);
    EXPECT_EQ(f->CountPoints, 0);
    EXPECT_EQ(f->CountCoins, 0);
    EXPECT_EQ(f->IndexActionBar, 0);
    EXPECT_EQ(f->TimeChange, 0);
    EXPECT_EQ(f->TimeCarHit, 0);
    EXPECT_EQ(f->BoundLeft, 0);
    EXPECT_EQ(f->BoundRight, 0);
    EXPECT_EQ(f->CountBags, 0);
    // The flags are copied into one list and checked in a loop, so a failure says that one of them
    // was set but not which.
    for (bool flag : {f->IsRunCars, f->IsRunLane1, f->IsRunLane2, f->IsRunLane3, f->IsBossMap, f->IsBossRound,
                      f->IsLockTouch, f->IsEndRun, f->IsBoxNear, f->IsContinued})
        EXPECT_FALSE(flag);
    EXPECT_EQ(f->LastHero, "Lee");
    EXPECT_EQ(f->MusicFile, "MapHK.mp3");
    EXPECT_EQ(f->LastMap, 3);
    EXPECT_EQ(f->CountSurrender, 0);
    EXPECT_EQ(f->AimTouchPoint, eng::Vec2(0, 0));

    EXPECT_EQ(f->ListDataHero.size(), 6u);
    EXPECT_EQ(f->ListDataMap.size(), 55u);
    EXPECT_TRUE(f->ListData2Player.empty());  // read in modes 3 and 4 only
    EXPECT_EQ(f->Heroes.size(), 1u);
    EXPECT_EQ(f->Enemies.size(), 6u);
    EXPECT_TRUE(f->EnemiesNinja.empty());
    EXPECT_TRUE(f->EnemiesLane2.empty());
    EXPECT_TRUE(f->EnemiesLane3.empty());
    EXPECT_EQ(f->EnemyTypes, std::vector<int>(6, 1));

    EXPECT_FALSE(f->IsIntro);
    EXPECT_FALSE(f->IsTutorial1);
    EXPECT_FALSE(f->IsTutorial2);
    EXPECT_EQ(f->Tutorial, 0);
    EXPECT_EQ(f->Tutorial2, 0);
    EXPECT_EQ(f->TimeCountdown, 0);
    EXPECT_EQ(f->CountdownLeft, 0);
    EXPECT_FALSE(f->IsReplayMessage);
    EXPECT_FALSE(f->IsRecoverMessage);
    EXPECT_FALSE(f->IsShowMessage);

    // The stage: two panels over the two background copies, the listener, the update.
    ASSERT_NE(f->ScrollPanel, nullptr);
    ASSERT_NE(f->ScrollPanelTop, nullptr);
    EXPECT_EQ(f->ScrollPanel->getParent(), f);
    EXPECT_EQ(f->ScrollPanel->getLocalZOrder(), 1);
    EXPECT_EQ(f->ScrollPanelTop->getLocalZOrder(), 1);
    EXPECT_EQ(f->ScrollPanel->getContentSize(), eng::Size(2001, 900));
    EXPECT_EQ(f->BgMap1->getImage(), "Map_ChinaTown.jpg");
    // The two copies stand 3001.5 - 333.5 = 2668 design units apart, which is twice the 1334 of
    // the design frame. Layout().Point turns design units into positions on the 2001 by 900
    // canvas.
    EXPECT_EQ(f->BgMap1->getPosition(), Layout().Point(333.5f, 384));
    EXPECT_EQ(f->BgMap2->getPosition(), Layout().Point(3001.5f, 384));
    EXPECT_NE(f->TouchListener, nullptr);
    EXPECT_TRUE(f->TouchListener->isRegistered());
    EXPECT_TRUE(f->isUpdateScheduled());
    // The parts that later set-up steps build stay unmade.
    EXPECT_EQ(f->TutorialMenu, nullptr);
    EXPECT_EQ(f->TalkBubble2, nullptr);
    EXPECT_EQ(f->BlackBarTop, nullptr);
    EXPECT_EQ(f->TutorialGirl, nullptr);
}

TEST_F(DesignFightTest, ClockStageAndMusicOfEachModeAndMap) {
    struct Case {
        int mode, map;
        bool music;
        int timeLeft;
        bool bossMap;
        const char* background;
        const char* musicFile;  // MusicFile
        const char* playing;    // what the fight starts ("none": nothing)
    };
    // Returns the last track started since entry `from` of the harness's sound log. The log grows
    // over all the fights of the test, so without the starting index a case with the music off
    // would find the track of the fight before it.
    auto musicStarted = [this](size_t from) {
        std::string started = "none";
        const auto& calls = h.sounds();
        for (size_t i = from; i < calls.size(); ++i)
            if (calls[i].op == "playMusic") started = calls[i].file;
        return started;
    };
    // The clock follows the mode: 0 in modes 1 and 3, 120 in modes 2, 4 and 5, 75 in the events. A
    // boss map needs a story mode as well as the map: 11, 22 and 44 count in modes 1, 2 and 4, but
    // 11, 22, 33, 44 and 55 do not in modes 11 to 15. With the music off MusicFile stays at
    // MapHK.mp3 even on map 50, whose own track is MapCC.mp3.
    const Case cases[] = {
        {1, 11, true, 0, true, "Map_ChinaTown_Boss.jpg", "MapHK.mp3", "MapHK.mp3"},
        {2, 22, true, 120, true, "Map_Lasvegas_Boss.jpg", "MapLV.mp3", "MapLV.mp3"},
        {3, 25, true, 0, false, "Map_NewYork.jpg", "MapNY.mp3", "MapNY.mp3"},
        {4, 44, true, 120, true, "Map_NinjaVilla_Boss.jpg", "MapNV.mp3", "MapNV.mp3"},
        {5, 50, true, 120, false, "Map_CenterCity.jpg", "MapCC.mp3", "MapCC.mp3"},
        {5, 50, false, 120, false, "Map_CenterCity.jpg", "MapHK.mp3", "none"},
        {11, 33, true, 75, false, "Map_NewYork.jpg", "EventCar.mp3", "EventCar.mp3"},
        {12, 11, true, 75, false, "Map_ChinaTown.jpg", "EventBeatRun.mp3", "EventBeatRun.mp3"},
        {13, 22, true, 75, false, "Map_Lasvegas.jpg", "EventBeatBox.mp3", "EventBeatBox.mp3"},
        {14, 44, false, 75, false, "Map_NinjaVilla.jpg", "MapHK.mp3", "none"},
        {15, 55, true, 75, false, "Map_CenterCity.jpg", "EventCar.mp3", "EventCar.mp3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " map " + std::to_string(c.map));
        // Taken before the fight opens, because the set-up itself starts the music.
        const size_t before = h.sounds().size();
        GamePlay* f = Open({.mode = c.mode, .map = c.map, .music = c.music});
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(musicStarted(before), c.playing);
        EXPECT_EQ(f->TimeLeft, c.timeLeft);
        EXPECT_EQ(f->TimeLabel->getString(), std::to_string(c.timeLeft));
        EXPECT_EQ(f->IsBossMap, c.bossMap);
        EXPECT_EQ(f->BgMap1->getImage(), c.background);
        EXPECT_EQ(f->BgMap2->getImage(), c.background);
        EXPECT_EQ(f->MusicFile, c.musicFile);
        // Looping is asked about only where a track was started; with the music off this fight
        // started none that the answer could describe.
        if (c.music) {
            EXPECT_TRUE(h.engine().audio().musicLoops());
        }
    }
}

TEST_F(DesignFightTest, NoStoredModeOrMapIsModeOneOnMapOne) {
    // Only a zero is replaced by 1. The next test shows that other values outside the range, such
    // as -5 or 999, stay in LastMap as they were stored and just get the first saga.
    GamePlay* f = Open({.mode = 0, .map = 0, .level = 0});
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->ModeGame, 1);
    EXPECT_EQ(f->LastMap, 1);
    EXPECT_EQ(f->BgMap1->getImage(), "Map_ChinaTown.jpg");
    // A difficulty never stored takes the easiest wave: six of type 1.
    EXPECT_EQ(f->Enemies.size(), 6u);
    EXPECT_EQ(f->Enemies[0]->getHero().HeroName, "Enemy1_HK");
}

TEST_F(DesignFightTest, AHandEditedMapOutsideTheSagasSetsUpAFightOfTheFirstSaga) {
    // The numbers lie on both sides of the range 1 to 55: 56 is the nearest above it, and INT_MIN
    // and INT_MAX are the ends of int, where plain arithmetic on the map number, such as
    // subtracting or adding one, could overflow.
    for (const int map : {-5, 56, 999, INT_MIN, INT_MAX}) {
        // These four modes put figures into Enemies, which the name check below needs. Mode 11
        // would not do, since it leaves the list empty.
        for (const int mode : {1, 5, 12, 14}) {
            SCOPED_TRACE("map " + std::to_string(map) + " mode " + std::to_string(mode));
            GamePlay* f = Open({.mode = mode, .map = map});
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f->LastMap, map);
            EXPECT_EQ(f->SagaCode(), "HK");
            ASSERT_FALSE(f->Enemies.empty());
            EXPECT_NE(f->Enemies[0]->GetHeroName().find("_HK"), std::string::npos);
        }
    }
}

TEST_F(DesignFightTest, AMapsSagaIsFoundByItsRowsIDNotItsPlace) {
    // With the first map's row deleted by hand, map 12 (the first of LV) stands at the place of
    // map 13 and map 11 (the boss map of HK) at the place of map 12.
    Database* db = Database::sharedDB();
    // The edit is made and the database closed again before any fight opens, so each fight below
    // reads the table with the row already gone. Every step is asserted: if the delete failed, the
    // table would be whole and the test would prove nothing.
    ASSERT_TRUE(db->OpenDBWithFileName("db.db"));
    ASSERT_TRUE(db->Execute("delete from DataMaps where ID = 1"));
    ASSERT_TRUE(db->CloseDB());
    // Map 1 has no row left at all after the delete, yet it still has to give HK, just as the map
    // numbers outside the table do in the test before.
    for (const auto& [map, saga] : {std::pair{11, "HK"}, std::pair{12, "LV"}, std::pair{1, "HK"}}) {
        SCOPED_TRACE("map " + std::to_string(map));
        GamePlay* f = Open({.mode = 1, .map = map});
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->SagaCode(), saga);
        ASSERT_FALSE(f->Enemies.empty());
        EXPECT_NE(f->Enemies[0]->GetHeroName().find(std::string("_") + saga), std::string::npos);
    }
}

TEST_F(DesignFightTest, TheTutorialStepsOfAFight) {
    struct Case {
        int mode, map, tutorial, tutorial2;
        int copy;  // the fight's copy of the first tutorial's step
        bool intro, first, second;
        int step2;
        bool cast;
    };
    // In mode 1 a stored step of 1, 2 or 4 comes out as 1 with the intro on, while step 10 is
    // copied as it is and brings no cast. The second tutorial needs its own step 1, the first at 0
    // and map 2: the same steps on map 1 start nothing. IsTutorial1 is false in every row,
    // whatever the step.
    const Case cases[] = {
        {1, 1, 1, 1, 1, true, false, false, 0, true},   {1, 1, 2, 1, 1, true, false, false, 0, true},
        {1, 1, 4, 1, 1, true, false, false, 0, true},   {1, 1, 10, 1, 10, false, false, false, 0, false},
        {1, 2, 0, 1, 0, false, false, true, 1, false},  {1, 1, 0, 1, 0, false, false, false, 0, false},
        // An event fight has no intro: its steps read as none.
        {12, 1, 1, 1, 0, false, false, false, 0, false}, {12, 1, 4, 0, 0, false, false, false, 0, false},
        {15, 55, 3, 0, 0, false, false, false, 0, false}, {15, 55, 1, 0, 0, false, false, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " map " + std::to_string(c.map) + " steps " +
                     std::to_string(c.tutorial) + "/" + std::to_string(c.tutorial2));
        GamePlay* f = Open({.mode = c.mode, .map = c.map, .tutorial = c.tutorial, .tutorial2 = c.tutorial2});
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->Tutorial, c.copy);
        EXPECT_EQ(f->IsIntro, c.intro);
        EXPECT_EQ(f->IsTutorial1, c.first);
        EXPECT_EQ(f->IsTutorial2, c.second);
        EXPECT_EQ(f->Tutorial2, c.step2);
        EXPECT_EQ(f->TutorialGirl != nullptr, c.cast);
        EXPECT_EQ(f->TutorialBoss != nullptr, c.cast);
        EXPECT_EQ(f->BlackBarTop != nullptr, c.cast);
        // The intro's track replaces the stage's own. For the other rows the expected file is
        // asked of FightRules::StageFor, so this table needs no change when a stage gets another
        // track, and ClockStageAndMusicOfEachModeAndMap holds the names themselves.
        EXPECT_EQ(h.engine().audio().musicFile(),
                  c.cast ? "SoundTutorial.mp3" : FightRules::StageFor(c.mode, c.map).Music);
        // The stored steps are the fight's to keep, not the set-up's to write.
        EXPECT_EQ(h.store().getInteger(kUserTutorial), c.tutorial);
        EXPECT_EQ(h.store().getInteger(kUserTutorial2), c.tutorial2);
    }
}

TEST_F(FightSceneWideTest, TheFirstFightsIntroCast) {
    GamePlay* f = Open({.tutorial = 1, .tutorial2 = 1});
    ASSERT_NE(f, nullptr);
    // The hostage and the boss are the intro's own, in no list; the boss hidden.
    ASSERT_NE(f->TutorialGirl, nullptr);
    ASSERT_NE(f->TutorialBoss, nullptr);
    EXPECT_EQ(f->Heroes.size(), 1u);
    EXPECT_EQ(f->Enemies.size(), 6u);
    EXPECT_EQ(f->TutorialGirl->getName(), "TutorialGirl");
    EXPECT_EQ(f->TutorialBoss->getName(), "TutorialBoss");
    EXPECT_FALSE(f->TutorialBoss->isVisible());
    EXPECT_TRUE(f->TutorialBoss->getIsBoss());
    EXPECT_EQ(f->TutorialBoss->GetHeroId(), 99);
    for (eng::Node* hud : fighttest::Nodes{f->TutorialGirl->FaceSkeleton.get(), f->TutorialGirl->HpLabel.get(),
                                           f->TutorialGirl->AvatarBarSprite.get(), f->TutorialGirl->HpBar.get(),
                                           f->TutorialGirl->ComboBarBack.get()})
        EXPECT_FALSE(hud->isVisible()) << hud->getName();
    // Both walk in from the left, two units a sixtieth of a second (the first frame, the harness's
    // first, lasts no time and takes no step).
    Character* hero = f->Heroes[0].get();
    EXPECT_EQ(hero->getPosition(), Layout().Point(67, 264));
    EXPECT_EQ(f->TutorialGirl->getPosition(), Layout().Point(97, 294));
    for (Character* c : {hero, f->TutorialGirl.get()}) {
        EXPECT_EQ(c->getheroActionState(), StateMoving);
        // Movement is kept in canvas units, so the two design units are scaled by the width: 2 *
        // 2001 / 1334 = 3. Heights would use 900 / 768 instead, but this walk is level and
        // getMoveY is 0.
        EXPECT_FLOAT_EQ(c->getMoveX(), 2.0f * 2001 / 1334);
        EXPECT_EQ(c->getMoveY(), 0);
        EXPECT_EQ(c->HeroSkeleton->getCurrentAnimation(), c->getHero().HeroName + "_Walk");
    }
    // The figure lower on the screen is drawn in front. The hero's height is 264 against the
    // girl's 294, so he gets 11 and she gets 6, and where the two overlap he covers her.
    EXPECT_EQ(hero->getLocalZOrder(), 11);
    EXPECT_EQ(f->TutorialGirl->getLocalZOrder(), 6);
    // The cinema bars come in from beyond the frame in 0.35 s.
    for (eng::Sprite* bar : {f->BlackBarTop.get(), f->BlackBarBottom.get()}) {
        EXPECT_TRUE(bar->isVisible());
        EXPECT_EQ(bar->getLocalZOrder(), 9999);
        EXPECT_FLOAT_EQ(bar->getContentSize().height, 900.0f * 200 / 768);
    }
    // Read before the clock advances, while the bar is still outside. It starts at 934 and comes
    // to rest at 734, so it travels exactly its own height of 200 design units. The 0.4 s below
    // are enough for the whole slide of 0.35 s.
    EXPECT_EQ(f->BlackBarTop->getPositionY(), Layout().Point(0, 934).y);
    h.advance(0.4);
    EXPECT_EQ(f->BlackBarTop->getPosition(), Layout().Point(667, 734));
    EXPECT_EQ(f->BlackBarBottom->getPosition(), Layout().Point(667, 34));
    EXPECT_EQ(f->BlackBarTop->getOpacity(), 255);
}

TEST_F(DesignFightTest, AnEventFightWithAStoredIntroStepStartsAsAnyOther) {
    // A hand-edited save: an event fight with a step of the first fight's intro, which walks a hero
    // into the gang's car (mode 12's hero stands still, mode 15 has none). The fight runs in, is
    // released with its pad and pause button, and its cars hear no tutorial either.
    for (const int mode : {12, 15}) {
        // Steps 1 and 4 are both steps that start the intro in mode 1 on map 1, as
        // TheTutorialStepsOfAFight shows, so either would do harm here if the event modes did not
        // read it as none.
        for (const int step : {1, 4}) {
            SCOPED_TRACE("mode " + std::to_string(mode) + " step " + std::to_string(step));
            GamePlay* f = Open({.mode = mode, .map = 55, .tutorial = step});
            ASSERT_NE(f, nullptr);
            h.advance(2.6);
            EXPECT_FALSE(f->IsHoldGame);
            EXPECT_FALSE(f->IsIntro);
            EXPECT_TRUE(f->PauseButton->isVisible());
            EXPECT_TRUE(f->PauseButton->isEnabled());
            EXPECT_TRUE(f->MovePadBase->isVisible());
            // Mode 12 has no traffic, so this loop runs over nothing there. In mode 15 it checks
            // the twelve cars of the run; the player's own car is not in ListCars and needs the
            // check of its own below.
            for (const auto& car : f->ListCars) EXPECT_EQ(car->Tutorial, 0);
            if (f->HeroCar) {
                EXPECT_EQ(f->HeroCar->Tutorial, 0);
            }
            EXPECT_EQ(f->HeroCar != nullptr, mode == 15);
        }
    }
}

TEST_F(DesignFightTest, TheHeroTeamOfEachMode) {
    {
        SCOPED_TRACE("mode 1, Stone");
        GamePlay* f = Open({.mode = 1, .map = 5, .hero = "Stone"});
        ASSERT_EQ(f->Heroes.size(), 1u);
        EXPECT_EQ(f->Heroes[0]->GetHeroName(), "Stone");
        const std::vector<DataSkill> skills = SeedSkills("Stone");
        // The lines below read rows [1] and [2], so a shorter seed list has to stop the test here
        // instead of being read past its end.
        ASSERT_GE(skills.size(), 3u);
        // The two buttons treat their pictures differently. The special button shows the second
        // skill's picture both at rest and pressed and has none for its disabled state, while the
        // combo button uses the third skill's picture for its disabled state too.
        EXPECT_EQ(f->SpecButton->getNormalImage(), skills[1].SkillImage);
        EXPECT_EQ(f->SpecButton->getPressedImage(), skills[1].SkillImage);
        EXPECT_EQ(f->SpecButton->getDisabledImage(), "");
        EXPECT_EQ(f->ComboButton->getNormalImage()->getImage(), skills[2].SkillImage);
        EXPECT_EQ(f->ComboButton->getDisabledImage()->getImage(), skills[2].SkillImage);
    }
    {
        SCOPED_TRACE("mode 13: the combo button shows special 3");
        GamePlay* f = Open({.mode = 13, .map = 22, .hero = "Lee"});
        EXPECT_EQ(f->ComboButton->getNormalImage()->getImage(), SeedSkills("Lee")[4].SkillImage);
    }
    {
        SCOPED_TRACE("mode 3, the team row's empty slot");
        GamePlay* f = Open({.mode = 3, .map = 4});
        // "Hero" in the second place marks an empty slot, not a fighter. Both names are read into
        // ListData2Player, but only Lee is made, so the size of that list is no measure of the
        // size of the team.
        EXPECT_EQ(f->ListData2Player, (std::vector<std::string>{"Lee", "Hero"}));
        ASSERT_EQ(f->Heroes.size(), 1u);
        EXPECT_EQ(f->Heroes[0]->GetHeroName(), "Lee");
    }
    {
        SCOPED_TRACE("mode 4, a pair");
        SetTeam("Rocky", "Lee");
        // Stone is passed as the chosen hero but appears nowhere in the result: modes 3 and 4 take
        // their fighters from the team row, not from the last hero.
        GamePlay* f = Open({.mode = 4, .map = 4, .hero = "Stone"});
        ASSERT_EQ(f->Heroes.size(), 2u);
        EXPECT_EQ(f->Heroes[0]->GetHeroName(), "Rocky");
        EXPECT_EQ(f->Heroes[1]->GetHeroName(), "Lee");
        EXPECT_FALSE(f->Heroes[1]->getIsVip());
        EXPECT_EQ(f->Heroes[1]->getPosition(), At(-1030, -300));
        // Made at 302, then drawn by its height as it runs in.
        EXPECT_EQ(f->Heroes[1]->getLocalZOrder(), Character::DepthOrder(f->Heroes[1]->getPositionY()) + 1);
        // Puts back the pair the team row held before, because the change is stored and would
        // outlast this block.
        SetTeam("Lee", "Hero");
    }
    {
        SCOPED_TRACE("mode 15: the hero drives");
        GamePlay* f = Open({.mode = 15, .map = 55});
        // In mode 15 Heroes is empty, so code that runs in every mode can't read Heroes[0] without
        // asking first.
        EXPECT_TRUE(f->Heroes.empty());
        EXPECT_EQ(f->SpecButton->getNormalImage(), "PickUpBt.png");  // left as it was made
        EXPECT_EQ(f->ComboButton->getNormalImage()->getImage(), "EmptyButton.png");
    }
}

TEST_F(DesignFightTest, TheEscortedPersonOfModeFive) {
    std::set<std::string> names;
    // The person is drawn anew for each fight, and the set at the end has to contain both names.
    // If the two are equally likely, twelve fights with the same person come up in 2 of 4096 runs,
    // or once in 2048.
    for (int fight = 0; fight < 12; ++fight) {
        GamePlay* f = Open({.mode = 5, .map = 30, .hero = "Lee"});
        ASSERT_EQ(f->Heroes.size(), 2u);
        const DataHero lee = f->ListDataHero[0];
        Character* vip = f->Heroes[1].get();
        names.insert(vip->GetHeroName());
        EXPECT_EQ(vip->GetHeroId(), 99);
        EXPECT_TRUE(vip->getIsVip());
        EXPECT_FALSE(f->Heroes[0]->getIsVip());
        // No skills: the record's bonuses stand beside its stats.
        const DataHero& record = vip->getHero();
        // The hit points are a fixed 6500, whereas attack and defence are those of the hero who
        // escorts. A stronger hero therefore brings a sturdier person through Def, but never one
        // with more hit points.
        EXPECT_FLOAT_EQ(record.Hp, 6500);
        EXPECT_FLOAT_EQ(record.Atk, lee.Atk);
        EXPECT_FLOAT_EQ(record.Def, lee.Def);
        // A sixth of the hero's defence is added on top of the hero's own bonus. With a Def of 60
        // and a DefAdd of 5 the person would get 5 + 60 / 6 = 15.
        EXPECT_FLOAT_EQ(record.DefAdd, lee.DefAdd + lee.Def / 6);
        EXPECT_FLOAT_EQ(record.AtkAdd, lee.AtkAdd);
        EXPECT_FLOAT_EQ(record.Crit + record.CritAdd, 0);
        EXPECT_EQ(record.HeroLv, 1);
        // The two figures are drawn at different sizes, both on the stage and in the HUD, so the
        // expected scales depend on which one this fight happened to pick.
        const bool women = vip->GetHeroName() == "Women";
        EXPECT_FLOAT_EQ(vip->getScales(), women ? 0.235f : 0.21f);
        EXPECT_FLOAT_EQ(vip->FaceSkeleton->getScaleX(), women ? 0.41f : 0.39f);
        EXPECT_EQ(vip->getLocalZOrder(), Character::DepthOrder(vip->getPositionY()) + 1);
        EXPECT_EQ(f->MarkerLabel->getString(), "VIP");
    }
    EXPECT_EQ(names, (std::set<std::string>{"Spy", "Women"}));
}

TEST_F(DesignFightTest, AHeroRowNamedGirlFightsAndTheFightEnds) {
    // A hand-edited save renames Lee's row "Girl", the intro hostage's name, and chooses it.
    Database* db = Database::sharedDB();
    ASSERT_TRUE(db->OpenDBWithFileName("db.db"));
    ASSERT_TRUE(db->Execute("update DataHeros set HeroName = 'Girl' where HeroName = 'Lee'"));
    db->CloseDB();
    SetTeam("Girl", "Stone");
    struct Case {
        int mode, tutorial;
        size_t side;  // the player's side
    };
    // The same name is put through each way a hero can be chosen: alone by the last hero, first of
    // the team pair, as the escort with the person beside her, and in the intro, where a second
    // figure for the hostage exists at the same time.
    for (const Case& c : {Case{1, 0, 1}, Case{3, 0, 2}, Case{5, 0, 2}, Case{1, 1, 1}}) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " step " + std::to_string(c.tutorial));
        GamePlay* f = Open({.mode = c.mode, .map = 3, .hero = "Girl", .tutorial = c.tutorial});
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->Heroes.size(), c.side);
        EXPECT_EQ(f->Heroes[0]->GetHeroName(), "Girl");
        EXPECT_EQ(f->Heroes[0]->getName(), "Heroes[0]");
        // Only the intro has a hostage of its own.
        EXPECT_EQ(f->TutorialGirl != nullptr, c.tutorial == 1);
        if (c.tutorial == 1) {
            // The hostage and the hero may share a name but must be two objects. A lookup by name
            // could return one for the other, and whatever the intro then did to its hostage would
            // happen to the player's hero.
            EXPECT_NE(f->TutorialGirl.get(), f->Heroes[0].get());
            continue;
        }
        // Her fall ends the fight: the continue offer opens.
        h.advance(2.6);
        // Hit points and state are both set by hand, as no blow is struck here. Only the first
        // hero falls: in modes 3 and 5 the second figure is left as it was, and the continue offer
        // still has to open within the next 0.1 s.
        f->Heroes[0]->SetHeroHp(0);
        f->Heroes[0]->setheroActionState(StateBeaten);
        h.advance(0.1);
        EXPECT_TRUE(f->IsContinued);
        EXPECT_TRUE(f->MessagePanel->isVisible());
    }
}

TEST_F(DesignFightTest, WithoutItsHeroTheFightTakesLeesStartingRow) {
    // The expected values come from the seed data and not from the database, because the fallback
    // is the starting row whatever the save holds.
    const DataHero lee = DatabaseSeed::Heroes().front();
    {
        SCOPED_TRACE("a name that matches no row");
        GamePlay* f = Open({.mode = 2, .map = 3, .hero = "Nobody"});
        ASSERT_EQ(f->Heroes.size(), 1u);
        EXPECT_EQ(f->Heroes[0]->GetHeroName(), "Lee");
        EXPECT_EQ(f->Heroes[0]->getName(), "Heroes[0]");
    }
    {
        SCOPED_TRACE("mode 5 escorts with Lee");
        GamePlay* f = Open({.mode = 5, .map = 3, .hero = ""});
        ASSERT_EQ(f->Heroes.size(), 2u);
        EXPECT_EQ(f->Heroes[0]->GetHeroName(), "Lee");
        // The person escorted takes the attack from the hero in use. Comparing it with the seed
        // row shows that the fallback was made first and its stats were then passed on, not left
        // at zero.
        EXPECT_FLOAT_EQ(f->Heroes[1]->getHero().Atk, lee.Atk);
    }
    {
        SCOPED_TRACE("a pair whose first hero is gone");
        SetTeam("Ghost", "Stone");
        // Only the missing first hero is replaced; Stone keeps the second place. The pair
        // therefore still counts two, unlike a team whose second slot is empty.
        GamePlay* f = Open({.mode = 3, .map = 4});
        ASSERT_EQ(f->Heroes.size(), 2u);
        EXPECT_EQ(f->Heroes[0]->GetHeroName(), "Lee");
        EXPECT_EQ(f->Heroes[1]->GetHeroName(), "Stone");
    }
}

TEST_F(DesignFightTest, AHandEditedHugeHitPointRowShowsTheLargestNumberNotANegativeOne) {
    Database* db = Database::sharedDB();
    ASSERT_TRUE(db->OpenDBWithFileName("db.db"));
    // Each number fits a double, but their sum of 2e308 lies above the largest one, about 1.8e308,
    // and becomes infinity. Converting infinity to int is undefined in C++ and can show as a
    // negative number, so the value has to be capped at INT_MAX before the conversion.
    ASSERT_TRUE(db->Execute("update DataHeros set Hp = 1e308, HpAdd = 1e308 where HeroName = 'Lee'"));
    db->CloseDB();
    GamePlay* f = Open({.mode = 1, .map = 1, .hero = "Lee"});
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->Heroes.size(), 1u);
    EXPECT_EQ(f->Heroes[0]->HpLabel->getString(), std::to_string(INT_MAX));
    // The fight runs for three seconds and the label is read again, so the cap has to hold while
    // the fight goes on and not just in the text made by the set-up.
    h.advance(3);
    EXPECT_EQ(f->Heroes[0]->HpLabel->getString(), std::to_string(INT_MAX));
}

TEST(FightWithoutDatabase, TheFightGoesOnWithLeeAndTheMapsStartingRows) {
    harness::Harness h;
    // A directory can't be opened as a database file, so every read of the fight fails. It has to
    // be there before createScene, or the set-up could find or make a real database at that path.
    std::filesystem::create_directory(h.dbPath());  // a folder where the database would be
    eng::Store& store = h.store();
    // This test uses the harness directly and has no Open to fill the store, so the mode, map,
    // difficulty and hero are written by hand.
    store.setInteger(kUserModeGame, 3);
    store.setInteger(kUserLastMap, 25);
    store.setInteger(kUserGameLevel, 1);
    store.setString(kUserLastHero, "Stone");
    h.runScene(GamePlay::createScene());
    h.frame();
    GamePlay* f = fighttest::RunningFight(h);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->ListDataHero.empty());
    EXPECT_TRUE(f->ListDataMap.empty());
    EXPECT_TRUE(f->ListData2Player.empty());
    ASSERT_EQ(f->Heroes.size(), 1u);
    // Stone was stored as the last hero, but with no rows to find him or a team in, the fight
    // falls back to Lee's starting row. One hero is made although mode 3 can hold two.
    EXPECT_EQ(f->Heroes[0]->GetHeroName(), "Lee");
    // The saga of map 25 still names the enemies.
    ASSERT_EQ(f->Enemies.size(), 6u + 2u);
    EXPECT_EQ(f->Enemies[0]->GetHeroName(), "Enemy1_NY");
}

TEST_F(FightSceneWideTest, AStoryWaveWaitsOffStageOnItsSides) {
    GamePlay* f = Open({.mode = 1, .map = 11, .level = 3});
    // Map 11, Hard, wave 1: eight of types 1 2 3 4 4 5 6 7 and one car.
    ASSERT_EQ(f->CountEnemy, 8);
    EXPECT_EQ(f->CountCars, 1);
    EXPECT_EQ(f->EnemyTypes, (std::vector<int>{1, 2, 3, 4, 4, 5, 6, 7}));
    ASSERT_EQ(f->Enemies.size(), 8u);
    // There are four places for eight enemies, so i % 4 hands them out twice: enemies 0 and 4
    // share the first. They do not meet there at the start, as only the first four are live.
    const eng::Vec2 slots[] = {{280, -150}, {320, -300}, {-320, -150}, {-280, -300}};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        Character* e = f->Enemies[static_cast<size_t>(i)].get();
        const int type = f->EnemyTypes[static_cast<size_t>(i)];
        EXPECT_EQ(e->getName(), eng::NodeNames::indexed("Enemies", static_cast<size_t>(i)));
        EXPECT_EQ(e->GetHeroName(), "Enemy" + std::to_string(type) + "_HK");
        EXPECT_EQ(e->GetHeroId(), i + 1);
        EXPECT_EQ(e->getIsLive(), i < 4);
        EXPECT_EQ(e->getheroActionState(), StateKnockedDown);  // held while the wave runs in
        EXPECT_EQ(e->getMaxCombo(), WaveRules::MaxCombo(type));
        EXPECT_EQ(e->getIndexAttack(), AttackFree);
        EXPECT_EQ(e->getDefRate(), 4);
        EXPECT_TRUE(e->getIsEnemies());
        EXPECT_TRUE(e->getIsMoveBar());
        EXPECT_FALSE(e->getThink().empty());
        // A slot left of -50 comes in from the left facing right, the others from the right.
        const eng::Vec2 slot = slots[i % 4];
        // Two worked cases: enemy 0 has x = 280, faces left with -1 and waits at 280 + 1000 =
        // 1280; enemy 2 has x = -320, faces right with 1 and waits at -320 - 1000 = -1320.
        // Subtracting 1000 times the facing moves each one outward on its own side.
        const int facing = slot.x < -50 ? 1 : -1;
        EXPECT_EQ(e->getHuongHero(), facing);
        EXPECT_EQ(e->getPosition(), At(slot.x - 1000 * static_cast<float>(facing), slot.y));
        // Those running in are drawn by their height; the waiting half keeps its place in the wave.
        EXPECT_EQ(e->getLocalZOrder(), (i < 4 ? Character::DepthOrder(e->getPositionY()) : i) + 1);
        // The facing is carried in the sign of the horizontal scale, so a figure facing left is
        // drawn mirrored. Code that sets this scale has to keep the sign, or the figure would turn
        // round.
        EXPECT_FLOAT_EQ(e->getScaleX(), static_cast<float>(facing) * e->getScales() * 2001 / 1334);
        // The floating bars, transparent, over the head; the HUD parts hidden.
        EXPECT_EQ(e->HpBar->getOpacity(), 0);
        EXPECT_FLOAT_EQ(e->HpBar->getScaleX(), 0.35f * 2001 / 1334);
        // The bar is shifted 10 units toward the side the enemy faces, not always to the right,
        // and stands 130 units above its position. Each offset is scaled by its own axis.
        EXPECT_EQ(e->HpBar->getPosition(),
                  eng::Vec2(e->getPositionX() + 10.0f * 2001 / 1334 * static_cast<float>(facing),
                            e->getPositionY() + 130.0f * 900 / 768));
        EXPECT_FALSE(e->HpLabel->isVisible());
        EXPECT_FALSE(e->FaceSkeleton->isVisible());
        // The nodes that follow it, and its run-over look.
        EXPECT_EQ(e->ShadowSprite->getPosition(), eng::Vec2(e->getPositionX(), e->getPositionY() + 50.0f * 900 / 768));
        EXPECT_EQ(e->HitTextLabel->getScaleX(), 0);
        ASSERT_NE(e->CrashHeroSprite, nullptr);
        EXPECT_EQ(e->CrashHeroSprite->getParent(), f);
        EXPECT_EQ(e->CrashHeroSprite->getLocalZOrder(), 9999);
        EXPECT_EQ(e->CrashHeroSprite->getPosition(), e->getPosition());
        EXPECT_EQ(e->getParent(), f);
    }
    // Their records follow the map and the difficulty: map 11 Hard is level 29.
    EXPECT_EQ(f->Enemies[0]->GetHeroLv(), 29);
    // The level depends on the type as well as on the map and the difficulty: index 2 is of type 3
    // and stands one level above index 0, which is of type 1.
    EXPECT_EQ(f->Enemies[2]->GetHeroLv(), 30);
}

TEST_F(DesignFightTest, SpecialEnemiesOfAStoryWave) {
    // Map 43 Easy: six plain enemies and three specials, ninja jumpers of the NV saga.
    GamePlay* f = Open({.mode = 1, .map = 43, .level = 1});
    ASSERT_EQ(f->CountSpecial, 3);
    ASSERT_EQ(f->Enemies.size(), 9u);
    for (int j = 0; j < 3; ++j) {
        SCOPED_TRACE(j);
        Character* s = f->Enemies[static_cast<size_t>(6 + j)].get();
        // The number is the count of enemies already in the list plus 2: six before the first
        // special give 8, seven before the next give 9. It therefore leaves a gap after the last
        // plain enemy, who is number 6.
        EXPECT_EQ(s->GetHeroId(), 8 + j);  // numbered after the enemies before it
        EXPECT_EQ(s->GetHeroName(), j % 2 == 0 ? "Enemy2_NV" : "Enemy4_NV");
        EXPECT_TRUE(s->getIsThrower());
        EXPECT_TRUE(s->getIsNinja());
        // The NV saga's specials walk in on their own, jumping no more.
        EXPECT_FALSE(s->getIsJumper());
        EXPECT_EQ(s->getheroActionState(), StateMoving);
        // Only the middle one of the three comes from the right: it starts at 1400 and moves by
        // -6, while the other two start at -1400 and move by 6. The design canvas has a scale of
        // 1, so no factor is needed here.
        EXPECT_FLOAT_EQ(s->getMoveX(), 6.0f * static_cast<float>(j == 1 ? -1 : 1));
        EXPECT_EQ(s->getIsLive(), j <= 1);
        EXPECT_FLOAT_EQ(s->getScales(), 0.152f);
        const int facing = j == 1 ? -1 : 1;
        EXPECT_EQ(s->getHuongHero(), facing);
        EXPECT_EQ(s->getPosition(), At(j == 1 ? 1400 : -1400, -60));
        // The ninja's look, on the fight's layer.
        ASSERT_NE(s->SpecialHeroSprite, nullptr);
        EXPECT_EQ(s->SpecialHeroSprite->getImage(), s->GetHeroName() + "_Flash.png");
        EXPECT_EQ(s->SpecialHeroSprite->getParent(), f);
        EXPECT_EQ(s->SpecialHeroSprite->getLocalZOrder(), j + 1);
        EXPECT_FLOAT_EQ(s->SpecialHeroSprite->getScaleX(), 0.885f * static_cast<float>(facing));
        EXPECT_EQ(s->TargetBoomSprite->getLocalZOrder(), 1000);
        EXPECT_EQ(s->BoomSprite->getLocalZOrder(), 1000);
        EXPECT_FLOAT_EQ(s->BoomSprite->getScaleX(), 2);
        EXPECT_EQ(s->SpecialItemSprite->getLocalZOrder(), 9999);
        EXPECT_EQ(s->CrashHeroSprite->getLocalZOrder(), 9999);
        // The deck was dealt before the thrower flag was set: it holds the special finishers of
        // its difficulty, as a plain enemy's does.
        const auto mix = CharacterRules::DeckMixFor("Normal", false, false);
        // The mix is an optional and is dereferenced two lines on, so a missing one has to end the
        // test here.
        ASSERT_TRUE(mix.has_value());
        const std::vector<int> deck = s->getThink();
        EXPECT_EQ(std::count(deck.begin(), deck.end(), 4), mix->specials);
    }
    // A saga of throwers: map 12, two of the LV bomb look.
    GamePlay* lv = Open({.mode = 2, .map = 12, .level = 1});
    // Six plain enemies come first, which puts the two specials at indexes 6 and 7.
    ASSERT_EQ(lv->Enemies.size(), 8u);
    EXPECT_EQ(lv->Enemies[6]->SpecialHeroSprite->getImage(), "Enemy1_LV_Throw00.png");
    EXPECT_FLOAT_EQ(lv->Enemies[6]->getScales(), 0.172f);
    EXPECT_FLOAT_EQ(lv->Enemies[7]->getScales(), 0.152f);
    EXPECT_FALSE(lv->Enemies[6]->getIsNinja());
}

TEST_F(FightSceneWideTest, HeroesWaitOffScreenWithTheirHudBlocksOutside) {
    SetTeam("Fuji", "Stone");
    GamePlay* f = Open({.mode = 3, .map = 4});
    ASSERT_EQ(f->Heroes.size(), 2u);
    // The expected sizes for each HUD slot: the first hero's face, bars and meter are larger than
    // the second's. The flash is the design position of the effect over the portrait, and it too
    // is fixed for each slot.
    const struct {
        float face, block, meter;
        eng::Vec2 flash;
    } slots[] = {{0.42f, 1.1f, 1.0f, {-530, 282}}, {0.3f, 0.8f, 0.8f, {185, 287}}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        Character* hero = f->Heroes[static_cast<size_t>(i)].get();
        EXPECT_EQ(hero->getName(), eng::NodeNames::indexed("Heroes", static_cast<size_t>(i)));
        EXPECT_EQ(hero->getPosition(), f->GetStartPointHero(i, false));
        EXPECT_EQ(hero->getPosition(), At(-1030, i == 0 ? -200 : -300));
        EXPECT_EQ(hero->FaceSkeleton->getPosition(), f->GetLocalIcon(i));
        EXPECT_EQ(hero->AvatarBarSprite->getPosition(), f->GetLocalBar(i));
        EXPECT_EQ(hero->HpBar->getPosition(), f->GetLocalProgress(i));
        EXPECT_EQ(hero->LostHpBar->getPosition(), f->GetLocalProgress(i));
        EXPECT_EQ(hero->HpLabel->getPosition(), f->GetLocalLabel(i));
        EXPECT_EQ(hero->ComboBar->getPosition(), f->GetLocalComboProg(i));
        EXPECT_EQ(hero->AvatarEffectSprite->getPosition(), At(slots[i].flash.x, slots[i].flash.y));
        EXPECT_EQ(hero->AvatarEffectSprite->getOpacity(), 0);
        EXPECT_FLOAT_EQ(hero->FaceSkeleton->getScaleY(), slots[i].face * 900 / 768);
        EXPECT_FLOAT_EQ(hero->HpBarBack->getScaleX(), slots[i].block * 2001 / 1334);
        EXPECT_FLOAT_EQ(hero->ComboBarBack->getScaleY(), slots[i].meter * 900 / 768);
        // The run-in draws each by its height.
        EXPECT_EQ(hero->getLocalZOrder(), Character::DepthOrder(hero->getPositionY()) + 1);
        EXPECT_EQ(hero->getIndexAttack(), AttackFree);
        EXPECT_EQ(hero->getDefRate(), 4);
        EXPECT_FALSE(hero->getIsEnemies());
        EXPECT_FALSE(hero->getIsMoveBar());
        EXPECT_EQ(hero->getAIMode(), AIStrong);
    }
    // The HUD slots slide 830 units to the right.
    EXPECT_EQ(f->GetLocalBarMove(0), At(-365, 280));
    EXPECT_EQ(f->GetLocalLabelMove(1), At(360, 312));
    EXPECT_EQ(f->GetLocalComboProgMove(0), At(-586, 254));
    EXPECT_EQ(f->GetLocalIconMove(1), At(190, 273));
    // No hero has index 7, yet it gets a position and not an error. Its x of 360 is the one the
    // label of slot 1 moves to.
    EXPECT_EQ(f->GetLocalProgressMove(7), At(360, 317));
    // The run-in is level: the first hero goes from (-1030, -200) to (-200, -200) and the second
    // from (-1030, -300) to (-200, -300), both covering 830 units.
    EXPECT_EQ(f->GetRunPointHero(0, true), At(-200, -200));
    EXPECT_EQ(f->GetRunPointHero(1, false), At(-200, -300));
    SetTeam("Lee", "Hero");
}

TEST_F(DesignFightTest, AHerosComboLengthFollowsItsLevel) {
    // The pairs sit on the edges of the steps: up to level 6 the combo is 4, from 7 to 11 it is 5,
    // from 12 on it is 6. A negative level ends up with the longest combo and not with the
    // shortest.
    const std::pair<int, int> levels[] = {{0, 4}, {6, 4}, {7, 5}, {11, 5}, {12, 6}, {30, 6}, {-1, 6}};
    for (auto [level, combo] : levels) {
        Database* db = Database::sharedDB();
        // The level is changed in the stored table and the database closed again before each
        // fight, since the hero's record is read from there while the fight sets up.
        ASSERT_TRUE(db->OpenDBWithFileName("db.db"));
        EXPECT_TRUE(db->Execute("update DataHeros set HeroLv = " + std::to_string(level) + " where HeroName = 'Lee'"));
        db->CloseDB();
        GamePlay* f = Open({.mode = 1, .map = 2});
        ASSERT_EQ(f->Heroes.size(), 1u);
        EXPECT_EQ(f->Heroes[0]->getMaxCombo(), combo) << level;
    }
}

TEST_F(DesignFightTest, EveryModesSetUp) {
    struct Case {
        int mode, map, level;
        size_t heroes, enemies, ninjas, lane2, lane3, cars, crates;
        int countEnemy, countSpecial, countCars, countBoxes;
        // Modes 1 to 5 hold the difficulty 1, 2 or 3 here. The events hold a multiplier: 0.75, 1
        // and 1.25 at the three difficulties in the rows for modes 12, 15 and 14, but 1.4 at
        // difficulty 2 in mode 13.
        float gameLevel;
        bool heroCar;
    };
    const Case cases[] = {
        {1, 1, 1, 1, 6, 0, 0, 0, 0, 0, 6, 0, 0, 0, 1, false},
        {1, 11, 3, 1, 8, 0, 0, 0, 1, 0, 8, 0, 1, 0, 3, false},
        {2, 33, 1, 1, 10, 0, 0, 0, 1, 0, 8, 2, 1, 0, 1, false},
        {5, 11, 3, 2, 8, 0, 0, 0, 0, 0, 8, 0, 0, 0, 3, false},  // the escort has no traffic
        {4, 44, 2, 1, 12, 0, 0, 0, 0, 0, 8, 4, 0, 0, 2, false},
        {11, 33, 3, 1, 0, 0, 0, 0, 10, 0, 6, 0, 10, 0, 1.25f, false},
        {12, 11, 1, 1, 32, 0, 32, 32, 0, 50, 32, 0, 0, 50, 0.75f, false},
        {13, 22, 2, 1, 7, 0, 0, 0, 0, 28, 6, 7, 0, 28, 1.4f, false},
        {14, 44, 3, 1, 32, 11, 32, 32, 0, 0, 32, 11, 0, 0, 1.25f, false},
        {15, 55, 2, 0, 32, 0, 32, 32, 12, 0, 32, 0, 12, 0, 1.0f, true},
        // A hand-edited map beyond the last: the last row of the wave table, the first saga.
        {1, 70, 3, 1, 10, 0, 0, 0, 2, 0, 8, 2, 2, 0, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " map " + std::to_string(c.map));
        GamePlay* f = Open({.mode = c.mode, .map = c.map, .level = c.level});
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->Heroes.size(), c.heroes);
        EXPECT_EQ(f->Enemies.size(), c.enemies);
        EXPECT_EQ(f->EnemiesNinja.size(), c.ninjas);
        EXPECT_EQ(f->EnemiesLane2.size(), c.lane2);
        EXPECT_EQ(f->EnemiesLane3.size(), c.lane3);
        EXPECT_EQ(f->ListCars.size(), c.cars);
        EXPECT_EQ(f->ListBoxes.size(), c.crates);
        EXPECT_EQ(f->HeroCar != nullptr, c.heroCar);
        EXPECT_EQ(f->CountEnemy, c.countEnemy);
        EXPECT_EQ(f->CountSpecial, c.countSpecial);
        EXPECT_EQ(f->CountCars, c.countCars);
        EXPECT_EQ(f->CountBoxes, c.countBoxes);
        EXPECT_FLOAT_EQ(f->GameLevel, c.gameLevel);
        EXPECT_EQ(f->Round, 1);
        EXPECT_EQ(f->CountPoints + f->CountCoins + f->CountTarget, 0);
        if (c.mode > 10) {
            EXPECT_TRUE(f->EnemyTypes.empty());
        }
        // Compares two yes-or-no answers, so it fails both when mode 15 lacks pattern 15 and when
        // any other mode in the table has it.
        EXPECT_EQ(f->IndexLayout == 15, c.mode == 15);
    }
}

TEST_F(DesignFightTest, RunnerLanesOfTheEventModes) {
    for (int mode : {12, 14, 15}) {
        SCOPED_TRACE(mode);
        GamePlay* f = Open({.mode = mode, .map = 45, .level = 2});
        const std::vector<eng::RefPtr<Character>>* lanes[] = {&f->Enemies, &f->EnemiesLane2, &f->EnemiesLane3};
        const char* names[] = {"Enemies", "EnemiesLane2", "EnemiesLane3"};
        int bosses = 0;
        for (int lane = 1; lane <= 3; ++lane) {
            const auto& list = *lanes[lane - 1];
            ASSERT_EQ(list.size(), 32u);
            for (int i = 0; i < 32; ++i) {
                Character* r = list[static_cast<size_t>(i)].get();
                EXPECT_EQ(r->getName(), eng::NodeNames::indexed(names[lane - 1], static_cast<size_t>(i)));
                // These numbers are not unique across lanes. Lane 1 runs from 11 to 42 and lane 2
                // from 21 to 52, so the runner at index 10 of lane 1 and the first of lane 2 are
                // both 21. Finding a runner needs the lane as well.
                EXPECT_EQ(r->GetHeroId(), 10 * lane + i + 1);
                EXPECT_EQ(r->getheroActionState(), StateMoving);  // set running by the run-in
                EXPECT_TRUE(r->getIsLive());
                EXPECT_EQ(r->getHuongHero(), mode == 15 ? 1 : -1);
                // In modes 12 and 14 a runner has a single hit point. In mode 15 it has 120 * 187
                // + 320 = 22760.
                EXPECT_FLOAT_EQ(r->GetTotalHeroHp(), mode == 15 ? 120.0f * 187 + 320 : 1.0f);
                EXPECT_EQ(r->GetHeroLv(), 189);
                // At least 1000 units right of the centre, 140 to 360 below it.
                EXPECT_GE(r->getPositionX(), At(1000, 0).x);
                EXPECT_LE(r->getPositionY(), At(0, -140).y);
                EXPECT_GE(r->getPositionY(), At(0, -360).y);
                EXPECT_EQ(r->getLocalZOrder(), Character::DepthOrder(r->getPositionY()) + 1);
                EXPECT_FALSE(r->HpLabel->isVisible());
                EXPECT_EQ(r->AvatarBarSprite->getParent(), nullptr);  // no HUD block for a runner
                EXPECT_EQ(r->AoeEffectSprite->getParent() != nullptr, mode == 14);
                // A lane boss differs from the runners around it in more than its looks: it never
                // attacks and has no CrashHeroSprite. Code that shows a run-over runner has to
                // allow for that null pointer.
                if (r->getIsBoss()) {
                    ++bosses;
                    EXPECT_EQ(r->GetHeroName(), "Boss_CC");
                    EXPECT_EQ(r->getHero().HeroStar, 5);
                    EXPECT_FLOAT_EQ(r->getScales(), 0.172f);
                    EXPECT_EQ(r->getIndexAttack(), AttackNever);
                    EXPECT_EQ(r->CrashHeroSprite, nullptr);
                } else {
                    // Searching backward from position 0 can only match at the very start, so this
                    // asks whether the name begins with "Enemy".
                    EXPECT_EQ(r->GetHeroName().rfind("Enemy", 0), 0u);
                    EXPECT_EQ(r->getHero().HeroStar, WaveRules::RunnerStar(i, 1));
                    ASSERT_NE(r->CrashHeroSprite, nullptr);
                    EXPECT_EQ(r->CrashHeroSprite->getLocalZOrder(), 9999);
                }
            }
        }
        // Lane bosses (type 8) come only where the types reach 8: one in eight runners on average.
        if (mode == 14) {
            EXPECT_EQ(bosses, 0);
        } else {
            // Three lanes of 32 make 96 draws. At one in eight, the chance that none is a boss is
            // (7/8)^96, about three in a million, so the check can fail by bad luck but hardly
            // ever will.
            EXPECT_GT(bosses, 0);
        }
    }
}

TEST_F(DesignFightTest, NinjasOfModeFourteenAndTheArenaOfModeThirteen) {
    GamePlay* ninja = Open({.mode = 14, .map = 44, .level = 3});
    ASSERT_EQ(ninja->EnemiesNinja.size(), 11u);
    for (int j = 0; j < 11; ++j) {
        Character* n = ninja->EnemiesNinja[static_cast<size_t>(j)].get();
        EXPECT_EQ(n->getName(), eng::NodeNames::indexed("EnemiesNinja", static_cast<size_t>(j)));
        // Numbered after Enemies, still empty then: every ninja is 2, as the game has it.
        EXPECT_EQ(n->GetHeroId(), 2);
        EXPECT_TRUE(n->getIsLive());
        EXPECT_TRUE(n->getIsNinja() && n->getIsJumper() && n->getIsThrower());
        EXPECT_EQ(n->getMaxCombo(), 6);
        // The first six come from the left, from -1600 at j = 0 to -1000 at j = 5. The other five
        // come from the right, from 1120 at j = 6 to 1600 at j = 10. Neighbours on a side are 120
        // units apart.
        const float x = j <= 5 ? -(600.0f - 120 * j) - 1000 : 120.0f * j - 600 + 1000;
        EXPECT_EQ(n->getPosition(), At(x, -60));
        // A multiplier of 1.25 is no difficulty: the base level of map 44.
        EXPECT_EQ(n->GetHeroLv(), 181);
    }

    GamePlay* arena = Open({.mode = 13, .map = 22, .level = 3});
    ASSERT_EQ(arena->Enemies.size(), 7u);
    EXPECT_FLOAT_EQ(arena->GameLevel, 2.0f);
    for (int j = 0; j < 7; ++j) {
        Character* s = arena->Enemies[static_cast<size_t>(j)].get();
        // At 2.0 the specials get the map's difficulty-2 level.
        EXPECT_EQ(s->GetHeroLv(), 57 + 7);
        // The parts of an arena special are split over three parents: the figure, its shadow, its
        // ninja or throwing look and its target mark on ScrollPanel, the thrown item and the blast
        // on ScrollPanelTop, the HP bar on the fight itself. In a story wave the figure and its
        // look hang on the fight, so code that moves these parts has to know the mode.
        EXPECT_EQ(s->getParent(), arena->ScrollPanel.get());
        EXPECT_EQ(s->ShadowSprite->getParent(), arena->ScrollPanel.get());
        EXPECT_EQ(s->SpecialHeroSprite->getParent(), arena->ScrollPanel.get());
        EXPECT_EQ(s->TargetBoomSprite->getParent(), arena->ScrollPanel.get());
        EXPECT_EQ(s->SpecialItemSprite->getParent(), arena->ScrollPanelTop.get());
        EXPECT_EQ(s->BoomSprite->getParent(), arena->ScrollPanelTop.get());
        EXPECT_EQ(s->HpBar->getParent(), arena);
        // The arena's specials stand still after the set-up, whereas those of the NV story wave
        // are already walking in at 6 units a step.
        EXPECT_EQ(s->getMoveX(), 0);
        EXPECT_EQ(s->getVelocity(), eng::Vec2(0, 0));
        EXPECT_EQ(s->SpecialHeroSprite->getImage(), s->GetHeroName() + "_Throw00.png");
    }
    // The arena reaches 1000 units past the outermost specials: 570 either side of the centre.
    EXPECT_FLOAT_EQ(arena->BoundLeft, At(570, 0).x);
    EXPECT_FLOAT_EQ(arena->BoundRight, At(-570, 0).x);

    GamePlay* easy = Open({.mode = 13, .map = 22, .level = 1});
    // Difficulty 1 gives the bare level of map 22, so the 7 added in the check above is the whole
    // effect of the multiplier 2.0.
    EXPECT_EQ(easy->Enemies[0]->GetHeroLv(), 57);
}

TEST_F(DesignFightTest, ModeTwelvesHeroStandsOnTheRunnersLine) {
    GamePlay* f = Open({.mode = 12, .map = 11});
    Character* hero = f->Heroes[0].get();
    // The start is as far left as in the other modes, but the height is -70 where mode 3 puts its
    // first hero at -200.
    EXPECT_EQ(hero->getPosition(), At(-1030, -70));
    EXPECT_EQ(hero->getLocalZOrder(), 2);
    // The mark belongs to throwing enemies in a story wave; here the hero has one as well. It is
    // made during the set-up but kept hidden, and the pointer is asserted first because the lines
    // below go through it.
    ASSERT_NE(hero->TargetBoomSprite, nullptr);
    EXPECT_EQ(hero->TargetBoomSprite->getParent(), f);
    EXPECT_EQ(hero->TargetBoomSprite->getLocalZOrder(), 1000);
    EXPECT_FALSE(hero->TargetBoomSprite->isVisible());
    EXPECT_FLOAT_EQ(hero->TargetBoomSprite->getScaleX(), 2);
}

TEST_F(DesignFightTest, ModeElevensHeroWalksAtFour) {
    GamePlay* f = Open({.mode = 11, .map = 33, .hero = "Lee"});
    ASSERT_EQ(f->Heroes.size(), 1u);
    EXPECT_EQ(f->Heroes[0]->getSpeed(), 4);
    // Mode 11 counts 4 bags from the start, where the story fight of TheMemberTableAfterTheSetUp
    // counts none.
    EXPECT_EQ(f->CountBags, 4);
    EXPECT_TRUE(f->Enemies.empty());
}

TEST(FightFactory, AFailedSetUpOpensTheHomeScreenWithOneNotice) {
    harness::Harness h;
    // A null layer stands for a set-up that failed. The factory still has to return a scene that
    // can be run, so its callers need no null check of their own.
    eng::Scene* scene = GamePlay::SceneFor(nullptr);
    ASSERT_NE(scene, nullptr);
    h.runScene(scene);
    h.frame();
    bool home = false;
    // The children are plain nodes, so each is tried with a dynamic_cast. That finds the home menu
    // wherever it stands among them.
    for (eng::Node* child : h.scene()->getChildren()) home = home || dynamic_cast<HomeMenu*>(child) != nullptr;
    EXPECT_TRUE(home);
    ASSERT_EQ(h.notices().size(), 1u);
    // Only the word "fight" is looked for, so the rest of the notice can be reworded without
    // breaking the test.
    EXPECT_NE(h.notices()[0].find("fight"), std::string::npos);
}

TEST_F(DesignFightTest, TheSceneHoldsItsFightLayerAndLeavesCleanly) {
    GamePlay* f = Open({.mode = 1, .map = 7});
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(h.scene()->getChildrenCount(), 1u);
    EXPECT_TRUE(h.notices().empty());
    // A weak pointer, because it must not keep the hero alive: with a RefPtr here the hero would
    // outlive the fight and the last check could never pass.
    const eng::WeakPtr<Character> hero(f->Heroes[0].get());
    h.runScene(eng::Scene::create());
    // The new scene gets a frame before anything is checked, as after every other runScene in
    // these tests.
    h.frame();
    // The leaving fight took its children and its listener with it.
    EXPECT_EQ(Layer(), nullptr);
    EXPECT_EQ(h.engine().events().touchListenerCount(), 0u);
    EXPECT_FALSE(hero.get());
}

}  // namespace
