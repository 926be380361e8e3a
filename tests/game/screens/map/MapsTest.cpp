#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/PageView.h"
#include "kit/DesignLayout.h"
#include "screens/loading/ChangeScene.h"
#include "screens/home/HomeMenu.h"
#include "screens/map/Maps.h"
#include "screens/hero/SelectMenu.h"
#include "screens/shop/Shops.h"
#include "save/AdmobHelper.h"
#include "save/Database.h"
#include "save/DatabaseSeed.h"
#include "save/StoredKeys.h"
#include "save/StoredTimers.h"
#include "support/Harness.h"

namespace {

harness::Harness::Options WithSizes() {
    harness::Harness::Options o;
    o.assetsDir = TARVOLIN_SOURCE_ASSETS;  // the placeholder sizes the window shows
    return o;
}

class MapsTest : public ::testing::Test {
protected:
    MapsTest() : h(WithSizes()) {}

    void SetUp() override {
        AdmobHelper::InstallRewardHandlers();
        store().setBool(kUserMusic, true);
        StoreEnergy("10;0");
        // The event tutorial is over unless a test asks for it (it holds the screen for 3 s).
        if (tutorialDone) store().setInteger(kUserTutEvent, 0);
    }

    eng::Store& store() { return h.store(); }

    // Energy as stored, saved just now, with no chest counting.
    void StoreEnergy(const std::string& energy) {
        store().setString(kUserEnergy, energy);
        store().setString(kUserLogTimeChest, StoredTimers::CurrentTime(h.now()));
        store().setString(kUserChest,
                          "NoChest,NoChest,NoChest,NoChest,NoChest;0,0,0,0,0;False,False,False,False,False;6;0");
        store().setString(kUserFreeChest, "0;2");
    }

    void Sql(const std::string& statement) {
        Database* db = Database::sharedDB();
        ASSERT_TRUE(db->OpenDBWithFileName("db.db"));
        EXPECT_TRUE(db->Execute(statement)) << statement;
        db->CloseDB();
    }
    void UnlockUpTo(int id) { Sql("UPDATE DataMaps SET MapUnlock = 'No' WHERE ID <= " + std::to_string(id)); }
    void Stars(int id, int stars) {
        Sql("UPDATE DataMaps SET MapStar = " + std::to_string(stars) + " WHERE ID = " + std::to_string(id));
    }
    void Own(const std::string& hero) { Sql("UPDATE DataHeros SET HeroNumber = 2 WHERE HeroName = '" + hero + "'"); }
    void SetTeam(const std::string& a, const std::string& b) {
        Sql("UPDATE Data2Player SET Hero1Name = '" + a + "' , Hero2Name = '" + b + "' ");
    }
    std::vector<std::string> StoredTeam() {
        Database* db = Database::sharedDB();
        EXPECT_TRUE(db->OpenDBWithFileName("db.db"));
        std::vector<std::string> team = db->GetData2Player();
        db->CloseDB();
        return team;
    }
    static int QuestOf(int id) { return DatabaseSeed::Maps()[id - 1].Quest; }

    // The map screen of the saga of `lastMap`, its intro over.
    Maps* Open(int lastMap = 1) {
        store().setInteger(kUserLastMap, lastMap);
        h.runScene(Maps::createScene());
        h.frame();
        h.frame();
        h.advance(3);
        return Screen();
    }
    template <class T>
    T* Running() {
        eng::Scene* s = h.scene();
        if (!s) return nullptr;
        for (eng::Node* child : s->getChildren())
            if (auto* l = dynamic_cast<T*>(child)) return l;
        return nullptr;
    }
    Maps* Screen() { return Running<Maps>(); }

    // Opens the panel of a node of the shown saga.
    void OpenPanel(int node) {
        ASSERT_TRUE(h.tapNode("MapButtons[" + std::to_string(node) + "]"));
        h.advance(0.4);
        ASSERT_TRUE(Screen()->IsDetailOpen);
    }
    void ClosePanel() {
        ASSERT_TRUE(h.tapNode("CloseDetailButton"));
        h.advance(0.3);
    }
    void Swipe(float fromX, float fromY, float toX, float toY) {
        h.down(1, fromX, fromY);
        h.move(1, (fromX + toX) / 2, (fromY + toY) / 2);
        h.up(1, toX, toY);
    }
    bool MapButtonsEnabled(Maps* m) {
        for (eng::MenuItemImage* b : m->MapButtons)
            if (!b->isEnabled()) return false;
        return true;
    }
    bool MapButtonsDisabled(Maps* m) {
        for (eng::MenuItemImage* b : m->MapButtons)
            if (b->isEnabled()) return false;
        return true;
    }

    harness::Harness h;
    bool tutorialDone = true;
};

// A fresh player: the event tutorial never asked for.
class MapsTutorialTest : public MapsTest {
protected:
    MapsTutorialTest() { tutorialDone = false; }
};

// ---------------------------------------------------------------- set-up and paging

TEST_F(MapsTest, TheLastMapChoosesTheSagaShownAndItsArrows) {
    struct Case {
        int lastMap;
        int saga, mapIndex;
        const char* background;
        const char* title;
        bool back, next;
    };
    const Case cases[] = {
        {0, 0, 0, "ChinaStory.jpg", "China Tower - I", false, true},
        {11, 0, 10, "ChinaStory.jpg", "China Tower - I", false, true},
        {12, 1, 0, "LasvegasStory.jpg", "Lasvegas - II", true, true},
        {22, 1, 10, "LasvegasStory.jpg", "Lasvegas - II", true, true},
        {55, 4, 10, "CenterCityStory.jpg", "Center City - V", true, false},
    };
    for (const Case& c : cases) {
        Maps* m = Open(c.lastMap);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->SagaIndex, c.saga) << c.lastMap;
        EXPECT_EQ(m->MapIndex, c.mapIndex) << c.lastMap;
        EXPECT_EQ(m->MapBackground->getImage(), c.background) << c.lastMap;
        EXPECT_EQ(m->SagaTitleLabel->getString(), c.title) << c.lastMap;
        EXPECT_EQ(m->SagaBackButton->isVisible(), c.back) << c.lastMap;
        EXPECT_EQ(m->SagaNextButton->isVisible(), c.next) << c.lastMap;
        // The marker stands on the last map's node; the boss node shows no star.
        EXPECT_TRUE(m->MapMarker->isVisible()) << c.lastMap;
        EXPECT_EQ(m->MapMarker->getPosition(), m->MapButtons[c.mapIndex]->getPosition()) << c.lastMap;
        EXPECT_FALSE(m->MapStars[10]->isVisible());
        EXPECT_EQ(m->MapNameLabels[10]->getString(), "Boss");
    }
}

