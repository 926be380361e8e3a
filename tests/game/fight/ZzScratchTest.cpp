/*
 * Plays one fight chosen by the environment variables MAP, MODE and SECS and prints the fighters'
 * state after each half second; its only check is that the fight opens.
 */
#include "FightTesting.h"
#include <cstdio>
#include <cstdlib>
namespace {
class Scratch : public fighttest::FightSceneTest<1334, 768> {};
TEST_F(Scratch, Run) {
    const int map = std::atoi(std::getenv("MAP") ? std::getenv("MAP") : "23");
    const int mode = std::atoi(std::getenv("MODE") ? std::getenv("MODE") : "1");
    const int secs = std::atoi(std::getenv("SECS") ? std::getenv("SECS") : "30");
    if (mode == 3) fighttest::SetTeam("Lee", "Stone");
    GamePlay* f = Open({.mode = mode, .map = map, .level = 1, .hero = "Lee"});
    ASSERT_TRUE(f);
    // With a million health the heroes can take hits for the whole run without the fight ending
    // early.
    for (auto& hh : f->Heroes) { hh->SetTotalHeroHp(1e6); hh->SetHeroHp(1e6); }
    for (int s = 0; s < secs * 2; ++s) {
        h.advance(0.5);
        std::printf("t=%.1f ", s*0.5);
        for (auto& hero : f->Heroes) std::printf("H[%s hp%.0f st%d x%.0f y%.0f ai%d id%d] ", hero->GetHeroName().c_str(), hero->GetHeroHp(), hero->getheroActionState(), hero->getPositionX(), hero->getPositionY(), hero->getAIControl(), hero->getIdEnemy());
        for (auto& e : f->Enemies) {
            // By default only throwers and jumpers are printed. Setting ALL to any value, even an
            // empty one, prints the other enemies too.
            if (!e->getIsThrower() && !e->getIsJumper() && std::getenv("ALL") == nullptr) continue;
            std::printf("[%d st%d ai%d ia%d th%d ju%d lv%d x%.0f y%.0f tna%.1f tb%.2f hp%.0f] ", e->GetHeroId(), e->getheroActionState(), e->getAIControl(), e->getIndexAttack(), e->getIsThrower(), e->getIsJumper(), e->getIsLive(), e->getPositionX(), e->getPositionY(), e->getTimeNextAttack(), e->getTimeBoom(), e->GetHeroHp());
        }
        std::printf("\n");
    }
}
}
