/*
 * Ties the hero placeholder, titled "Heroes", to the home screen through that screen's scene
 * factory.
 */
#include "screens/SelectMenu.h"

#include "screens/home/HomeMenu.h"

eng::Scene* SelectMenu::createScene() { return SceneOf<SelectMenu>(); }

SelectMenu::SelectMenu() : PlaceholderScreen("SelectMenu", "Heroes", &HomeMenu::createScene) {}
