#pragma once

#include "engine/Application.h"

namespace app {

// The application the program runs until the game's own is ready: it opens the demo screen.
class DemoApplication : public eng::Application {
public:
    bool applicationDidFinishLaunching() override;
};

}  // namespace app
