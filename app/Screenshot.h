#pragma once

#include <string>

namespace app {

// A PNG of the running scene at the frame size, drawn by the software renderer (no display
// needed). False with the reason when it cannot be made or written.
bool writeScreenshot(const std::string& file, std::string& error);

}  // namespace app
