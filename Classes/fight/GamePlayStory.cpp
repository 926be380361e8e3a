// The story modes' rule, once a frame while the fight runs: the HUD's upkeep, then the wave fight,
// the walk on to the next wave or the boss round's escort, and the clock and the wave's end.
#include "fight/GamePlay.h"

// Not built yet: a released story fight stands still (nobody is updated, nobody thinks).
void GamePlay::StoryGame(float) {}
