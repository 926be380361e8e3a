/*
 * Resizes part of a surface in two passes, one per axis. taps() works out for each axis which
 * source pixels feed each target pixel and with what weight, and it takes care of mirroring too,
 * so the pixel loops need not know of it. When neither axis shrinks, pixels are copied one for
 * one. Otherwise rows are averaged across into a float buffer and that buffer is averaged down
 * into the result.
 */
#include "engine/backends/sdl/ScaledSurface.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace eng {

namespace {

// The source pixels (and their weights) that make each target pixel along one axis.
struct Taps {
    std::vector<int> start;     // per target pixel: index of its first tap
    std::vector<int> count;     // per target pixel: how many taps
    std::vector<int> pixel;     // per tap: source pixel
    std::vector<float> weight;  // per tap: its share (the shares of a target pixel sum to 1)
};

// Fills one axis. The taps of a target pixel lie next to each other in pixel and weight, from
// start on for count entries. Both lengths must be above zero, which scaledSurface() checks first.
Taps taps(int sourceLength, int targetLength, bool mirrored) {
    Taps t;
    t.start.resize(static_cast<size_t>(targetLength));
    t.count.resize(static_cast<size_t>(targetLength));
    const double ratio = static_cast<double>(sourceLength) / targetLength;
    for (int d = 0; d < targetLength; ++d) {
        // Mirroring changes just the slot the taps are filed under, not the taps: with 4 target
        // pixels, the taps worked out for d = 0 go to slot 3.
        const int at = mirrored ? targetLength - 1 - d : d;
        t.start[static_cast<size_t>(at)] = static_cast<int>(t.pixel.size());
        if (ratio <= 1.0) {
            // Takes the source pixel under the target pixel's centre. From 2 to 4 pixels the
            // centres fall at 0.25, 0.75, 1.25 and 1.75, so the sources are 0, 0, 1, 1.
            const int i = std::min(sourceLength - 1, static_cast<int>(std::floor((d + 0.5) * ratio)));
            t.pixel.push_back(i);
            t.weight.push_back(1.0f);
        } else {
            // The target pixel covers lo to hi in source pixels. From 5 to 2 the ratio is 2.5:
            // target 0 takes pixels 0 and 1 with weight 0.4 each and pixel 2 with 0.2, and target
            // 1 takes the other half of pixel 2.
            const double lo = d * ratio, hi = (d + 1) * ratio;
            for (int i = static_cast<int>(std::floor(lo)); i < hi && i < sourceLength; ++i) {
                const double cover = std::min<double>(hi, i + 1) - std::max<double>(lo, i);
                if (cover <= 0) continue;
                t.pixel.push_back(i);
                t.weight.push_back(static_cast<float>(cover / ratio));
            }
        }
        t.count[static_cast<size_t>(at)] = static_cast<int>(t.pixel.size()) - t.start[static_cast<size_t>(at)];
    }
    return t;
}

}  // namespace

SDL_Surface* scaledSurface(SDL_Surface* source, const SDL_Rect& from, int width, int height, bool flipX,
                           bool flipY) {
    // The loops below read pixels as 32-bit ARGB by shifts and index straight into the source, so
    // another format or a rectangle reaching outside must be turned away here.
    if (!source || source->format->format != SDL_PIXELFORMAT_ARGB8888 || width <= 0 || height <= 0 ||
        from.w <= 0 || from.h <= 0 || from.x < 0 || from.y < 0 || from.x + from.w > source->w ||
        from.y + from.h > source->h)
        return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    if (SDL_LockSurface(source) != 0) {
        SDL_FreeSurface(out);
        return nullptr;
    }
    const Taps across = taps(from.w, width, flipX);
    const Taps down = taps(from.h, height, flipY);
    // Both axes must not shrink. If one does, the other goes through the averaging as well, with
    // its single taps of weight 1.
    if (width >= from.w && height >= from.h) {
        // Growing (or mirroring) only: every target pixel is one source pixel.
        for (int y = 0; y < height; ++y) {
            const int row = from.y + down.pixel[static_cast<size_t>(down.start[static_cast<size_t>(y)])];
            const auto* in = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(source->pixels) +
                                                             row * source->pitch) + from.x;
            auto* outRow = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
            for (int x = 0; x < width; ++x)
                outRow[x] = in[across.pixel[static_cast<size_t>(across.start[static_cast<size_t>(x)])]];
        }
        SDL_UnlockSurface(source);
        return out;
    }

    // Across first: each source row becomes a row of the target's width, alpha-premultiplied.
    std::vector<float> rows(static_cast<size_t>(from.h) * static_cast<size_t>(width) * 4);
    // Just the rows of the rectangle are read, so row y of the buffer is source row from.y + y,
    // matching the indexes in down.
    for (int y = 0; y < from.h; ++y) {
        const auto* in = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(source->pixels) +
                                                         (from.y + y) * source->pitch) + from.x;
        float* row = &rows[static_cast<size_t>(y) * static_cast<size_t>(width) * 4];
        for (int x = 0; x < width; ++x) {
            float a = 0, r = 0, g = 0, b = 0;
            const int first = across.start[static_cast<size_t>(x)];
            for (int k = first; k < first + across.count[static_cast<size_t>(x)]; ++k) {
                const Uint32 p = in[across.pixel[static_cast<size_t>(k)]];
                // Alpha stays in 0 to 255 while the colours are scaled by it, up to 255 * 255; the
                // second pass divides that out.
                const float pa = static_cast<float>(p >> 24) * across.weight[static_cast<size_t>(k)];
                a += pa;
                r += pa * static_cast<float>((p >> 16) & 0xFF);
                g += pa * static_cast<float>((p >> 8) & 0xFF);
                b += pa * static_cast<float>(p & 0xFF);
            }
            row[4 * x] = a;
            row[4 * x + 1] = r;
            row[4 * x + 2] = g;
            row[4 * x + 3] = b;
        }
    }
    // The source's pixels are not needed past this point, as the second pass reads the buffer.
    SDL_UnlockSurface(source);

    // Then down, back to straight alpha.
    for (int y = 0; y < height; ++y) {
        auto* outRow = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
        const int first = down.start[static_cast<size_t>(y)];
        const int n = down.count[static_cast<size_t>(y)];
        for (int x = 0; x < width; ++x) {
            float a = 0, r = 0, g = 0, b = 0;
            for (int k = first; k < first + n; ++k) {
                const float w = down.weight[static_cast<size_t>(k)];
                const float* p = &rows[(static_cast<size_t>(down.pixel[static_cast<size_t>(k)]) * static_cast<size_t>(width) +
                                        static_cast<size_t>(x)) * 4];
                a += w * p[0];
                r += w * p[1];
                g += w * p[2];
                b += w * p[3];
            }
            Uint32 pixel = 0;
            // Dividing by the summed alpha restores the colour: opaque red averaged evenly with a
            // transparent pixel gives alpha 128 and still red 255. With no alpha at all the
            // division would be 0 / 0, so the pixel stays 0.
            if (a > 0) {
                // Clamped because a value rounded past 255 would spill into the next channel when
                // shifted.
                auto to8 = [](float v) { return static_cast<Uint32>(std::clamp(std::lround(v), 0L, 255L)); };
                pixel = to8(a) << 24 | to8(r / a) << 16 | to8(g / a) << 8 | to8(b / a);
            }
            outRow[x] = pixel;
        }
    }
    return out;
}

}  // namespace eng
