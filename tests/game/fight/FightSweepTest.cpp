// Sweeps of whole fights: many seeded fights of every mode, played by an idle hero, a button
// masher, the scripted player and a scripted player who switches heroes right after a grab hit,
// each checked to end (the victory, the defeat or a time-out; the continue offer taken once). The
// full sweep is disabled and run by hand:
//
//   build/debug/tests/game_fight_tests --gtest_also_run_disabled_tests --gtest_filter='FightSweep.*'
//
// with TARVOLIN_SWEEP_SEEDS=N (seeds per case, default 3), TARVOLIN_SWEEP_FIRST=S (the first
// seed, default 1) and TARVOLIN_SWEEP_FPS=F (headless steps a second, default 60). It prints one
// line per fight that did not end, with who was left standing, and one per story fight in which a
// combatant in play stood beyond the stage's edges for more than 10 s. A slice of seeds it once
// found never ending runs in the suite.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "StoryFightTesting.h"
#include "engine/base/Random.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/MenuItemImage.h"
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

struct SweepCase {
    int mode = 1, map = 1, level = 1;
    std::string hero = "Lee", partner;
    float strength = 1;  // the heroes' attack, defence and hit points times this
    Player player = Player::Masher;
    uint32_t seed = 1;
    bool takeOffer = true;
    int fps = 60;  // headless steps a second
};

SweepCase Case(int mode, int map, int level, const std::string& hero, const std::string& partner, float strength,
               Player player) {
    SweepCase k;
    k.mode = mode, k.map = map, k.level = level, k.hero = hero, k.partner = partner, k.strength = strength;
    k.player = player;
    return k;
}

std::string Describe(const SweepCase& k) {
    std::ostringstream out;
    out << "mode " << k.mode << " map " << k.map << " level " << k.level << " " << k.hero;
    if (!k.partner.empty()) out << "+" << k.partner;
    out << " x" << k.strength << " " << Name(k.player) << " seed " << k.seed << (k.takeOffer ? "" : " refusing");
    if (k.fps != 60) out << " at " << k.fps << " fps";
    return out.str();
}

int EnvInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

class SweptFight : public fighttest::FightSceneTest<1334, 768, true> {
public:
    explicit SweptFight(int fps) : FightSceneTest(fps) {}

    struct Result {
        bool ended = false;
        double seconds = 0;
        int offers = 0;
        int won = -1;      // the outcome stored
        std::string left;  // who still stood when the fight was given up on
        // The longest a combatant in play stood beyond the stage's edges (more than 10 units out),
        // and who.
        double outside = 0;
        std::string outsider;
    };

    static bool Strengthen(const std::string& hero, float k) {
        Database* db = Database::sharedDB();
        if (!db->OpenDBWithFileName("db.db")) return false;
        const std::string f = std::to_string(k);
        const bool done = db->Execute("update DataHeros set Atk = Atk * " + f + ", Def = Def * " + f +
                                      ", Hp = Hp * " + f + " where HeroName = '" + hero + "'");
        db->CloseDB();
        return done;
    }

    // Plays the fight of `k` until the loading screen takes over or `limit` seconds of game time
    // have passed.
    Result Play(const SweepCase& k, double limit) {
        AdmobHelper::InstallRewardHandlers();
        if (!k.partner.empty()) fighttest::SetTeam(k.hero, k.partner);
        if (k.strength != 1) {
            EXPECT_TRUE(Strengthen(k.hero, k.strength));
            if (!k.partner.empty()) {
                EXPECT_TRUE(Strengthen(k.partner, k.strength));
            }
        }
        h.store().setInteger(kUserWinGame, -1);
        h.engine().random().seed(k.seed);
        Open({.mode = k.mode, .map = k.map, .level = k.level, .hero = k.hero});
        harness::ScriptedPlayer scripted(h);
        if (k.player == Player::GrabSwitch) scripted.SwitchAfterGrabHit(static_cast<int>(k.seed % 6));
        harness::MashingPlayer masher(h, k.seed * 7919u + 17u);
        Result r;
        const double start = h.director().gameTime();
        bool offerOpen = false;
        const bool trace = EnvInt("TARVOLIN_SWEEP_TRACE", 0) != 0;
        std::string seen;
        while (h.director().gameTime() - start < limit) {
            GamePlay* f = fighttest::RunningFight(h);
            if (!f) {
                r.ended = Showing<ChangeScene>();
                break;
            }
            if (trace) {
                // Every change of anybody's state, hit points or the fight's flags, with its time.
                const std::string now = Standing(true);
                if (now != seen) std::printf("%8.3f %s\n", h.director().gameTime() - start, now.c_str());
                seen = now;
            }
            const bool offer = f->IsShowMessage && f->IsRecoverMessage;
            if (offer && !offerOpen) {
                ++r.offers;
                if (k.takeOffer) {
                    TakeOffer();
                } else {
                    h.advance(0.15);
                    Tap("CancelButton");
                }
            }
            offerOpen = offer;
            WatchEdges(f, r, 1.0 / k.fps);
            switch (k.player) {
                case Player::Idle:
                    // It touches nothing but walks on when the go sign asks it to.
                    if (f->IsRoundOver && f->IsGoNext) scripted.Frame();
                    else scripted.Rest();
                    break;
                case Player::Masher: masher.Frame(); break;
                case Player::Scripted:
                case Player::GrabSwitch: scripted.Frame(); break;
            }
        }
        r.seconds = h.director().gameTime() - start;
        if (!r.ended) r.ended = Showing<ChangeScene>();
        if (!r.ended) r.left = Standing();
        r.won = h.store().getInteger(kUserWinGame);
        return r;
    }

