#include "screens/EndGame.h"

#include "screens/HomeMenu.h"

eng::Scene* EndGame::createScene() { return SceneOf<EndGame>(); }

EndGame::EndGame() : PlaceholderScreen("Result", &HomeMenu::createScene) {}
