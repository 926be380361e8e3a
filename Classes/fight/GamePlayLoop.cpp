// The fight's frame: the mode's rules while the fight runs, the hold work while it is stopped.
#include "fight/GamePlay.h"

// Not built yet: nothing moves until the fight's rules run here (the combatants' own updates are
// the fight's to call).
void GamePlay::update(float) {}
