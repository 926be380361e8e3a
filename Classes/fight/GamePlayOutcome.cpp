// The end of a fight on screen: the result banner, the interstitial chance and the way out to the
// loading screen, which leads on to the result screen.
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/platform/Audio.h"
#include "fight/GamePlay.h"
#include "screens/ChangeScene.h"

// The outcome is stored before this is called. Until the result banner is built, the fight stops
// and the loading screen opens towards the result screen at once.
void GamePlay::MoveSceneVictory() {
    IsPauseGame = true;
    eng::Engine::get().audio().stopMusic();
    eng::Director::getInstance()->replaceScene(ChangeScene::createScene(true));
}
