#pragma once

#include "kit/PlaceholderScreen.h"

// The result screen, after a fight. Until it is built it only says what it will be, with a way back home.
class EndGame : public PlaceholderScreen {
public:
    // A new scene holding one EndGame layer.
    static eng::Scene* createScene();
    EndGame();
};