TEST_F(MapsTest, NodesStartHiddenAtTheCentreAndComeInEnabled) {
    store().setInteger(kUserLastMap, 1);
    h.runScene(Maps::createScene());
    h.frame();
    Maps* m = Screen();
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(m->IsEventOpen);
    for (int i = 0; i < Maps::kNodes; ++i) {  // the open event node too waits for its arrival
        EXPECT_EQ(m->MapButtons[i]->getOpacity(), 0) << i;
        EXPECT_FALSE(m->MapButtons[i]->isEnabled()) << i;
    }
    EXPECT_FALSE(m->SagaTitleButton->isVisible());
    h.advance(3);
    for (int i = 0; i < Maps::kNodes; ++i) EXPECT_EQ(m->MapButtons[i]->getOpacity(), 255) << i;
    EXPECT_TRUE(MapButtonsEnabled(m));
    EXPECT_TRUE(m->SagaTitleButton->isEnabled());
    EXPECT_TRUE(m->Kit.Bar.EnergyButton->isEnabled());
    EXPECT_EQ(m->MapButtons[0]->getNormalImage()->getImage(), "DoneMap.png");
    EXPECT_EQ(m->MapButtons[1]->getNormalImage()->getImage(), "LockMap.png");
    const DesignLayout d = DesignLayout::Current();
    EXPECT_EQ(m->MapButtons[0]->getPosition(), d.FromCentre(-330, -110));
    EXPECT_EQ(m->Kit.Bar.Strip->getPosition(), d.FromCentre(0, 352));
}

// Rows deleted by hand: each node finds its map by ID, so only the missing maps' nodes go, and an
// event node whose saga lost its first map opens nothing.
TEST_F(MapsTest, AMissingMapRowHidesItsNodeAlone) {
    UnlockUpTo(11);
    Stars(4, 2);
    Sql("DELETE FROM DataMaps WHERE ID IN (1, 3)");
    Maps* m = Open(2);
    for (int node : {0, 2}) {
        EXPECT_FALSE(m->MapButtons[node]->isVisible()) << node;
        EXPECT_FALSE(m->MapButtons[node]->isEnabled()) << node;
    }
    EXPECT_TRUE(m->MapButtons[3]->isVisible());
    EXPECT_EQ(m->MapStars[3]->getImage(), "Map2Star.png");
    EXPECT_EQ(m->MapNameLabels[3]->getString(), "4");
    EXPECT_TRUE(m->MapButtons[10]->isVisible());
    EXPECT_EQ(m->MapButtons[10]->getNormalImage()->getImage(), "BossMap.png");

    ASSERT_TRUE(h.tapNode("MapButtons[11]"));
    h.advance(0.4);
    EXPECT_FALSE(m->IsDetailOpen);
    OpenPanel(3);
    EXPECT_EQ(m->LastMap, 4);
    EXPECT_EQ(m->StageLabel->getString(), "1-4");
}

TEST_F(MapsTest, ArrowsSwipesAndTheSagaListPageTheSagas) {
    Maps* m = Open(1);
    const float y = 384;
    // At the first saga, a finger moving right changes nothing; a vertical drag neither.
    Swipe(300, y, 900, y);
    Swipe(667, 100, 667, 700);
    h.advance(2);
    EXPECT_EQ(m->SagaIndex, 0);
    EXPECT_FALSE(m->IsSagaMoving);

    // The arrow: the nodes leave, the next saga is built after 1.5 s.
    ASSERT_TRUE(h.tapNode("SagaNextButton"));
    EXPECT_TRUE(m->IsSagaMoving);
    h.advance(1.0);
    EXPECT_EQ(m->SagaTitleLabel->getString(), "China Tower - I");
    h.advance(0.6);
    EXPECT_EQ(m->SagaIndex, 1);
    EXPECT_EQ(m->SagaTitleLabel->getString(), "Lasvegas - II");
    EXPECT_EQ(m->MapBackground->getImage(), "LasvegasStory.jpg");
    EXPECT_EQ(m->MapButtons[11]->getNormalImage()->getImage(), "BeatBox.png");
    // A swipe while the change runs is ignored, and so is the title.
    Swipe(900, y, 300, y);
    ASSERT_TRUE(h.tapNode("SagaTitleButton"));
    EXPECT_FALSE(m->SagaListBack->isVisible());
    h.advance(2.2);
    EXPECT_EQ(m->SagaIndex, 1);
    EXPECT_FALSE(m->IsSagaMoving);

    // A finger moving left pages on.
    Swipe(900, y, 300, y);
    h.advance(4);
    EXPECT_EQ(m->SagaIndex, 2);
    EXPECT_EQ(m->SagaTitleLabel->getString(), "New York - III");

    // The saga list: the shown saga highlighted, another chosen.
    ASSERT_TRUE(h.tapNode("SagaTitleButton"));
    h.advance(0.4);
    EXPECT_TRUE(m->SagaList->isVisible());
    EXPECT_TRUE(m->SagaHighlights[2]->isVisible());
    EXPECT_FALSE(m->SagaHighlights[3]->isVisible());
    EXPECT_FALSE(m->MapButtons[0]->isEnabled());
    ASSERT_TRUE(h.tapNode("SagaListButtons[3]"));
    EXPECT_FALSE(m->SagaList->isVisible());
    h.advance(4);
    EXPECT_EQ(m->SagaIndex, 3);
    EXPECT_EQ(m->SagaTitleLabel->getString(), "Ninja Village - IV");
    EXPECT_FALSE(m->IsSagaMoving);

    // A touch outside the list closes it and gives the screen back.
    ASSERT_TRUE(h.tapNode("SagaTitleButton"));
    h.advance(0.4);
    h.tap(30, 740);
    EXPECT_FALSE(m->SagaList->isVisible());
    EXPECT_FALSE(m->IsSagaMoving);
    EXPECT_TRUE(m->SagaTitleButton->isEnabled());
    EXPECT_TRUE(MapButtonsEnabled(m));

    // At the last saga a finger moving left changes nothing.
    ASSERT_TRUE(h.tapNode("SagaNextButton"));
    h.advance(4);
    EXPECT_EQ(m->SagaIndex, 4);
    EXPECT_FALSE(m->SagaNextButton->isVisible());
    Swipe(900, y, 300, y);
    h.advance(2);
    EXPECT_EQ(m->SagaIndex, 4);
}

