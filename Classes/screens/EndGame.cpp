/*
 * Ties the result placeholder to the home screen, whose scene factory it passes on as the way
 * back.
 */
#include "screens/EndGame.h"

#include "screens/HomeMenu.h"

eng::Scene* EndGame::createScene() { return SceneOf<EndGame>(); }

EndGame::EndGame() : PlaceholderScreen("EndGame", "Result", &HomeMenu::createScene) {}
