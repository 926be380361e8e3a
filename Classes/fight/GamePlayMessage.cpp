// The two overlays that stop the fight: the pause menu (Resume, Replay, Home) and the message
// dialog of the replay and continue offers.
#include "fight/GamePlay.h"

// Not built yet: the dialog's nodes stay unmade, and the pause menu's buttons, which the fight's
// start shows, do nothing.
void GamePlay::CreateMessage() {}
void GamePlay::PauseClick() {}
void GamePlay::ResumeClick() {}
void GamePlay::ReplayClick() {}
void GamePlay::HomeClick() {}
