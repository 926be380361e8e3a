#include "engine/backends/sdl/SdlCanvas.h"

#include <algorithm>
#include <cmath>

#include <SDL_image.h>

#include "engine/base/Notices.h"
#include "engine/nodes/BitmapFont.h"
#include "engine/platform/Files.h"
#include "engine/platform/Resources.h"
#include "engine/platform/StderrCapture.h"
#include "engine/backends/sdl/BuiltInFontAtlas.h"
#include "engine/backends/sdl/Placeholders.h"
#include "engine/backends/sdl/ScaledSurface.h"
#include "engine/backends/sdl/SectorFan.h"
#include "engine/backends/sdl/SoftwareTriangles.h"
#include "engine/backends/sdl/SpanImage.h"
#include "engine/backends/sdl/StandInFigure.h"

namespace eng {

namespace {

constexpr Uint32 kPixelFormat = SDL_PIXELFORMAT_ARGB8888;

bool allOpaque(SDL_Surface* s) {
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    bool opaque = true;
    for (int y = 0; y < s->h && opaque; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            if ((row[x] >> 24) != 0xFF) {
                opaque = false;
                break;
            }
        }
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    return opaque;
}

void fillRect(SDL_Surface* s, int x, int y, int w, int h, Color3B c, Uint8 alpha) {
    SDL_Rect r{x, y, w, h};
    SDL_FillRect(s, &r, SDL_MapRGBA(s->format, c.r, c.g, c.b, alpha));
}

// A stand-in box's border, and where its corner mark ends (from the box's edge), in its pixels.
int boxBorder(int w, int h) { return std::max(1, std::min(w, h) / 25); }
int cornerMarkEnd(int w, int h) { return boxBorder(w, h) + std::clamp(std::min(w, h) / 10, 2, 12); }

// Lays `from` of `src` over `dst` at (x, y) (straight alpha, both ARGB8888), as glyphs that
// touch or overlap are laid one over the other.
void layOver(SDL_Surface* src, const SDL_Rect& from, SDL_Surface* dst, int x, int y) {
    if (SDL_LockSurface(src) != 0) return;
    for (int row = 0; row < from.h; ++row) {
        const int dy = y + row;
        if (dy < 0 || dy >= dst->h || from.y + row < 0 || from.y + row >= src->h) continue;
        const auto* in = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) +
                                                         (from.y + row) * src->pitch);
        auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + dy * dst->pitch);
        for (int col = 0; col < from.w; ++col) {
            const int dx = x + col, sx = from.x + col;
            if (dx < 0 || dx >= dst->w || sx < 0 || sx >= src->w) continue;
            const Uint32 s = in[sx];
            const Uint32 sa = s >> 24;
            if (sa == 0) continue;
            const Uint32 d = out[dx];
            const Uint32 da = d >> 24;
            if (sa == 255 || da == 0) {
                out[dx] = s;
                continue;
            }
            const Uint32 keep = da * (255 - sa) / 255;  // what shows of the pixel below
            const Uint32 oa = sa + keep;
            auto mix = [&](int shift) {
                return ((((s >> shift) & 0xFF) * sa + ((d >> shift) & 0xFF) * keep) / oa) << shift;
            };
            out[dx] = oa << 24 | mix(16) | mix(8) | mix(0);
        }
    }
    SDL_UnlockSurface(src);
}

}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, Files& files, Resources& resources, SDL_Surface* target)
    : renderer_(renderer), target_(nullptr), files_(files), resources_(resources) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0) software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    setTarget(target);
}

SdlCanvas::~SdlCanvas() { clearCache(); }

void SdlCanvas::setTarget(SDL_Surface* target) {
    if (!software_ || !SpanImage::drawsOn(target)) target = nullptr;
    if (target == target_) return;
    // Stretched copies are kept in the form the way of drawing wants: make them again.
    auto dropCopies = [this](Texture& t) {
        for (Scaled& sc : t.scaled) dropCopy(sc);
        t.scaled.clear();
    };
    for (auto* cache : {&textures_, &seeThrough_})
        for (auto& [name, t] : *cache) dropCopies(t);
    for (auto& [key, text] : texts_) dropCopies(text.picture);
    target_ = target;
}

void SdlCanvas::dropCopy(Scaled& sc) {
    if (sc.texture) SDL_DestroyTexture(sc.texture);
    if (sc.pixels) SDL_FreeSurface(sc.pixels);
    scaledBytes_ -= std::min(scaledBytes_, copyBytes(sc));
    sc.texture = nullptr;
    sc.pixels = nullptr;
    sc.spans.reset();
}

size_t SdlCanvas::copyBytes(const Scaled& c) {
    return c.spans ? c.spans->bytes() : static_cast<size_t>(c.width) * static_cast<size_t>(c.height) * 4;
}

void SdlCanvas::release(Texture& t) {
    for (Scaled& sc : t.scaled) dropCopy(sc);
    t.scaled.clear();
    t.spans.reset();
    if (t.texture) SDL_DestroyTexture(t.texture);
    if (t.pixels) SDL_FreeSurface(t.pixels);
    t.texture = nullptr;
    t.pixels = nullptr;
}

void SdlCanvas::clearCache() {
    for (auto* cache : {&textures_, &seeThrough_}) {
        for (auto& [name, t] : *cache) release(t);
        cache->clear();
    }
    for (auto& [key, text] : texts_) release(text.picture);
    texts_.clear();
    textBytes_ = 0;
    fontPagesFit_.clear();
    release(builtIn_);
}

void SdlCanvas::beginFrame(Size frameSize, Color3B background) {
    ++frame_;
    frameWidth_ = frameSize.width;
    frameHeight_ = frameSize.height;
    clips_.clear();
    baseClips_ = 0;
    clippedAway_ = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderGetScale(renderer_, &scaleX_, &scaleY_);
    unitScale_ = scaleX_ == 1.0f && scaleY_ == 1.0f;
    provisional_.clear();
    background_ = background;
    // Cleared before the first draw (which, on a surface, may cover it all), unless only part of
    // the frame is drawn again (redrawOnly).
    clearPending_ = true;
}

