#include "engine/backends/sdl/SdlOffscreen.h"

#include <cmath>

#include <SDL_image.h>

#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/backends/sdl/SdlCanvas.h"

namespace eng {

SdlOffscreen::SdlOffscreen(Files& files, Resources& resources) : files_(files), resources_(resources) {}

SdlOffscreen::~SdlOffscreen() {
    canvas_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

bool SdlOffscreen::ensure(Size size) {
    const int w = std::max(1, static_cast<int>(std::lround(size.width)));
    const int h = std::max(1, static_cast<int>(std::lround(size.height)));
    if (surface_ && surface_->w == w && surface_->h == h) return true;
    canvas_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    renderer_ = nullptr;
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) return false;
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) return false;
    canvas_ = std::make_unique<SdlCanvas>(renderer_, files_, resources_, surface_);
    return true;
}

bool SdlOffscreen::render(Director& director) {
    const Size size = director.getVisibleSize();
    if (!ensure(size)) return false;
    canvas_->beginFrame(size);
    director.drawScene(*canvas_);
    SDL_RenderPresent(renderer_);
    canvas_->endFrame();
    return true;
}

bool SdlOffscreen::savePng(const std::string& file, std::string* error) const {
    if (!surface_) {
        if (error) *error = "nothing has been drawn";
        return false;
    }
    if (IMG_SavePNG(surface_, file.c_str()) != 0) {
        if (error) *error = IMG_GetError();
        return false;
    }
    return true;
}

Color3B SdlOffscreen::pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {0, 0, 0};
    const int row = surface_->h - 1 - y;
    const auto* p = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface_->pixels) + row * surface_->pitch) + x;
    Uint8 r, g, b;
    SDL_GetRGB(*p, surface_->format, &r, &g, &b);
    return {r, g, b};
}

bool writeScreenshot(const std::string& file, std::string* error) {
    Engine* engine = Engine::current();
    if (!engine) {
        if (error) *error = "no engine is running";
        return false;
    }
    SdlOffscreen offscreen(engine->files(), engine->resources());
    if (!offscreen.render(engine->director())) {
        if (error) *error = std::string("cannot make the picture: ") + SDL_GetError();
        return false;
    }
    return offscreen.savePng(file, error);
}

}  // namespace eng
