/*
 * Ties the shop placeholder to the home screen, whose scene factory serves as the way back.
 */
#include "screens/Shops.h"

#include "screens/home/HomeMenu.h"

eng::Scene* Shops::createScene() { return SceneOf<Shops>(); }

Shops::Shops() : PlaceholderScreen("Shops", "Shop", &HomeMenu::createScene) {}