void SdlCanvas::redrawOnly(const SDL_Rect& area) {
    clearPending_ = false;
    clips_.assign(1, area);
    baseClips_ = 1;
    applyClip();
    if (target_) {
        SDL_RenderFlush(renderer_);
        SpanImage::fillOnto(target_, area, nullptr, background_, 255);
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, background_.r, background_.g, background_.b, 255);
    SDL_RenderFillRect(renderer_, &area);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

bool SdlCanvas::missesClip(const Rect& box) const {
    if (clips_.empty()) return false;
    const SDL_Rect& c = clips_.back();
    // A pixel of slack: a picture lands within half a pixel of its rectangle.
    return box.maxX() < static_cast<float>(c.x) - 1 || box.minX() > static_cast<float>(c.x + c.w) + 1 ||
           frameHeight_ - box.minY() < static_cast<float>(c.y) - 1 ||
           frameHeight_ - box.maxY() > static_cast<float>(c.y + c.h) + 1;
}

void SdlCanvas::settleClear(const SDL_Rect* covered) {
    if (!clearPending_) return;
    clearPending_ = false;
    if (covered && clips_.empty() && covered->x <= 0 && covered->y <= 0 &&
        covered->x + covered->w >= static_cast<int>(std::ceil(frameWidth_)) &&
        covered->y + covered->h >= static_cast<int>(std::ceil(frameHeight_)))
        return;  // an opaque copy over the whole frame is about to be drawn
    SDL_SetRenderDrawColor(renderer_, background_.r, background_.g, background_.b, 255);
    SDL_RenderClear(renderer_);
}

void SdlCanvas::endFrame() {
    settleClear(nullptr);
    SDL_RenderFlush(renderer_);
    auto dropOldCopies = [this](Texture& t) {
        for (auto sc = t.scaled.begin(); sc != t.scaled.end();) {
            if (frame_ - sc->lastUsed > kScaledUnusedFramesKept) {
                dropCopy(*sc);
                sc = t.scaled.erase(sc);
            } else {
                ++sc;
            }
        }
    };
    for (auto* cache : {&textures_, &seeThrough_}) {
        for (auto it = cache->begin(); it != cache->end();) {
            dropOldCopies(it->second);
            if (frame_ - it->second.lastUsed > kUnusedFramesKept) {
                release(it->second);
                it = cache->erase(it);
            } else {
                ++it;
            }
        }
    }
    for (auto it = texts_.begin(); it != texts_.end();) {
        dropOldCopies(it->second.picture);
        if (frame_ - it->second.picture.lastUsed > kTextUnusedFramesKept) {
            auto gone = it++;
            dropText(gone);
        } else {
            ++it;
        }
    }
}

SDL_Color SdlCanvas::color(Color3B c, int opacity) const {
    return {c.r, c.g, c.b, static_cast<Uint8>(std::clamp(opacity, 0, 255))};
}

SdlCanvas::Texture SdlCanvas::fromSurface(SDL_Surface* surface, bool placeholder, bool keepPixels) {
    Texture t;
    if (!surface) return t;
    SDL_Surface* converted = surface->format->format == kPixelFormat
                                 ? surface
                                 : SDL_ConvertSurfaceFormat(surface, kPixelFormat, 0);
    if (!converted) return t;
    t.width = converted->w;
    t.height = converted->h;
    t.opaque = allOpaque(converted);
    t.placeholder = placeholder;
    t.texture = SDL_CreateTextureFromSurface(renderer_, converted);
    if (t.texture) {
        SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
        SDL_GetTextureScaleMode(t.texture, &t.sampling);
    }
    if ((software_ || keepPixels) && t.texture) {
        t.pixels = converted == surface ? SDL_DuplicateSurface(surface) : converted;
        converted = nullptr;
    }
    if (converted && converted != surface) SDL_FreeSurface(converted);
    return t;
}

SdlCanvas::Texture SdlCanvas::loadImage(const std::string& image, bool keepPixels) {
    const auto file = resources_.decodableImage(image);
    if (!file) return {};
    // The decoder's own complaints become part of our notice (or, for a picture that loads, a
    // --verbose line). The decoder is the one of the kind the header was measured as: left to
    // choose by itself, SDL_image would take a file of another kind at the size it names.
    StderrCapture chatter;
    SDL_Surface* s = nullptr;
    if (SDL_RWops* in = SDL_RWFromFile(file->path.c_str(), "rb")) {
        s = file->format == Resources::ImageFormat::Png ? IMG_LoadPNG_RW(in) : IMG_LoadJPG_RW(in);
        SDL_RWclose(in);
    }
    std::vector<std::string> said = chatter.finish();
    if (!s) {
        said.emplace_back(IMG_GetError());
        resources_.reportBadFile(image, "cannot be decoded (" + StderrCapture::joined(said) + "); drawn as a placeholder");
        return {};
    }
    for (const std::string& line : said) resources_.notices().verbose(image + ": " + line);
    Texture t = fromSurface(s, false, keepPixels);
    SDL_FreeSurface(s);
    return t;
}

SdlCanvas::Texture SdlCanvas::makePlaceholder(const std::string& image, bool seeThrough) {
    // The box has the picture's nominal size (the node's content size follows it), so it mirrors,
    // rotates and crops like the real art. A see-through box is mostly outline, for controls over
    // the play. Its name is drawn apart (boxName).
    const Size nominal = resources_.imageSize(image);
    int w = std::clamp(static_cast<int>(std::lround(nominal.width)), 1, kMaxPlaceholderSide);
    int h = std::clamp(static_cast<int>(std::lround(nominal.height)), 1, kMaxPlaceholderSide);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kPixelFormat);
    if (!s) return {};
    const Uint8 fillAlpha = seeThrough ? kSeeThroughFill : 255;
    const Uint8 lineAlpha = seeThrough ? kSeeThroughLines : 255;
    const Color3B fill = Placeholders::tint(image);
    const Color3B edge = Placeholders::darker(fill);
    fillRect(s, 0, 0, w, h, edge, lineAlpha);
    const int border = boxBorder(w, h);
    fillRect(s, border, border, w - 2 * border, h - 2 * border, fill, fillAlpha);
    // A corner mark at the top-left makes the box's orientation visible even where the name
    // does not fit.
    const int mark = cornerMarkEnd(w, h) - border;
    fillRect(s, border, border, mark, mark, edge, lineAlpha);

    Texture t = fromSurface(s, true, false);
    SDL_FreeSurface(s);
    return t;
}

SdlCanvas::Texture& SdlCanvas::texture(const std::string& image, bool keepPixels) {
    auto it = textures_.find(image);
    if (it != textures_.end() && keepPixels && !it->second.pixels && !it->second.placeholder) {
        // Wanted as a font page after it was drawn as a picture: read again with its pixels.
        release(it->second);
        textures_.erase(it);
        it = textures_.end();
    }
    if (it == textures_.end()) {
        Texture t = loadImage(image, keepPixels);
        if (!t.texture) t = makePlaceholder(image, false);
        it = textures_.emplace(image, t).first;
    }
    it->second.lastUsed = frame_;
    return it->second;
}

