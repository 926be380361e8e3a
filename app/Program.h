#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class Application;
}

namespace app {

// The `tarvolin` program: reads the command line, sets up the engine (writable folder, assets,
// clock, seed, the desktop host), runs the application in the window or headless, plays a script,
// and writes the exit outputs (tree dump, screenshot, settings).
//
// Exit status: 0 after a run that ended normally (time up, the script's quit, the game ended its
// main loop, the window closed); 1 when the writable folder cannot be used, or an exit output or a
// script command could not do its work; 2 for a bad command line or a malformed script.
class Program {
public:
    using ApplicationFactory = std::function<std::unique_ptr<eng::Application>()>;

    static int main(int argc, char** argv, const ApplicationFactory& makeApplication);
    static int main(const std::vector<std::string>& args, const ApplicationFactory& makeApplication);

    // The assets folder: --assets, else $TARVOLIN_ASSETS, else assets/ beside the program, else
    // the installed one (../share/tarvolin/assets from the program's folder).
    static std::string assetsFolder(const std::string& option);
    // Why no window can open here, or "" when a display is there.
    static std::string noDisplayReason();
};

}  // namespace app
