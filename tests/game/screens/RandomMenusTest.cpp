// A random player of the menus: taps at random points and on random live buttons, a quarter of
// them within two frames of the one before, now and then a swipe or the back key, from a first run
// and from a rich save, over many screen changes (the fights it meets it mostly leaves through the
// pause menu). After every frame it looks for the faults of quick taps:
// - the cards of the shop's points and chest pages resting anywhere but their places;
// - a tab or difficulty that is not the chosen one left disabled while nothing holds the screen
//   (the shop's tabs, the inventory's tabs, the difficulties the map panel shows, a story map's
//   or the event map's);
// - a touch or key reaching a screen on its way out: one whose next screen is asked for already,
//   the home screen sliding out, or a screen whose energy popup's buy (or the fight's Home) it
//   pressed and which has not gone yet;
// - a button of the screen live under the open map panel, or under the shop's detail panel, its
//   bought displays or its chest opening, and a press reaching one there.
// A next screen that could not be made is a finding too. Another fault it meets on the way (a
// screen it found no way out of in 90 s) is a note: printed, not failed on.
//
// The suite runs a short slice (two runs of 30 s of game time, fixed seeds). The long run is
// disabled; run it by hand, for example (one command line)
//   TARVOLIN_RANDOM_MENUS="runs=200 seconds=150 seed=1" build/debug/tests/game_screens_tests
//     --gtest_also_run_disabled_tests --gtest_filter='RandomMenus.DISABLED_LongRun'
// The runs alternate between a first run and a rich save; run i plays with the seed `seed` + i,
// and `from=i` starts the series at run i, to play one again (TARVOLIN_RANDOM_MENUS_DUMP=1 then
// prints each finding's last inputs and the tree).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/KeyListener.h"
#include "engine/input/TouchListener.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/NodeNames.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/TreeDump.h"
#include "engine/platform/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/Widget.h"
#include "kit/ScreenId.h"
#include "fight/GamePlay.h"
#include "save/AdmobHelper.h"
#include "save/Database.h"
#include "save/StoredKeys.h"
#include "screens/hero/SelectMenu.h"
#include "screens/home/HomeMenu.h"
#include "screens/inventory/Inventory.h"
#include "screens/map/Maps.h"
#include "screens/result/EndGame.h"
#include "screens/shop/Shops.h"
#include "start/GameApplication.h"
#include "support/Harness.h"

namespace {

using Phase = eng::EventDispatcher::TouchPhase;

struct Totals {
    int runs = 0, taps = 0, quickTaps = 0, buttonTaps = 0, swipes = 0, keys = 0, screenChanges = 0;
    int leaves = 0;        // screen changes away from a menu screen
    int watchedLeaves = 0;  // of those, the ones that went through an exit animation
    int tabPresses = 0;     // taps on a shop tab
    int coveredTaps = 0;    // taps while a panel or display covered the screen's buttons
    double seconds = 0;
    std::map<std::string, int> screens;  // screen changes into each screen class
    std::vector<std::string> findings;
    std::vector<std::string> notes;
};

// The shown places of the cards (1334 x 768 frame): three columns, the points page's two rows.
constexpr float kCardX[3] = {432, 777, 1122};
constexpr float kPointsRowY[2] = {534, 234};
constexpr float kChestY = 384;

bool Near(eng::Vec2 a, float x, float y) { return std::abs(a.x - x) < 0.5f && std::abs(a.y - y) < 0.5f; }

// Every node under `root`, depth first, children in draw order.
void Collect(eng::Node* root, std::vector<eng::Node*>& out) {
    out.push_back(root);
    for (eng::Node* child : root->getSortedChildren()) Collect(child, out);
}

class RandomPlayer {
public:
    RandomPlayer(int run, uint32_t seed, bool rich, double seconds, Totals& totals)
        : h(Options(seed)), rng_(seed), run_(run), rich_(rich), seconds_(seconds), totals_(totals) {}

    void Run() {
        AdmobHelper::InstallRewardHandlers();
        ASSERT_TRUE(h.runApplication(app_));
        h.advance(7);  // the first run's set-up, then the home screen
        h.store().setBool(kUserMusic, true);
        if (rich_) MakeRich();
        const double start = h.director().gameTime();
        while (h.director().gameTime() - start < seconds_ && !h.director().isEnding()) Frame();
        totals_.seconds += h.director().gameTime() - start;
        ++totals_.runs;
    }

private:
    static harness::Harness::Options Options(uint32_t seed) {
        harness::Harness::Options o;
        o.seed = seed;
        o.assetsDir = TARVOLIN_SOURCE_ASSETS;  // the buttons' real sizes
        return o;
    }