SdlCanvas::Texture& SdlCanvas::seeThroughPlaceholder(const std::string& image) {
    auto it = seeThrough_.find(image);
    if (it == seeThrough_.end()) it = seeThrough_.emplace(image, makePlaceholder(image, true)).first;
    it->second.lastUsed = frame_;
    return it->second;
}

bool SdlCanvas::isPlaceholder(const std::string& image) { return texture(image).placeholder; }

void SdlCanvas::setBlend(Texture& t, int opacity) {
    // Opaque pictures drawn at full opacity are copied, not blended: far cheaper in software.
    const SDL_BlendMode mode = (t.opaque && opacity >= 255) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    SDL_SetTextureBlendMode(t.texture, mode);
}

void SdlCanvas::setSampling(Texture& t, const Affine& transform, float scale) {
    // Filtering costs a software GL several times what a plain fetch does, and changes nothing
    // where texels land on pixels one to one; shrunk or grown, it keeps thin strokes (the
    // software renderer draws filtered copies instead).
    if (software_ || !t.texture) return;
    auto unit = [](float v) { return std::fabs(std::fabs(v) - 1) < 1e-4f; };
    const bool ownSize = unitScale_ && transform.b == 0 && transform.c == 0 && unit(transform.a * scale) &&
                         unit(transform.d * scale);
    const SDL_ScaleMode mode = ownSize ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
    if (t.sampling == mode) return;
    SDL_SetTextureScaleMode(t.texture, mode);
    t.sampling = mode;
}

SdlCanvas::Scaled* SdlCanvas::scaledCopy(Texture& t, const SDL_Rect& source, int width, int height, bool flipX,
                                         bool flipY) {
    for (Scaled& sc : t.scaled) {
        if (sc.width == width && sc.height == height && sc.flipX == flipX && sc.flipY == flipY &&
            SDL_RectEquals(&sc.source, &source)) {
            sc.lastUsed = frame_;
            return &sc;
        }
    }
    // A picture whose size changes from frame to frame (a pulse, a zoom) is left to SDL's own
    // scaling: a filtered copy made every frame would cost more than it saves. Not a text of a
    // line or two: it costs little to filter at every size, and unfiltered it loses strokes.
    const bool cheap = t.text && static_cast<int64_t>(source.w) * source.h <= kCheapTextCopy;
    const uint64_t oldest = t.copiesMade[t.nextCopy];
    copyWaits_ = (!cheap && oldest != 0 && frame_ - oldest < kCopyingFrames) ||
                 scaledBytes_ + static_cast<size_t>(width) * static_cast<size_t>(height) * 4 > kScaledCopiesBytes;
    if (copyWaits_) return nullptr;
    SDL_Surface* made = scaledSurface(t.pixels, source, width, height, flipX, flipY);
    if (!made) return nullptr;
    Scaled copy{nullptr, made, nullptr, source, width, height, flipX, flipY, frame_};
    if (target_) {
        copy.spans = SpanImage::from(made);
        SDL_FreeSurface(made);
        copy.pixels = nullptr;
        if (!copy.spans) return nullptr;
    }
    if (t.scaled.size() >= kScaledCopiesKept) {
        auto oldest = std::min_element(t.scaled.begin(), t.scaled.end(),
                                       [](const Scaled& a, const Scaled& b) { return a.lastUsed < b.lastUsed; });
        dropCopy(*oldest);
        t.scaled.erase(oldest);
    }
    scaledBytes_ += copyBytes(copy);
    t.copiesMade[t.nextCopy] = frame_;
    t.nextCopy = (t.nextCopy + 1) % t.copiesMade.size();
    t.scaled.push_back(std::move(copy));
    return &t.scaled.back();
}

