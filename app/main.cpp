#include <memory>
#include <string>
#include <vector>

#include "app/DemoApplication.h"
#include "app/Options.h"
#include "app/Program.h"
#include "start/GameApplication.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // The program reads the command line again; a bad one is refused there.
    const app::ParsedOptions parsed = app::parseOptions(args);
    const bool demo = parsed.options && parsed.options->demo;
    const std::string open = parsed.options ? parsed.options->open : std::string();
    // The one place that picks the application: the game, or the engine's demo with --demo.
    auto makeApplication = [demo, open]() -> std::unique_ptr<eng::Application> {
        if (demo) return std::make_unique<app::DemoApplication>();
        return std::make_unique<GameApplication>(open);
    };
    return app::Program::main(args, makeApplication);
}
