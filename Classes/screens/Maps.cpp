/*
 * Ties the map placeholder to the home screen, whose scene factory serves as the way back.
 */
#include "screens/Maps.h"

#include "screens/HomeMenu.h"

eng::Scene* Maps::createScene() { return SceneOf<Maps>(); }

Maps::Maps() : PlaceholderScreen("Maps", "Map", &HomeMenu::createScene) {}
