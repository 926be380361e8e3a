// A sweep of whole fights: many seeded fights of every mode, played through the real controls by
// the players of tests/support (nobody, a button masher, the scripted player, and the scripted
// player switching heroes right after its grab hits), with ordinary and strong heroes, at several
// headless step rates, the continue offer taken and refused. Every fight must end (the victory,
// the defeat, or the offer and then its outcome, and the loading screen after it), and no
// combatant in play may stand off the stage by more than a frame's move (only the heroes in the
// event fights, whose runners cross the whole screen). The sweep is disabled and run by hand:
//
//   build/release/tests/game_fight_tests --gtest_also_run_disabled_tests
//       --gtest_filter='FightSweep.DISABLED_Wide'    (one line)
//
// TARVOLIN_SWEEP_SEEDS seeds a cell (3 when unset), TARVOLIN_SWEEP_FIRST the first seed (1),
// TARVOLIN_SWEEP_FPS a list of rates ("10,30,60,240,1000" when unset), TARVOLIN_SWEEP_MODES and
// TARVOLIN_SWEEP_PLAYERS lists of modes and players (idle, masher, scripted, grab-switch), and
// TARVOLIN_SWEEP_SHARD=I/N plays only every Nth fight from the Ith (0 to N-1), so that N runs share
// the sweep. Each fight that did not end, or had a combatant off the stage, is printed with what
// its combatants were doing; TARVOLIN_SWEEP_VERBOSE=1 prints every fight. FightSweep.DISABLED_One
// replays one fight. The fights the sweep found faulty before their mends stay in the suite
// (FightSweep/FoundFaulty).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "FightTesting.h"
#include "StageWatch.h"
#include "engine/Director.h"
#include "engine/base/Random.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/MenuItemImage.h"
#include "save/AdmobHelper.h"
#include "screens/loading/ChangeScene.h"
#include "support/MashingPlayer.h"
#include "support/ScriptedPlayer.h"

