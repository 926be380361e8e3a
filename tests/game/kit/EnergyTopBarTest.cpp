/*
 * Runs the energy display and its timers on real nodes, on a layer that holds nothing else. A test
 * writes the energy string and a time stamp to the store, then runs the scene; the layer catches
 * up once in init and passes each frame's update on to the timers. The results are read back from
 * the label, the icon, the pips and the store. One test follows the refill to a full bar, the
 * other sends the application to the background and back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/nodes/Label.h"
#include "engine/nodes/Layer.h"
#include "engine/base/Ref.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Store.h"
#include "kit/DesignLayout.h"
#include "kit/EnergyDisplay.h"
#include "start/GameApplication.h"
#include "save/StoredKeys.h"
#include "save/StoredTimers.h"
#include "kit/TimerScreen.h"
#include "game/save/SaveTesting.h"
#include "support/Harness.h"

using savetest::RunningLayer;
using savetest::RunUntil;

namespace {

// A screen with nothing but the energy part of a top bar, kept by the timers as the hero screen
// keeps them: caught up at its initialisation, updated every frame.
class EnergyBarLayer : public eng::Layer {
public:
    static eng::Scene* createScene() {
        eng::Scene* scene = eng::Scene::create();
        scene->addChild(eng::makeAutoreleased<EnergyBarLayer>());
        return scene;
    }

    bool init() override {
        if (!eng::Layer::init()) return false;
        EnergyDisplay::Pips pips{};
        for (size_t i = 0; i < pips.size(); ++i) {
            pips[i] = eng::Sprite::create("EnergyEmpty.png");
            pips[i]->setName("EnergyPip" + std::to_string(i));
            addChild(pips[i]);
        }
        EnergyBox = eng::Sprite::create("ClockBox.png");
        EnergyBox->setName("EnergyBox");
        addChild(EnergyBox);
        EnergyLabel = eng::Label::createWithBMFont("fonts/YellowFont.fnt", "");
        EnergyLabel->setName("EnergyLabel");
        addChild(EnergyLabel);
        // The display gets plain pointers to nodes that are already children of the layer, so it
        // has to be built after them.
        Display = std::make_unique<EnergyDisplay>(pips, EnergyBox, EnergyLabel, Screen.Layout());
        // Attached before the catch-up on the next line, so that whatever the catch-up shows has a
        // display to reach.
        Screen.Display = Display.get();
        Screen.CheckLogChest();
        scheduleUpdate();
        return true;
    }
    void update(float dt) override { Screen.Update(dt); }

    // Counts pips by picture: rfind with position 0 is a prefix test, which leaves out EnergyBox
    // and EnergyLabel.
    int FullPips() const {
        int n = 0;
        for (eng::Node* child : getChildren())
            if (auto* s = dynamic_cast<eng::Sprite*>(child); s && s->getName().rfind("EnergyPip", 0) == 0)
                n += s->getImage() == "EnergyIcon.png";
        return n;
    }

    // Declared before Screen, which is handed a reference to it: members are built in this order
    // and destroyed in reverse.
    StoredTimers Timers;
    TimerScreen Screen{TimerScreen::Screen::Hero, Timers};
    std::unique_ptr<EnergyDisplay> Display;
    eng::Sprite* EnergyBox = nullptr;
    eng::Label* EnergyLabel = nullptr;
};

class EnergyTopBarTest : public ::testing::Test {
protected:
    // Energy as stored, saved just now.
    void Save(const std::string& energy) {
        // The string is the energy, then the seconds until the bar is full: "9;2" shows nine pips
        // and "Full In : 00:02".
        h.store().setString(kUserEnergy, energy);
        // Stamped with the present time, so that entering the screen finds no time away to add.
        h.store().setString(kUserLogTimeChest, StoredTimers::CurrentTime(h.now()));
        h.store().setString(kUserChest, "NoChest,NoChest,NoChest,NoChest,NoChest;0,0,0,0,0;False,False,False,False,False;6;0");
        h.store().setString(kUserFreeChest, "0;2");
    }
    // Looks up the running layer on each call, so Bar and Text are of use only once the scene
    // runs.
    EnergyBarLayer* Bar() { return RunningLayer<EnergyBarLayer>(h); }
    std::string Text() { return Bar()->EnergyLabel->getString(); }

    harness::Harness h{[] {
        harness::Harness::Options o;
        o.frameSize = {2668, 1536};  // two frame pixels per design unit
        return o;
    }()};
};

TEST_F(EnergyTopBarTest, RefillCountsDownOnTheRealNodes) {
    Save("9;2");
    h.runScene(EnergyBarLayer::createScene());
    EnergyBarLayer* bar = Bar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->FullPips(), 9);
    EXPECT_EQ(bar->EnergyBox->getImage(), "ClockBox.png");
    EXPECT_EQ(Text(), "Full In : 00:02");
    EXPECT_EQ(bar->EnergyLabel->getBMFontFilePath(), "fonts/YellowFont.fnt");
    // (-130, 245) and (-100, 240) design units from the centre, two pixels each.
    EXPECT_EQ(bar->EnergyBox->getPosition(), eng::Vec2(1334 - 260, 768 + 490));
    EXPECT_EQ(bar->EnergyLabel->getPosition(), eng::Vec2(1334 - 200, 768 + 480));

    // A step a second (the first a second after entry, one frame either way).
    const auto first = RunUntil(h, [&] { return Text() == "Full In : 00:01"; }, 1.2);
    ASSERT_TRUE(first);
    EXPECT_NEAR(*first, 1.0, 2.0 / 60 + 1e-6);
    ASSERT_TRUE(RunUntil(h, [&] { return Text() == "Full (10)"; }, 1.2));
    EXPECT_EQ(bar->EnergyLabel->getBMFontFilePath(), "fonts/GreenFont.fnt");
    EXPECT_EQ(bar->EnergyBox->getImage(), "EnergyIcon.png");
    // A full bar moves icon and label 70 design units to the right: from -130 to -60 and from -100
    // to -30, two pixels each.
    EXPECT_EQ(bar->EnergyBox->getPosition(), eng::Vec2(1334 - 120, 768 + 490));
    EXPECT_EQ(bar->EnergyLabel->getPosition(), eng::Vec2(1334 - 60, 768 + 480));
    EXPECT_EQ(bar->FullPips(), 10);
    EXPECT_EQ(h.store().getString(kUserEnergy), "10;0");
}

// The game goes away for 400 s: the background saves the timers, the screen's first frame back
// applies the time away, once.
TEST_F(EnergyTopBarTest, TimeAwayIsAppliedOnceAfterComingBack) {
    h.store().setInteger(kUserUpdate, 1);
    h.store().setInteger(kUserTutorial, 0);
    GameApplication app;
    Save("7;1000");
    ASSERT_TRUE(h.runApplication(app));
    h.runScene(EnergyBarLayer::createScene());
    h.advance(0.5);
    ASSERT_NE(Bar(), nullptr);
    EXPECT_EQ(Text(), "Full In : 16:40");

    h.background();
    // The flag marks time away that is still to be applied. The first frame back clears it, as
    // checked below.
    EXPECT_EQ(h.store().getInteger(kUserIsContinue), 1);
    // 1000 - 400 leaves 600 seconds, shown as 10:00, and the energy goes from 7 to 8.
    h.advanceClock(400);
    h.foreground();
    h.frame();
    EXPECT_EQ(h.store().getInteger(kUserIsContinue), 0);
    EXPECT_EQ(Text(), "Full In : 10:00");
    EXPECT_EQ(Bar()->FullPips(), 8);
    EXPECT_EQ(h.store().getString(kUserEnergy), "8;600");
    // Later frames of the same second apply nothing more.
    h.advance(0.3);
    // Applying the 400 seconds a second time would have left 200, shown as 03:20.
    EXPECT_EQ(Text(), "Full In : 10:00");
    EXPECT_EQ(h.store().getString(kUserEnergy), "8;600");
    ASSERT_TRUE(RunUntil(h, [&] { return Text() == "Full In : 09:59"; }, 1.2));
    EXPECT_EQ(h.store().getString(kUserEnergy), "8;599");
}

}  // namespace
