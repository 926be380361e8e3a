// The player's controls: the touch handlers of the move and aim pads and the action buttons.
#include "fight/GamePlay.h"

// The scene claims every touch; the pads read them once they are built.
bool GamePlay::onTouchBegan(eng::Touch*) { return true; }
void GamePlay::onTouchMoved(eng::Touch*) {}
void GamePlay::onTouchEnded(eng::Touch*) {}

// Not built yet: the buttons stay hidden or disabled until the fight's start, and do nothing.
// No press counts while the fight is paused or held (pause menu, dialogs, cut-ins, a hero switch):
// no blow may reach combatants frozen where they stand.
void GamePlay::AttackClick() {
    if (IsPauseGame || IsHoldGame) return;
}
void GamePlay::PickUpClick() {}
void GamePlay::ComboClick() {}
void GamePlay::SpecClick() {}
