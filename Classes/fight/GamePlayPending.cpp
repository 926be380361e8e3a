// Stand-ins for the fight rules that the hits, controls, story rule and AI call but that have rules
// of their own still to come: crate and car hits, the clock and wave end, walking on, traffic and
// the second tutorial's steps do nothing yet (a wave never ends).
#include "fight/GamePlay.h"

// ---- rules of their own, still to come

bool GamePlay::BoxGetHit(float, float) { return false; }
void GamePlay::CheckWinGame(float) {}
void GamePlay::CarHitContact(Character*, Cars*) {}
void GamePlay::StoryWalkOn(float) {}
void GamePlay::StoryTraffic(float, int) {}
void GamePlay::Tutorial2Hook(int) {}