// Paged while the first nodes still come in (the arrows are in at 0.7 s, the last node at 2.35 s),
// the saga's nodes take no press until the change has brought them in: a node tapped while the old
// ones leave, while the new ones wait or while it fades in opens nothing, and every node ends
// opaque at its size. Nothing of the saga left over shows in the new one.
TEST_F(MapsTest, NodesTakeNoPressUntilAPageChangeHasBroughtThemIn) {
    const DesignLayout d = DesignLayout::Current();
    for (double tap : {0.3, 1.6, 2.65}) {  // seconds after the arrow
        SCOPED_TRACE(tap);
        store().setInteger(kUserLastMap, 1);
        h.runScene(Maps::createScene());
        h.frame();
        Maps* m = Screen();
        h.advance(1.0);
        ASSERT_TRUE(h.tapNode("SagaNextButton"));
        h.advance(tap);
        ASSERT_TRUE(h.tapNode("MapButtons[7]"));
        h.advance(4);
        EXPECT_EQ(m->SagaIndex, 1);
        EXPECT_FALSE(m->IsDetailOpen);
        EXPECT_FALSE(m->Kit.Message.IsOpen());
        for (int i = 0; i < Maps::kNodes; ++i) {
            EXPECT_EQ(m->MapButtons[i]->getOpacity(), 255) << i;
            EXPECT_FLOAT_EQ(m->MapButtons[i]->getScaleX(), d.ScaleX(0.55f)) << i;
        }
        EXPECT_TRUE(MapButtonsEnabled(m));
        EXPECT_FALSE(m->MapSelectFrame->isVisible());  // no pointer in a saga never entered
    }
    // Each takes presses as soon as it is in: the first 1.7 s after the arrow, the last later.
    Maps* m = Open(1);
    ASSERT_TRUE(h.tapNode("SagaNextButton"));
    h.advance(1.8);
    EXPECT_TRUE(m->MapButtons[0]->isEnabled());
    EXPECT_FALSE(m->MapButtons[Maps::kNodes - 1]->isEnabled());
}

// ---------------------------------------------------------------- map nodes and the panel

// A node pressed just before an arrow: the page change cuts its squeeze short, and it rests at its
// size for the rest of the visit.
TEST_F(MapsTest, ANodePressedJustBeforeAPageChangeKeepsItsSize) {
    const DesignLayout d = DesignLayout::Current();
    for (double gap : {0.02, 0.1, 0.15}) {  // seconds from the node's tap to the arrow's
        SCOPED_TRACE(gap);
        Maps* m = Open(1);
        ASSERT_TRUE(h.tapNode("MapButtons[0]"));
        h.advance(gap);
        ASSERT_TRUE(h.tapNode("SagaNextButton"));
        h.advance(4);
        ASSERT_EQ(m->SagaIndex, 1);
        EXPECT_FLOAT_EQ(m->MapButtons[0]->getScaleX(), d.ScaleX(0.55f));
        EXPECT_FLOAT_EQ(m->MapButtons[0]->getScaleY(), d.ScaleY(0.55f));
    }
}

