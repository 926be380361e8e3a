#pragma once

#include "kit/PlaceholderScreen.h"

// The inventory screen. Until it is built it only says what it will be, with a way back home.
class Inventory : public PlaceholderScreen {
public:
    // A new scene holding one Inventory layer.
    static eng::Scene* createScene();
    Inventory();
};
