#pragma once

#include "kit/PlaceholderScreen.h"

// The hero screen. Until it is built it only says what it will be, with a way back home.
class SelectMenu : public PlaceholderScreen {
public:
    // A new scene holding one SelectMenu layer.
    static eng::Scene* createScene();
    SelectMenu();
};