// A node pressed as soon as it is in, while the others still come in (the screen's entrance, a
// saga change), opens its map's panel, and the nodes that arrive after it stay off under it: a tap
// on another map or on the event node changes nothing, and the panel keeps its difficulties.
// Once the panel has closed, every node takes presses. The same as when every node was in first.
TEST_F(MapsTest, NodesThatComeInUnderAnOpenPanelTakeNoPress) {
    UnlockUpTo(13);  // every map of the first saga, the first two of the second
    struct Case {
        const char* when;
        bool pageFirst;  // a saga change brings the nodes
        bool waitForAll;
        int saga;
        const char* stage;
    };
    const Case cases[] = {{"at the entrance", false, false, 0, "1-1"},
                          {"after a saga change", true, false, 1, "2-1"},
                          {"once every node is in", false, true, 0, "1-1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        store().setInteger(kUserLastMap, 1);
        h.runScene(Maps::createScene());
        h.frame();
        Maps* m = Screen();
        ASSERT_NE(m, nullptr);
        if (c.pageFirst) {
            h.advance(3);
            ASSERT_TRUE(h.tapNode("SagaNextButton"));
        }
        if (c.waitForAll) h.advance(3);
        for (int f = 0; f < 400 && !m->MapButtons[0]->isEnabled(); ++f) h.frame();
        ASSERT_TRUE(m->MapButtons[0]->isEnabled());
        ASSERT_EQ(m->MapButtons[Maps::kNodes - 1]->isEnabled(), c.waitForAll);
        ASSERT_TRUE(h.tapNode("MapButtons[0]"));
        h.advance(3);  // every node is in
        ASSERT_EQ(m->SagaIndex, c.saga);
        ASSERT_TRUE(m->IsDetailOpen);
        EXPECT_TRUE(MapButtonsDisabled(m));
        for (const char* other : {"MapButtons[1]", "MapButtons[11]"}) {
            ASSERT_TRUE(h.tapNode(other));
            h.advance(0.4);
            EXPECT_EQ(m->MapIndex, 0) << other;
            EXPECT_EQ(m->StageLabel->getString(), c.stage) << other;
            for (eng::MenuItemImage* level : {m->EasyButton.get(), m->NormalButton.get(), m->HardButton.get()})
                EXPECT_TRUE(level->isVisible() && level->isEnabled()) << other << " " << level->getName();
        }
        ClosePanel();
        EXPECT_TRUE(MapButtonsEnabled(m));
    }
}

// The hero panel gives the map panel back as it was: a story map's difficulties, each live but
// the chosen one, and none on the event map's.
TEST_F(MapsTest, TheHeroPanelGivesBackTheDifficultiesTheMapHas) {
    UnlockUpTo(2);
    Stars(1, 2);
    Maps* m = Open(1);
    OpenPanel(0);
    ASSERT_TRUE(h.tapNode("HardButton"));
    h.advance(0.5);
    ASSERT_TRUE(h.tapNode("Hero1Button"));
    h.advance(0.3);
    EXPECT_FALSE(m->EasyButton->isVisible());
    ASSERT_TRUE(h.tapNode("BackHeroButton"));
    h.advance(0.5);
    EXPECT_EQ(m->GameLevel, 3);
    for (eng::MenuItemImage* level : {m->EasyButton.get(), m->NormalButton.get()})
        EXPECT_TRUE(level->isVisible() && level->isEnabled()) << level->getName();
    ClosePanel();

    OpenPanel(11);
    ASSERT_TRUE(h.tapNode("Hero1Button"));
    h.advance(0.3);
    ASSERT_TRUE(h.tapNode("BackHeroButton"));
    h.advance(0.5);
    for (eng::MenuItemImage* level : {m->EasyButton.get(), m->NormalButton.get(), m->HardButton.get()})
        EXPECT_FALSE(level->isVisible()) << level->getName();
    EXPECT_FALSE(m->EasyLabel->isVisible());
    EXPECT_TRUE(m->BattleButton->isVisible() && m->BattleButton->isEnabled());
    EXPECT_EQ(m->StageLabel->getString(), "EVENT SHOWS");
    EXPECT_TRUE(m->StageLabel->isVisible());
}

TEST_F(MapsTest, ALockedMapSaysWhatOpensItAndAnOpenOneOpensItsPanel) {
    Maps* m = Open(1);
    ASSERT_TRUE(h.tapNode("MapButtons[1]"));
    h.advance(0.3);
    EXPECT_TRUE(m->Kit.Message.IsOpen());
    EXPECT_EQ(m->Kit.Message.Shown(), MessageBox::Kind::Info);
    EXPECT_EQ(m->Kit.Message.Text1->getString(), "This Map Is Locked");
    EXPECT_EQ(m->Kit.Message.Text2->getString(), "Clear Previous Map To Unlock");
    EXPECT_EQ(m->Kit.Message.Title->getString(), "Message");
    EXPECT_TRUE(m->Kit.Message.CloseButton->isVisible());
    EXPECT_FALSE(m->IsDetailOpen);
    EXPECT_TRUE(MapButtonsDisabled(m));  // the box holds the screen's buttons
    ASSERT_TRUE(h.tapNode("OkButton"));
    h.advance(0.3);
    EXPECT_FALSE(m->Kit.Message.IsOpen());
    EXPECT_TRUE(MapButtonsEnabled(m));

    OpenPanel(0);
    EXPECT_EQ(m->StageLabel->getString(), "1-1");
    EXPECT_EQ(m->EnergyCostLabel->getString(), "x1");
    EXPECT_EQ(m->MissionLabel->getString(), "Defeat All Enemy In");
    EXPECT_EQ(m->HeroNeedLabel->getString(), "Need One Hero To Fight.");
    EXPECT_EQ(m->GameLevel, 1);
    EXPECT_EQ(m->LastMap, 1);
    EXPECT_TRUE(m->BattleButton->isVisible() && m->BattleButton->isEnabled());
    EXPECT_TRUE(m->EasyButton->isVisible());
    EXPECT_FALSE(m->Hero2Button->isVisible());
    EXPECT_TRUE(MapButtonsDisabled(m));
    EXPECT_FALSE(m->CloseButton->isVisible());
    // A first win on Easy: the bonus and both tags.
    EXPECT_EQ(m->RewardCoinsLabel->getString(), "x130");
    EXPECT_TRUE(m->FirstWinLabel->isVisible());
    ClosePanel();
    EXPECT_FALSE(m->IsDetailOpen);
    EXPECT_TRUE(MapButtonsEnabled(m));
    EXPECT_TRUE(m->CloseButton->isVisible());

    // The first map of the next saga names the saga to clear.
    Maps* lv = Open(12);
    ASSERT_TRUE(h.tapNode("MapButtons[0]"));
    h.advance(0.3);
    EXPECT_EQ(lv->Kit.Message.Text2->getString(), "Clear China Tower Saga To Unlock");
}

TEST_F(MapsTest, EachDifficultyAndNodeHasItsCostAndPreview) {
    UnlockUpTo(11);
    Stars(10, 1);
    Maps* m = Open(10);
    OpenPanel(9);
    EXPECT_EQ(m->StageLabel->getString(), "SEMI-BOSS");
    EXPECT_EQ(m->EnergyCostLabel->getString(), "x2");
    EXPECT_EQ(m->RewardCoinsLabel->getString(), "x190");  // one star: Easy is no first win
    EXPECT_FALSE(m->FirstWinLabel->isVisible());
    EXPECT_EQ(m->RewardGemsIcon->getImage(), "CardPoint.png");
    EXPECT_EQ(m->RewardGemsIcon2->getImage(), "SilverChest.png");
    EXPECT_EQ(m->RewardGemsLabel2->getString(), "Lv.1");
    EXPECT_EQ(m->DifficultyWarning->getOpacity() > 0, true);  // over Normal, the next star's difficulty

    ASSERT_TRUE(h.tapNode("NormalButton"));
    h.advance(0.3);
    EXPECT_EQ(m->GameLevel, 2);
    EXPECT_EQ(m->RewardCoinsLabel->getString(), "x360");  // 210 and the first-win bonus of 150
    EXPECT_TRUE(m->FirstWinLabel->isVisible());
    EXPECT_EQ(m->RewardGemsIcon2->getImage(), "GoldChest.png");
    EXPECT_EQ(m->NormalButton->getNormalImage()->getImage(), "MenuBtClick.png");
    EXPECT_FALSE(m->NormalButton->isEnabled());  // the chosen difficulty cannot be pressed again

    // Hard needs two stars: refused, Normal stays.
    ASSERT_TRUE(h.tapNode("HardButton"));
    h.advance(0.3);
    EXPECT_EQ(m->GameLevel, 2);
    EXPECT_EQ(m->Kit.Notify.Label->getString(), "Clear Map With Two Star To Unlock.");
    EXPECT_EQ(m->RewardCoinsLabel->getString(), "x360");
    ClosePanel();

    OpenPanel(10);
    EXPECT_EQ(m->StageLabel->getString(), "BOSS");
    EXPECT_EQ(m->EnergyCostLabel->getString(), "x3");
    EXPECT_EQ(m->GameLevel, 1);  // a new panel starts on Easy
    ClosePanel();

    // The event map: its own texts, no difficulties, only coins previewed (no first-win tags left
    // from the story panel).
    OpenPanel(0);
    ClosePanel();
    OpenPanel(11);
    EXPECT_EQ(m->StageLabel->getString(), "EVENT SHOWS");
    EXPECT_EQ(m->EnergyCostLabel->getString(), "x2");
    EXPECT_EQ(m->MissionLabel->getString(), "Beat All Enemy Running");
    EXPECT_EQ(m->HeroNeedLabel->getString(), "");
    EXPECT_EQ(m->RewardCoinsLabel->getString(), "x400");
    EXPECT_FALSE(m->FirstWinLabel->isVisible());
    EXPECT_FALSE(m->RewardCardIcon->isVisible());
    EXPECT_FALSE(m->EasyButton->isVisible());
    EXPECT_EQ(m->ModeGame, 12);
    EXPECT_EQ(m->LastMap, 11);
}

// Whatever the pace of the presses, only the difficulty chosen last stays disabled: the one chosen
// before takes a press again, and so does one refused for want of stars.
TEST_F(MapsTest, EveryDifficultyButTheChosenOneTakesAPressAtAnyPace) {
    UnlockUpTo(2);
    Stars(1, 2);
    Stars(2, 1);
    Maps* m = Open(1);
    const std::map<std::string, eng::MenuItemImage*> buttons{
        {"EasyButton", m->EasyButton}, {"NormalButton", m->NormalButton}, {"HardButton", m->HardButton}};
    const std::map<std::string, int> levels{{"EasyButton", 1}, {"NormalButton", 2}, {"HardButton", 3}};
    const std::pair<const char*, const char*> orders[] = {
        {"NormalButton", "EasyButton"}, {"EasyButton", "HardButton"}, {"HardButton", "NormalButton"}};
    for (int gap : {1, 2, 3, 5, 8, 13, 20}) {
        for (const auto& [first, second] : orders) {
            SCOPED_TRACE(std::string(first) + " then " + second + ", " + std::to_string(gap) + " frames apart");
            OpenPanel(0);  // two stars: every difficulty opens
            ASSERT_TRUE(h.tapNodesApart({first, second}, gap));
            h.advance(0.5);
            EXPECT_EQ(m->GameLevel, levels.at(second));
            for (const auto& [name, button] : buttons) EXPECT_EQ(button->isEnabled(), name != second) << name;
            ClosePanel();
        }
    }
    // One star: Hard is refused, at any pace, and takes a press again; Normal stays chosen.
    for (int gap : {1, 3, 20}) {
        SCOPED_TRACE(std::to_string(gap) + " frames apart");
        OpenPanel(1);
        ASSERT_TRUE(h.tapNodesApart({"NormalButton", "HardButton"}, gap));
        h.advance(0.5);
        EXPECT_EQ(m->GameLevel, 2);
        EXPECT_EQ(m->Kit.Notify.Label->getString(), "Clear Map With Two Star To Unlock.");
        EXPECT_TRUE(m->HardButton->isEnabled());
        EXPECT_TRUE(m->EasyButton->isEnabled());
        ASSERT_TRUE(h.tapNodesApart({"HardButton"}, 1));
        h.advance(0.5);
        EXPECT_EQ(m->GameLevel, 2);
        EXPECT_TRUE(m->HardButton->isEnabled());
        ClosePanel();
    }
}

TEST_F(MapsTest, AnArrowDuringThePanelsPopLeavesNoPanelBehind) {
    Maps* m = Open(1);
    ASSERT_TRUE(h.tapNode("MapButtons[0]"));
    h.frame();
    ASSERT_TRUE(h.tapNode("SagaNextButton"));  // before the panel has popped in
    h.advance(1);
    EXPECT_FALSE(m->IsDetailOpen);
    EXPECT_FALSE(m->BattleButton->isVisible());
    EXPECT_FALSE(m->DetailBack->isVisible());
    EXPECT_TRUE(m->CloseButton->isVisible());
}

TEST_F(MapsTest, TheEventNodeRefusesWhileLockedOrClosed) {
    store().setFloat(kEventTime, 500);
    Maps* m = Open(12);  // LV, whose first map is locked
    ASSERT_TRUE(h.tapNode("MapButtons[11]"));
    EXPECT_EQ(m->Kit.Notify.Label->getString(), "Unlock First Map In Saga To Open Event Games.");
    EXPECT_FALSE(m->IsDetailOpen);
    h.advance(2.5);
    UnlockUpTo(12);
    m = Open(12);
    ASSERT_TRUE(h.tapNode("MapButtons[11]"));
    EXPECT_EQ(m->Kit.Notify.Label->getString(), "Event Game Is Not Open Right Now.");
    EXPECT_FALSE(m->IsDetailOpen);
}

// ---------------------------------------------------------------- the fight start

TEST_F(MapsTest, TooLittleEnergyAsksToBuySomeAndStoresNothing) {
    UnlockUpTo(11);
    StoreEnergy("2;2800");
    Maps* m = Open(11);
    OpenPanel(10);
    ASSERT_TRUE(h.tapNode("BattleButton"));
    h.advance(0.3);
    EXPECT_TRUE(m->Kit.Message.IsOpen());
    EXPECT_EQ(m->Kit.Message.Shown(), MessageBox::Kind::Question);
    EXPECT_EQ(m->Kit.Message.Text1->getString(), "Not Enough Energy!");
    EXPECT_EQ(m->Kit.Message.Text2->getString(), "Buy More Energy?");
    EXPECT_TRUE(m->Kit.Message.Cancel->isVisible());
    EXPECT_EQ(store().getString(kUserEnergy).substr(0, 2), "2;");
    EXPECT_EQ(store().getInteger(kUserLastMap), 11);
    EXPECT_NE(Running<Maps>(), nullptr);
    ASSERT_TRUE(h.tapNode("OkButton"));
    h.frame();
    EXPECT_NE(Running<Shops>(), nullptr);
    EXPECT_EQ(store().getInteger(kUserShopMode), 3);
}

TEST_F(MapsTest, TheFightStartPaysAndHandsItsChoiceToTheLoadingScreen) {
    struct Case {
        const char* what;
        int openUpTo;   // maps open
        int starsOn;    // map given two stars (0: none)
        int lastMap;    // the saga shown
        int node;       // the node tapped
        const char* difficulty;  // a difficulty button, or ""
        const char* energy;
        int map, mode, level;
        int energyAfter;
        int refill;     // seconds the refill grows by
        float eventTime;
    };
    const Case cases[] = {
        {"the first map", 1, 0, 1, 0, "", "10;0", 1, QuestOf(1), 1, 9, 360, 0},
        {"NV map 4 on Hard", 37, 37, 37, 3, "HardButton", "5;1800", 37, QuestOf(37), 3, 4, 360, 0},
        // Paid from 11: only the one point paid below 10 waits for the refill.
        {"semi-boss from 11", 10, 0, 10, 9, "", "11;0", 10, QuestOf(10), 1, 9, 360, 0},
        {"boss with exactly its cost", 11, 0, 11, 10, "", "3;2520", 11, QuestOf(11), 1, 0, 1080, 0},
        {"NY event from 12: no point lost", 23, 0, 23, 11, "", "12;0", 33, 11, 1, 10, 0, 1200},
    };
    for (const Case& c : cases) {
        UnlockUpTo(c.openUpTo);
        if (c.starsOn) Stars(c.starsOn, 2);
        StoreEnergy(c.energy);
        store().setFloat(kEventTime, 0);
        Maps* m = Open(c.lastMap);
        ASSERT_NE(m, nullptr) << c.what;
        OpenPanel(c.node);
        if (*c.difficulty) {
            ASSERT_TRUE(h.tapNode(c.difficulty)) << c.what;
            h.advance(0.3);
        }
        const int refillBefore = m->Timers.TimeFullEnergy;
        ASSERT_TRUE(h.tapNode("BattleButton")) << c.what;
        // Every key is written before the loading screen is made, which reads them.
        EXPECT_EQ(store().getInteger(kUserLastMap), c.map) << c.what;
        EXPECT_EQ(store().getInteger(kUserModeGame), c.mode) << c.what;
        EXPECT_EQ(store().getInteger(kUserGameLevel), c.level) << c.what;
        EXPECT_EQ(store().getString(kUserLastHero), "Lee") << c.what;
        EXPECT_EQ(store().getString(kUserEnergy),
                  std::to_string(c.energyAfter) + ";" + std::to_string(refillBefore + c.refill))
            << c.what;
        EXPECT_EQ(store().getFloat(kEventTime), c.eventTime) << c.what;
        h.frame();
        EXPECT_NE(Running<ChangeScene>(), nullptr) << c.what;
        EXPECT_FALSE(ENDGAME) << c.what;
    }
}

TEST_F(MapsTest, TheFightNeedsTheHeroesItsQuestAsksFor) {
    UnlockUpTo(11);
    ASSERT_EQ(QuestOf(9), 3);  // map 9 is fought by two heroes
    Maps* m = Open(9);
    OpenPanel(8);
    EXPECT_EQ(m->HeroNeedLabel->getString(), "Need Two Hero To Fight.");
    EXPECT_TRUE(m->Hero2Button->isVisible());
    ASSERT_TRUE(h.tapNode("BattleButton"));
    EXPECT_EQ(m->Kit.Notify.Label->getString(), "You Must Select Two Hero To Fight.");
    EXPECT_EQ(store().getString(kUserEnergy), "10;0");
    h.advance(2.5);

    SetTeam("Hero", "Lee");
    m = Open(1);
    OpenPanel(0);
    ASSERT_TRUE(h.tapNode("BattleButton"));
    EXPECT_EQ(m->Kit.Notify.Label->getString(), "You Must Select Hero To Fight.");
    h.frame();
    EXPECT_NE(Running<Maps>(), nullptr);
}

// ---------------------------------------------------------------- hero slots

TEST_F(MapsTest, TheTeamChosenInTheSlotsIsWrittenToTheDatabase) {
    UnlockUpTo(11);
    Own("Stone");
    Own("Rocky");
    Maps* m = Open(9);
    OpenPanel(8);  // a two-hero quest
    ASSERT_TRUE(h.tapNode("Hero2Button"));
    h.advance(0.3);
    EXPECT_TRUE(m->HeroCards->isVisible());
    EXPECT_EQ(m->HeroNameLabel->getString(), "Lee");  // an empty slot shows the first hero
    EXPECT_TRUE(m->HeroUsedMarks[0]->isVisible());     // Lee is in slot 1
    EXPECT_FALSE(m->HeroCardButtons[0]->isEnabled());
    EXPECT_TRUE(m->HeroCardButtons[1]->isEnabled());   // Stone is owned
    EXPECT_FALSE(m->HeroCardButtons[3]->isEnabled());  // Fuji is not
    EXPECT_FALSE(m->StageLabel->isVisible());          // the panel's middle gives way

    ASSERT_TRUE(h.tapNode("HeroCardButtons[1]"));
    h.advance(0.3);
    EXPECT_EQ(m->HeroNameLabel->getString(), "Stone");
    EXPECT_EQ(m->StatGrowLabels[0]->getString(), "(5)");
    EXPECT_EQ(m->HeroCardLabel->getString(), "2/3");
    ASSERT_TRUE(h.tapNode("SelectHeroButton"));
    h.advance(0.3);
    EXPECT_EQ(StoredTeam(), (std::vector<std::string>{"Lee", "Stone"}));
    EXPECT_EQ(m->Hero2Button->getNormalImage()->getImage(), "CardStone.png");

    // Slot 1 with slot 2's hero swaps them; a third hero takes slot 1 alone.
    ASSERT_TRUE(h.tapNode("BackHeroButton"));
    h.advance(0.3);
    ASSERT_TRUE(h.tapNode("Hero1Button"));
    h.advance(0.3);
    ASSERT_TRUE(h.tapNode("HeroCardButtons[1]"));
    h.advance(0.3);
    ASSERT_TRUE(h.tapNode("SelectHeroButton"));
    h.advance(0.3);
    EXPECT_EQ(StoredTeam(), (std::vector<std::string>{"Stone", "Lee"}));
    ASSERT_TRUE(h.tapNode("HeroCardButtons[2]"));
    h.advance(0.3);
    ASSERT_TRUE(h.tapNode("SelectHeroButton"));
    h.advance(0.3);
    EXPECT_EQ(StoredTeam(), (std::vector<std::string>{"Rocky", "Lee"}));

    // The hero in slot 1 cannot be chosen again.
    ASSERT_TRUE(h.tapNode("SelectHeroButton"));
    EXPECT_EQ(m->Kit.Notify.Label->getString(), "This Hero Is Used, Select Another.");
    EXPECT_EQ(StoredTeam(), (std::vector<std::string>{"Rocky", "Lee"}));

    // Back: the panel's middle comes back.
    ASSERT_TRUE(h.tapNode("BackHeroButton"));
    h.advance(0.3);
    EXPECT_FALSE(m->HeroCards->isVisible());
    EXPECT_TRUE(m->StageLabel->isVisible());
    EXPECT_TRUE(m->Hero1Button->isEnabled());
}

TEST_F(MapsTest, DetailOpensTheHeroScreen) {
    Maps* m = Open(1);
    OpenPanel(0);
    ASSERT_TRUE(h.tapNode("Hero1Button"));
    h.advance(0.3);
    EXPECT_TRUE(m->HeroUsedMarks[0]->isVisible());
    ASSERT_TRUE(h.tapNode("DetailHeroButton"));
    h.frame();
    EXPECT_NE(Running<SelectMenu>(), nullptr);
}

// ---------------------------------------------------------------- event time and the tutorial

TEST_F(MapsTest, TheEventCountdownOpensTheEventMapOnceWhenItEnds) {
    store().setFloat(kEventTime, 3);
    Maps* m = Open(1);
    EXPECT_FALSE(m->IsEventOpen);
    eng::Label* caption = m->MapNameLabels[11];
    EXPECT_EQ(caption->getBMFontFilePath(), "fonts/GrayFont.fnt");
    ASSERT_GT(m->Timers.EventTime, 0);
    EXPECT_EQ(caption->getString(), "00:00:0" + std::to_string(static_cast<int>(m->Timers.EventTime)));
    EXPECT_FALSE(m->MapMarker2->isVisible());
    while (!m->IsEventOpen && h.director().gameTime() < 10) h.frame();
    ASSERT_TRUE(m->IsEventOpen);
    EXPECT_EQ(caption->getString(), "Events");
    EXPECT_EQ(caption->getBMFontFilePath(), "fonts/YellowFont.fnt");
    EXPECT_TRUE(m->MapButtons[11]->isEnabled());
    // Rebuilt once: the event glow's pulse (1.2 s a beat) runs on through the next second's step,
    // never started again.
    int last = 256;
    for (int i = 0; i < 70; ++i) {
        h.frame();
        EXPECT_LE(m->MapMarker2->getOpacity(), last) << i;
        last = m->MapMarker2->getOpacity();
    }
    EXPECT_LT(last, 255);
    EXPECT_EQ(store().getFloat(kEventTime), 0);

    // The event fight closes the events of every saga for the saga's cooldown.
    OpenPanel(11);
    ASSERT_TRUE(h.tapNode("BattleButton"));
    EXPECT_EQ(store().getFloat(kEventTime), 600);
    h.frame();
    Maps* again = Open(12);
    EXPECT_FALSE(again->IsEventOpen);
    EXPECT_GT(again->Timers.EventTime, 590);
    EXPECT_EQ(again->MapNameLabels[11]->getString(), Maps::CalculatorTime(again->Timers.EventTime));
    EXPECT_EQ(again->MapNameLabels[11]->getString().substr(0, 6), "00:09:");
}

TEST_F(MapsTutorialTest, TheEventTutorialShowsOnceMap4IsOpen) {
    // The first visit with the event games open asks for it; map 4 is not open yet.
    Maps* m = Open(1);
    EXPECT_EQ(store().getInteger(kUserTutEvent), 1);
    EXPECT_EQ(m->TutorialBox, nullptr);
    h.advance(1);

    UnlockUpTo(4);
    m = Open(4);
    ASSERT_NE(m->TutorialBox, nullptr);
    EXPECT_TRUE(m->TutorialText->isVisible());
    EXPECT_TRUE(m->TutorialHand->isVisible());
    EXPECT_EQ(m->TutorialEvent->getPosition(), m->MapButtons[11]->getPosition());
    EXPECT_FALSE(m->CloseButton->isEnabled());
    EXPECT_TRUE(MapButtonsDisabled(m));
    h.advance(1.5);
    EXPECT_FALSE(m->TutorialText->isVisible());
    EXPECT_FALSE(m->TutorialShade->isVisible());
    EXPECT_TRUE(MapButtonsEnabled(m));
    EXPECT_TRUE(m->CloseButton->isEnabled());
    EXPECT_EQ(store().getInteger(kUserTutEvent), 0);

    // Shown once.
    m = Open(4);
    EXPECT_EQ(m->TutorialBox, nullptr);
    EXPECT_EQ(store().getInteger(kUserTutEvent), 0);
}

TEST_F(MapsTutorialTest, TheTutorialFindsMap4ByItsID) {
    UnlockUpTo(4);
    Sql("DELETE FROM DataMaps WHERE ID = 2");
    Maps* m = Open(4);
    ASSERT_NE(m->TutorialBox, nullptr);
    EXPECT_TRUE(m->TutorialText->isVisible());
}

TEST_F(MapsTutorialTest, TheTutorialWaitsWhileTheEventGamesAreClosed) {
    store().setFloat(kEventTime, 500);
    UnlockUpTo(4);
    Maps* m = Open(4);
    EXPECT_EQ(m->TutorialBox, nullptr);
    EXPECT_FALSE(store().has(kUserTutEvent));
}

// ---------------------------------------------------------------- energy rewards, back, failures

TEST_F(MapsTest, TheEnergyRewardMessageShowsTheAmountGranted) {
    Maps* m = Open(1);
    store().setInteger(kUserEnergyReward, 3);
    h.frame();
    h.advance(0.3);
    EXPECT_TRUE(m->Kit.Message.IsOpen());
    EXPECT_EQ(m->Kit.Message.Shown(), MessageBox::Kind::Reward);
    EXPECT_EQ(m->Kit.Message.Amount->getString(), "+3");
    EXPECT_TRUE(m->Kit.Message.Amount->isVisible());
    EXPECT_EQ(m->Kit.Message.Title->getString(), "Reward Videos");
    EXPECT_EQ(m->Timers.Energy, 13);
    EXPECT_EQ(store().getString(kUserEnergy), "13;0");
    EXPECT_FALSE(m->CloseButton->isEnabled());
    ASSERT_TRUE(h.tapNode("OkButton"));
    h.advance(0.3);
    EXPECT_TRUE(m->CloseButton->isEnabled());

    // Then a locked map: the box has its information layout back.
    ASSERT_TRUE(h.tapNode("MapButtons[1]"));
    h.advance(0.3);
    EXPECT_EQ(m->Kit.Message.Title->getString(), "Message");
    EXPECT_FALSE(m->Kit.Message.Amount->isVisible());
    EXPECT_TRUE(m->Kit.Message.CloseButton->isVisible());
}

TEST_F(MapsTest, TheBackButtonAndTheBackKeyGoHome) {
    Open(1);
    ASSERT_TRUE(h.tapNode("CloseButton"));
    h.frame();
    EXPECT_NE(Running<HomeMenu>(), nullptr);

    Open(1);
    OpenPanel(0);
    h.key(6);
    h.frame();
    EXPECT_NE(Running<HomeMenu>(), nullptr);

    // Home leads back to the map screen once its panel is in.
    h.advance(1.0);
    ASSERT_TRUE(h.tapNode("StoryButton"));
    h.advance(0.6);
    EXPECT_NE(Running<Maps>(), nullptr);
}

TEST_F(MapsTest, WithoutTheDatabaseTheScreenShowsNoNodesAndStillPages) {
    std::filesystem::create_directories(h.dbPath());  // a folder where the file should be
    Maps* m = Open(1);
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->ListDataMap.empty());
    EXPECT_EQ(m->ListTeam, (std::vector<std::string>{"Hero", "Hero"}));
    for (int i = 0; i < Maps::kNodes; ++i) {
        EXPECT_FALSE(m->MapButtons[i]->isVisible()) << i;
        EXPECT_FALSE(m->MapButtons[i]->isEnabled()) << i;
    }
    EXPECT_FALSE(h.tapNode("MapButtons"));
    ASSERT_TRUE(h.tapNode("SagaNextButton"));
    h.advance(4);
    EXPECT_EQ(m->SagaIndex, 1);
    EXPECT_FALSE(m->MapButtons[0]->isVisible());
}

}  // namespace
