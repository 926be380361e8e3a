// The start of a fight: the run-in of both sides, the HUD's slide into its slots, the start banner
// and, 2.5 s later, the release of the fight (controls, clock, traffic or the first runner lane).
#include "fight/GamePlay.h"

// Not built yet: the fight stays held (IsHoldGame) with both sides at their start points and the
// HUD unseen.
void GamePlay::BeforGameStart() {}