    // Counts the time each combatant in play (standing, live, shown) spends beyond the stage.
    void WatchEdges(GamePlay* f, Result& r, double dt) {
        const DesignLayout stage = Layout();
        const float left = stage.FromCentre(-610, 0).x, right = stage.FromCentre(610, 0).x;
        for (const auto* list : {&f->Heroes, &f->Enemies})
            for (const auto& c : *list) {
                const float x = c->getPositionX();
                const bool inPlay = c->GetHeroHp() > 0 && c->getIsLive() && c->isVisible() &&
                                    c->getheroActionState() < StateBeaten;
                double& out = outside_[c.get()];
                out = inPlay && f->ModeGame <= 10 && (x < left || x > right) ? out + dt : 0;
                if (out > r.outside) {
                    r.outside = out;
                    r.outsider = c->getName() + " at x " + std::to_string(static_cast<int>(x)) + " y " +
                                 std::to_string(static_cast<int>(c->getPositionY())) + " state " +
                                 std::to_string(c->getheroActionState());
                }
            }
    }

    // Every combatant of the fight: list, place, state, hit points, x.
    std::string Standing(bool trace = false) {
        GamePlay* f = fighttest::RunningFight(h);
        if (!f) return "no fight";
        std::ostringstream out;
        out << "round " << f->Round << (f->IsRoundOver ? " over" : "") << (f->IsGoNext ? " go" : "")
            << (f->IsBossRound ? " boss" : "") << (f->IsPauseGame ? " paused" : "") << (f->IsHoldGame ? " held" : "")
            << ";";
        for (const auto* list : {&f->Heroes, &f->Enemies})
            for (const auto& c : *list)
                out << " " << c->getName() << "[" << c->getheroActionState() << " hp " << c->GetHeroHp()
                    << (trace ? "" : " x " + std::to_string(static_cast<int>(c->getPositionX())))
                    << (c->isVisible() ? "" : " hidden") << "]";
        return out.str();
    }

    void TestBody() override {}

private:
    std::map<const Character*, double> outside_;
};

// Runs every case, each in a fresh harness (its own folder, database and settings).
void Sweep(const std::vector<SweepCase>& cases, double limit) {
    int stuck = 0;
    for (const SweepCase& k : cases) {
        SweptFight fight(k.fps);
        const SweptFight::Result r = fight.Play(k, limit);
        if (EnvInt("TARVOLIN_SWEEP_VERBOSE", 0))
            std::printf("%s %s after %.0f s (%d offers), won %d\n", r.ended ? "ended" : "STUCK", Describe(k).c_str(),
                        r.seconds, r.offers, r.won);
        if (r.outside > 10)
            std::printf("OUTSIDE %s: %s for %.0f s\n", Describe(k).c_str(), r.outsider.c_str(), r.outside);
        if (r.ended) continue;
        ++stuck;
        std::printf("STUCK %s after %.0f s (%d offers): %s\n", Describe(k).c_str(), r.seconds, r.offers, r.left.c_str());
        std::fflush(stdout);
    }
    std::printf("%zu fights, %d did not end\n", cases.size(), stuck);
    EXPECT_EQ(stuck, 0);
}

std::vector<SweepCase> Seeded(const std::vector<SweepCase>& base) {
    const int seeds = EnvInt("TARVOLIN_SWEEP_SEEDS", 3), first = EnvInt("TARVOLIN_SWEEP_FIRST", 1);
    const int fps = EnvInt("TARVOLIN_SWEEP_FPS", 60);
    std::vector<SweepCase> all;
    for (const SweepCase& k : base)
        for (int s = first; s < first + seeds; ++s) {
            SweepCase c = k;
            c.seed = static_cast<uint32_t>(s);
            c.takeOffer = s % 2 == 1;
            c.fps = fps;
            all.push_back(c);
        }
    return all;
}

