#pragma once

#include <string>

#include "engine/Application.h"

// The game's one application object: it opens the first loading screen at launch, saves the
// timers as the game goes to the background and lets the next timer screen catch up when it comes
// back.
class GameApplication : public eng::Application {
public:
    // `openScreen`: a name in the Screens table that the first loading screen opens in place of
    // the fight or the home screen ("" for the usual choice).
    explicit GameApplication(std::string openScreen = {});
    ~GameApplication() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void initGLContextAttrs() override;

    // The background catch-up of the stored timers, from stored settings to stored settings.
    static void CheckLogTime();

private:
    static void SetDesignResolution();

    std::string OpenScreen;
};