bool SdlCanvas::drawAxisAligned(Texture& t, const Rect& local, const Rect& source, const Affine& transform,
                                SDL_Color col) {
    // The software renderer copies every upright picture itself. A window's renderer draws a text
    // shrunk from a copy made at the size it shows in the window's pixels: its own filtering reads
    // two texels a side whatever the shrink, so strokes thinner than the shrink fell between them.
    const bool ownCopies = software_ || t.text;
    if (!ownCopies || !t.pixels || transform.b != 0 || transform.c != 0) return false;
    // The part of the picture in whole pixels (top-left origin), and where it lands.
    const float sx0 = source.minX() * t.width, sx1 = source.maxX() * t.width;
    const float sy0 = (1.0f - source.maxY()) * t.height, sy1 = (1.0f - source.minY()) * t.height;
    SDL_Rect src{static_cast<int>(std::lround(sx0)), static_cast<int>(std::lround(sy0)), 0, 0};
    src.w = static_cast<int>(std::lround(sx1)) - src.x;
    src.h = static_cast<int>(std::lround(sy1)) - src.y;
    if (src.w <= 0 || src.h <= 0) return true;  // nothing of the picture shows
    const Vec2 p0 = transform.apply({local.minX(), local.maxY()});
    const Vec2 p1 = transform.apply({local.maxX(), local.minY()});
    // In the pixels it lands on: the frame's, or those of a window that shows the frame scaled
    // (letterboxed), so the copy is shown texel for pixel.
    const float sx = scaleX_, sy = scaleY_;
    const float left = std::min(p0.x, p1.x) * sx, right = std::max(p0.x, p1.x) * sx;
    const float top = (frameHeight_ - std::max(p0.y, p1.y)) * sy, bottom = (frameHeight_ - std::min(p0.y, p1.y)) * sy;
    // The size from the unrounded size, so a picture moving by fractions of a pixel keeps it
    // (and its stretched copy).
    SDL_Rect dst{static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)),
                 static_cast<int>(std::lround(right - left)), static_cast<int>(std::lround(bottom - top))};
    if (dst.w <= 0 || dst.h <= 0) return true;
    const bool flipX = transform.a < 0, flipY = transform.d < 0;
    const bool stretched = dst.w != src.w || dst.h != src.h || flipX || flipY;
    // A window's renderer samples a text well enough at its own size, grown, or merely mirrored.
    if (!software_ && dst.w >= src.w && dst.h >= src.h) return false;
    // A stretched or mirrored copy; huge ones (a zoomed background) are left to SDL.
    if (stretched && static_cast<double>(dst.w) * dst.h > 2.0 * frameWidth_ * sx * frameHeight_ * sy) return false;
    copyWaits_ = false;
    Scaled* copy = stretched ? scaledCopy(t, src, dst.w, dst.h, flipX, flipY) : nullptr;
    if (stretched && !copy) {
        // Once, however many areas of the frame are drawn again (frame pixels, whole ones it
        // touches).
        const int x0 = static_cast<int>(std::floor(static_cast<float>(dst.x) / sx));
        const int y0 = static_cast<int>(std::floor(static_cast<float>(dst.y) / sy));
        const SDL_Rect area{x0, y0, static_cast<int>(std::ceil(static_cast<float>(dst.x + dst.w) / sx)) - x0,
                            static_cast<int>(std::ceil(static_cast<float>(dst.y + dst.h) / sy)) - y0};
        if (copyWaits_ && std::none_of(provisional_.begin(), provisional_.end(),
                                       [&](const SDL_Rect& r) { return SDL_RectEquals(&r, &area); }))
            provisional_.push_back(area);
        return false;
    }

    if (target_) {
        // Straight onto the surface, inside the clip in force (the renderer's own).
        if (!copy && !t.spans) t.spans = SpanImage::from(t.pixels);
        const SpanImage* image = copy ? copy->spans.get() : t.spans.get();
        if (!image) return false;
        settleClear(t.opaque && col.a == 255 ? &dst : nullptr);
        SDL_RenderFlush(renderer_);
        image->drawOnto(target_, dst.x, dst.y, copy ? nullptr : &src, clips_.empty() ? nullptr : &clips_.back(),
                        Color3B{col.r, col.g, col.b}, col.a);
        return true;
    }
    SDL_Texture* tex = t.texture;
    const SDL_Rect* from = &src;
    if (copy) {
        if (!copy->texture) {
            copy->texture = SDL_CreateTextureFromSurface(renderer_, copy->pixels);
            if (copy->texture) {
                // Texel for pixel: the copy is the filtering. The texture holds its pixels now.
                SDL_SetTextureScaleMode(copy->texture, SDL_ScaleModeNearest);
                SDL_FreeSurface(copy->pixels);
                copy->pixels = nullptr;
            }
        }
        if (!copy->texture) return false;
        tex = copy->texture;
        from = nullptr;
    }
    settleClear(nullptr);
    SDL_SetTextureBlendMode(tex, (t.opaque && col.a == 255) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(tex, col.a);
    // On whole pixels of the window (the renderer scales frame coordinates back to them).
    const SDL_FRect at{static_cast<float>(dst.x) / sx, static_cast<float>(dst.y) / sy, static_cast<float>(dst.w) / sx,
                       static_cast<float>(dst.h) / sy};
    SDL_RenderCopyF(renderer_, tex, from, &at);
    return true;
}

namespace {

// Neither turned nor mirrored: SDL's software renderer draws such a quad as a plain copy.
bool upright(const Affine& m) { return m.b == 0 && m.c == 0 && m.a > 0 && m.d > 0; }

// One axis of a picture copied onto the frame: the whole texels [from, from + count) that show
// within [lo, hi] of the frame, and the place they cover (its start and length, frame pixels).
struct CopySpan {
    int from = 0, count = 0;
    float at = 0, length = 0;
};

// The picture's texels s0 .. s1 land from a to b on the frame (b < a where it is mirrored).
bool copySpan(float a, float b, float s0, float s1, float lo, float hi, int texels, CopySpan& out) {
    const float v0 = std::max(std::min(a, b), lo), v1 = std::min(std::max(a, b), hi);
    if (v1 <= v0 || s1 <= s0 || a == b) return false;
    auto texelAt = [&](float x) { return s0 + (x - a) / (b - a) * (s1 - s0); };
    auto placeOf = [&](float s) { return a + (s - s0) / (s1 - s0) * (b - a); };
    const float t0 = std::min(texelAt(v0), texelAt(v1)), t1 = std::max(texelAt(v0), texelAt(v1));
    const int from = std::clamp(static_cast<int>(std::floor(t0)), 0, texels);
    const int to = std::clamp(static_cast<int>(std::ceil(t1)), from, texels);
    if (to <= from) return false;
    const float e0 = placeOf(static_cast<float>(from)), e1 = placeOf(static_cast<float>(to));
    out = {from, to - from, std::min(e0, e1), std::fabs(e1 - e0)};
    return true;
}

}  // namespace

bool SdlCanvas::drawShownPart(Texture& t, const Rect& local, const Rect& source, const Affine& transform,
                              SDL_Color col) {
    if (!software_ || !t.texture || transform.b != 0 || transform.c != 0) return false;
    const SDL_FPoint topLeft = toSdl(transform.apply({local.minX(), local.maxY()}));  // the source's top-left
    const SDL_FPoint bottomRight = toSdl(transform.apply({local.maxX(), local.minY()}));
    if (upright(transform) && withinFrame(topLeft, bottomRight)) return false;
    copyShown(t, source.minX() * t.width, (1.0f - source.maxY()) * t.height, source.maxX() * t.width,
              (1.0f - source.minY()) * t.height, topLeft, bottomRight, col, col.a);
    return true;
}

bool SdlCanvas::withinFrame(SDL_FPoint a, SDL_FPoint b) const {
    return std::min(a.x, b.x) >= 0 && std::max(a.x, b.x) <= frameWidth_ && std::min(a.y, b.y) >= 0 &&
           std::max(a.y, b.y) <= frameHeight_;
}

