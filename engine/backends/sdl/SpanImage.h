#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <SDL.h>

#include "engine/base/Geometry.h"

namespace eng {

// A picture made ready to be copied onto an ARGB8888 surface many times: its pixels premultiplied
// by their alpha, each row cut into runs of opaque and of see-through pixels (fully transparent ones
// left out). A copy then skips what is transparent, moves opaque runs whole and blends only the
// rest, several times faster than blending every pixel. Faded or tinted copies blend every pixel
// they cover.
class SpanImage {
public:
    // From an ARGB8888 surface; nullptr when it is not one.
    static std::shared_ptr<const SpanImage> from(SDL_Surface* surface);

    int width() const { return width_; }
    int height() const { return height_; }
    size_t bytes() const { return pixels_.size() * 4 + runs_.size() * sizeof(Run); }
    bool opaque() const { return opaque_; }

    // Whether drawOnto can draw on the surface (32-bit ARGB or XRGB).
    static bool drawsOn(const SDL_Surface* target);
    // A rectangle of one colour at `opacity` laid over `target` inside `clip`.
    static void fillOnto(SDL_Surface* target, const SDL_Rect& rect, const SDL_Rect* clip, Color3B color,
                         int opacity);

    // Copies `part` of the picture (all of it when null) with its top-left at (x, y) of `target`
    // (see drawsOn), inside `clip` (the whole target when null), its colour multiplied by `tint` and
    // its alpha by `opacity`.
    void drawOnto(SDL_Surface* target, int x, int y, const SDL_Rect* part, const SDL_Rect* clip,
                  Color3B tint = {255, 255, 255}, int opacity = 255) const;

private:
    struct Run {
        int start, length;
        bool opaque;
    };

    int width_ = 0, height_ = 0;
    bool opaque_ = true;
    std::vector<uint32_t> pixels_;  // premultiplied ARGB, row after row
    std::vector<Run> runs_;
    std::vector<size_t> rowRuns_;   // index of each row's first run; one more at the end
};

}  // namespace eng
