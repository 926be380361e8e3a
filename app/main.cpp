#include <memory>

#include "app/DemoApplication.h"
#include "app/Program.h"

// The application the program runs. The game's own application object takes the demo's place
// here, and nowhere else.
static std::unique_ptr<eng::Application> makeApplication() { return std::make_unique<app::DemoApplication>(); }

int main(int argc, char** argv) { return app::Program::main(argc, argv, makeApplication); }
