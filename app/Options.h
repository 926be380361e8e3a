#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/LocalClock.h"

namespace app {

// Everything the command line says. Empty strings and absent optionals mean "the default".
struct Options {
    bool headless = false;
    bool realtime = false;                // headless, frames paced at real time (implies headless)
    std::optional<double> seconds;        // stop after this much game time
    std::optional<eng::Size> size;        // frame size (default 1334x768)
    std::string dataDir;                  // default $XDG_DATA_HOME/tarvolin/ or ~/.local/share/tarvolin/
    std::string assetsDir;                // default $TARVOLIN_ASSETS, else assets/ beside the program
    std::optional<uint32_t> seed;
    int fps = 60;                         // headless step rate
    std::optional<eng::LocalTime> clock;  // headless local clock at start (default now)
    std::string scriptFile;
    std::string dumpTreeFile;
    bool printSettings = false;
    std::string screenshotFile;
    std::optional<eng::Size> window;      // window size (default: the frame size)
    bool videos = true;
    std::map<std::string, int> videoRewards;  // by video name; filled with the defaults
    bool mute = false;
    bool verbose = false;
    bool demo = false;                    // the engine's demo screen instead of the game
    bool help = false;                    // --help or -h
    bool version = false;

    Options();
};

// The outcome of reading the command line: options, or the reason it was refused.
struct ParsedOptions {
    std::optional<Options> options;
    std::string error;  // set when options is empty: "unknown option --x", "bad --fps value \"0\"..."
};

// Reads the arguments after the program name. Both "--opt VALUE" and "--opt=VALUE" are taken; a
// later option overrides an earlier one, and --video-reward adds up by name.
ParsedOptions parseOptions(const std::vector<std::string>& args);

// The text of --help.
std::string usage();

// The program's version, as the build names it ("0.1.0").
std::string version();

// The names --video-reward accepts, in the order usage() lists them.
const std::vector<std::string>& videoNames();

}  // namespace app
