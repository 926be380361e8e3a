// Stand-ins for the fight rules that the hits, controls and story rule call but that have rules of
// their own still to come: the AI, the boss round's escort and the special enemies' frame do
// nothing yet (enemies stand where they are).
#include "fight/GamePlay.h"

// ---- rules of their own, still to come

void GamePlay::AIntelligence(Character*, CharacterList, bool) {}
void GamePlay::AIFinishThink(Character*, float) {}
void GamePlay::CheckIndexActtack() {}
void GamePlay::AIVipAction(Character*, CharacterList) {}
void GamePlay::StoryBossEscort(float) {}
void GamePlay::StorySpecialEnemy(Character*, size_t, float) {}
