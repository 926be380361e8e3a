#include "engine/backends/sdl/SpanImage.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng {

namespace {

constexpr int kChunk = 64;
constexpr int kRowsAhead = 2;

// x * f / 255 for the two byte lanes 0x00ff00ff of x, rounded.
inline uint32_t scaleLanes(uint32_t x, uint32_t f) {
    uint32_t t = x * f + 0x00800080u;
    return ((t + ((t >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
}

// A premultiplied pixel over the pixel below.
inline uint32_t over(uint32_t s, uint32_t d) {
    const uint32_t keep = 255 - (s >> 24);
    return s + (scaleLanes(d & 0x00ff00ffu, keep) | (scaleLanes((d >> 8) & 0x00ff00ffu, keep) << 8));
}

// n premultiplied pixels over the pixels below, four at a time where the processor allows.
void overRun(const uint32_t* s, uint32_t* d, int n) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(255);
    const __m128i half = _mm_set1_epi16(128);
    for (; i + 4 <= n; i += 4) {
        const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        // 255 - alpha of each source pixel, spread over its four channels (16 bits each).
        __m128i alpha = _mm_srli_epi32(src, 24);
        alpha = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16));
        const __m128i aLo = _mm_unpacklo_epi32(alpha, alpha);  // pixels 0 and 1, each alpha 4 times
        const __m128i aHi = _mm_unpackhi_epi32(alpha, alpha);  // pixels 2 and 3
        const __m128i kLo = _mm_sub_epi16(full, aLo);
        const __m128i kHi = _mm_sub_epi16(full, aHi);
        __m128i lo = _mm_mullo_epi16(_mm_unpacklo_epi8(dst, zero), kLo);
        __m128i hi = _mm_mullo_epi16(_mm_unpackhi_epi8(dst, zero), kHi);
        // x / 255, rounded: (x + 128 + ((x + 128) >> 8)) >> 8.
        lo = _mm_add_epi16(lo, half);
        hi = _mm_add_epi16(hi, half);
        lo = _mm_srli_epi16(_mm_add_epi16(lo, _mm_srli_epi16(lo, 8)), 8);
        hi = _mm_srli_epi16(_mm_add_epi16(hi, _mm_srli_epi16(hi, 8)), 8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_add_epi8(src, _mm_packus_epi16(lo, hi)));
    }
#endif
    for (; i < n; ++i) d[i] = over(s[i], d[i]);
}

}  // namespace

std::shared_ptr<const SpanImage> SpanImage::from(SDL_Surface* surface) {
    if (!surface || surface->format->format != SDL_PIXELFORMAT_ARGB8888) return nullptr;
    if (SDL_LockSurface(surface) != 0) return nullptr;
    auto image = std::make_shared<SpanImage>();
    image->width_ = surface->w;
    image->height_ = surface->h;
    image->pixels_.resize(static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h));
    image->rowRuns_.reserve(static_cast<size_t>(surface->h) + 1);
    for (int y = 0; y < surface->h; ++y) {
        image->rowRuns_.push_back(image->runs_.size());
        const auto* in = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
        uint32_t* out = &image->pixels_[static_cast<size_t>(y) * static_cast<size_t>(surface->w)];
        int x = 0;
        while (x < surface->w) {
            const uint32_t a = in[x] >> 24;
            if (a == 0) {
                image->opaque_ = false;
                ++x;
                continue;
            }
            const bool solid = a == 255;
            const int start = x;
            while (x < surface->w && ((in[x] >> 24) == 255) == solid && (in[x] >> 24) != 0) {
                const uint32_t p = in[x];
                const uint32_t pa = p >> 24;
                out[x] = solid ? p : (pa << 24) | scaleLanes(p & 0x00ff00ffu, pa) | (scaleLanes((p >> 8) & 0xffu, pa) << 8);
                ++x;
            }
            if (!solid) image->opaque_ = false;
            image->runs_.push_back({start, x - start, solid});
        }
    }
    image->rowRuns_.push_back(image->runs_.size());
    SDL_UnlockSurface(surface);
    return image;
}

bool SpanImage::drawsOn(const SDL_Surface* target) {
    return target && (target->format->format == SDL_PIXELFORMAT_ARGB8888 ||
                      target->format->format == SDL_PIXELFORMAT_RGB888);
}

