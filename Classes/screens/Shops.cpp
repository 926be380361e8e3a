#include "screens/Shops.h"

#include "screens/HomeMenu.h"

eng::Scene* Shops::createScene() { return SceneOf<Shops>(); }

Shops::Shops() : PlaceholderScreen("Shops", "Shop", &HomeMenu::createScene) {}
