// The event modes' rule, once a frame while the fight runs, and the runner lanes' frame.
#include "fight/GamePlay.h"

// Not built yet: a released event fight stands still, and so do its lanes.
void GamePlay::EventGame(float) {}
void GamePlay::UpdateEnemyRun(std::vector<eng::RefPtr<Character>>, float, int) {}
