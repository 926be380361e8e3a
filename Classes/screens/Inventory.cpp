/*
 * Ties the inventory placeholder to the home screen, passing that screen's scene factory as the
 * way back.
 */
#include "screens/Inventory.h"

#include "screens/home/HomeMenu.h"

eng::Scene* Inventory::createScene() { return SceneOf<Inventory>(); }

Inventory::Inventory() : PlaceholderScreen("Inventory", "Inventory", &HomeMenu::createScene) {}
