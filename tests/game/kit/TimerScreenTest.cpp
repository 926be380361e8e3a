/*
 * Runs a TimerScreen frame by frame against a real store file, a clock the tests move by hand and
 * an audio object that records its calls, and checks what is saved, shown and sounded. Each test
 * writes the stored values first, then calls Make, which builds the screen, wires its hooks to one
 * ordered list of events and does the first catch-up. From there Update carries everything:
 * inboxes filled through the store are emptied, countdowns step, and results appear in the store,
 * in the shared StoredTimers and in the list. Because the store, timers and audio last for the
 * whole test, a loop over several screens or cases starts from what the previous round left.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/Audio.h"
#include "engine/nodes/Label.h"
#include "engine/base/Ref.h"
#include "engine/nodes/Sprite.h"
#include "engine/base/LocalClock.h"
#include "engine/platform/Store.h"
#include "engine/TempDir.h"
#include "kit/DesignLayout.h"
#include "kit/EnergyDisplay.h"
#include "save/StoredKeys.h"
#include "save/StoredTimers.h"
#include "kit/TimerScreen.h"

namespace {

using Screen = TimerScreen::Screen;

// A top bar of real nodes, made without a running engine.
struct TopBar {
    std::array<eng::RefPtr<eng::Sprite>, 10> pipNodes;
    eng::RefPtr<eng::Sprite> box;
    eng::RefPtr<eng::Label> label;
    TopBar() {
        for (auto& pip : pipNodes) pip = eng::Sprite::create("EnergyEmpty.png");
        box = eng::Sprite::create("ClockBox.png");
        label = eng::Label::createWithBMFont("fonts/YellowFont.fnt", "");
        // Has to follow the assignments above, so that a RefPtr already holds each node when the
        // pool lets go of it.
        eng::AutoreleasePool::instance().drain();  // the bar holds its own references
    }
    // Hands out plain pointers without adding a reference, so a display built on them may be used
    // only while this bar exists.
    EnergyDisplay::Pips Pips() {
        EnergyDisplay::Pips pips{};
        for (size_t i = 0; i < pips.size(); ++i) pips[i] = pipNodes[i].get();
        return pips;
    }
    // Tells a full pip by the picture it shows, so the count reflects what was drawn and not what
    // the timers hold.
    int FullPips() const {
        int n = 0;
        for (const auto& p : pipNodes) n += p->getImage() == "EnergyIcon.png";
        return n;
    }
    std::string Text() const { return label->getString(); }
    std::string Font() const { return label->getBMFontFilePath(); }
};

// Member order matters here. Members are destroyed in reverse, so the display goes before the bar
// it draws on, the timers before the store and clock they were given, and the store before the
// folder that holds its file.
class TimerScreenTest : public ::testing::Test {
protected:
    enginetest::TempDir dir;  // the store saves to a file, as the game's does
    eng::Store store;
    eng::Audio audio;
    eng::LocalClock clock{eng::LocalTime{2024, 3, 10, 12, 0, 0}};
    StoredTimers timers{store, clock};
    // Order is part of what most tests compare, so a hook that fires earlier, later or twice makes
    // them fail.
    std::vector<std::string> events;  // what the screen's hooks were asked to do, in order
    TopBar bar;

    // The starting state is quiet: full energy, no seconds left on a chest, and a free chest
    // already waiting. A test that needs a running countdown overwrites the matching string before
    // it calls Make.
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // store that did not open.
        ASSERT_TRUE(store.open(dir / "prefs.db"));
        store.setBool(kUserMusic, true);
        store.setString(kUserEnergy, "10;0");
        store.setString(kUserChest, "BronzeChest,NoChest,NoChest,NoChest,NoChest;1,0,0,0,0;False,False,False,False,False;6;0");
        store.setString(kUserFreeChest, "7200;1");
        // Logged as of now, so the catch-up in Make finds no time away to count off.
        store.setString(kUserLogTimeChest, StoredTimers::CurrentTime(clock.now()));
    }

    // A screen whose hooks note every call; its initialiser has caught up.
    std::unique_ptr<TimerScreen> Make(Screen kind) {
        // The screen works on the fixture's own timers, store and audio, which is why a test can
        // change them after Make and see the next Update respond.
        auto screen = std::make_unique<TimerScreen>(kind, timers, store, audio);
        TimerScreen& s = *screen;
        s.hooks.ShowMessage = [this](bool show) { events.push_back(show ? "message" : "close"); };
        s.hooks.ShowNotify = [this](bool show) { events.push_back(show ? "notify" : "notify off"); };
        s.hooks.CaughtUp = [this] { events.push_back("caught up"); };
        s.hooks.SetMessageTitle = [this](const std::string& t) { events.push_back("title " + t); };
        s.hooks.SetMessageAmount = [this](const std::string& t) { events.push_back("amount " + t); };
        s.hooks.ShowRewardVideo = [this](bool show) { events.push_back(show ? "videos" : "videos off"); };
        s.hooks.GemsChanged = [this](int n) { events.push_back("gems " + std::to_string(n)); };
        s.hooks.CoinsChanged = [this](int n) { events.push_back("coins " + std::to_string(n)); };
        s.hooks.ShowChestTime = [this](int slot, const std::string& t) {
            events.push_back("chest " + std::to_string(slot) + " " + t);
        };
        s.hooks.ChestBecameReady = [this](int slot) { events.push_back("ready " + std::to_string(slot)); };
        s.hooks.SpeedUp = [this] { events.push_back("speed-up"); };
        s.hooks.ShowFreeChestTime = [this](const std::string& t) { events.push_back("free " + t); };
        s.hooks.FreeChestArrived = [this] { events.push_back("free chest"); };
        s.hooks.ShowEventTime = [this](const std::string& t) { events.push_back("event " + t); };
        s.hooks.EventOpened = [this] { events.push_back("event open"); };
        // Replaces the display of any screen made earlier, whose Display pointer then no longer
        // points at a live object. Once Make has been called again, only the newest screen may be
        // updated.
        display = std::make_unique<EnergyDisplay>(bar.Pips(), bar.box, bar.label, s.Layout(),
                                                  DesignLayout({0, 0}, {1334, 768}));
        s.Display = display.get();
        // Comes after the display is attached, so the bar already shows the stored energy when
        // Make returns: the refill test reads its text before the first Update.
        s.CheckLogChest();
        // Drops whatever the set-up reported, so a test sees only calls made after Make; events
        // from an earlier screen must be checked before the next Make.
        events.clear();
        return screen;
    }
    // Sound files in the order played, with other audio calls left out. The record grows across
    // screens until clearCalls.
    std::vector<std::string> Effects() const {
        std::vector<std::string> files;
        for (const auto& call : audio.calls())
            if (call.op == "playEffect") files.push_back(call.file);
        return files;
    }
    // Frames of `dt` until `seconds` of steps have run (one step per 1.0 s gathered).
    void Seconds(TimerScreen& s, int seconds) {
        // One Update runs at most one step however long its frame, so the seconds have to come as
        // separate calls and not as one large dt.
        for (int i = 0; i < seconds; ++i) s.Update(1.0f);
    }

    std::unique_ptr<EnergyDisplay> display;
};

using Events = std::vector<std::string>;

// The catch-up after the background comes before the rewards on every screen, so it never
// re-reads a stored value that a reward of the same frame has already moved on.
TEST_F(TimerScreenTest, EveryScreenCatchesUpBeforeItTakesItsInboxes) {
    // The result screen is left out because it leaves the energy inbox alone, which has its own
    // test below.
    for (Screen kind : {Screen::Home, Screen::Hero, Screen::Map, Screen::Inventory, Screen::Shop}) {
        auto s = Make(kind);
        store.setInteger(kUserIsContinue, 1);
        store.setInteger(kUserEnergyReward, 1);
        // A frame this short gathers far less than the second a step needs, so no countdown event
        // mixes with the ones compared.
        s->Update(0.016f);
        const Events expected = kind == Screen::Home
                                    ? Events{"caught up", "amount +1", "title Reward Videos", "message"}
                                    : Events{"caught up", "amount +1", "message"};
        EXPECT_EQ(events, expected) << static_cast<int>(kind);
        EXPECT_EQ(store.getInteger(kUserIsContinue), 0);
        events.clear();
    }
}

// A reward that reached its inbox while the game was away is taken in the frame of the catch-up
// and kept: the time away counts first, the reward on top of it.
TEST_F(TimerScreenTest, HomeRewardInTheFrameOfTheCatchUpIsKept) {
    struct Case {
        const char* what;
        const char* energy;  // stored before the time away
        int chestLeft;       // seconds left on the chest in slot 2
        const char* inbox;
        int amount;
        const char* energyAfter;
        int chestAfter;
    };
    // The second case has 1400 s left after the time away, less than the speed-up, so it stops at
    // 0 and not below. In the last, five missing points take 1800 s, or 360 s each: 600 s away
    // leave 1200 s, which is four points missing and an energy of 6, and the reward then makes it
    // 7 with 1200 - 360 = 840 s to go.
    const Case cases[] = {
        // 600 s away take 600 s off the chest, the speed-up 1800 s more.
        {"speed-up", "10;0", 5000, kUserSpeedTime, 1800, "10;0", 2600},
        {"speed-up that finishes", "10;0", 2000, kUserSpeedTime, 1800, "10;0", 0},
        // The refill fills the energy while away; the video point comes on top.
        {"energy at the refill's end", "9;300", 0, kUserEnergyReward, 1, "11;0", 0},
        {"energy while the refill runs", "5;1800", 0, kUserEnergyReward, 1, "7;840", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store.setString(kUserEnergy, c.energy);
        store.setString(kUserChest, "NoChest,NoChest,SilverChest,NoChest,NoChest;0,0,2,0,0;"
                                    "False,False,False,False,False;2;" + std::to_string(c.chestLeft));
        auto s = Make(Screen::Home);
        s->Update(0.016f);  // saved as it stands
        // Raised only after the first frame, which would otherwise use up the flag before any time
        // had passed. The clock and the inbox then move before the next Update, so one frame meets
        // both.
        store.setInteger(kUserIsContinue, 1);
        clock.advance(600);
        store.setInteger(c.inbox, c.amount);
        s->Update(0.016f);
        EXPECT_EQ(store.getInteger(c.inbox), 0);
        EXPECT_EQ(store.getString(kUserEnergy), c.energyAfter);
        EXPECT_EQ(timers.TimeUnlockChest, c.chestAfter);
        const std::string chest = store.getString(kUserChest);
        // The seconds left are the last field of the chest string, so the text after the final
        // semicolon is the number to compare.
        EXPECT_EQ(chest.substr(chest.rfind(';') + 1), std::to_string(c.chestAfter));
        // Readiness is kept as the words "True" and "False", not as a bool. The energy cases start
        // with 0 s left, so they expect a ready chest too.
        EXPECT_EQ(timers.ChestReady[2], c.chestAfter == 0 ? "True" : "False");
    }
}

// Make attaches a display to this screen as well, so the empty label at the end shows that the
// screen leaves it alone and not that there was nothing to draw on.
TEST_F(TimerScreenTest, ResultScreenCatchesUpTicksAndSavesWithoutDisplay) {
    store.setString(kUserEnergy, "13;0");
    auto s = Make(Screen::Result);
    // Blanked after Make, so that any later write to the label would show.
    bar.label->setString("");
    store.setInteger(kUserIsContinue, 1);
    store.setInteger(kUserEnergyReward, 4);  // waits for a screen that shows energy
    Seconds(*s, 30);
    EXPECT_EQ(events, Events{"caught up"});
    EXPECT_EQ(store.getInteger(kUserEnergyReward), 4);
    EXPECT_EQ(store.getString(kUserEnergy), "13;0");
    EXPECT_EQ(bar.Text(), "");
    EXPECT_TRUE(audio.calls().empty());
    EXPECT_EQ(store.getString(kUserLogTimeChest), StoredTimers::CurrentTime(clock.now()));
}

TEST_F(TimerScreenTest, RewardSoundByScreenAndOnlyWithSoundOn) {
    struct Case {
        Screen kind;
        bool soundOn;
        Events effects;
    };
    const Case cases[] = {
        {Screen::Home, true, {"SaveStat.mp3"}},
        {Screen::Map, true, {"Warning.mp3"}},
        {Screen::Shop, true, {"Warning.mp3"}},
        {Screen::Hero, false, {}},
    };
    for (const auto& c : cases) {
        // Cleared before Make, so a sound played during set-up would also count against the case.
        audio.clearCalls();
        auto s = Make(c.kind);
        s->SoundOn = c.soundOn;
        store.setInteger(kUserEnergyReward, 1);
        s->Update(0.016f);
        EXPECT_EQ(Effects(), c.effects) << static_cast<int>(c.kind);
    }
}

// No MessageOpen hook is set here, so what holds the second reward back is the EnergyRewardTaken
// flag alone. Rewards may lift energy past ten: 10 + 5 = 15, then 17 once the flag is lowered.
TEST_F(TimerScreenTest, EnergyRewardWaitsForTheNoticeToClose) {
    auto hero = Make(Screen::Hero);
    store.setInteger(kUserEnergyReward, 5);
    hero->Update(0.016f);
    EXPECT_EQ(store.getString(kUserEnergy), "15;0");
    EXPECT_EQ(bar.Text(), "Full (15)");
    EXPECT_NE(std::find(events.begin(), events.end(), "amount +5"), events.end());  // what the video granted
    store.setInteger(kUserEnergyReward, 2);
    hero->Update(0.016f);
    EXPECT_EQ(store.getInteger(kUserEnergyReward), 2);  // waits while the notice is open
    hero->EnergyRewardTaken = false;                     // the hero screen closed the notice
    hero->Update(0.016f);
    EXPECT_EQ(store.getString(kUserEnergy), "17;0");

    // The map screen takes one energy reward per visit.
    auto map = Make(Screen::Map);
    store.setInteger(kUserEnergyReward, 1);
    map->Update(0.016f);
    store.setInteger(kUserEnergyReward, 1);
    // Nothing lowers the flag on this screen, so the second reward stays in the inbox through all
    // ten frames and energy stops at 17 + 1 = 18.
    for (int i = 0; i < 10; ++i) map->Update(0.016f);
    EXPECT_EQ(store.getString(kUserEnergy), "18;0");
    EXPECT_EQ(store.getInteger(kUserEnergyReward), 1);
}

// On every screen a video's reward waits in its inbox while the message box is up (any message:
// a question, another reward), and is taken once it has closed.
TEST_F(TimerScreenTest, EveryScreensRewardWaitsWhileItsMessageBoxIsUp) {
    struct Case {
        Screen kind;
        const char* inbox;
    };
    const Case cases[] = {{Screen::Home, kUserGemReward}, {Screen::Home, kUserCoinReward}, {Screen::Home, kUserEnergyReward},
                          {Screen::Map, kUserEnergyReward}, {Screen::Hero, kUserEnergyReward},
                          {Screen::Inventory, kUserEnergyReward}, {Screen::Shop, kUserEnergyReward}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.kind)) + " " + c.inbox);
        auto s = Make(c.kind);
        bool open = true;
        // Answers from the local flag by reference, so the test can close the box between two
        // frames without touching the screen.
        s->hooks.MessageOpen = [&open] { return open; };
        store.setInteger(c.inbox, 3);
        for (int i = 0; i < 5; ++i) s->Update(0.016f);
        // The inbox keeps its full amount while it waits; the single frame after closing takes all
        // 3 at once and shows exactly one message.
        EXPECT_EQ(store.getInteger(c.inbox), 3);
        EXPECT_EQ(std::count(events.begin(), events.end(), "message"), 0);
        open = false;
        s->Update(0.016f);
        EXPECT_EQ(store.getInteger(c.inbox), 0);
        EXPECT_EQ(std::count(events.begin(), events.end(), "message"), 1);
        EXPECT_NE(std::find(events.begin(), events.end(), "amount +3"), events.end());
        events.clear();
    }
}

TEST_F(TimerScreenTest, NotifyBannerHidesAfterTheScreensLimit) {
    // Counted in frames of half a second: the home banner goes at the fifth, 2.5 s in, and the
    // shop's at the fourth, 2.0 s in.
    for (auto [kind, frames] : {std::pair{Screen::Home, 5}, std::pair{Screen::Shop, 4}}) {
        auto s = Make(kind);
        s->StartNotify();
        int shown = 0;
        // The bound of 100 ends the loop if the timer never returns to 0; the count then fails the
        // comparison instead of hanging the test.
        while (s->NotifyTimer > 0 && shown < 100) {
            s->Update(0.5f);
            ++shown;
        }
        EXPECT_EQ(shown, frames) << static_cast<int>(kind);
        // StartNotify only starts the timer and does not show the banner, hence no "notify" before
        // the "notify off".
        EXPECT_EQ(events, Events{"notify off"});
        EXPECT_FLOAT_EQ(s->NotifyTimer, 0);
        events.clear();
    }
}

TEST_F(TimerScreenTest, EnergyDisplayFollowsTheRefill) {
    store.setString(kUserEnergy, "9;2");
    auto s = Make(Screen::Inventory);
    EXPECT_EQ(bar.Text(), "Full In : 00:02");
    EXPECT_EQ(bar.Font(), "fonts/YellowFont.fnt");
    EXPECT_EQ(bar.box->getImage(), "ClockBox.png");
    // The frame is 1334 x 768 with its corner at 0, so 667 and 384 are its centre and the offsets
    // from it are design units at a scale of 1.
    EXPECT_EQ(bar.box->getPosition(), eng::Vec2(667 - 130, 384 + 245));
    EXPECT_EQ(bar.FullPips(), 9);

    // Frames of 0.4 s: the step comes at the third one.
    s->Update(0.4f);
    s->Update(0.4f);
    EXPECT_EQ(bar.Text(), "Full In : 00:02");
    s->Update(0.4f);
    EXPECT_EQ(bar.Text(), "Full In : 00:01");
    EXPECT_EQ(store.getString(kUserEnergy), "9;1");
    // Takes a single second off although 3.5 s have passed; that is enough here, since 1 s was
    // left, and it brings the switch to the full look: green font, energy icon and a moved label.
    s->Update(3.5f);  // one step only
    EXPECT_EQ(bar.Text(), "Full (10)");
    EXPECT_EQ(bar.Font(), "fonts/GreenFont.fnt");
    EXPECT_EQ(bar.box->getImage(), "EnergyIcon.png");
    EXPECT_EQ(bar.label->getPosition(), eng::Vec2(667 - 30, 384 + 240));
    EXPECT_EQ(bar.FullPips(), 10);
    EXPECT_EQ(store.getString(kUserEnergy), "10;0");
}

// The frame is twice the design size and starts at (10, 20), so a unit is 2 pixels and the origin
// must be added: 560 and 490 across and up from the centre are 280 and 245 units.
TEST_F(TimerScreenTest, EnergyDisplayPlacesByDesignUnits) {
    TopBar bar2;
    EnergyDisplay map(bar2.Pips(), bar2.box, bar2.label, EnergyLayout::Map, DesignLayout({10, 20}, {2668, 1536}));
    map.Apply(StoredTimers::EnergyView(15, 0, EnergyLayout::Map));
    EXPECT_EQ(bar2.box->getPosition(), eng::Vec2(10 + 1334 + 560, 20 + 768 + 490));
    EXPECT_EQ(bar2.label->getPosition(), eng::Vec2(10 + 1334 + 620, 20 + 768 + 480));
    map.Apply(StoredTimers::EnergyView(0, 3600, EnergyLayout::Map));
    EXPECT_EQ(bar2.box->getPosition(), eng::Vec2(10 + 1334 + 420, 20 + 768 + 490));
    // Minutes are not carried into hours here: 3600 s reads 60:00, unlike the chest and event
    // times, which have an hours field.
    EXPECT_EQ(bar2.Text(), "Full In : 60:00");
    for (const auto& pip : bar2.pipNodes) EXPECT_EQ(pip->getImage(), "EnergyEmpty.png");
}

TEST_F(TimerScreenTest, HomeGemAndCoinInboxes) {
    store.setInteger(kUserGems, 10);
    store.setInteger(kUserCoins, 500);
    auto s = Make(Screen::Home);
    store.setInteger(kUserGemReward, 50);
    store.setInteger(kUserCoinReward, 150);
    s->Update(0.016f);
    // Both inboxes are emptied in one frame, gems first, and each runs its full sequence before
    // the next starts. The second is not held back by the first one's message because no
    // MessageOpen hook is set.
    EXPECT_EQ(events, (Events{"amount +50", "gems 60", "title Reward Videos", "videos off", "message",
                              "amount +150", "coins 650", "title Reward Videos", "videos off", "message"}));
    EXPECT_EQ(store.getInteger(kUserGems), 60);
    EXPECT_EQ(store.getInteger(kUserCoins), 650);
    EXPECT_EQ(store.getInteger(kUserGemReward), 0);
    EXPECT_EQ(store.getInteger(kUserCoinReward), 0);
    // Each video reward counts once towards the mission, whatever its amount.
    EXPECT_EQ(store.getInteger(kMissionVideo), 2);
    EXPECT_EQ(Effects(), (Events{"SaveStat.mp3", "SaveStat.mp3"}));

    // The flags stay set for the visit: later rewards wait.
    store.setInteger(kUserGemReward, 5);
    events.clear();
    s->Update(0.016f);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(store.getInteger(kUserGemReward), 5);
}

TEST_F(TimerScreenTest, HomeSpeedUp) {
    struct Case {
        int left, after;
        Events events;
    };
    const Case cases[] = {
        {1000, 0, {"speed-up", "ready 2"}},
        {5000, 3200, {"speed-up"}},
    };
    for (const auto& c : cases) {
        auto s = Make(Screen::Home);
        // Set on the timers after Make, since the catch-up there works from the stored string,
        // which has no chest in this slot. Readiness is reset as well because the first case
        // leaves it "True".
        timers.ChestUnlocking = 2;
        timers.ChestReady[2] = "False";
        timers.TimeUnlockChest = c.left;
        store.setInteger(kUserSpeedTime, 1800);
        s->Update(0.016f);
        // 1000 - 1800 is held at 0 and the chest becomes ready in the same frame, while 5000 -
        // 1800 leaves 3200 and no ready event.
        EXPECT_EQ(timers.TimeUnlockChest, c.after);
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(store.getInteger(kUserSpeedTime), 0);
        EXPECT_EQ(store.getString(kUserChest).substr(store.getString(kUserChest).rfind(';') + 1),
                  std::to_string(c.after));
        events.clear();
    }
}

TEST_F(TimerScreenTest, HomeChestBecomesReadyOnlyWhileShown) {
    auto s = Make(Screen::Home);
    bool shown = false;
    s->hooks.ChestShown = [&](int) { return shown; };
    timers.ChestUnlocking = 1;
    timers.TimeUnlockChest = 2;
    Seconds(*s, 2);
    // The time is still reported while ChestShown answers false, down to 00:00:00, yet the chest
    // is not marked ready. The step after that, with the chest shown, marks it and saves the
    // change.
    EXPECT_EQ(events, (Events{"chest 1 00:00:01", "chest 1 00:00:00"}));
    EXPECT_EQ(timers.ChestReady[1], "False");
    shown = true;
    events.clear();
    Seconds(*s, 1);
    EXPECT_EQ(events, Events{"ready 1"});
    EXPECT_NE(store.getString(kUserChest).find("False,True,False"), std::string::npos);
}

TEST_F(TimerScreenTest, HomeFreeChestCountdownStopsOnceAChestWaits) {
    store.setString(kUserFreeChest, "2;0");
    auto s = Make(Screen::Home);
    Seconds(*s, 4);
    // Zero is shown first and the chest arrives one step later. The fourth step reports nothing,
    // but the stored 7198;1 shows a new countdown already running beneath the waiting chest.
    EXPECT_EQ(events, (Events{"free 00:00:01", "free 00:00:00", "free chest"}));
    EXPECT_EQ(store.getString(kUserFreeChest), "7198;1");
}

TEST_F(TimerScreenTest, MapEventTimeOpensTheEventMaps) {
    store.setFloat(kEventTime, 2);
    auto s = Make(Screen::Map);
    Seconds(*s, 3);
    // Unlike the free chest, the event opens on the very step that reaches zero, so 00:00:00 is
    // never shown; the third step adds nothing.
    EXPECT_EQ(events, (Events{"event 00:00:01", "event open"}));
    // The map screen saves the event time every frame, the others only when it counts.
    timers.EventTime = 50;
    s->Update(0.016f);
    EXPECT_FLOAT_EQ(store.getFloat(kEventTime), 50);
    auto hero = Make(Screen::Hero);
    // Set after Make and followed by a frame too short for a step, so the hero screen has no
    // reason to save and the store keeps the map's 50.
    timers.EventTime = 70;
    hero->Update(0.016f);
    EXPECT_FLOAT_EQ(store.getFloat(kEventTime), 50);
}

TEST_F(TimerScreenTest, ShopDailyCountdownsRefreshAtZero) {
    auto s = Make(Screen::Shop);
    for (const char* name : {"sales", "chests"}) {
        TimerScreen::Countdown c;
        c.Seconds = 1;
        c.ShowText = [this, name](const std::string& t) { events.push_back(std::string(name) + " " + t); };
        // Keeps the index the countdown is about to get, the list's size before push_back. The
        // list stores a copy of c and may move its elements as it grows, so a reference to c or to
        // an element would not reach the live countdown.
        c.Refresh = [this, name, &s, i = s->Countdowns.size()] {
            events.push_back(std::string(name) + " refresh");
            s->Countdowns[i].Seconds = 3600;  // until the next 07:00
        };
        s->Countdowns.push_back(c);
    }
    Seconds(*s, 2);
    // Each countdown shows its zero and refreshes before the next one is stepped. The new 3600 s
    // lose nothing in the step that set them, so the second step shows 3599 s, or 00:59:59.
    EXPECT_EQ(events, (Events{"sales 00:00:00", "sales refresh", "chests 00:00:00", "chests refresh",
                              "sales 00:59:59", "chests 00:59:59"}));
}

}  // namespace
