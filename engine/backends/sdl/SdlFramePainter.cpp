#include "engine/backends/sdl/SdlFramePainter.h"

#include <cmath>


#include "engine/Director.h"
#include "engine/backends/sdl/SdlCanvas.h"

namespace eng {

SdlFramePainter::SdlFramePainter(SDL_Renderer* renderer, SdlCanvas& canvas)
    : renderer_(renderer), canvas_(canvas), diff_(canvas), kept_(renderer) {}

void SdlFramePainter::forget() {
    diff_.forget();
    kept_.forget();
}

void SdlFramePainter::dropTexture() {
    diff_.forget();
    kept_.dropTexture();
}

SdlFramePainter::Shown SdlFramePainter::paint(Director& director, SDL_Surface* surface) {
    const bool drawsScene = director.isAnimating();
    const Size frame = director.getVisibleSize();
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    diff_.begin(frame, {outW, outH, surface != nullptr, drawsScene});
    if (drawsScene) director.drawScene(diff_);
    FrameDiff::Change change = diff_.finish();
    // Where the last frame drawn has pictures that will look a little different once their
    // copies are made, it is drawn again.
    const SDL_Rect whole{0, 0, static_cast<int>(std::ceil(frame.width)), static_cast<int>(std::ceil(frame.height))};
    SDL_Rect inside;
    if (!change.everything)
        for (const SDL_Rect& area : canvas_.provisionalAreas())
            if (SDL_IntersectRect(&area, &whole, &inside) == SDL_TRUE) change.areas.push_back(inside);
    if (!surface && change.cover <= kCoverWorthACopy) {
        // Cheaper drawn whole, in the window, than copied from a texture.
        kept_.forget();
        change.everything = true;
    }

    if (change.nothing() && kept_.holdsFrame()) {
        kept_.reshow();
        return Shown::Again;
    }
    if (!change.everything && kept_.holdsFrame()) {
        const bool intoTexture = surface == nullptr;
        if (!intoTexture || kept_.beginKeeping(false)) {
            canvas_.setTarget(surface);
            canvas_.beginFrame(frame);
            for (const SDL_Rect& area : change.areas) {
                canvas_.redrawOnly(area);
                director.drawScene(canvas_);
            }
            canvas_.endFrame();
            if (intoTexture) kept_.endKeeping();
            return Shown::Partly;
        }
    }
    // A screen that changes all over is drawn in the window; one settling down is drawn where
    // it is kept, so the next frames can be drawn in part or shown again.
    paintWhole(director, surface, drawsScene, !change.everything);
    return Shown::Whole;
}

void SdlFramePainter::showAgain(Director& director, SDL_Surface* surface) {
    if (kept_.holdsFrame()) {
        kept_.reshow();
        return;
    }
    diff_.forget();
    paintWhole(director, surface, true, true);
}

void SdlFramePainter::paintWhole(Director& director, SDL_Surface* surface, bool drawsScene, bool keep) {
    keep = !surface && keep && kept_.beginKeeping(true);
    canvas_.setTarget(surface);
    canvas_.beginFrame(director.getVisibleSize());
    if (drawsScene) director.drawScene(canvas_);
    canvas_.endFrame();
    if (keep) kept_.endKeeping();
    else kept_.drewInWindow(surface != nullptr);
}

}  // namespace eng
