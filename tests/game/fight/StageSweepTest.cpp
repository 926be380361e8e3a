// Whole fights in numbers, played through the real controls by four kinds of player (nobody, the
// scripted player, a button masher and a player who switches heroes, quickly after a press in a
// hold too) at several frame rates and seeds: every fight ends, and no combatant in play stands
// off the stage. A short fixed slice runs with the suite; the sweep itself is run by hand:
//
//   TARVOLIN_SWEEP=3 build/release/tests/game_fight_tests --gtest_also_run_disabled_tests
//       --gtest_filter='StageSweep.DISABLED_*'    (one line)
//
// (TARVOLIN_SWEEP seeds a cell, 2 when unset; TARVOLIN_SWEEP_FPS a list such as "10,1000" for
// some rates only.) Each fight that did not end, or had a combatant off the stage, is printed
// with what its combatants were doing.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "FightTesting.h"
#include "StageWatch.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/base/Random.h"
#include "engine/input/EventDispatcher.h"
#include "engine/nodes/NodeNames.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/MenuItemImage.h"
#include "support/ScriptedPlayer.h"

namespace {

enum class Player { Idle, Scripted, Masher, Switcher };

const char* Name(Player p) {
    switch (p) {
        case Player::Idle: return "idle";
        case Player::Scripted: return "scripted";
        case Player::Masher: return "masher";
        case Player::Switcher: return "switcher";
    }
    return "?";
}

struct Sweep {
    int mode = 1, map = 1, level = 1;
    Player player = Player::Idle;
    int fps = 60;
    uint32_t seed = 1;
    bool takeOffer = true;  // the continue offer taken (paid) or refused
    double seconds = 900;   // of game time before the fight counts as one that never ends
};

struct Outcome {
    bool ended = false;
    double gameTime = 0;
    double offStage = 0;
    std::string offStageWho;
    std::string state;  // what the combatants were doing when it stopped
};

std::string Describe(const Sweep& s) {
    std::ostringstream out;
    out << "mode " << s.mode << " map " << s.map << " level " << s.level << ", " << Name(s.player) << ", " << s.fps
        << " fps, seed " << s.seed << (s.takeOffer ? ", offer taken" : ", offer refused");
    return out.str();
}

// The combatants of a fight at one moment, for a report.
std::string States(const GamePlay* f) {
    std::ostringstream out;
    out << "round " << f->Round << (f->IsRoundOver ? " over" : "") << (f->IsGoNext ? " go" : "")
        << (f->IsHoldGame ? " held" : "") << (f->IsPauseGame ? " stopped" : "") << (f->IsBossRound ? " boss" : "")
        << " clock " << f->TimeLeft << " hero " << f->IndexHero << (f->IsContinued ? " continued" : "") << ":";
    for (const GamePlay::CharacterList* list : {&f->Heroes, &f->Enemies}) {
        for (const eng::RefPtr<Character>& c : *list) {
            out << " " << c->getName() << "[" << static_cast<int>(c->getPositionX()) << ","
                << static_cast<int>(c->getPositionY()) << " s" << c->getheroActionState() << " hp"
                << c->GetHeroHp() << (c->getIsLive() ? "" : " out") << (c->isVisible() ? "" : " hidden")
                << (c->getIsJumper() ? " J" : "") << (c->getIsThrower() ? " T" : "") << " ai" << c->getAIControl()
                << "/" << c->getTimeFinish() << " grab" << c->getTimeGrab() << " combo" << c->getcomboState()
                << " foe" << c->getIdEnemy() << " next" << c->getTimeNextAttack() << " mark" << c->getIndexAttack()
                << "]";
        }
    }
    return out.str();
}

// A player of the move pad and the buttons, drawing its moves from its own generator: a button
// masher presses attack ten times a second, now and then the other buttons, and swings the pad
// about; a switcher plays as the scripted player and presses the hero switch whenever it shows,
// right after an attack press in a hold when it can.
class Hands {
public:
    Hands(harness::Harness& h, Player kind, uint32_t seed) : h_(h), kind_(kind), scripted_(h), draw_(seed) {}

