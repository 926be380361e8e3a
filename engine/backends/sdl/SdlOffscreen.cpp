#include "engine/backends/sdl/SdlOffscreen.h"

#include <cmath>
#include <new>
#include <string_view>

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
        // No room for more is a write that fails, which the encoder reports.
        try {
            sinkBytes(c).append(static_cast<const char*>(p), size * count);
        } catch (const std::bad_alloc&) {
            return 0;
        }
        return count;
    };
    rw->close = [](SDL_RWops* c) -> int {
        SDL_FreeRW(c);
        return 0;
    };
    return rw;
}

// Whether `bytes` are a whole PNG: its signature first and its end chunk last.
bool isWholePng(const std::string& bytes) {
    static const char kSignature[] = "\x89PNG\r\n\x1a\n";
    static const char kEnd[] = "\0\0\0\0IEND\xae\x42\x60\x82";
    const std::string_view signature(kSignature, sizeof kSignature - 1), end(kEnd, sizeof kEnd - 1);
    return bytes.size() >= signature.size() + end.size() && bytes.compare(0, signature.size(), signature) == 0 &&
           bytes.compare(bytes.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

bool SdlOffscreen::savePng(const std::string& file, std::string* error) const {
    auto fail = [error](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (!surface_) return fail("nothing has been drawn");
    // The encoder takes its pixels as RGBA bytes. Converted here, a conversion that finds no
    // memory for the copy (a large frame) is seen: inside the encoder it reports success and
    // encodes nothing.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return fail(std::string("the picture cannot be encoded: ") + SDL_GetError());
    // Made whole in memory, then written as any output file is: a full disk or a failed write is
    // an error, and a link or a device the name leads to is written through, never replaced.
    std::string png;
    SDL_RWops* sink = memorySink(png);
    const bool saved = sink && IMG_SavePNG_RW(rgba, sink, 1) == 0;
    SDL_FreeSurface(rgba);
    if (!saved) return fail(std::string("the picture cannot be encoded: ") + IMG_GetError());
    if (!isWholePng(png)) return fail("the picture cannot be encoded: the encoder made no whole PNG");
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
