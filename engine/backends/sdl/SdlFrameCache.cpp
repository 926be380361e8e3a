/*
 * Keeps a finished frame in a render-target texture and copies it back to the window.
 * beginKeeping() checks the renderer and the size, readies the texture and makes it the target;
 * the caller then draws, and endKeeping() returns to the window and copies through reshow(). held_
 * says whether a kept frame may be used.
 */
#include "engine/backends/sdl/SdlFrameCache.h"

#include <cmath>

namespace eng {

SdlFrameCache::SdlFrameCache(SDL_Renderer* renderer) : renderer_(renderer) {}

SdlFrameCache::~SdlFrameCache() { dropTexture(); }

void SdlFrameCache::dropTexture() {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    width_ = height_ = 0;
    held_ = Held::Nothing;
}

// SDL gives the viewport in scaled units, so each side is multiplied back into pixels: a width of
// 320 at scale 2 gives 640.
void SdlFrameCache::place(SDL_Rect& pixels, float& sx, float& sy) const {
    SDL_Rect view{};
    SDL_RenderGetViewport(renderer_, &view);
    SDL_RenderGetScale(renderer_, &sx, &sy);
    pixels = {static_cast<int>(std::lround(static_cast<float>(view.x) * sx)),
              static_cast<int>(std::lround(static_cast<float>(view.y) * sy)),
              static_cast<int>(std::lround(static_cast<float>(view.w) * sx)),
              static_cast<int>(std::lround(static_cast<float>(view.h) * sy))};
}

bool SdlFrameCache::beginKeeping(bool whole) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) != 0 || !(info.flags & SDL_RENDERER_TARGETTEXTURE)) return false;
    SDL_Rect pixels{};
    float sx = 1, sy = 1;
    place(pixels, sx, sy);
    if (pixels.w <= 0 || pixels.h <= 0) return false;
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    // Asked before the target changes, as SDL would then report the texture's size instead of the
    // window's.
    bandsShow_ = pixels.x > 0 || pixels.y > 0 || pixels.x + pixels.w < outW || pixels.y + pixels.h < outH;
    const bool fits = texture_ && width_ == pixels.w && height_ == pixels.h;
    if (!whole && (!fits || held_ != Held::Texture)) return false;
    if (!fits) {
        dropTexture();
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, pixels.w, pixels.h);
        if (!texture_) return false;
        width_ = pixels.w;
        height_ = pixels.h;
        // Copied pixel for pixel, its alpha (what blending into it left) ignored.
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    }
    // Until endKeeping() the texture is half drawn, so a failure from here on leaves no frame to
    // reshow.
    held_ = Held::Nothing;
    if (SDL_SetRenderTarget(renderer_, texture_) != 0) return false;
    // Frame coordinates land where they would in the window, less the bands.
    SDL_RenderSetScale(renderer_, sx, sy);
    return true;
}

void SdlFrameCache::endKeeping() {
    SDL_SetRenderTarget(renderer_, nullptr);  // the window's viewport, scale and clip come back
    held_ = Held::Texture;
    reshow();
}

void SdlFrameCache::reshow() {
    if (held_ != Held::Texture) return;  // the window's surface still shows it
    // SDL_RenderClear ignores the viewport and so blackens the bands too; the copy below fills
    // only the viewport.
    if (bandsShow_) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
}

}  // namespace eng
