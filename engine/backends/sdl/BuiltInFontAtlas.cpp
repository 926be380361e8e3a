#include "engine/backends/sdl/BuiltInFontAtlas.h"

#include "engine/BitmapFont.h"

namespace eng {

SDL_Surface* builtInFontAtlasSurface(const BitmapFont& font) {
    (void)font;
    return nullptr;
}

}  // namespace eng