    void Frame(GamePlay* f) {
        const double now = h_.director().gameTime();
        using Phase = eng::EventDispatcher::TouchPhase;
        const eng::Vec2 base = f->MovePadBase->getPosition();
        const float radius = f->MovePadBase->getContentSize().width / 2 * DesignLayout::Current().UnitX();
        if (kind_ != Player::Scripted && kind_ != Player::Switcher) {
            // Whoever plays walks on when the go sign blinks (the scripted player does so itself).
            const bool walkOn = f->IsRoundOver && f->IsGoNext && !f->IsPauseGame && !f->IsHoldGame;
            if (walkOn && !walking_) {
                if (padDown_) h_.queueTouch(Phase::Ended, kPad, padAt_.x, padAt_.y);
                padAt_ = {base.x + 0.7f * radius, base.y};
                h_.queueTouch(Phase::Began, kPad, padAt_.x, padAt_.y);
                padDown_ = true;
            } else if (!walkOn && walking_) {
                h_.queueTouch(Phase::Ended, kPad, padAt_.x, padAt_.y);
                padDown_ = false;
            }
            walking_ = walkOn;
            if (walkOn || kind_ == Player::Idle) {
                h_.frame();
                return;
            }
        }
        switch (kind_) {
            case Player::Idle: break;
            case Player::Scripted: scripted_.Frame(); return;
            case Player::Switcher: {
                const int before = scripted_.Attacks();
                const Character* hero = f->ControlledHero();
                const bool inHold = hero && hero->getheroActionState() == StateGrab;
                if (pressed_ && now - pressedAt_ < 0.1 && Live(f->ChangeButton.get())) {
                    Tap(f->ChangeButton.get());
                    pressed_ = false;
                } else if (Live(f->ChangeButton.get()) && Chance(1.0 / 180)) {
                    Tap(f->ChangeButton.get());
                }
                scripted_.Frame();
                if (inHold && scripted_.Attacks() > before) {
                    pressed_ = true;
                    pressedAt_ = now;
                }
                return;
            }
            case Player::Masher: break;
        }
        if (now - lastPress_ >= 0.1) {
            lastPress_ = now;
            if (Live(f->AttackButton.get())) Tap(f->AttackButton.get());
            if (Chance(0.05) && Live(f->PickUpButton.get())) Tap(f->PickUpButton.get());
            if (Chance(0.05) && Live(f->ComboButton.get())) Tap(f->ComboButton.get());
            if (Chance(0.02) && f->SpecButton && f->SpecButton->isVisible() && f->SpecButton->isEnabled())
                Tap(f->SpecButton.get());
        }
        if (now - lastTurn_ >= 0.5) {
            lastTurn_ = now;
            if (padDown_) h_.queueTouch(Phase::Ended, kPad, padAt_.x, padAt_.y);
            padDown_ = Chance(0.8);
            if (padDown_) {
                const double a = std::uniform_real_distribution<double>(0, 6.2832)(draw_);
                const float reach = static_cast<float>(Chance(0.5) ? 0.7 : 1.8) * radius;
                padAt_ = {base.x + reach * static_cast<float>(std::cos(a)),
                          base.y + reach * static_cast<float>(std::sin(a))};
                h_.queueTouch(Phase::Began, kPad, padAt_.x, padAt_.y);
            }
        }
        h_.frame();
    }

private:
    static constexpr int kPad = 51, kButton = 52;
    static bool Live(const eng::Node* button) {
        const auto* item = dynamic_cast<const eng::MenuItemImage*>(button);
        return button && button->isVisible() && (!item || item->isEnabled());
    }
    bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(draw_) < p; }
    void Tap(const eng::Node* button) {
        const eng::Vec2 at = eng::NodeNames::tapPoint(*button);
        using Phase = eng::EventDispatcher::TouchPhase;
        h_.queueTouch(Phase::Began, kButton, at.x, at.y);
        h_.queueTouch(Phase::Ended, kButton, at.x, at.y);
    }

