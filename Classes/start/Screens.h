#pragma once

#include <string>
#include <vector>

namespace eng {
class Scene;
}  // namespace eng

// Every screen class of the game by name (the class name the tree dump shows), with the factory of
// its scene: what `--open SCREEN` may name and what the first loading screen opens in place of the
// fight or the home screen. A new screen adds its line to the table in Screens.cpp; one that other
// screens lead to also adds its identifier to kit/ScreenId.h and its case to BuildScreen.
class Screens {
public:
    Screens() = delete;

    using Factory = eng::Scene* (*)();
    struct Entry {
        const char* name;
        Factory createScene;
    };

    // In the order the usage text lists them.
    static const std::vector<Entry>& All();
    // The factory of the screen of that name, or nullptr.
    static Factory Find(const std::string& name);
    // "FirstLoad, ChangeScene, GamePlay, EndGame, HomeMenu, Maps, SelectMenu, Inventory, Shops".
    static std::string NameList();
};
