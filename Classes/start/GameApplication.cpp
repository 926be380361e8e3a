#include "start/GameApplication.h"

#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/platform/Store.h"
#include "save/AdmobHelper.h"
#include "start/FirstLoad.h"
#include "save/StoredKeys.h"
#include "save/StoredTimers.h"

GameApplication::GameApplication(std::string openScreen) : OpenScreen(std::move(openScreen)) {}

GameApplication::~GameApplication() = default;

void GameApplication::initGLContextAttrs() {
    eng::GLContextAttrs attrs;
    attrs.red = attrs.green = attrs.blue = attrs.alpha = 8;
    attrs.depth = 24;
    attrs.stencil = 8;
    attrs.multisampling = 0;
    eng::Application::setContextAttrs(attrs);
}

bool GameApplication::applicationDidFinishLaunching() {
    AdmobHelper::IOSSetup();
    AdmobHelper::InstallRewardHandlers();
    // The window (or the headless frame) and its title belong to the backend, made before launch.
    SetDesignResolution();
    eng::Director::getInstance()->runWithScene(FirstLoad::createScene(OpenScreen));
    return true;
}

// Design units are frame pixels: every screen converts through the 1334 x 768 design frame itself
// (DesignLayout), so the director needs no design resolution of its own.
void GameApplication::SetDesignResolution() {}

void GameApplication::applicationDidEnterBackground() {
    // The mark first: whichever timer screen runs next catches up the time spent away. The music
    // goes on as it is.
    eng::Engine::get().store().setInteger(kUserIsContinue, 1);
    CheckLogTime();
    eng::Director::getInstance()->stopAnimation();
}

void GameApplication::applicationWillEnterForeground() { eng::Director::getInstance()->startAnimation(); }

void GameApplication::CheckLogTime() { StoredTimers::CheckLogTime(); }
