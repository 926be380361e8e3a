#pragma once

#include "kit/PlaceholderScreen.h"

// The map screen. Until it is built it only says what it will be, with a way back home.
class Maps : public PlaceholderScreen {
public:
    // A new scene holding one Maps layer.
    static eng::Scene* createScene();
    Maps();
};