namespace {

enum class Player { Idle, Masher, Scripted, GrabSwitch };

const char* Name(Player p) {
    switch (p) {
        case Player::Idle: return "idle";
        case Player::Masher: return "masher";
        case Player::Scripted: return "scripted";
        case Player::GrabSwitch: return "grab-switch";
    }
    return "?";
}

// How a grab-then-switch player presses the hero switch (ScriptedPlayer::SwitchAfterGrabHit and
// SwitchOnWhim).
struct Switching {
    int frames = 0;        // from a grab hit to the press
    double within = 0;     // seconds the press may wait for the switch to show
    double whim = 0;       // chance of a press a frame, besides
};

struct SweepCase {
    int mode = 1, map = 1, level = 1;
    std::string hero = "Lee", partner;  // the partner in modes 3 and 4
    // The heroes' stats times these (TrainHero): 1 an ordinary hero.
    float attack = 1, defence = 1, hitPoints = 1;
    Player player = Player::Scripted;
    Switching switching;
    int fps = 60;
    uint32_t seed = 1;
    bool takeOffer = true;  // the continue offer taken (paid) or refused
    double limit = 900;  // seconds of game time after which the fight counts as one that never ends
};

std::string Describe(const SweepCase& k) {
    std::ostringstream out;
    out << "mode " << k.mode << " map " << k.map << " level " << k.level << " " << k.hero;
    if (!k.partner.empty()) out << "+" << k.partner;
    out << " x" << k.attack;
    if (k.defence != k.attack || k.hitPoints != k.attack) out << "/" << k.defence << "/" << k.hitPoints;
    out << " " << Name(k.player);
    if (k.player == Player::GrabSwitch)
        out << " (" << k.switching.frames << " frames, within " << k.switching.within << " s, whim "
            << k.switching.whim << ")";
    out << " seed " << k.seed << " at " << k.fps << " fps, offer " << (k.takeOffer ? "taken" : "refused");
    return out.str();
}

// How gtest names a case in its reports.
void PrintTo(const SweepCase& k, std::ostream* out) { *out << Describe(k); }

int EnvInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

std::vector<std::string> EnvList(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    std::stringstream in(v && *v ? v : fallback);
    std::vector<std::string> items;
    for (std::string item; std::getline(in, item, ',');)
        if (!item.empty()) items.push_back(item);
    return items;
}

// What a fight came to.
struct Outcome {
    bool ended = false;   // the fight gave way to the loading screen
    int stored = -1;      // the outcome it stored (kUserWinGame: 1 won, 0 lost; an event's points)
    int offers = 0;       // continue offers opened
    double seconds = 0;   // of game time, from the opening
    double offStage = 0;  // the longest a combatant in play stood off the stage
    std::string offStageWho;
    std::string state;  // what the combatants were doing at the last frame of the fight
};

// The combatants of a fight at one moment, for a report.
std::string States(const GamePlay* f) {
    std::ostringstream out;
    out << "round " << f->Round << (f->IsRoundOver ? " over" : "") << (f->IsGoNext ? " go" : "")
        << (f->IsHoldGame ? " held" : "") << (f->IsPauseGame ? " stopped" : "") << (f->IsBossRound ? " boss" : "")
        << " clock " << f->TimeLeft << " hero " << f->IndexHero << (f->IsContinued ? " continued" : "") << ":";
    for (const GamePlay::CharacterList* list : {&f->Heroes, &f->Enemies}) {
        for (const eng::RefPtr<Character>& c : *list) {
            out << " " << c->getName() << "[id" << c->GetHeroId() << " " << static_cast<int>(c->getPositionX()) << ","
                << static_cast<int>(c->getPositionY()) << " s" << c->getheroActionState() << " hp"
                << c->GetHeroHp() << (c->IsBeaten() ? " beaten" : "") << (c->isVisible() ? "" : " hidden")
                << (c->getIsJumper() ? " J" : "") << (c->getIsThrower() ? " T" : "") << " ai" << c->getAIControl()
                << "/" << c->getTimeFinish() << (c->getTimeGrab() > 0 ? " grab" : "") << " foe" << c->getIdEnemy()
                << " mark" << c->getIndexAttack()
                << " actions " << c->getNumberOfRunningActions() << "]";
        }
    }
    return out.str();
}

// One fight of a case, in a harness of its own (its own folder, database and settings).
class SweptFight {
public:
    explicit SweptFight(const SweepCase& k) : k_(k), h_(Options(k)) {}