void SdlCanvas::copyShown(Texture& t, float sx0, float sy0, float sx1, float sy1, SDL_FPoint topLeft,
                          SDL_FPoint bottomRight, SDL_Color col, int blendOpacity) {
    // The software renderer draws a mirrored quad as triangles, whose sums overflow for a large
    // picture (from about 730 pixels of a 1024-pixel one): it reads outside the picture; and it
    // copies a stretched one that reaches past the frame by stretching the whole of it into a
    // picture of its own first (a text in a font 4000 pixels high took 585 MB). Only the texels
    // that show are copied, so what it costs is bounded by the frame.
    const SDL_FRect shown = visibleArea();
    CopySpan across, down;
    if (!copySpan(topLeft.x, bottomRight.x, sx0, sx1, shown.x, shown.x + shown.w, t.width, across) ||
        !copySpan(topLeft.y, bottomRight.y, sy0, sy1, shown.y, shown.y + shown.h, t.height, down))
        return;  // nothing of it shows
    const SDL_Rect from{across.from, down.from, across.count, down.count};
    SDL_FRect to{across.at, down.at, across.length, down.length};
    if (unitScale_) {  // whole pixels, as the picture's own edges fall
        to.x = std::round(across.at);
        to.y = std::round(down.at);
        to.w = std::round(across.at + across.length) - to.x;
        to.h = std::round(down.at + down.length) - to.y;
    }
    const int flip = (bottomRight.x < topLeft.x ? SDL_FLIP_HORIZONTAL : 0) | (bottomRight.y < topLeft.y ? SDL_FLIP_VERTICAL : 0);
    settleClear(nullptr);
    setBlend(t, blendOpacity);
    SDL_SetTextureColorMod(t.texture, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(t.texture, col.a);
    SDL_RenderCopyExF(renderer_, t.texture, &from, &to, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
}

SDL_FRect SdlCanvas::visibleArea() const {
    float x0 = 0, y0 = 0, x1 = frameWidth_, y1 = frameHeight_;
    if (!clips_.empty()) {
        const SDL_Rect& c = clips_.back();
        x0 = std::max(x0, static_cast<float>(c.x));
        y0 = std::max(y0, static_cast<float>(c.y));
        x1 = std::min(x1, static_cast<float>(c.x + c.w));
        y1 = std::min(y1, static_cast<float>(c.y + c.h));
    }
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void SdlCanvas::renderTriangles(const Texture& t, bool asTriangles) {
    if (software_ && asTriangles) {
        float sx = 1, sy = 1;
        SDL_RenderGetScale(renderer_, &sx, &sy);
        splitLargeTriangles(vertices_, indices_, t.width, t.height, visibleArea(), sx * sy);
    }
    if (indices_.empty()) return;
    SDL_RenderGeometry(renderer_, t.texture, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
}

void SdlCanvas::drawTexture(Texture& t, const Rect& local, const Rect& source, const Affine& transform,
                            SDL_Color col) {
    if (drawAxisAligned(t, local, source, transform, col)) return;
    if (drawShownPart(t, local, source, transform, col)) return;
    if (!t.texture) return;
    settleClear(nullptr);
    setBlend(t, col.a);
    setSampling(t, transform);
    // Texture coordinates: the source is normalised with y up; SDL's v runs down.
    const float u0 = source.minX(), u1 = source.maxX();
    const float v0 = 1.0f - source.minY(), v1 = 1.0f - source.maxY();
    // Top-left first, clockwise on screen: the order SDL draws as a plain copy where it can.
    SDL_Vertex v[4] = {
        {toSdl(transform.apply({local.minX(), local.maxY()})), col, {u0, v1}},
        {toSdl(transform.apply({local.maxX(), local.maxY()})), col, {u1, v1}},
        {toSdl(transform.apply({local.maxX(), local.minY()})), col, {u1, v0}},
        {toSdl(transform.apply({local.minX(), local.minY()})), col, {u0, v0}},
    };
    // Drawn at its own size, a picture lands on whole pixels, so filtering does not blur it.
    if (transform.b == 0 && transform.c == 0 && std::fabs(std::fabs(transform.a) - 1) < 1e-4f &&
        std::fabs(std::fabs(transform.d) - 1) < 1e-4f) {
        for (SDL_Vertex& p : v) {
            p.position.x = std::round(p.position.x);
            p.position.y = std::round(p.position.y);
        }
    }
    vertices_.assign(std::begin(v), std::end(v));
    indices_.assign({0, 1, 2, 0, 2, 3});
    renderTriangles(t, !upright(transform));
}

void SdlCanvas::drawImage(const std::string& image, const Rect& local, const Rect& source,
                          const Affine& transform, int opacity, Color3B tint) {
    if (clippedAway_ || opacity <= 0 || local.size.width == 0 || local.size.height == 0) return;
    if (missesClip(transform.applyRect(local))) return;
    Texture* t = &texture(image);
    if (!t->texture) return;
    if (!t->placeholder) {
        drawTexture(*t, local, source, transform, color(tint, opacity));
        return;
    }
    const bool seeThrough = seeThroughStandIns();
    if (seeThrough) t = &seeThroughPlaceholder(image);
    drawTexture(*t, local, source, transform, color(tint, opacity));
    drawBoxName(image, *t, local, transform, seeThrough, opacity);
}

void SdlCanvas::drawRect(const Rect& local, const Affine& transform, Color3B c, int opacity) {
    if (clippedAway_ || opacity <= 0 || local.size.width == 0 || local.size.height == 0) return;
    if (missesClip(transform.applyRect(local))) return;
    if (target_ && transform.b == 0 && transform.c == 0) {
        // Straight onto the surface, whole pixels the rectangle covers by half or more.
        const Rect r = transform.applyRect(local);
        const int x0 = static_cast<int>(std::lround(r.minX())), x1 = static_cast<int>(std::lround(r.maxX()));
        const int y0 = static_cast<int>(std::lround(frameHeight_ - r.maxY()));
        const int y1 = static_cast<int>(std::lround(frameHeight_ - r.minY()));
        const SDL_Rect fill{x0, y0, x1 - x0, y1 - y0};
        if (fill.w <= 0 || fill.h <= 0) return;
        settleClear(opacity >= 255 ? &fill : nullptr);
        SDL_RenderFlush(renderer_);
        SpanImage::fillOnto(target_, fill, clips_.empty() ? nullptr : &clips_.back(), c, opacity);
        return;
    }
    settleClear(nullptr);
    const SDL_Color col = color(c, opacity);
    SDL_SetRenderDrawBlendMode(renderer_, opacity >= 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (transform.b == 0 && transform.c == 0) {
        // Axis-aligned: a plain fill, which the software renderer does far faster than triangles.
        const Rect r = transform.applyRect(local);
        const SDL_FRect fr{r.minX(), frameHeight_ - r.maxY(), r.size.width, r.size.height};
        SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
        SDL_RenderFillRectF(renderer_, &fr);
    } else {
        SDL_Vertex v[4] = {
            {toSdl(transform.apply({local.minX(), local.minY()})), col, {0, 0}},
            {toSdl(transform.apply({local.maxX(), local.minY()})), col, {0, 0}},
            {toSdl(transform.apply({local.maxX(), local.maxY()})), col, {0, 0}},
            {toSdl(transform.apply({local.minX(), local.maxY()})), col, {0, 0}},
        };
        static const int idx[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(renderer_, nullptr, v, 4, idx, 6);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlCanvas::drawImageSector(const std::string& image, const Rect& local, Vec2 centre, float fromDegrees,
                                float toDegrees, const Affine& transform, int opacity, Color3B tint) {
    if (clippedAway_ || opacity <= 0 || missesClip(transform.applyRect(local))) return;
    const std::vector<Vec2> fan = sectorFan(local, centre, fromDegrees, toDegrees);
    if (fan.size() < 3) return;
    Texture* t = &texture(image);
    if (!t->texture) return;
    if (t->placeholder && seeThroughStandIns()) t = &seeThroughPlaceholder(image);
    settleClear(nullptr);
    setBlend(*t, opacity);
    setSampling(*t, transform);
    const SDL_Color col = color(tint, opacity);
    vertices_.clear();
    indices_.clear();
    for (const Vec2& p : fan) {
        const float u = (p.x - local.minX()) / local.size.width;
        const float v = 1.0f - (p.y - local.minY()) / local.size.height;
        vertices_.push_back({toSdl(transform.apply(p)), col, {u, v}});
    }
    for (int i = 1; i + 1 < static_cast<int>(fan.size()); ++i) {
        indices_.push_back(0);
        indices_.push_back(i);
        indices_.push_back(i + 1);
    }
    renderTriangles(*t, true);
}

SdlCanvas::Texture* SdlCanvas::builtInPage() {
    if (!builtIn_.texture) {
        std::shared_ptr<BitmapFont> font = BitmapFont::builtIn();
        SDL_Surface* atlas = font ? builtInFontAtlasSurface(*font) : nullptr;
        if (!atlas) return nullptr;
        builtIn_ = fromSurface(atlas, false, true);
        SDL_FreeSurface(atlas);
    }
    return builtIn_.texture ? &builtIn_ : nullptr;
}

SdlCanvas::Texture* SdlCanvas::fontPage(const BitmapFont& font, int page) {
    if (font.isBuiltIn()) return builtInPage();
    if (page < 0 || page >= static_cast<int>(font.pages().size())) return nullptr;
    const std::string name = font.pageAsset(page);
    if (name.empty()) return nullptr;
    // Through the cache, so the folder is looked at once per page, not once per text drawn.
    Texture& t = texture(name, true);
    return t.texture && t.pixels && !t.placeholder ? &t : nullptr;
}

void SdlCanvas::dropText(std::unordered_map<std::string, Text>::iterator it) {
    textBytes_ -= std::min(textBytes_, it->second.bytes);
    release(it->second.picture);
    texts_.erase(it);
}

SdlCanvas::Text* SdlCanvas::cachedText(const std::string& key) {
    auto it = texts_.find(key);
    if (it == texts_.end()) return nullptr;
    it->second.picture.lastUsed = frame_;
    return &it->second;
}

SdlCanvas::Text* SdlCanvas::keepText(const std::string& key, SDL_Surface* surface, const Rect& local) {
    Text made;
    made.picture = fromSurface(surface, false, true);  // its pixels kept for its shrunk copies
    made.picture.text = true;
    SDL_FreeSurface(surface);
    if (!made.picture.texture) return nullptr;
    made.picture.lastUsed = frame_;
    made.local = local;
    made.bytes = static_cast<size_t>(made.picture.width) * static_cast<size_t>(made.picture.height) * 4 *
                 (made.picture.pixels ? 2 : 1);
    // Within the budget: the texts drawn longest ago go first (never one drawn this frame).
    while (textBytes_ + made.bytes > kTextCacheBytes) {
        auto oldest = texts_.end();
        for (auto it = texts_.begin(); it != texts_.end(); ++it)
            if (it->second.picture.lastUsed < frame_ &&
                (oldest == texts_.end() || it->second.picture.lastUsed < oldest->second.picture.lastUsed))
                oldest = it;
        if (oldest == texts_.end()) break;
        dropText(oldest);
    }
    textBytes_ += made.bytes;
    return &texts_.emplace(key, std::move(made)).first->second;
}

SdlCanvas::Text* SdlCanvas::textPicture(const BitmapFont& font, const std::string& text, bool builtInGlyphs,
                                        float scale) {
    // Under the font's serial: a new text, a font changed or read again after a purge is a new
    // picture; the old one goes once it has not been drawn for a while.
    const std::string key = std::to_string(font.serial()) + (builtInGlyphs ? "b:" : "p:") + text;
    if (Text* known = cachedText(key)) return known;
    std::shared_ptr<BitmapFont> builtIn = builtInGlyphs ? BitmapFont::builtIn() : nullptr;
    const BitmapFont& glyphs = builtInGlyphs ? *builtIn : font;

    // Layout as the label measures it: lines top to bottom, left-aligned; here y runs down from
    // the box's top, in the glyphs' own pixels.
    struct Piece {
        SDL_Surface* page;
        SDL_Rect from;
        int x, y;
    };
    std::vector<Piece> pieces;
    const Size box = glyphs.measure(text);
    // The picture holds the box and every glyph: one that lies further out than kMaxTextSide
    // either way would make it larger than that, so the text is drawn glyph by glyph. (Tested
    // before they are made whole pixels, every sum below stays within a few times the limit.)
    constexpr float kReach = kMaxTextSide;
    if (box.width > kReach || box.height > kReach) return nullptr;
    const int lineH = static_cast<int>(std::lround(glyphs.lineHeight()));
    int minX = 0, minY = 0;
    int maxX = static_cast<int>(std::ceil(box.width)), maxY = static_cast<int>(std::ceil(box.height));
    float penX = 0;
    int lineTop = 0;
    for (int ch : BitmapFont::decodeUtf8(text)) {
        if (ch == '\n') {
            penX = 0;
            lineTop += lineH;
            continue;
        }
        const BitmapFont::Glyph* g = glyphs.glyph(ch);
        if (!g) continue;
        Texture* page = builtInGlyphs ? builtInPage() : fontPage(glyphs, g->page);
        if (page && page->pixels && g->source.size.width > 0 && g->source.size.height > 0) {
            const float x = penX + g->xoffset, y = static_cast<float>(lineTop) + g->yoffset;
            if (std::fabs(x) > kReach || std::fabs(y) > kReach) return nullptr;
            Piece p{page->pixels,
                    {static_cast<int>(g->source.minX()), static_cast<int>(g->source.minY()),
                     static_cast<int>(g->source.size.width), static_cast<int>(g->source.size.height)},
                    static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x + p.from.w);
            maxY = std::max(maxY, p.y + p.from.h);
            pieces.push_back(p);
        }
        penX += g->xadvance;
    }
    const int w = maxX - minX, h = maxY - minY;
    if (pieces.empty() || w <= 0 || h <= 0 || w > kMaxTextSide || h > kMaxTextSide) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kPixelFormat);
    if (!s) return nullptr;
    SDL_FillRect(s, nullptr, 0);
    for (const Piece& p : pieces) layOver(p.page, p.from, s, p.x - minX, p.y - minY);
    return keepText(key, s,
                    Rect(static_cast<float>(minX) * scale, (box.height - static_cast<float>(maxY)) * scale,
                         static_cast<float>(w) * scale, static_cast<float>(h) * scale));
}

SdlCanvas::Text* SdlCanvas::tinyText(const std::string& key, const std::string& text, Color3B ink, Uint8 alpha,
                                     bool shadow) {
    if (Text* known = cachedText(key)) return known;
    const int w = static_cast<int>(BitmapFont::decodeUtf8(text).size()) * kTinyLetter + 1;
    if (w <= 1 || w > kMaxTextSide) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, kTinyLine, 32, kPixelFormat);
    if (!s) return nullptr;
    SDL_FillRect(s, nullptr, 0);
    if (shadow) writeTinyText(s, text, 1, 1, w, 2 * kTinyLine, 1, Color3B{0, 0, 0}, alpha);
    writeTinyText(s, text, 0, 0, w, 2 * kTinyLine, 1, ink, alpha);
    return keepText(key, s, Rect(0, 0, static_cast<float>(w), static_cast<float>(kTinyLine)));
}

void SdlCanvas::drawBoxName(const std::string& image, const Texture& drawn, const Rect& local,
                            const Affine& transform, bool seeThrough, int opacity) {
    // Small and faint in the box's top-left corner, past its corner mark: the frame's own pixel
    // size, or smaller with a box drawn smaller (so it never outgrows the game's own texts); cut
    // where the box ends, and left out of a box too small for three letters, shrunk below half or
    // turned askew. Drawn right after the box, so the game's own texts and pictures over it cover it.
    if (transform.b != 0 || transform.c != 0) return;
    const Rect box = transform.applyRect(local);
    if (drawn.width <= 0 || local.size.width <= 0 || local.size.height <= 0) return;
    const float unitX = box.size.width / local.size.width;  // frame pixels per pixel of the box
    const float scale = std::min({1.0f, unitX, box.size.height / local.size.height});
    if (scale < 0.5f) return;
    const float inset = std::ceil(unitX * static_cast<float>(cornerMarkEnd(drawn.width, drawn.height))) + 3 * scale;
    const int letters = static_cast<int>((box.size.width - inset - 3) / (kTinyLetter * scale));
    if (letters < 3 || box.size.height < (kTinyLine + 4) * scale) return;
    const Color3B fill = Placeholders::tint(image);
    const Color3B ink = Placeholders::textColorOn(fill);
    auto faint = [](uint8_t from, uint8_t to) { return static_cast<uint8_t>((from * 65 + to * 35) / 100); };
    const Color3B name{faint(fill.r, ink.r), faint(fill.g, ink.g), faint(fill.b, ink.b)};
    Text* picture = tinyText((seeThrough ? "box~:" : "box:") + image, image, name,
                             seeThrough ? kSeeThroughLines : 255, false);
    if (!picture) return;
    const float shown = std::min(picture->local.size.width, static_cast<float>(letters * kTinyLetter));
    Affine at{scale, 0, 0, scale, std::round(box.minX() + inset), std::round(box.maxY() - (3 + kTinyLine) * scale)};
    drawTexture(picture->picture, Rect(0, 0, shown, kTinyLine), Rect(0, 0, shown / picture->local.size.width, 1), at,
                color(Color3B{255, 255, 255}, opacity));
}

void SdlCanvas::drawGlyphs(const BitmapFont& font, const std::string& text, const Affine& transform,
                           float scale, int opacity, Color3B tint, bool forceBuiltIn) {
    // Layout as the label measures it: lines top to bottom, left-aligned, the box's bottom at 0.
    const Size box = font.measure(text);
    const SDL_Color col = color(tint, opacity);
    const float lineH = font.lineHeight();
    int currentPage = -1;
    Texture* pageTex = nullptr;
    vertices_.clear();
    indices_.clear();
    auto flush = [&]() {
        if (pageTex && !indices_.empty()) {
            settleClear(nullptr);
            setBlend(*pageTex, 0);  // glyphs always blend
            setSampling(*pageTex, transform, scale);
            renderTriangles(*pageTex, !upright(transform));
        }
        vertices_.clear();
        indices_.clear();
    };
    float penX = 0;
    float lineTop = box.height;
    for (int ch : BitmapFont::decodeUtf8(text)) {
        if (ch == '\n') {
            penX = 0;
            lineTop -= lineH;
            continue;
        }
        const BitmapFont::Glyph* g = font.glyph(ch);
        if (!g) continue;
        if (g->page != currentPage) {
            flush();
            currentPage = g->page;
            pageTex = forceBuiltIn ? builtInPage() : fontPage(font, g->page);
        }
        // Only the part of the glyph inside its page (SDL draws nothing of a batch that reaches
        // outside its picture).
        const float pageW = pageTex ? static_cast<float>(pageTex->width) : 0;
        const float pageH = pageTex ? static_cast<float>(pageTex->height) : 0;
        const float sx0 = std::max(g->source.minX(), 0.0f), sx1 = std::min(g->source.maxX(), pageW);
        const float sy0 = std::max(g->source.minY(), 0.0f), sy1 = std::min(g->source.maxY(), pageH);
        if (pageTex && sx1 > sx0 && sy1 > sy0) {
            const float x0 = (penX + g->xoffset + sx0 - g->source.minX()) * scale;
            const float x1 = x0 + (sx1 - sx0) * scale;
            const float y1 = (lineTop - g->yoffset - (sy0 - g->source.minY())) * scale;  // glyph top
            const float y0 = y1 - (sy1 - sy0) * scale;
            const float u0 = sx0 / pageW, u1 = sx1 / pageW;
            const float v0 = sy0 / pageH, v1 = sy1 / pageH;
            const SDL_FPoint topLeft = toSdl(transform.apply({x0, y1})), bottomRight = toSdl(transform.apply({x1, y0}));
            if (software_ && upright(transform) && !withinFrame(topLeft, bottomRight)) {
                // SDL would stretch the whole glyph into a picture of its own first: only what
                // shows is copied, in its turn among the others.
                flush();
                copyShown(*pageTex, sx0, sy0, sx1, sy1, topLeft, bottomRight, col, 0);
            } else {
                const int base = static_cast<int>(vertices_.size());
                // Top-left first, as in drawTexture.
                vertices_.push_back({topLeft, col, {u0, v0}});
                vertices_.push_back({toSdl(transform.apply({x1, y1})), col, {u1, v0}});
                vertices_.push_back({bottomRight, col, {u1, v1}});
                vertices_.push_back({toSdl(transform.apply({x0, y0})), col, {u0, v1}});
                for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
            }
        }
        penX += g->xadvance;
    }
    flush();
}

bool SdlCanvas::writing(const BitmapFont& font, const std::string& text, Writing& out) {
    if (text.empty()) return false;
    // A font whose page pictures are missing, or would take too much together, writes with the
    // built-in font instead, scaled to the same line height and in the same box. Only the pages
    // its glyphs are on are loaded.
    bool pagesPresent = font.isBuiltIn();
    if (!pagesPresent) {
        auto fit = fontPagesFit_.find(font.serial());
        if (fit == fontPagesFit_.end()) fit = fontPagesFit_.emplace(font.serial(), resources_.fontPagesFit(font)).first;
        pagesPresent = fit->second && !font.usedPages().empty();
        for (size_t i = 0; i < font.usedPages().size() && pagesPresent; ++i)
            pagesPresent = fontPage(font, font.usedPages()[i]) != nullptr;
    }
    if (!pagesPresent) {
        out.fallback = BitmapFont::builtIn();
        if (!out.fallback || out.fallback->lineHeight() <= 0) return false;
        if (font.lineHeight() > 0) out.scale = font.lineHeight() / out.fallback->lineHeight();
    }
    out.builtInGlyphs = font.isBuiltIn() || !pagesPresent;
    out.picture = textPicture(font, text, out.builtInGlyphs, out.scale);
    return true;
}

Rect SdlCanvas::textReach(const BitmapFont& font, const std::string& text) {
    Writing w;
    if (!writing(font, text, w)) return Rect();
    if (w.picture) return w.picture->local;
    constexpr float kAnywhere = 1e7f;
    return Rect(-kAnywhere, -kAnywhere, 2 * kAnywhere, 2 * kAnywhere);
}

void SdlCanvas::drawText(const BitmapFont& font, const std::string& text, const Affine& transform,
                         int opacity, Color3B tint) {
    if (clippedAway_ || opacity <= 0) return;
    Writing w;
    if (!writing(font, text, w)) return;
    if (w.picture) {
        if (missesClip(transform.applyRect(w.picture->local))) return;
        drawTexture(w.picture->picture, w.picture->local, Rect(0, 0, 1, 1), transform, color(tint, opacity));
        return;
    }
    drawGlyphs(w.fallback ? *w.fallback : font, text, transform, w.scale, opacity, tint, w.builtInGlyphs);
}

SdlCanvas::Text* SdlCanvas::figureName(const std::string& name) {
    return name.empty() ? nullptr : tinyText("name:" + name, name, Color3B{255, 255, 255}, 255, true);
}

Affine SdlCanvas::figureNameAt(const Text& label, const Rect& figure) const {
    // Small and upright, centred above the figure.
    Affine at;
    at.tx = std::round(figure.minX() + figure.size.width / 2 - label.local.size.width / 2);
    at.ty = std::round(figure.maxY() + 2);
    return at;
}

Rect SdlCanvas::figureReach(const std::string& name, const std::string& animation, Vec2 origin,
                            const Affine& transform) {
    const Rect figure = StandInFigure::bounds(StandInFigure::poseOf(animation));
    const Rect onFrame = transform.applyRect(Rect(origin + figure.origin, figure.size));
    const Text* label = figureName(name);
    if (!label) return onFrame;
    const Rect named = figureNameAt(*label, onFrame).applyRect(label->local);
    const float x0 = std::min(onFrame.minX(), named.minX()), y0 = std::min(onFrame.minY(), named.minY());
    return Rect(x0, y0, std::max(onFrame.maxX(), named.maxX()) - x0, std::max(onFrame.maxY(), named.maxY()) - y0);
}

void SdlCanvas::drawSkeletonPlaceholder(const std::string& name, const std::string& animation, Vec2 origin,
                                        const Affine& transform, int opacity) {
    if (clippedAway_ || opacity <= 0) return;
    if (!clips_.empty() && missesClip(figureReach(name, animation, origin, transform))) return;
    // A figure in the combatant's colour, posed after its animation; the arm or the eye is on the
    // side it faces (+x), so facing and mirroring show.
    const StandInFigure::Pose pose = StandInFigure::poseOf(animation);
    const Color3B body = Placeholders::tint(name);
    const Color3B dark = Placeholders::darker(body);
    for (const StandInFigure::Part& part : StandInFigure::parts(pose))
        drawRect(Rect(origin + part.box.origin, part.box.size), transform,
                 part.shade == StandInFigure::Shade::Body ? body : dark, opacity);

    // The name, white on a shadow to read on anything.
    Text* label = figureName(name);
    if (!label) return;
    const Rect figure = StandInFigure::bounds(pose);
    const Rect onFrame = transform.applyRect(Rect(origin + figure.origin, figure.size));
    drawTexture(label->picture, label->local, Rect(0, 0, 1, 1), figureNameAt(*label, onFrame),
                color(Color3B{255, 255, 255}, opacity));
}

void SdlCanvas::applyClip() {
    if (clips_.empty()) {
        clippedAway_ = false;
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const SDL_Rect& r = clips_.back();
    clippedAway_ = r.w <= 0 || r.h <= 0;
    if (!clippedAway_) SDL_RenderSetClipRect(renderer_, &r);
}

void SdlCanvas::pushClip(const Rect& frameRect) {
    // Whole pixels that the rectangle covers, in SDL's top-left coordinates.
    const int x0 = static_cast<int>(std::floor(frameRect.minX()));
    const int x1 = static_cast<int>(std::ceil(frameRect.maxX()));
    const int top = static_cast<int>(std::floor(frameHeight_ - frameRect.maxY()));
    const int bottom = static_cast<int>(std::ceil(frameHeight_ - frameRect.minY()));
    SDL_Rect r{x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)};
    if (!clips_.empty()) {
        SDL_Rect meet;
        if (SDL_IntersectRect(&clips_.back(), &r, &meet) == SDL_TRUE) r = meet;
        else r = {r.x, r.y, 0, 0};
    }
    clips_.push_back(r);
    applyClip();
}

void SdlCanvas::popClip() {
    if (clips_.size() > baseClips_) clips_.pop_back();
    applyClip();
}

}  // namespace eng