    // Coins, gems and energy to spend, every map open with stars, heroes with cards, chests in the
    // slots (one ready), free and victory chests waiting, the tutorials done; back to the home
    // screen on it.
    void MakeRich() {
        eng::Store& s = h.store();
        s.setInteger(kUserCoins, 200000);
        s.setInteger(kUserGems, 20000);
        s.setString(kUserEnergy, "40;0");
        s.setString(kUserChest,
                    "GoldChest,SilverChest,NoChest,DiamondChest,PlatiumChest;3,2,0,4,5;True,False,False,False,False;1;900");
        s.setString(kUserFreeChest, "7200;2");
        s.setInteger(kUserWinChest, 5);
        for (const char* key : {kUserTutChest, kUserTutHero, kUserTutEvent, kUserTutorial, kUserTutorial2})
            s.setInteger(key, 0);
        s.setInteger(kUserLastMap, 14);
        Database* db = Database::sharedDB();
        ASSERT_TRUE(db->OpenDBWithFileName("db.db"));
        db->Execute("UPDATE DataMaps SET MapUnlock = 'No', MapStar = 2 WHERE ID <= 30");
        db->Execute("UPDATE DataHeros SET HeroNumber = 300");
        db->CloseDB();
        eng::Director::getInstance()->replaceScene([] { return BuildScreen(ScreenId::Home); });
        h.advance(1.5);
    }

    // ---------------------------------------------------------------- one frame

    void Frame() {
        WatchScene();
        const uint64_t frame = h.director().frameNumber() + 1;  // the frame about to run
        // Lifts first, then new fingers, as a finger lifts and another comes down.
        for (auto it = fingers_.begin(); it != fingers_.end();) {
            if (it->upFrame == frame) {
                h.queueTouch(Phase::Ended, it->id, it->to.x, it->to.y);
                AfterPress(*it);
                it = fingers_.erase(it);
            } else {
                if (it->swipe) h.queueTouch(Phase::Moved, it->id, Mid(*it, frame).x, Mid(*it, frame).y);
                ++it;
            }
        }
        if (frame >= nextInput_) StartInput(frame);
        h.frame();
        Check();
    }

    struct Finger {
        int id;
        eng::Vec2 from, to;
        uint64_t downFrame, upFrame;
        bool swipe = false;
        std::string button;  // the live button under the tap, when there was one
    };
    static eng::Vec2 Mid(const Finger& f, uint64_t frame) {
        const float t = static_cast<float>(frame - f.downFrame) / static_cast<float>(f.upFrame - f.downFrame);
        return {f.from.x + (f.to.x - f.from.x) * t, f.from.y + (f.to.y - f.from.y) * t};
    }

    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }

    void StartInput(uint64_t frame) {
        const bool quick = Chance(0.25);
        nextInput_ = frame + (quick ? static_cast<uint64_t>(Pick(3)) : static_cast<uint64_t>(3 + Pick(40)));
        if (nextInput_ == frame) ++nextInput_;  // the next one in the next frame at the soonest
        ++totals_.taps;
        if (quick) ++totals_.quickTaps;
        const int roll = Pick(100);
        if (roll < 4 && !Running<HomeMenu>()) {  // the home screen's back key ends the game
            h.engine().events().queueKeyRelease(eng::KeyListener::kBackKey);
            ++totals_.keys;
            return;
        }
        Finger f;
        f.id = nextFinger_++;
        f.downFrame = frame;
        f.upFrame = frame + 1;
        if (roll < 9) {
            f.swipe = true;
            f.from = RandomPoint();
            f.to = RandomPoint();
            f.upFrame = frame + 2 + static_cast<uint64_t>(Pick(10));
            ++totals_.swipes;
        } else if (roll < 55 || Running<GamePlay>()) {
            if (!LiveButton(f)) f.from = f.to = RandomPoint();
        } else {
            f.from = f.to = RandomPoint();
            f.button = ButtonAt(f.from);
        }
        if (f.button.find("TabButton") != std::string::npos) ++totals_.tabPresses;
        Remember("frame " + std::to_string(frame) + " t " + std::to_string(h.director().gameTime()) + ": down " +
                 std::to_string(f.id) + " at " + std::to_string(int(f.from.x)) + "," + std::to_string(int(f.from.y)) +
                 (f.button.empty() ? "" : " on " + f.button) + (f.swipe ? " swipe" : ""));
        h.queueTouch(Phase::Began, f.id, f.from.x, f.from.y);
        fingers_.push_back(f);
    }

