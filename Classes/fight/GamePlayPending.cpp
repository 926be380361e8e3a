// Stand-ins for the fight rules that the controls call but that have rules of their own still to
// come: the second tutorial's steps do nothing yet.
#include "fight/GamePlay.h"

// ---- rules of their own, still to come

void GamePlay::Tutorial2Hook(int) {}
