#pragma once

#include <optional>
#include <string>

#include "app/Script.h"

namespace app {

// How a run goes, whichever backend runs it.
struct RunPlan {
    std::optional<double> seconds;  // stop once the run's time reaches this
    bool realtime = false;          // headless: frames paced at real time
    int fps = 60;                   // headless step rate
    bool announceScenes = false;    // one line per scene change, also without --verbose
    bool advanceClock = false;      // the window: a fixed local clock (--clock) moves with game time
    const ParsedScript* script = nullptr;
    std::string scriptFile;
};

}  // namespace app