    eng::Vec2 RandomPoint() {
        return {static_cast<float>(1 + Pick(1332)), static_cast<float>(1 + Pick(766))};
    }

    // Live: shown, enabled and hit at its centre by the common rule, inside the frame.
    static bool Live(eng::Node* n, eng::Vec2 at) {
        if (at.x < 0 || at.y < 0 || at.x > 1334 || at.y > 768) return false;
        if (auto* item = dynamic_cast<eng::MenuItemImage*>(n)) return item->isHitBy(at);
        if (auto* widget = dynamic_cast<eng::Widget*>(n)) return widget->isEnabled() && widget->hitTest(at);
        return false;
    }

    // A random live button of the running scene (in a fight, the way out is picked more often).
    bool LiveButton(Finger& f) {
        std::vector<eng::Node*> nodes, live;
        Collect(h.scene(), nodes);
        for (eng::Node* n : nodes)
            if (Live(n, eng::NodeNames::tapPoint(*n))) live.push_back(n);
        if (live.empty()) return false;
        eng::Node* pick = live[static_cast<size_t>(Pick(static_cast<int>(live.size())))];
        if (Running<GamePlay>() && Chance(0.5))
            for (eng::Node* n : live)
                if (n->getName() == "PauseButton" || n->getName() == "HomeButton") pick = n;
        f.from = f.to = eng::NodeNames::tapPoint(*pick);
        f.button = ButtonAt(f.from);
        ++totals_.buttonTaps;
        return true;
    }

    // The front-most live button at a point (nullptr or "" when none).
    eng::Node* NodeAt(eng::Vec2 at) {
        std::vector<eng::Node*> nodes;
        Collect(h.scene(), nodes);
        eng::Node* found = nullptr;
        for (eng::Node* n : nodes)
            if (Live(n, at)) found = n;
        return found;
    }
    std::string ButtonAt(eng::Vec2 at) {
        eng::Node* n = NodeAt(at);
        return n ? n->getName() : "";
    }

    // A press whose leave waits for an exit animation, released: the screen is on its way out
    // once the frame shows the press took (the button squeezes, disabled).
    void AfterPress(const Finger& f) {
        const Cover cover = Covered();
        if (!cover.what.empty()) {
            ++totals_.coveredTaps;
            eng::Node* hit = NodeAt(f.to);
            for (eng::Node* b : cover.buttons)
                if (b && b == hit) Find("a press reached " + b->getName() + " under " + cover.what, "press " + cover.what);
        }
        const bool buy = f.button == "BuyEnergyButton" || f.button == "BuyEnergyBt";
        if ((buy && !Running<Shops>() && !Running<HomeMenu>()) || (f.button == "HomeButton" && Running<GamePlay>()))
            released_ = {h.director().frameNumber() + 1, f.button};
    }
    void ConfirmPress() {
        if (released_.button.empty()) return;
        std::vector<eng::Node*> nodes;
        Collect(h.scene(), nodes);
        for (eng::Node* n : nodes) {
            auto* b = dynamic_cast<eng::MenuItemImage*>(n);
            if (b && b->getName() == released_.button && !b->isEnabled() && !Still(b)) pressedLeave_ = released_;
        }
        released_ = {};
    }

    // ---------------------------------------------------------------- the screen

    template <class T>
    T* Running() {
        eng::Scene* s = h.scene();
        if (!s) return nullptr;
        for (eng::Node* child : s->getChildren())
            if (auto* t = dynamic_cast<T*>(child)) return t;
        return nullptr;
    }

    std::string ScreenName() {
        eng::Scene* s = h.scene();
        return s && !s->getChildren().empty() ? eng::TreeDump::className(*s->getChildren().front()) : "(none)";
    }