    harness::Harness& h_;
    Player kind_;
    harness::ScriptedPlayer scripted_;
    std::mt19937 draw_;
    double lastPress_ = 0, lastTurn_ = 0, pressedAt_ = 0;
    bool pressed_ = false, padDown_ = false, walking_ = false;
    eng::Vec2 padAt_;
};

// Plays one fight from its opening to the loading screen after it (or `seconds`).
Outcome Play(const Sweep& s) {
    harness::Harness::Options options;
    options.fps = s.fps;
    harness::Harness h(options);
    Outcome out;
    // A strong team: the later maps' waves go down in good time, and the enemies still fight back.
    const float attack = s.player == Player::Idle ? 10 : 4;
    harness::TrainHero("Lee", attack, 10);
    harness::TrainHero("Stone", attack, 10);
    if (s.mode == 3 || s.mode == 4) fighttest::SetTeam("Lee", "Stone");
    h.engine().random().seed(s.seed);
    AdmobHelper::InstallRewardHandlers();
    eng::Store& store = h.store();
    store.setInteger(kUserModeGame, s.mode);
    store.setInteger(kUserLastMap, s.map);
    store.setInteger(kUserGameLevel, s.level);
    store.setString(kUserLastHero, "Lee");
    store.setInteger(kUserTutorial, 0);
    store.setInteger(kUserTutorial2, 0);
    store.setBool(kUserMusic, false);
    h.runScene(GamePlay::createScene());
    h.frame();
    Hands hands(h, s.player, s.seed * 7919u + 1);
    // Room for a frame's move at this rate past an edge: ten units a sixtieth of a second at most.
    fighttest::StageWatch watch(25 + 10 * 60.0f / static_cast<float>(s.fps));
    const double start = h.director().gameTime();
    bool offerOpen = false;
    std::string lastState;
    while (h.director().gameTime() - start < s.seconds) {
        GamePlay* f = fighttest::RunningFight(h);
        if (!f) {
            out.ended = true;
            break;
        }
        const bool offer = f->IsShowMessage && f->IsRecoverMessage;
        if (offer && !offerOpen) {
            h.advance(0.2);  // the dialog's buttons come in
            if (s.takeOffer) {
                h.tapNode("OkButton");
                h.host().deliverOnFrame(h.director().frameNumber() + 1, AdmobHelper::kVideoRecover, 1);
            } else {
                h.tapNode("CancelButton");
            }
        }
        offerOpen = offer;
        hands.Frame(f);
        if (fighttest::RunningFight(h) != f) continue;
        // The event fights' runners cross the whole screen: there only the heroes keep to the stage.
        watch.Frame(f, h.director().gameTime() - start, s.mode > 10);
        lastState = States(f);
    }
    out.gameTime = h.director().gameTime() - start;
    out.offStage = watch.Longest();
    out.offStageWho = watch.Worst();
    if (!out.ended) out.state = lastState;
    return out;
}

// Off the stage for longer than this, in play, is a fault. (The waiting half of a wave, sent in,
// waits up to two seconds off the stage before it runs in.)
constexpr double kOffStageLimit = 3.0;

bool Report(const Sweep& s, const Outcome& o) {
    const bool fault = !o.ended || o.offStage > kOffStageLimit;
    if (fault) {
        const std::string off = o.offStage > kOffStageLimit
                                    ? "; off the stage: " + o.offStageWho + " for " + std::to_string(o.offStage) + " s"
                                    : "";
        std::printf("FAULT %s: %s after %.0f s%s\n", Describe(s).c_str(), o.ended ? "ended" : "never ended",
                    o.gameTime, off.c_str());
        if (!o.ended) std::printf("  %s\n", o.state.c_str());
    }
    return !fault;
}

