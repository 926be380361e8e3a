// Stand-ins for the fight rules that the hits, controls and story rule call but that have rules of
// their own still to come: the AI, crate hits, the clock and wave end, the story phases and the
// second tutorial's steps, car hits and the throwers' and jumpers' AI do nothing yet (enemies
// stand where they are, a wave never ends, cars pass through everybody).
#include "fight/GamePlay.h"

// ---- rules of their own, still to come

bool GamePlay::BoxGetHit(float, float) { return false; }
void GamePlay::CheckWinGame(float) {}
void GamePlay::AIntelligence(Character*, CharacterList, bool) {}
void GamePlay::AIFinishThink(Character*, float) {}
void GamePlay::CheckIndexActtack() {}
void GamePlay::AIVipAction(Character*, CharacterList) {}
void GamePlay::StoryWalkOn(float) {}
void GamePlay::StoryBossEscort(float) {}
void GamePlay::StorySpecialEnemy(Character*, size_t, float) {}
void GamePlay::StoryTraffic(float, int) {}
void GamePlay::Tutorial2Hook(int) {}
void GamePlay::CarHitContact(Character*, Cars*) {}
void GamePlay::CheckIndexBoomer(CharacterList) {}
void GamePlay::AIBoomerAction(Character*, CharacterList) {}
void GamePlay::AIJumpAction(Character*, CharacterList) {}