    static bool MenuScreen(const std::string& name) {
        return name == "HomeMenu" || name == "Maps" || name == "SelectMenu" || name == "Inventory" ||
               name == "Shops" || name == "EndGame" || name == "GamePlay";
    }

    void WatchScene() {
        eng::Scene* s = h.scene();
        if (s == scene_) {
            if (h.director().gameTime() - since_ > 90 && !stuckNoted_) {
                stuckNoted_ = true;
                Note("90 s on " + screen_ + " without finding the way on");
            }
            return;
        }
        if (scene_) {
            ++totals_.screenChanges;
            if (MenuScreen(screen_)) ++totals_.leaves;
            if (leaveWatched_) ++totals_.watchedLeaves;
        }
        scene_ = s;
        screen_ = ScreenName();
        ++totals_.screens[screen_];
        since_ = h.director().gameTime();
        stuckNoted_ = false;
        leaveWatched_ = false;
        pressedLeave_ = {};
        // A probe in front of everything: it claims nothing, so every touch goes on as before, but
        // it hears each touch that begins and each key that reaches the screen.
        eng::Node* probe = eng::Node::create();
        probe->setName("RandomPlayerProbe");
        s->addChild(probe, 1 << 30);
        auto* touches = eng::TouchListener::create();
        touches->setSwallowTouches(false);
        touches->onTouchBegan = [this](eng::Touch*) {
            Reached("a touch");
            return false;
        };
        h.engine().events().addTouchListener(touches, probe);
        auto* keys = eng::KeyListener::create();
        keys->onKeyReleased = [this](int) { Reached("the back key"); };
        h.engine().events().addKeyListener(keys, probe);
    }

    // A touch or key has reached the running screen: a fault when that screen is on its way out.
    void Reached(const char* what) {
        std::string why;
        if (h.director().hasPendingScene()) why = "its next screen was asked for";
        else if (HomeLeaving()) why = "it slides out";
        else if (!pressedLeave_.button.empty() && h.director().frameNumber() > pressedLeave_.frame)
            why = pressedLeave_.button + " was pressed";
        if (why.empty()) return;
        leaveWatched_ = true;
        Find(std::string(what) + " reached " + screen_ + " on its way out (" + why + ")");
    }

    // The home screen's exit zooms its background in, which nothing else does once it is in.
    bool HomeLeaving() {
        HomeMenu* home = Running<HomeMenu>();
        return home && home->PanelIn && home->HomeBackground->getScaleX() > 1.0001f;
    }

    // A finding, once a run for its kind (by default its words).
    void Find(const std::string& what, const std::string& kind = "") {
        std::ostringstream line;
        line << what << " (run " << run_ << ", " << (rich_ ? "rich save" : "first run") << ", at "
             << h.director().gameTime() << " s)";
        const std::string key = kind.empty() ? what : kind;
        if (std::count(reported_.begin(), reported_.end(), key) == 0) {
            reported_.push_back(key);
            totals_.findings.push_back(line.str());
            if (std::getenv("TARVOLIN_RANDOM_MENUS_DUMP")) {
                std::fprintf(stderr, "%s\nlast inputs:\n", line.str().c_str());
                for (const std::string& input : recent_) std::fprintf(stderr, "  %s\n", input.c_str());
                std::fprintf(stderr, "%s\n", eng::TreeDump::dumpRunning().c_str());
            }
        }
    }

    // Another fault met on the way, once a run (by its words before any parenthesis).
    void Note(const std::string& what) {
        const std::string kind = what.substr(0, what.find(" ("));
        if (std::count(noted_.begin(), noted_.end(), kind) != 0) return;
        noted_.push_back(kind);
        std::ostringstream line;
        line << what << " (run " << run_ << ", " << (rich_ ? "rich save" : "first run") << ", at "
             << h.director().gameTime() << " s)";
        totals_.notes.push_back(line.str());
    }

    // ---------------------------------------------------------------- after every frame

    void Check() {
        ConfirmPress();
        if (HomeLeaving() || h.director().hasPendingScene()) leaveWatched_ = true;
        if (!pressedLeave_.button.empty()) leaveWatched_ = true;
        for (const std::string& n : h.notices())
            if (n.find("could not be made") != std::string::npos) Find("a next screen could not be made: " + n);
        const Cover cover = Covered();
        for (eng::Node* b : cover.buttons)
            if (b && Live(b, eng::NodeNames::tapPoint(*b)))
                Find(b->getName() + " live under " + cover.what, "live " + cover.what);
        if (Shops* shop = Running<Shops>()) CheckShop(shop);
        if (Maps* map = Running<Maps>()) CheckMap(map);
        if (Inventory* inventory = Running<Inventory>()) CheckInventory(inventory);
    }