void SpanImage::fillOnto(SDL_Surface* target, const SDL_Rect& rect, const SDL_Rect* clip, Color3B color, int opacity) {
    if (!drawsOn(target) || opacity <= 0) return;
    SDL_Rect area{0, 0, target->w, target->h};
    if (clip && !SDL_IntersectRect(&area, clip, &area)) return;
    if (!SDL_IntersectRect(&area, &rect, &area)) return;
    const uint32_t a = static_cast<uint32_t>(std::min(opacity, 255));
    uint32_t chunk[kChunk];
    const uint32_t p = a << 24 | scaleLanes(static_cast<uint32_t>(color.r) << 16 | color.b, a) |
                       (scaleLanes(color.g, a) << 8);
    std::fill(chunk, chunk + kChunk, p);
    // Written here, not by SDL_FillRect: that keeps to the clip the renderer last left on the
    // surface, which may be any area drawn before.
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
    for (int y = area.y; y < area.y + area.h; ++y) {
        auto* line = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + y * target->pitch) + area.x;
        if (a == 255) {
            std::fill(line, line + area.w, p);
            continue;
        }
        for (int done = 0; done < area.w; done += kChunk) overRun(chunk, line + done, std::min(kChunk, area.w - done));
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
}

void SpanImage::drawOnto(SDL_Surface* target, int x, int y, const SDL_Rect* part, const SDL_Rect* clip, Color3B tint,
                         int opacity) const {
    if (!drawsOn(target) || opacity <= 0) return;
    SDL_Rect area{0, 0, target->w, target->h};
    if (clip && !SDL_IntersectRect(&area, clip, &area)) return;
    SDL_Rect shown{0, 0, width_, height_};
    if (part && !SDL_IntersectRect(&shown, part, &shown)) return;
    // Picture pixel (px, py) lands on (px + ox, py + oy); the target pixels that get one:
    const int ox = x - (part ? part->x : 0), oy = y - (part ? part->y : 0);
    const int x0 = std::max(area.x, shown.x + ox), x1 = std::min(area.x + area.w, shown.x + shown.w + ox);
    const int y0 = std::max(area.y, shown.y + oy), y1 = std::min(area.y + area.h, shown.y + shown.h + oy);
    if (x0 >= x1 || y0 >= y1) return;
    x = ox;
    y = oy;
    const bool plain = opacity >= 255 && tint.r == 255 && tint.g == 255 && tint.b == 255;
    // Modulating factors for a faded or tinted copy: every channel by opacity, colour by tint too.
    const uint32_t fa = static_cast<uint32_t>(std::min(opacity, 255));
    const uint32_t fr = tint.r * fa / 255, fg = tint.g * fa / 255, fb = tint.b * fa / 255;
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
    for (int ty = y0; ty < y1; ++ty) {
        const int row = ty - y;
        const uint32_t* src = &pixels_[static_cast<size_t>(row) * static_cast<size_t>(width_)];
        auto* line = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + ty * target->pitch);
        // The rows below are far apart in the frame: ask for them ahead, so that laying a row over
        // the frame seldom waits for the frame's pixels to arrive.
        if (ty + kRowsAhead < y1) {
            const auto* ahead = reinterpret_cast<const uint8_t*>(line + x0) + kRowsAhead * target->pitch;
            for (int b = 0; b < (x1 - x0) * 4; b += 64) __builtin_prefetch(ahead + b, 1);
            __builtin_prefetch(ahead + (x1 - x0) * 4 - 1, 1);
        }
        for (size_t r = rowRuns_[static_cast<size_t>(row)]; r < rowRuns_[static_cast<size_t>(row) + 1]; ++r) {
            const Run& run = runs_[r];
            const int from = std::max(run.start, x0 - x), to = std::min(run.start + run.length, x1 - x);
            if (from >= to) continue;
            const uint32_t* s = src + from;
            uint32_t* d = line + (x + from);
            const int n = to - from;
            if (plain && run.opaque) {
                std::memcpy(d, s, static_cast<size_t>(n) * 4);
            } else if (plain) {
                overRun(s, d, n);
            } else {
                // Faded or tinted: a chunk at a time into a buffer, then laid over as above.
                uint32_t chunk[kChunk];
                for (int done = 0; done < n; done += kChunk) {
                    const int m = std::min(kChunk, n - done);
                    for (int i = 0; i < m; ++i) {
                        const uint32_t p = s[done + i];
                        chunk[i] = scaleLanes(p & 0x00ff0000u, fr) | scaleLanes(p & 0xffu, fb) |
                                   (scaleLanes((p >> 8) & 0xffu, fg) << 8) | (scaleLanes(p >> 24, fa) << 24);
                    }
                    overRun(chunk, d + done, m);
                }
            }
        }
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
}

}  // namespace eng
