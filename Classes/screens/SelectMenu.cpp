#include "screens/SelectMenu.h"

#include "screens/HomeMenu.h"

eng::Scene* SelectMenu::createScene() { return SceneOf<SelectMenu>(); }

SelectMenu::SelectMenu() : PlaceholderScreen("SelectMenu", "Heroes", &HomeMenu::createScene) {}
