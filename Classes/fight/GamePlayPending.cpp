// Stand-ins for the fight rules that the hits, controls and story rule call but that have rules of
// their own still to come: the AI (the throwers' and jumpers' too), the boss round's escort, the
// special enemies' frame and the second tutorial's steps do nothing yet (enemies stand where they
// are).
#include "fight/GamePlay.h"

// ---- rules of their own, still to come

void GamePlay::AIntelligence(Character*, CharacterList, bool) {}
void GamePlay::AIFinishThink(Character*, float) {}
void GamePlay::CheckIndexActtack() {}
void GamePlay::AIVipAction(Character*, CharacterList) {}
void GamePlay::StoryBossEscort(float) {}
void GamePlay::StorySpecialEnemy(Character*, size_t, float) {}
void GamePlay::Tutorial2Hook(int) {}
void GamePlay::CheckIndexBoomer(CharacterList) {}
void GamePlay::AIBoomerAction(Character*, CharacterList) {}
void GamePlay::AIJumpAction(Character*, CharacterList) {}
