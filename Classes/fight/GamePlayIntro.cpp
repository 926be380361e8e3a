// The first fight's intro: the walk, the car that runs the hero down, the boss taking the hostage
// and sending his gang in.
#include "fight/GamePlay.h"

// Not built yet: the intro's cast stands where the set-up left it.
void GamePlay::IntroFrame(float) {}