// The maps a mode's fights are drawn from: streets, the LV and NV sagas' jumpers, boss maps.
std::vector<int> MapsOf(int mode) {
    switch (mode) {
        case 1: return {6, 11, 12, 15, 22, 33, 34, 40, 44, 55};
        case 2: return {3, 13, 25, 36, 48};
        case 3: return {4, 12, 18, 22, 37, 44};
        case 4: return {2, 10, 21, 32, 43};
        case 5: return {5, 16, 27, 38, 49};
        default: return {11, 22, 33, 44, 55};
    }
}

std::vector<int> SweepRates() {
    std::vector<int> rates{10, 30, 60, 240, 1000};
    if (const char* list = std::getenv("TARVOLIN_SWEEP_FPS")) {
        rates.clear();
        std::stringstream in(list);
        for (std::string item; std::getline(in, item, ',');)
            if (!item.empty()) rates.push_back(std::atoi(item.c_str()));
    }
    return rates;
}

TEST(StageSweep, DISABLED_EveryFightEndsWithEveryoneOnTheStage) {
    const char* n = std::getenv("TARVOLIN_SWEEP");
    const int seeds = n ? std::max(1, std::atoi(n)) : 2;
    int fights = 0, faults = 0;
    for (int fps : SweepRates()) {
        for (int mode : {1, 2, 3, 4, 5, 11, 12, 13, 14, 15}) {
            for (Player player : {Player::Idle, Player::Scripted, Player::Masher, Player::Switcher}) {
                if (player == Player::Switcher && mode != 3 && mode != 4) continue;
                if (mode > 10 && player == Player::Scripted) continue;  // it plays story fights
                const std::vector<int> maps = MapsOf(mode);
                for (int k = 0; k < seeds; ++k) {
                    Sweep s;
                    s.mode = mode;
                    s.player = player;
                    s.fps = fps;
                    s.seed = static_cast<uint32_t>(1000 * mode + 37 * k + fps);
                    s.map = maps[(k + static_cast<int>(player) + fps) % maps.size()];
                    s.level = 1 + (k + fps) % 3;
                    s.takeOffer = (k + static_cast<int>(player)) % 2 == 0;
                    const Outcome o = Play(s);
                    ++fights;
                    if (!Report(s, o)) ++faults;
                }
            }
        }
        std::printf("after %d fps: %d fights, %d with a fault\n", fps, fights, faults);
        std::fflush(stdout);
    }
    EXPECT_EQ(faults, 0) << "of " << fights << " fights";
}

// A fixed slice of fights the sweep found faulty before they were mended, each a test of its own:
// an enemy held in front of a hero by the edge, off the stage, at 30 frames a second; a special of
// the LV saga stood still off the stage, at 240 frames a second with quick hero switches; and a
// ninja of the NV saga whose walk, counted in frames and not held to the stage, took it 870 units
// past the edge in a fifth of a second at 1000 frames a second, to stand there.
class StageSweepSlice : public ::testing::TestWithParam<Sweep> {};

TEST_P(StageSweepSlice, EndsWithEveryoneOnTheStage) {
    const Sweep& s = GetParam();
    SCOPED_TRACE(Describe(s));
    const Outcome o = Play(s);
    EXPECT_TRUE(o.ended) << o.state;
    EXPECT_LE(o.offStage, kOffStageLimit) << o.offStageWho;
}

INSTANTIATE_TEST_SUITE_P(
    FoundFaulty, StageSweepSlice,
    ::testing::Values(Sweep{.mode = 2, .map = 13, .level = 1, .player = Player::Scripted, .fps = 30, .seed = 2030,
                            .takeOffer = false},
                      Sweep{.mode = 3, .map = 22, .level = 1, .player = Player::Switcher, .fps = 240, .seed = 3240,
                            .takeOffer = false},
                      Sweep{.mode = 4, .map = 43, .level = 3, .player = Player::Switcher, .fps = 1000, .seed = 5037,
                            .takeOffer = true}));

}  // namespace
