#pragma once

#include <SDL.h>

#include "engine/backends/sdl/FrameDiff.h"
#include "engine/backends/sdl/SdlFrameCache.h"

namespace eng {

class Director;
class SdlCanvas;

// Puts each frame of a window on the screen at the least cost: a frame that would draw what the
// last one drew is shown again from the last frame kept; one that differs in a few small areas
// has only those drawn again, over the frame kept; anything else is drawn whole. A screen that
// keeps changing all over is drawn straight into the window; once it settles, frames are drawn
// where they are kept (SdlFrameCache). Where keeping a frame costs a copy of it each frame (all
// but a software renderer on the window's surface), a screen that draws little more than one
// layer over the frame (a plain background and a few pictures) is cheaper drawn whole every
// frame, and is. Presenting stays the caller's.
class SdlFramePainter {
public:
    enum class Shown { Whole, Partly, Again };
    // A frame kept in a texture is worth its copy when drawing it whole covers the frame more
    // than this many times over.
    static constexpr double kCoverWorthACopy = 1.5;

    SdlFramePainter(SDL_Renderer* renderer, SdlCanvas& canvas);

    // Shows the director's running scene (an empty frame while it is not animating). `surface`:
    // the window's own surface, where a software renderer draws at the frame's size (else null).
    Shown paint(Director& director, SDL_Surface* surface);
    // Puts the last frame back in the window while no frame runs (in the background): the kept
    // frame as it is, or, where none is kept, the running scene drawn whole as it stands.
    void showAgain(Director& director, SDL_Surface* surface);
    // The window's pixels may be gone: the next frame is drawn whole.
    void forget();
    // The renderer lost its textures.
    void dropTexture();

private:
    // Draws the whole frame (the scene unless `drawsScene` is false), where it is kept when `keep`.
    void paintWhole(Director& director, SDL_Surface* surface, bool drawsScene, bool keep);

    SDL_Renderer* renderer_;
    SdlCanvas& canvas_;
    FrameDiff diff_;
    SdlFrameCache kept_;
};

}  // namespace eng
