#pragma once

#include "kit/PlaceholderScreen.h"

// The shop screen. Until it is built it only says what it will be, with a way back home.
class Shops : public PlaceholderScreen {
public:
    // A new scene holding one Shops layer.
    static eng::Scene* createScene();
    Shops();
};
