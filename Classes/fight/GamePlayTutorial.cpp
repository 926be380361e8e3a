// The tutorial overlay of the first fight and of the second tutorial: talk bubbles, highlight
// copies of the controls, the pointing hand and the skip button.
#include "fight/GamePlay.h"

// Not built yet: the overlay's nodes stay unmade.
void GamePlay::CreateTutorial() {}
