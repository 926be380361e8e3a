// The tutorial overlay of the first fight and of the second tutorial: talk bubbles, highlight
// copies of the controls, the pointing hand and the skip button.
#include "fight/GamePlay.h"

// Not built yet: the overlay's nodes stay unmade.
void GamePlay::CreateTutorial() {}

// Not built yet: a waiting hint step stays waiting.
void GamePlay::StartTutorialHint() {}
void GamePlay::StartTutorial2Hint() {}