    // Plays the fight from its opening to the loading screen after it, or for the case's limit;
    // `trace` prints every change of the combatants' states as it comes.
    Outcome Play(bool trace = false) {
        AdmobHelper::InstallRewardHandlers();
        if (!k_.partner.empty()) fighttest::SetTeam(k_.hero, k_.partner);
        for (const std::string& hero : {k_.hero, k_.partner})
            if (!hero.empty() && (k_.attack != 1 || k_.defence != 1 || k_.hitPoints != 1)) {
                EXPECT_TRUE(harness::TrainHero(hero, k_.attack, k_.hitPoints, k_.defence));
            }
        eng::Store& store = h_.store();
        store.setInteger(kUserWinGame, -1);
        store.setInteger(kUserModeGame, k_.mode);
        store.setInteger(kUserLastMap, k_.map);
        store.setInteger(kUserGameLevel, k_.level);
        store.setString(kUserLastHero, k_.hero);
        store.setInteger(kUserTutorial, 0);
        store.setInteger(kUserTutorial2, 0);
        store.setBool(kUserMusic, false);
        h_.engine().random().seed(k_.seed);
        h_.runScene(GamePlay::createScene());
        h_.frame();

        harness::ScriptedPlayer scripted(h_);
        if (k_.player == Player::GrabSwitch) {
            scripted.SwitchAfterGrabHit(k_.switching.frames, k_.switching.within);
            if (k_.switching.whim > 0) scripted.SwitchOnWhim(k_.seed * 7919u + 1, k_.switching.whim);
        }
        harness::MashingPlayer masher(h_, k_.seed * 7919u + 17u);
        // Room for a frame's move at this rate past an edge: ten units a sixtieth of a second at most.
        fighttest::StageWatch watch(25 + 10 * 60.0f / static_cast<float>(k_.fps));
        Outcome out;
        const double start = h_.director().gameTime();
        bool offerOpen = false;
        std::string seen;
        while (h_.director().gameTime() - start < k_.limit) {
            GamePlay* f = fighttest::RunningFight(h_);
            if (!f) break;
            if (trace) {
                const std::string now = States(f);
                if (now != seen) std::printf("%8.3f %s\n", h_.director().gameTime() - start, now.c_str());
                seen = now;
            }
            const bool offer = f->IsShowMessage && f->IsRecoverMessage;
            if (offer && !offerOpen) {
                ++out.offers;
                Answer();
            }
            offerOpen = offer;
            switch (k_.player) {
                case Player::Idle: scripted.Idle(); break;
                case Player::Masher: masher.Frame(); break;
                case Player::Scripted:
                case Player::GrabSwitch: scripted.Frame(); break;
            }
            if (fighttest::RunningFight(h_) != f) continue;
            // The event fights' runners cross the whole screen: there only the heroes keep to the
            // stage.
            watch.Frame(f, h_.director().gameTime() - start, k_.mode > 10);
            out.state = States(f);
        }
        out.seconds = h_.director().gameTime() - start;
        out.ended = !fighttest::RunningFight(h_) && Showing<ChangeScene>();
        out.stored = store.getInteger(kUserWinGame);
        out.offStage = watch.Longest();
        out.offStageWho = watch.Worst();
        return out;
    }

private:
    static harness::Harness::Options Options(const SweepCase& k) {
        harness::Harness::Options options;
        options.fps = k.fps;
        options.assetsDir = TARVOLIN_SOURCE_ASSETS;  // the pictures' sizes of the size table
        return options;
    }

    // The continue offer, as a player answers it once its buttons are in: "Yes", the video paid in
    // the next frame, and the countdown to the fight's return; or "No".
    void Answer() {
        h_.advance(0.15);
        if (k_.takeOffer) {
            h_.tapNode("OkButton");
            h_.host().deliverOnFrame(h_.director().frameNumber() + 1, AdmobHelper::kVideoRecover, 1);
            h_.advance(3.2);
        } else {
            h_.tapNode("CancelButton");
        }
    }

    template <class T>
    bool Showing() {
        for (eng::Node* child : h_.scene()->getChildren())
            if (dynamic_cast<T*>(child)) return true;
        return false;
    }

