// The story modes' rule, once a frame while the fight runs: the HUD's upkeep, then the wave fight,
// the walk on to the next wave or the boss round's escort, and the clock and the wave's end.
#include "fight/GamePlay.h"

// Until the wave fight is built, its frame only updates both sides, runs the traffic and asks how
// the fight stands; between waves the heroes walk on.
void GamePlay::StoryGame(float dt) {
    if (IsRoundOver && IsGoNext) {
        StoryWalkOn(dt);
        return;
    }
    if (IsGoNext) return;
    int active = 0;
    for (const CharacterList* list : {&Heroes, &Enemies})
        for (const eng::RefPtr<Character>& c : CharacterList(*list)) c->update(dt);
    for (const eng::RefPtr<Character>& e : Enemies)
        if (e->GetHeroHp() > 0 && e->getIsLive() && !e->getIsThrower()) ++active;
    StoryTraffic(dt, active);
    if (!IsRoundOver) CheckWinGame(dt);
}
