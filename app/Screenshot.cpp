/*
 * Hands the picture to the engine's SDL offscreen writer and words its failure for the user; a
 * build without SDL refuses every request.
 */
#include "app/Screenshot.h"

#if TARVOLIN_HAVE_SDL
#include "engine/backends/sdl/SdlOffscreen.h"
#endif

namespace app {

bool writeScreenshot(const std::string& file, std::string& error) {
#if TARVOLIN_HAVE_SDL
    std::string why;
    if (eng::writeScreenshot(file, &why)) return true;
    error = "cannot write " + file + (why.empty() ? "" : " (" + why + ")");
    return false;
#else
    error = "cannot write " + file + " (this build has no SDL renderer)";
    return false;
#endif
}

}  // namespace app