std::vector<SweepCase> StoryCases() {
    std::vector<SweepCase> base;
    for (Player p : {Player::Idle, Player::Masher, Player::Scripted}) {
        for (int map : {3, 6, 11, 12, 16, 22, 25, 33, 38, 44, 55}) {
            const float k = map <= 11 ? 3 : map <= 22 ? 10 : 40;
            base.push_back(Case(1, map, 2, "Lee", "", k, p));
            base.push_back(Case(3, map, 2, "Lee", "Lady", k, p));
        }
        for (int map : {2, 10, 14, 27})
            base.push_back(Case(4, map, 3, "Stone", "Rocky", map <= 11 ? 3.0f : 40.0f, p));
        for (int map : {3, 5, 13})
            base.push_back(Case(2, map, 1, "Lee", "", map <= 11 ? 3.0f : 10.0f, p));
        for (int map : {5, 17})
            base.push_back(Case(5, map, 1, "Lee", "", map <= 11 ? 3.0f : 10.0f, p));
    }
    return base;
}

TEST(FightSweep, DISABLED_StoryModes) {
    Sweep(Seeded(StoryCases()), 900);
}

TEST(FightSweep, DISABLED_GrabThenSwitch) {
    std::vector<SweepCase> base;
    for (int map : {2, 4, 10, 12, 27})
        for (float k : {1.0f, 40.0f}) {
            base.push_back(Case(4, map, 3, "Stone", "Rocky", k, Player::GrabSwitch));
            base.push_back(Case(3, map, 2, "Lee", "Lady", k, Player::GrabSwitch));
        }
    Sweep(Seeded(base), 900);
}

TEST(FightSweep, DISABLED_EventModes) {
    std::vector<SweepCase> base;
    for (Player p : {Player::Idle, Player::Masher})
        for (int mode : {11, 12, 13, 14, 15})
            for (float k : {1.0f, 10.0f}) base.push_back(Case(mode, 12, 2, "Lee", "", k, p));
    Sweep(Seeded(base), 400);
}

// A slice the suite keeps: seeded fights the sweep once found never ending (a beaten enemy stood
// up again with no hit points, a hero frozen in a grab by a quick switch). The third it found, a
// knocked-out jumper gone with its hit points (mode 1, map 38, Lee x40, masher, seed 137), takes
// long; BeatenCombatantTest pins its fault.
class OnceNeverEnded : public ::testing::TestWithParam<SweepCase> {};

TEST_P(OnceNeverEnded, TheFightEnds) { Sweep({GetParam()}, 900); }

SweepCase Seeded(SweepCase k, uint32_t seed) {
    k.seed = seed;
    k.takeOffer = seed % 2 == 1;
    return k;
}

INSTANTIATE_TEST_SUITE_P(FightSweep, OnceNeverEnded,
                         ::testing::Values(Seeded(Case(3, 6, 2, "Lee", "Lady", 3, Player::Masher), 129),
                                           Seeded(Case(4, 12, 3, "Stone", "Rocky", 40, Player::GrabSwitch), 5),
                                           Seeded(Case(3, 4, 2, "Lee", "Lady", 1, Player::GrabSwitch), 20)),
                         [](const ::testing::TestParamInfo<SweepCase>& info) {
                             const char* player = info.param.player == Player::Masher ? "Masher" : "QuickSwitch";
                             return "Mode" + std::to_string(info.param.mode) + "Map" + std::to_string(info.param.map) +
                                    player + "Seed" + std::to_string(info.param.seed);
                         });

// One fight of TARVOLIN_SWEEP_CASE="mode map level hero partner strength player seed" (partner "-" for
// none; player idle, masher, scripted or grab-switch), for a closer look at a sweep's finding.
TEST(FightSweep, DISABLED_One) {
    const char* text = std::getenv("TARVOLIN_SWEEP_CASE");
    if (!text) GTEST_SKIP() << "TARVOLIN_SWEEP_CASE is not set";
    std::istringstream in(text);
    SweepCase k;
    std::string player;
    in >> k.mode >> k.map >> k.level >> k.hero >> k.partner >> k.strength >> player >> k.seed;
    if (k.partner == "-") k.partner.clear();
    for (Player p : {Player::Idle, Player::Masher, Player::Scripted, Player::GrabSwitch})
        if (player == Name(p)) k.player = p;
    k.takeOffer = EnvInt("TARVOLIN_SWEEP_REFUSE", 0) == 0;
    k.fps = EnvInt("TARVOLIN_SWEEP_FPS", 60);
    Sweep({k}, EnvInt("TARVOLIN_SWEEP_LIMIT", 900));
}

}  // namespace
