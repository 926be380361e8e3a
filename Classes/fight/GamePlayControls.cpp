// The player's controls: the touch handlers of the move and aim pads and the action buttons.
#include "fight/GamePlay.h"

// The scene claims every touch; the pads read them once they are built.
bool GamePlay::onTouchBegan(eng::Touch*) { return true; }
void GamePlay::onTouchMoved(eng::Touch*) {}
void GamePlay::onTouchEnded(eng::Touch*) {}

// Not built yet: the buttons stay hidden or disabled until the fight's start, and do nothing.
void GamePlay::ChangeClick() {}
void GamePlay::AttackClick() {}
void GamePlay::PickUpClick() {}
void GamePlay::ComboClick() {}
void GamePlay::SpecClick() {}
