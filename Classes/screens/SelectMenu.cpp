#include "screens/SelectMenu.h"

#include "screens/HomeMenu.h"

eng::Scene* SelectMenu::createScene() { return SceneOf<SelectMenu>(); }

SelectMenu::SelectMenu() : PlaceholderScreen("Heroes", &HomeMenu::createScene) {}
