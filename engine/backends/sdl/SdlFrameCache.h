#pragma once

#include <SDL.h>

namespace eng {

// The last frame a window drew, kept so that a frame that would draw the same is shown again from
// it instead of being drawn. Where a software renderer draws on the window's own surface at the
// frame's size, that surface keeps it as it is; elsewhere the frame is drawn into a texture the
// size of the frame's place in the window (at the window's scale, so it looks as if drawn in the
// window) and copied to the window, and shown again by copying it once more. Presenting stays the
// caller's, every frame, so pacing and the window system see a frame each time.
class SdlFrameCache {
public:
    explicit SdlFrameCache(SDL_Renderer* renderer);
    ~SdlFrameCache();
    SdlFrameCache(const SdlFrameCache&) = delete;
    SdlFrameCache& operator=(const SdlFrameCache&) = delete;

    // Whether the last frame drawn can be shown again as it is.
    bool holdsFrame() const { return held_ != Held::Nothing; }
    // Puts the last frame drawn in the window again (holdsFrame() must be true).
    void reshow();

    // A frame drawn straight into the window; `surfaceKeepsIt`: on the window's own surface, which
    // keeps it.
    void drewInWindow(bool surfaceKeepsIt) { held_ = surfaceKeepsIt ? Held::Surface : Held::Nothing; }
    // Draws what follows into the texture, with the window's scale: a whole frame (`whole`; the
    // texture is made or made again at the right size), or changes to the frame it holds (false
    // when it holds none of this size). False when the renderer cannot: draw in the window.
    bool beginKeeping(bool whole);
    // Ends the drawing beginKeeping() started and copies the frame to the window.
    void endKeeping();

    // The window's pixels or the texture's may be gone (a window shown again, resized, made full
    // screen, the renderer's targets reset): the next frame is drawn.
    void forget() { held_ = Held::Nothing; }
    // The renderer lost its textures: the texture is let go (made again when next wanted).
    void dropTexture();

private:
    enum class Held { Nothing, Surface, Texture };
    // Where the frame lies in the window, in the window's pixels, and the window's scale.
    void place(SDL_Rect& pixels, float& sx, float& sy) const;

    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    int width_ = 0, height_ = 0;
    bool bandsShow_ = false;  // the frame does not cover the whole window
    Held held_ = Held::Nothing;
};

}  // namespace eng
