#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Store.h"
#include "engine/ui/ListView.h"
#include "engine/ui/MenuItemImage.h"
#include "kit/DesignLayout.h"
#include "screens/home/HomeMenu.h"
#include "save/Database.h"
#include "start/GameApplication.h"
#include "save/StoredKeys.h"
#include "support/Harness.h"
#include "support/SavedFolder.h"
#include "HomeTesting.h"

namespace {

using hometest::kAllEmpty;

constexpr const char* kFirstChest = "BronzeChest,NoChest,NoChest,NoChest,NoChest;1,0,0,0,0;False,False,False,False,False;6;0";

eng::Vec2 FromCentre(float dx, float dy) { return DesignLayout::Current().FromCentre(dx, dy); }

class HomeTutorialTest : public ::testing::Test, public hometest::HomeScreen {
protected:
    void OpenAt(int step, const std::string& chests = kFirstChest, int gems = 0) {
        TutorialStep = step;
        Open(chests, "7200;1", gems);
    }
    // Only the one button a step leaves live reacts.
    void ExpectOnlyLive(eng::MenuItemImage* live) {
        HomeMenu* home = Home();
        for (eng::MenuItemImage* b : {home->StoryButton.get(), home->MissionButton.get(), home->HeroesButton.get(),
                                      home->ShopButton.get(), home->RewardButton.get(), home->FreeBoxButton.get(),
                                      home->VictoryBoxButton.get(), home->ChestSlotButtons[0].get(),
                                      home->ChestSlotButtons[1].get()})
            EXPECT_EQ(b->isEnabled(), b == live) << b->getName();
    }
    std::string LastItemType() {
        Database* db = Database::sharedDB();
        if (!db->OpenDBWithFileName("db.db")) return "";
        const std::vector<DataItem> items = db->GetDataItem();
        db->CloseDB();
        return items.empty() ? "" : items.back().ItemType;
    }
};

TEST_F(HomeTutorialTest, AFinishedTutorialBuildsNothingAndLeavesTheButtonsLive) {
    OpenAt(0, kAllEmpty);
    HomeMenu* home = Home();
    EXPECT_EQ(home->TutorialPanel, nullptr);
    EXPECT_EQ(h.find("TutorialOverlay"), nullptr);
    EXPECT_TRUE(ButtonsLive());
    EXPECT_TRUE(home->MissionBadge->isVisible());
}

// Step 1 walks through the first chest: its slot, the unlock, the free skip and the opening; the
// end of the reveal starts step 2 at once, and the Heroes button leaves for step 3.
TEST_F(HomeTutorialTest, TheFirstChestThenTheBoxesAndTheHeroes) {
    OpenAt(1);
    HomeMenu* home = Home();
    ASSERT_NE(home->TutorialPanel, nullptr);
    EXPECT_TRUE(home->TutorialOverlay->isVisible());
    EXPECT_EQ(Text(home->TutorialText), "First,you have one Chest when you win!");
    EXPECT_EQ(home->TutorialText->getPosition(), FromCentre(0, 150));
    EXPECT_FALSE(home->MissionBadge->isVisible());
    ExpectOnlyLive(home->ChestSlotButtons[0]);
    EXPECT_EQ(home->ChestSprites[0]->getLocalZOrder(), 9997);
    h.advance(4.0);
    EXPECT_EQ(Text(home->TutorialText), "Now,tap here to unlock Chest");
    EXPECT_TRUE(home->HandPointer->isVisible());
    EXPECT_EQ(home->HandPointer->getPosition(), FromCentre(-300, -270));

    ASSERT_TRUE(Tap("ChestSlotButtons[0]"));
    EXPECT_TRUE(home->IsDetailShown);
    EXPECT_FALSE(home->TutorialPanel->isVisible());
    ExpectOnlyLive(nullptr);
    EXPECT_EQ(home->HandPointer->getPosition(), FromCentre(-100, -105));
    EXPECT_EQ(home->TutorialSprite2->getImage(), "SpeedBt.png");
    EXPECT_EQ(home->TutorialSprite2->getPosition(), home->OpenChestButton->getPosition());

    ASSERT_TRUE(Tap("OpenChestButton"));  // the unlock starts
    EXPECT_EQ(home->Timers.ChestUnlocking, 0);
    EXPECT_EQ(home->HandPointer->getPosition(), FromCentre(-240, -105));
    EXPECT_EQ(home->TutorialSprite2->getPosition(), home->SpeedGemsButton->getPosition());
    EXPECT_TRUE(home->SpeedGemsButton->isEnabled());
    EXPECT_FALSE(home->SpeedWatchButton->isEnabled());

    ASSERT_TRUE(Tap("SpeedGemsButton"));  // free, with no gems at all
    EXPECT_EQ(home->Timers.ChestReady[0], "True");
    EXPECT_EQ(home->UserGems, 0);
    EXPECT_FALSE(home->Kit.Message.IsOpen());
    EXPECT_EQ(home->TutorialSprite2->getPosition(), home->OpenChestButton->getPosition());

    ASSERT_TRUE(Tap("OpenChestButton"));  // the opening
    ASSERT_TRUE(home->IsOpeningChest);
    EXPECT_FALSE(home->TutorialOverlay->isVisible());
    EXPECT_FALSE(home->HandPointer->isVisible());
    EXPECT_EQ(home->ChestSprites[0]->getLocalZOrder(), 11);
    EXPECT_EQ(LastItemType(), "Armor");
    for (const ChestItems& r : home->ChestRewards) {
        if (r.RewardType == "CardHero") {
            EXPECT_EQ(r.RewardHero, 0);  // Lee's
        }
    }
    FinishReveal();
    EXPECT_EQ(home->TutChest, 2);
    EXPECT_EQ(h.store().getInteger(kUserTutChest), 2);
    EXPECT_TRUE(home->TutorialOverlay->isVisible());
    EXPECT_EQ(Text(home->TutorialText), "You have free one chest in each 2 hour!");
    EXPECT_EQ(home->TutorialText->getPosition(), FromCentre(0, 150));  // where step 1 left it
    EXPECT_EQ(home->FreeChestSprite->getLocalZOrder(), 9990);
    ExpectOnlyLive(home->HeroesButton);
    h.advance(7.5);
    EXPECT_EQ(Text(home->TutorialText), "Tap here to upgrade heroes");
    EXPECT_EQ(home->FreeChestSprite->getLocalZOrder(), 12);
    EXPECT_EQ(home->TutorialSprite1->getImage(), "HeroesBt.png");
    ExpectOnlyLive(home->HeroesButton);

    ASSERT_TRUE(h.tapNode("HeroesButton"));
    h.advance(0.1);
    EXPECT_EQ(h.store().getInteger(kUserTutChest), 3);
    EXPECT_EQ(h.scene()->getChildren().front()->getName(), "SelectMenu");
}

// Step 3, on a fresh visit: the mission button alone, and a last word over the opened board.
TEST_F(HomeTutorialTest, TheMissionBoardEndsTheTutorial) {
    OpenAt(3, kAllEmpty);
    HomeMenu* home = Home();
    EXPECT_EQ(Text(home->TutorialText), "Get more Rewards when complete Mission everyday.");
    EXPECT_EQ(home->TutorialText->getPosition(), FromCentre(0, 55));
    ExpectOnlyLive(nullptr);
    h.advance(2.6);
    EXPECT_EQ(Text(home->TutorialText), "Tap here to show your mission broad.");
    ExpectOnlyLive(home->MissionButton);
    ASSERT_TRUE(Tap("MissionButton"));
    EXPECT_TRUE(home->MissionList->isVisible());
    EXPECT_EQ(Text(home->TutorialText), "Your Mission will change everyday.");
    EXPECT_FALSE(home->HandPointer->isVisible());
    h.advance(3.0);
    EXPECT_EQ(home->TutChest, 0);
    EXPECT_EQ(h.store().getInteger(kUserTutChest), 0);
    EXPECT_FALSE(home->TutorialOverlay->isVisible());
    EXPECT_FALSE(ButtonsLive());  // the board still holds the screen
    ASSERT_TRUE(Tap("MissionCloseButton"));
    EXPECT_TRUE(ButtonsLive());
    EXPECT_TRUE(home->MissionButton->isEnabled());
    EXPECT_TRUE(home->MissionBadge->isVisible());
    // The mission button is an ordinary one now.
    ASSERT_TRUE(Tap("MissionButton"));
    EXPECT_FALSE(home->TutorialText->isVisible());
}

// The game closed while the tutorial chest's reveal ran: the chest was paid and the slot is
// empty, so step 1 moves on to step 2 instead of waiting for ever.
TEST_F(HomeTutorialTest, StepOneWithoutItsChestMovesOn) {
    OpenAt(1, kAllEmpty);
    HomeMenu* home = Home();
    EXPECT_EQ(home->TutChest, 2);
    EXPECT_EQ(h.store().getInteger(kUserTutChest), 2);
    EXPECT_EQ(Text(home->TutorialText), "You have free one chest in each 2 hour!");
    EXPECT_EQ(home->TutorialText->getPosition(), FromCentre(0, 55));
    h.advance(0.4);
    ExpectOnlyLive(home->HeroesButton);
}

// The step reached is stored: a start of the game later shows it again from its beginning. A
// first chest left unlocking shows the way to its skip.
TEST(HomeTutorialRestart, TheStepResumesAfterARestart) {
    std::vector<std::unique_ptr<GameApplication>> apps;  // each outlives the engine that calls it
    auto h = std::make_unique<harness::Harness>();
    {
        Database* db = Database::sharedDB();
        ASSERT_TRUE(db->OpenDBWithFileName("db.db"));
        db->CloseDB();
    }
    eng::Store& store = h->store();
    store.setInteger(kUserUpdate, 1);
    store.setInteger(kUserTutorial, 0);
    store.setInteger(kUserTutChest, 1);
    store.setString(kUserChest, kFirstChest);
    store.setString(kUserFreeChest, "7200;1");
    auto homeOf = [](harness::Harness& hh) -> HomeMenu* {
        eng::Scene* s = hh.scene();
        return s && !s->getChildren().empty() ? dynamic_cast<HomeMenu*>(s->getChildren().front()) : nullptr;
    };
    // The game quits and starts again on its saves: the loading screen, then the home screen.
    auto restart = [&] {
        if (!apps.empty()) {
            harness::SavedFolder saved(*h);
            h.reset();
            h = saved.Start();
        }
        apps.push_back(std::make_unique<GameApplication>());
        EXPECT_TRUE(h->runApplication(*apps.back()));
        h->advance(4.5);
        return homeOf(*h);
    };
    HomeMenu* home = restart();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(h->tapNode("ChestSlotButtons[0]"));
    h->advance(0.4);
    ASSERT_TRUE(h->tapNode("OpenChestButton"));
    h->advance(0.4);
    ASSERT_EQ(home->Timers.ChestUnlocking, 0);
    h->advance(0.5);  // saved

    home = restart();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->TutChest, 1);
    EXPECT_TRUE(home->TutorialOverlay->isVisible());
    EXPECT_EQ(home->Timers.ChestUnlocking, 0);
    ASSERT_TRUE(h->tapNode("ChestSlotButtons[0]"));
    h->advance(0.4);
    EXPECT_TRUE(home->SpeedGemsButton->isEnabled());
    EXPECT_EQ(home->TutorialSprite2->getPosition(), home->SpeedGemsButton->getPosition());
    ASSERT_TRUE(h->tapNode("SpeedGemsButton"));
    h->advance(0.4);
    EXPECT_EQ(home->Timers.ChestReady[0], "True");

    // Closed in step 2: the next start shows step 2 from its first hint.
    h->store().setInteger(kUserTutChest, 2);
    home = restart();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->TutChest, 2);
    EXPECT_EQ(home->TutorialText->getString(), "You have free one chest in each 2 hour!");
    EXPECT_TRUE(home->HeroesButton->isEnabled());
    EXPECT_FALSE(home->StoryButton->isEnabled());
}

}  // namespace