    static bool Still(const eng::Node* n) { return n->getNumberOfRunningActions() == 0; }

    // The screen's own buttons an open panel or a display lies over now, and what that is ("" when
    // nothing does): on the map its nodes, back button, title and energy bar under the panel; in
    // the shop its tabs, back button, refresh, offers and bar under the detail panel, a bought
    // display or the chest opening. (The map's saga arrows stay live over the panel: they close it.)
    struct Cover {
        std::string what;
        std::vector<eng::Node*> buttons;
    };
    Cover Covered() {
        Cover c;
        if (Maps* map = Running<Maps>()) {
            if (!map->IsDetailOpen) return c;
            c.what = "the open map panel";
            for (eng::MenuItemImage* node : map->MapButtons) c.buttons.push_back(node);
            c.buttons.insert(c.buttons.end(), {map->CloseButton.get(), map->SagaTitleButton.get(),
                                               map->Kit.Bar.EnergyButton.get()});
        } else if (Shops* shop = Running<Shops>()) {
            if (shop->IsDetailOpen) c.what = "the shop's open detail panel";
            else if (shop->IsBuySuccessShown) c.what = "the shop's bought display";
            else if (shop->BlackLayer->isVisible()) c.what = "the shop's chest opening";
            else return c;
            c.buttons = {shop->SalesTabButton.get(), shop->PointsTabButton.get(), shop->ChestsTabButton.get(),
                         shop->BackButton.get(),     shop->RefreshButton.get(),   shop->Kit.Bar.EnergyButton.get(),
                         shop->Kit.Bar.CoinsButton.get()};
            for (auto& b : shop->SalesButtons) c.buttons.push_back(b.get());
            for (auto& b : shop->PointsOfferButtons) c.buttons.push_back(b.get());
            for (auto& b : shop->ChestButtons) c.buttons.push_back(b.get());
        }
        return c;
    }

    void CheckShop(Shops* shop) {
        if (shop->IsPointsShown)
            for (size_t i = 0; i < shop->PointsOfferButtons.size(); ++i) {
                eng::Node* b = shop->PointsOfferButtons[i];
                if (Still(b) && b->isVisible() && !Near(b->getPosition(), kCardX[i % 3], kPointsRowY[i / 3]))
                    Find("a points card out of its place: " + b->getName());
            }
        if (shop->IsChestShown)
            for (size_t k = 0; k < shop->ChestButtons.size(); ++k) {
                eng::Node* b = shop->ChestButtons[k];
                if (Still(b) && b->isVisible() && !Near(b->getPosition(), kCardX[k], kChestY))
                    Find("a chest card out of its place: " + b->getName());
            }
        if (shop->Kit.Lock.IsHeld() || shop->Kit.Message.IsOpen() || shop->IsDetailOpen || shop->IsBuying) return;
        const std::pair<eng::MenuItemImage*, bool> tabs[] = {{shop->SalesTabButton, shop->IsSalesShown},
                                                             {shop->PointsTabButton, shop->IsPointsShown},
                                                             {shop->ChestsTabButton, shop->IsChestShown}};
        for (const auto& [tab, shown] : tabs)
            if (!shown && tab->isVisible() && Still(tab) && !shop->Kit.Lock.IsComingIn(tab) && !tab->isEnabled())
                Find("the shop's " + tab->getName() + " dead while its page is not shown");
    }

    // Every difficulty the open panel shows takes a press but the chosen one, once nothing but the
    // panel holds the screen (the event map's panel shows none).
    void CheckMap(Maps* map) {
        if (!map->IsDetailOpen || map->Kit.Message.IsOpen() || !map->CloseDetailButton->isEnabled()) return;
        for (const std::string& hold : map->Kit.Lock.HoldNames())
            if (hold != Maps::kDetailHold) return;
        const char* panel = map->MapIndex >= Maps::kEventNode ? "the event map's panel" : "a story map's panel";
        eng::MenuItemImage* levels[] = {map->EasyButton, map->NormalButton, map->HardButton};
        for (int i = 0; i < 3; ++i)
            if (levels[i]->isVisible() && i != map->GameLevel - 1 && Still(levels[i]) && !levels[i]->isEnabled())
                Find("the map's " + levels[i]->getName() + " dead on " + panel + ", another difficulty chosen");
    }

