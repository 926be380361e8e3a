#pragma once

#include <functional>
#include <string>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/nodes/Node.h"

namespace enginetest {

// Writes a PNG of w x h pixels, each pixel's colour and alpha given by `pixel(x, y)` (top-left
// origin). False when it cannot be written.
inline bool writePicture(const std::string& path, int w, int h, const std::function<SDL_Color(int x, int y)>& pixel) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const SDL_Color c = pixel(x, y);
            static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a);
        }
    const bool written = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return written;
}

// A node that clips what it holds, as list and page views do.
class ClipNode : public eng::Node {
public:
    static ClipNode* create(eng::Size size) {
        auto* n = new ClipNode();
        n->init();
        n->setContentSize(size);
        n->autorelease();
        return n;
    }
    bool clipsChildren() const override { return true; }
};

}  // namespace enginetest