    SweepCase k_;
    harness::Harness h_;
};

// Off the stage for longer than this, in play, is a fault. (The waiting half of a wave, sent in,
// waits up to two seconds off the stage before it runs in.)
constexpr double kOffStageLimit = 3.0;

// What is wrong with how a fight went, or nothing: it never ended; it ended on no outcome, or on
// a victory after the offer was refused, or after more than one offer; a combatant stood off the
// stage.
std::string Faults(const SweepCase& k, const Outcome& o) {
    std::ostringstream out;
    if (!o.ended) {
        out << "never ended after " << static_cast<int>(o.seconds) << " s; " << o.state;
    } else if (k.mode <= 10 && o.stored != 0 && o.stored != 1) {
        out << "ended with no outcome (" << o.stored << ")";
    } else if (k.mode > 10 && o.stored < 0) {
        out << "ended with no score";
    } else if (o.offers > 1 || (k.mode > 10 && o.offers > 0)) {
        out << o.offers << " continue offers";
    } else if (o.offers == 1 && !k.takeOffer && o.stored != 0) {
        out << "won after the offer was refused";
    }
    if (o.offStage > kOffStageLimit) {
        if (out.tellp() > 0) out << "; ";
        out << "off the stage: " << o.offStageWho << " for " << o.offStage << " s";
    }
    return out.str();
}

// Plays the cases; every fault is printed as it comes.
int Sweep(const std::vector<SweepCase>& cases) {
    const bool verbose = EnvInt("TARVOLIN_SWEEP_VERBOSE", 0) != 0;
    int faults = 0;
    for (const SweepCase& k : cases) {
        const Outcome o = SweptFight(k).Play();
        const std::string fault = Faults(k, o);
        if (!fault.empty()) ++faults;
        if (!fault.empty() || verbose) {
            std::printf("%s %s: %s\n", fault.empty() ? "ok" : "FAULT", Describe(k).c_str(),
                        fault.empty() ? ("stored " + std::to_string(o.stored) + " after " +
                                         std::to_string(static_cast<int>(o.seconds)) + " s")
                                            .c_str()
                                      : fault.c_str());
            std::fflush(stdout);
        }
    }
    return faults;
}

// The maps a mode's fights are drawn from: streets of every saga, the LV and NV sagas' jumpers,
// the semi-boss and boss maps.
std::vector<int> MapsOf(int mode) {
    switch (mode) {
        case 1: return {3, 6, 11, 12, 15, 16, 22, 25, 33, 34, 38, 40, 44, 55};
        case 2: return {3, 5, 13, 25, 36, 48};
        case 3: return {4, 6, 11, 12, 18, 22, 25, 33, 37, 44, 55};
        case 4: return {2, 10, 12, 14, 21, 27, 32, 43};
        case 5: return {5, 16, 17, 27, 38, 49};
        default: return {11, 12, 22, 33, 44, 55};
    }
}

// A strong hero for a map's saga: enough to beat the later sagas' waves in good time.
float StrongFor(int map) { return map <= 11 ? 3.0f : map <= 22 ? 10.0f : 40.0f; }

std::vector<SweepCase> WideCases() {
    const int seeds = std::max(1, EnvInt("TARVOLIN_SWEEP_SEEDS", 3)), first = EnvInt("TARVOLIN_SWEEP_FIRST", 1);
    std::vector<int> rates, modes;
    for (const std::string& r : EnvList("TARVOLIN_SWEEP_FPS", "10,30,60,240,1000")) rates.push_back(std::atoi(r.c_str()));
    for (const std::string& m : EnvList("TARVOLIN_SWEEP_MODES", "1,2,3,4,5,11,12,13,14,15"))
        modes.push_back(std::atoi(m.c_str()));
    std::vector<Player> players;
    for (const std::string& name : EnvList("TARVOLIN_SWEEP_PLAYERS", "idle,masher,scripted,grab-switch"))
        for (Player p : {Player::Idle, Player::Masher, Player::Scripted, Player::GrabSwitch})
            if (name == Name(p)) players.push_back(p);
    std::vector<SweepCase> all;
    for (int fps : rates)
        for (int mode : modes)
            for (Player player : players) {
                if (player == Player::GrabSwitch && mode != 3 && mode != 4) continue;  // the switch's modes
                if (player == Player::Scripted && mode > 10) continue;                // it plays story fights
                const std::vector<int> maps = MapsOf(mode);
                for (int s = first; s < first + seeds; ++s) {
                    SweepCase k;
                    k.mode = mode;
                    k.player = player;
                    k.fps = fps;
                    k.seed = static_cast<uint32_t>(100000 * mode + 1000 * static_cast<int>(player) + s);
                    k.map = maps[static_cast<size_t>(s + fps / 10) % maps.size()];
                    k.level = 1 + (s + fps) % 3;
                    if (mode == 3) k.partner = "Lady";
                    if (mode == 4) k.hero = "Stone", k.partner = "Rocky";
                    // Every other fight an ordinary team, else one strong for the saga.
                    const float strength = s % 2 == 0 ? 1.0f : StrongFor(k.map);
                    k.attack = k.defence = k.hitPoints = strength;
                    k.takeOffer = (s / 2) % 2 == 0;
                    k.switching = {s % 6, s % 3 == 0 ? 0.1 : 0, s % 4 == 1 ? 1.0 / 180 : 0};
                    k.limit = mode > 10 ? 400 : 900;
                    all.push_back(k);
                }
            }
    // A share of the sweep: every Nth fight from the Ith.
    int shard = 0, shards = 1;
    if (const char* v = std::getenv("TARVOLIN_SWEEP_SHARD")) std::sscanf(v, "%d/%d", &shard, &shards);
    std::vector<SweepCase> mine;
    for (size_t i = 0; i < all.size(); ++i)
        if (shards > 0 && static_cast<int>(i % static_cast<size_t>(shards)) == shard) mine.push_back(all[i]);
    return mine;
}

TEST(FightSweep, DISABLED_Wide) {
    const std::vector<SweepCase> cases = WideCases();
    const int faults = Sweep(cases);
    std::printf("%zu fights, %d with a fault\n", cases.size(), faults);
    EXPECT_EQ(faults, 0) << "of " << cases.size() << " fights";
}

// One fight: TARVOLIN_SWEEP_CASE="mode map level hero partner strength player seed fps offer"
// (partner "-" for none; strength one factor or attack/defence/hit points, "4/1/10"; player idle,
// masher, scripted or grab-switch, with TARVOLIN_SWEEP_SWITCH="frames within whim" for the last;
// offer taken or refused), printing every change of the combatants' states with
// TARVOLIN_SWEEP_TRACE=1.
TEST(FightSweep, DISABLED_One) {
    const char* text = std::getenv("TARVOLIN_SWEEP_CASE");
    if (!text) GTEST_SKIP() << "TARVOLIN_SWEEP_CASE is not set";
    std::istringstream in(text);
    SweepCase k;
    std::string strength, player, offer;
    in >> k.mode >> k.map >> k.level >> k.hero >> k.partner >> strength >> player >> k.seed >> k.fps >> offer;
    if (k.partner == "-") k.partner.clear();
    // One factor for all three stats, or attack/defence/hit points.
    const int factors = std::sscanf(strength.c_str(), "%f/%f/%f", &k.attack, &k.defence, &k.hitPoints);
    if (factors < 3) k.defence = k.hitPoints = k.attack;
    for (Player p : {Player::Idle, Player::Masher, Player::Scripted, Player::GrabSwitch})
        if (player == Name(p)) k.player = p;
    k.takeOffer = offer != "refused";
    if (const char* s = std::getenv("TARVOLIN_SWEEP_SWITCH")) {
        std::istringstream sw(s);
        sw >> k.switching.frames >> k.switching.within >> k.switching.whim;
    }
    k.limit = EnvInt("TARVOLIN_SWEEP_LIMIT", 900);
    const Outcome o = SweptFight(k).Play(EnvInt("TARVOLIN_SWEEP_TRACE", 0) != 0);
    const std::string fault = Faults(k, o);
    std::printf("%s: stored %d after %.1f s, %d offers\n", Describe(k).c_str(), o.stored, o.seconds, o.offers);
    EXPECT_EQ(fault, "");
}

// Fights the sweep found faulty before they were mended, each a test of its own (the faults have
// tests of their own too):
// - a beaten enemy stood up again with no hit points (mode 3, map 6, a masher);
// - a hero frozen in a grab by a quick switch (mode 4, map 12, Stone and Rocky strong; mode 3,
//   map 4);
// - an enemy held in front of a hero by the edge, off the stage, at 30 frames a second;
// - a special of the LV saga stood still off the stage, at 240 frames a second with quick hero
//   switches;
// - a ninja of the NV saga whose walk, counted in frames and not held to the stage, took it 870
//   units past the edge in a fifth of a second at 1000 frames a second, to stand there;
// - a jumper held as the continue offer came, which ran out and waited off the stage, stood up
//   there for good when the hero, hit, let go of nobody (mode 5, map 38, Lee strong, a masher at
//   10 frames a second);
// - a car passing off the stage that knocked out an enemy of the next wave waiting there, which
//   left with its hit points, so that the wave never ended (mode 3, map 12, Lee and Lady strong,
//   a masher);
// - the partner fixed on a bomb thrower on its line, out of its reach, while the last plain enemy
//   pressed a hero who did not fight (mode 3, map 25, Lee and Lady strong, nobody at the controls).
// A knocked-out jumper gone with its hit points (mode 1, map 38, Lee x40, masher, seed 137) takes
// long; BeatenCombatantTest pins its fault.
class FoundFaulty : public ::testing::TestWithParam<SweepCase> {};

TEST_P(FoundFaulty, EndsWithEveryoneOnTheStage) {
    const SweepCase& k = GetParam();
    SCOPED_TRACE(Describe(k));
    const Outcome o = SweptFight(k).Play();
    EXPECT_EQ(Faults(k, o), "");
}

SweepCase Found(int mode, int map, int level, Player player, uint32_t seed, int fps, bool takeOffer) {
    SweepCase k;
    k.mode = mode, k.map = map, k.level = level, k.player = player, k.seed = seed, k.fps = fps;
    k.takeOffer = takeOffer;
    return k;
}

// As the first sweep played them: its heroes' stats times `strength`, a grab-then-switch
// player pressing the switch seed % 6 frames after a grab hit.
SweepCase FirstSweep(int mode, int map, int level, const std::string& hero, const std::string& partner,
                     float strength, Player player, uint32_t seed) {
    SweepCase k = Found(mode, map, level, player, seed, 60, seed % 2 == 1);
    k.hero = hero, k.partner = partner;
    k.attack = k.defence = k.hitPoints = strength;
    k.switching = {static_cast<int>(seed % 6), 0, 0};
    return k;
}

// As the stage sweep played them: Lee (and Stone) at 4 times the attack and 10 times the hit
// points, a switcher pressing on a whim and within a tenth of a second of a grab hit.
SweepCase StageSweep(int mode, int map, int level, Player player, uint32_t seed, int fps, bool takeOffer) {
    SweepCase k = Found(mode, map, level, player, seed, fps, takeOffer);
    if (mode == 3 || mode == 4) k.partner = "Stone";
    k.attack = 4, k.hitPoints = 10;
    k.switching = {1, 0.1, 1.0 / 180};
    return k;
}

// As the wide sweep played them: its heroes' stats times `strength`.
SweepCase WideSweep(int mode, int map, int level, const std::string& hero, const std::string& partner,
                    float strength, Player player, uint32_t seed, int fps, bool takeOffer) {
    SweepCase k = Found(mode, map, level, player, seed, fps, takeOffer);
    k.hero = hero, k.partner = partner;
    k.attack = k.defence = k.hitPoints = strength;
    return k;
}

INSTANTIATE_TEST_SUITE_P(
    FightSweep, FoundFaulty,
    ::testing::Values(FirstSweep(3, 6, 2, "Lee", "Lady", 3, Player::Masher, 129),
                      FirstSweep(4, 12, 3, "Stone", "Rocky", 40, Player::GrabSwitch, 5),
                      FirstSweep(3, 4, 2, "Lee", "Lady", 1, Player::GrabSwitch, 20),
                      StageSweep(2, 13, 1, Player::Scripted, 2030, 30, false),
                      StageSweep(3, 22, 1, Player::GrabSwitch, 3240, 240, false),
                      StageSweep(4, 43, 3, Player::GrabSwitch, 5037, 1000, true),
                      WideSweep(5, 38, 2, "Lee", "", 40, Player::Masher, 501009, 10, true),
                      WideSweep(3, 12, 2, "Lee", "Lady", 40, Player::Masher, 10, 60, true),
                      WideSweep(3, 25, 1, "Lee", "Lady", 40, Player::Idle, 300201, 30, true)),
    [](const ::testing::TestParamInfo<SweepCase>& info) {
        const SweepCase& k = info.param;
        std::string player = Name(k.player);
        player.erase(std::remove(player.begin(), player.end(), '-'), player.end());
        return "Mode" + std::to_string(k.mode) + "Map" + std::to_string(k.map) + "_" + player + "_Seed" +
               std::to_string(k.seed) + "_" + std::to_string(k.fps) + "fps";
    });

}  // namespace