    void CheckInventory(Inventory* inventory) {
        if (!inventory->IsOpened || inventory->Kit.Lock.IsHeld() || inventory->Kit.Message.IsOpen()) return;
        for (const eng::MenuItemImage* tab : inventory->TabButtons())
            if (tab->isVisible() && Still(tab) && !inventory->Kit.Lock.IsComingIn(tab) && !tab->isEnabled())
                Find("the inventory's " + tab->getName() + " dead");
    }

    GameApplication app_{"HomeMenu"};  // outlives the engine that calls it
    harness::Harness h;
    std::mt19937 rng_;
    int run_;
    bool rich_;
    double seconds_;
    Totals& totals_;
    std::vector<Finger> fingers_;
    int nextFinger_ = 1;
    uint64_t nextInput_ = 0;
    eng::Scene* scene_ = nullptr;
    std::string screen_;
    double since_ = 0;
    bool stuckNoted_ = false;
    bool leaveWatched_ = false;
    struct Press {
        uint64_t frame = 0;
        std::string button;
    };
    Press pressedLeave_, released_;
    std::vector<std::string> reported_, noted_;
    std::vector<std::string> recent_;  // the last inputs, for a finding's report
    void Remember(const std::string& input) {
        recent_.push_back(input);
        if (recent_.size() > 12) recent_.erase(recent_.begin());
    }
};

Totals Play(int runs, double seconds, uint32_t seed, int from = 0) {
    Totals totals;
    for (int run = from; run < runs; ++run) {
        RandomPlayer player(run, seed + static_cast<uint32_t>(run), run % 2 == 1, seconds, totals);
        player.Run();
    }
    return totals;
}

std::string Summary(const Totals& t) {
    std::ostringstream out;
    out << t.runs << " runs, " << t.seconds << " s of game time: " << t.taps << " taps (" << t.quickTaps
        << " within two frames of the one before, " << t.buttonTaps << " on a live button, " << t.swipes
        << " swipes, " << t.keys << " back keys, " << t.tabPresses << " on a shop tab, " << t.coveredTaps
        << " while a panel or display covered the screen's buttons), " << t.screenChanges
        << " screen changes (" << t.leaves << " away from a menu screen or fight, " << t.watchedLeaves
        << " through an exit animation or a pending change)\n  screens:";
    for (const auto& [name, n] : t.screens) out << " " << name << " " << n;
    out << "\n";
    for (const std::string& note : t.notes) out << "  note: " << note << "\n";
    for (const std::string& f : t.findings) out << "  FOUND: " << f << "\n";
    return out.str();
}

TEST(RandomMenus, AShortRunMeetsNoneOfTheQuickTapFaults) {
    const Totals t = Play(2, 30, 7);
    std::printf("%s", Summary(t).c_str());
    EXPECT_GT(t.screenChanges, 2);
    EXPECT_TRUE(t.findings.empty()) << Summary(t);
}

// By hand: TARVOLIN_RANDOM_MENUS="runs=N seconds=S seed=K".
TEST(RandomMenus, DISABLED_LongRun) {
    int runs = 20;
    double seconds = 120;
    uint32_t seed = 1;
    int from = 0;  // the first run to play, to play one run of a long series again
    if (const char* env = std::getenv("TARVOLIN_RANDOM_MENUS")) {
        std::istringstream words(env);
        std::string word;
        while (words >> word) {
            const size_t eq = word.find('=');
            if (eq == std::string::npos) continue;
            const std::string key = word.substr(0, eq), value = word.substr(eq + 1);
            if (key == "runs") runs = std::stoi(value);
            if (key == "seconds") seconds = std::stod(value);
            if (key == "seed") seed = static_cast<uint32_t>(std::stoul(value));
            if (key == "from") from = std::stoi(value);
        }
    }
    const Totals t = Play(runs, seconds, seed, from);
    std::printf("%s", Summary(t).c_str());
    EXPECT_TRUE(t.findings.empty());
}

}  // namespace
