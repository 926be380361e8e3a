/*
 * Starts the director on the demo scene, then reports the launch as successful.
 */
#include "app/DemoApplication.h"

#include "app/DemoScene.h"
#include "engine/Director.h"

namespace app {

bool DemoApplication::applicationDidFinishLaunching() {
    eng::Director::getInstance()->runWithScene(DemoScene::createScene());
    return true;
}

}  // namespace app
