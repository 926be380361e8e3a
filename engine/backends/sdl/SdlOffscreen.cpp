#include "engine/backends/sdl/SdlOffscreen.h"

#include <cmath>

#include <SDL_image.h>

#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/backends/sdl/SdlCanvas.h"
#include "engine/platform/Files.h"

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

namespace {

std::string& sinkBytes(SDL_RWops* c) { return *static_cast<std::string*>(c->hidden.unknown.data1); }

// A stream whose bytes are kept in memory, in `bytes`.
SDL_RWops* memorySink(std::string& bytes) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &bytes;
    rw->hidden.unknown.data2 = nullptr;
    rw->size = [](SDL_RWops* c) -> Sint64 { return static_cast<Sint64>(sinkBytes(c).size()); };
    rw->seek = [](SDL_RWops* c, Sint64 offset, int whence) -> Sint64 {
        // Only where the end is may be asked: the bytes are written in order.
        const bool atEnd = (whence == RW_SEEK_END || whence == RW_SEEK_CUR) && offset == 0;
        return atEnd ? static_cast<Sint64>(sinkBytes(c).size()) : -1;
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* c, const void* p, size_t size, size_t count) -> size_t {
        sinkBytes(c).append(static_cast<const char*>(p), size * count);
        return count;
    };
    rw->close = [](SDL_RWops* c) -> int {
        SDL_FreeRW(c);
        return 0;
    };
    return rw;
}

}  // namespace

bool SdlOffscreen::savePng(const std::string& file, std::string* error) const {
    if (!surface_) {
        if (error) *error = "nothing has been drawn";
        return false;
    }
    // Made whole in memory, then written as any output file is: a full disk or a failed write is
    // an error, and a link or a device the name leads to is written through, never replaced.
    std::string png;
    SDL_RWops* sink = memorySink(png);
    if (!sink || IMG_SavePNG_RW(surface_, sink, 1) != 0) {
        if (error) *error = IMG_GetError();
        return false;
    }
    return Files::writeOutputFile(file, png, error);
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
