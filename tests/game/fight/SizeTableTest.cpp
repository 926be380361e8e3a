// The size table of the placeholders that the repository ships: it reads, and the sizes that the
// fight's rules and layouts read are in it. And the props' exit, which empties the engine's caches:
// later lookups by name load again.
#include <gtest/gtest.h>

#include "FightTesting.h"

#include <fstream>
#include <string>

#include "engine/nodes/Sprite.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Store.h"
#include "fight/Boxes.h"
#include "fight/Cars.h"
#include "fight/Character.h"
#include "fight/GamePlay.h"
#include "engine/nodes/Scene.h"
#include "save/StoredKeys.h"
#include "support/FightStage.h"
#include "support/Harness.h"

namespace {

harness::Harness::Options SourceAssets() {
    harness::Harness::Options options;
    options.assetsDir = TARVOLIN_SOURCE_ASSETS;
    return options;
}

TEST(SizeTableTest, TheBlastMarkerHasItsSize) {
    harness::Harness h(SourceAssets());
    eng::Resources& resources = h.engine().resources();
    EXPECT_TRUE(resources.has("TargetBoom.png"));
    EXPECT_EQ(resources.imageSize("TargetBoom.png"), eng::Size(200, 80));
    EXPECT_TRUE(h.notices().empty());  // nothing in the table is malformed

    // A thrower's blast area is its marker's bounding box.
    Character* c = Character::createCharacter(DataHero{}, {600, 200}, false);
    c->InitThrow("HK");
    EXPECT_EQ(c->TargetBoomSprite->getBoundingBox().size, eng::Size(200, 80));
}

TEST(SizeTableTest, EveryCrateAndCarOfTheFiveSagasHasItsSize) {
    harness::Harness h(SourceAssets());
    eng::Resources& resources = h.engine().resources();
    for (const char* saga : {"HK", "LV", "NY", "NV", "CC"}) {
        SCOPED_TRACE(saga);
        const std::string crate = std::string("Box_") + saga;
        ASSERT_TRUE(resources.has(crate + "_00.png"));
        // A damaged crate keeps its size, so it stays where it stood.
        EXPECT_EQ(resources.imageSize(crate + "_01.png"), resources.imageSize(crate + "_00.png"));
        const std::string car = std::string("Car_") + saga;
        ASSERT_TRUE(resources.has(car + "_Stop.png"));
        // A car's hit test reads its picture's size at that moment: the same in every picture.
        for (const char* frame : {"_00.png", "_01.png", "_02.png"})
            EXPECT_EQ(resources.imageSize(car + frame), resources.imageSize(car + "_Stop.png")) << frame;
    }
    // Car lanes lie 65 design units apart: a car reaches a combatant from 15 below its wheels to
    // half its height less 18 above them, so it never reaches into the next lane up.
    const eng::Size car = resources.imageSize("Car_NY_Stop.png");
    EXPECT_LT(car.height * 0.5f - 18, 65);
    EXPECT_GT(car.height * 0.5f - 18, 15);  // a story car drives 15 below the hero it aims at
    EXPECT_TRUE(resources.has("CoinBag.png"));
    EXPECT_TRUE(h.notices().empty());
}

// The fight's stage and HUD laid out with the shipped sizes: the two background copies meet, each
// pair of strips joins, the pads and buttons have their reach.
TEST(SizeTableTest, TheFightsLayoutMeetsAtItsSeams) {
    harness::Harness h(SourceAssets());
    eng::Store& store = h.store();
    store.setInteger(kUserModeGame, 12);
    store.setInteger(kUserLastMap, 11);
    store.setInteger(kUserGameLevel, 1);
    h.runScene(GamePlay::createScene());
    h.frame();
    GamePlay* f = fighttest::RunningFight(h);
    ASSERT_NE(f, nullptr);
    eng::Resources& resources = h.engine().resources();
    for (const char* stem : {"Map_ChinaTown", "Map_Lasvegas", "Map_NewYork", "Map_NinjaVilla", "Map_CenterCity"})
        for (const char* tail : {".jpg", "_Boss.jpg"})
            EXPECT_EQ(resources.imageSize(std::string(stem) + tail), eng::Size(2668, 768)) << stem << tail;
    // The second background copy starts where the first ends, both covering the frame's height.
    const eng::Rect first = f->BgMap1->getBoundingBox();
    const eng::Rect second = f->BgMap2->getBoundingBox();
    EXPECT_FLOAT_EQ(first.maxX(), second.minX());
    EXPECT_LE(first.minX(), 0);
    EXPECT_FLOAT_EQ(first.size.height, 768);
    // The cut-in strips lie side by side, the warning strips a little over each other.
    EXPECT_FLOAT_EQ(f->SpecBg1->getBoundingBox().maxX(), f->SpecBg2->getBoundingBox().minX());
    for (const char* strip : {"SkullWarn.png", "WarningBoss.png"})
        EXPECT_GE(resources.imageSize(strip).width * 1.014f, 1350) << strip;
    // Pads: half the base picture is the reach of a pad, well beyond its knob.
    EXPECT_GT(resources.imageSize("GamePad.png").width / 2, resources.imageSize("GamePadBt.png").width / 2);
    for (const char* picture : {"EmptyButton.png", "AttackBt.png", "PickUpBt.png", "FullButton.png", "ChangeBt.png",
                                "PauseBt.png", "ReplayBt.png", "HomeBt.png", "TextField.png", "BgTalk.png",
                                "specialBgB.png", "specialBgV.png", "BgBrush.png", "BgBrush2.png", "BattleText.png",
                                "Goes.png", "BgSpecSkill.png", "BgHitCombo.png", "BarAvatar.png", "AvatarEffect.png",
                                "EmptyHp.png", "HpBar.png", "LostBar.png", "EmptyCombo.png", "ComboBar.png",
                                "CoinBag.png", "TargetBoom.png"})
        EXPECT_TRUE(resources.has(picture)) << picture;
    // The first loading screen's pictures.
    for (const char* picture : {"BgGame1.png", "BgCharacter1.png", "BgOverText.png", "TarvolinText.png",
                                "VelmoratText.png"})
        EXPECT_TRUE(resources.has(picture)) << picture;
    EXPECT_TRUE(h.notices().empty());
}

void WriteSizes(const std::string& dir, const std::string& json) { std::ofstream(dir + "sizes.json") << json; }

TEST(PropCacheTest, APropsExitEmptiesTheCachesAndLaterLookupsByNameLoadAgain) {
    harness::Harness h;
    h.store().setInteger(kUserModeGame, 1);
    WriteSizes(h.assetsDir(), R"({"Box_HK_00.png": [130, 136], "Box_HK_01.png": [130, 136],
                                  "Car_NY_Stop.png": [300, 140], "Car_NY_00.png": [300, 140]})");
    harness::FightStage* stage = harness::RunFightStage(h);
    Box record;
    record.Name = "Box_HK";
    record.Hp = 2;
    record.Huong = 1;
    Boxes* crate = stage->AddBox(record, {400, 200});
    record.Name = "NY";
    Cars* car = stage->AddCar(record, {800, 200});
    EXPECT_EQ(crate->getContentSize(), eng::Size(130, 136));
    EXPECT_EQ(car->getContentSize(), eng::Size(300, 140));

    // The pictures change on disk during the fight; what was read stays read...
    WriteSizes(h.assetsDir(), R"({"Box_HK_00.png": [130, 136], "Box_HK_01.png": [150, 150],
                                  "Car_NY_Stop.png": [310, 145], "Car_NY_00.png": [320, 150]})");
    EXPECT_EQ(eng::Sprite::create("Box_HK_01.png")->getContentSize(), eng::Size(130, 136));
    // ...until a crate leaves the scene and empties the caches.
    crate->removeFromParent();
    h.frame();
    crate->BoxHitAttack();
    EXPECT_EQ(crate->getContentSize(), eng::Size(150, 150));
    // The car's drive frames and its stop picture are looked up afresh, and its size follows the
    // picture showing.
    car->CarRunAction();
    h.frame();
    h.frame();
    EXPECT_EQ(car->getImage(), "Car_NY_00.png");
    EXPECT_EQ(car->getContentSize(), eng::Size(320, 150));
    car->CarIdleAction();
    EXPECT_EQ(car->getContentSize(), eng::Size(310, 145));
    EXPECT_TRUE(h.notices().empty());
}

}  // namespace
