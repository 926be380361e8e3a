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
#include "engine/backends/sdl/SectorFan.h"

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

void fillRect(SDL_Surface* s, int x, int y, int w, int h, Color3B c) {
    SDL_Rect r{x, y, w, h};
    SDL_FillRect(s, &r, SDL_MapRGBA(s->format, c.r, c.g, c.b, 255));
}

}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, Files& files, Resources& resources)
    : renderer_(renderer), files_(files), resources_(resources) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0) software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlCanvas::~SdlCanvas() { clearCache(); }

void SdlCanvas::release(Texture& t) {
    for (Scaled& sc : t.scaled)
        if (sc.texture) SDL_DestroyTexture(sc.texture);
    t.scaled.clear();
    if (t.texture) SDL_DestroyTexture(t.texture);
    if (t.pixels) SDL_FreeSurface(t.pixels);
    t.texture = nullptr;
    t.pixels = nullptr;
}

void SdlCanvas::clearCache() {
    for (auto& [name, t] : textures_) release(t);
    textures_.clear();
    release(builtIn_);
}

void SdlCanvas::beginFrame(Size frameSize, Color3B background) {
    ++frame_;
    frameWidth_ = frameSize.width;
    frameHeight_ = frameSize.height;
    clips_.clear();
    clippedAway_ = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, 255);
    SDL_RenderClear(renderer_);
}

void SdlCanvas::endFrame() {
    SDL_RenderFlush(renderer_);
    for (auto it = textures_.begin(); it != textures_.end();) {
        auto& scaled = it->second.scaled;
        for (auto sc = scaled.begin(); sc != scaled.end();) {
            if (frame_ - sc->lastUsed > kScaledUnusedFramesKept) {
                SDL_DestroyTexture(sc->texture);
                sc = scaled.erase(sc);
            } else {
                ++sc;
            }
        }
        if (frame_ - it->second.lastUsed > kUnusedFramesKept) {
            release(it->second);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

SDL_Color SdlCanvas::color(Color3B c, int opacity) const {
    return {c.r, c.g, c.b, static_cast<Uint8>(std::clamp(opacity, 0, 255))};
}

SdlCanvas::Texture SdlCanvas::fromSurface(SDL_Surface* surface, bool placeholder) {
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
    if (t.texture) SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    if (software_ && t.texture) {
        t.pixels = converted == surface ? SDL_DuplicateSurface(surface) : converted;
        converted = nullptr;
    }
    if (converted && converted != surface) SDL_FreeSurface(converted);
    return t;
}

SdlCanvas::Texture SdlCanvas::loadImage(const std::string& image) {
    const auto path = resources_.decodablePath(image);
    if (!path) return {};
    // The decoder's own complaints become part of our notice (or, for a picture that loads, a
    // --verbose line).
    StderrCapture chatter;
    SDL_Surface* s = IMG_Load(path->c_str());
    std::vector<std::string> said = chatter.finish();
    if (!s) {
        said.emplace_back(IMG_GetError());
        resources_.reportBadFile(image, "cannot be decoded (" + StderrCapture::joined(said) + "); drawn as a placeholder");
        return {};
    }
    for (const std::string& line : said) resources_.notices().verbose(image + ": " + line);
    Texture t = fromSurface(s, false);
    SDL_FreeSurface(s);
    return t;
}

SdlCanvas::Texture SdlCanvas::makePlaceholder(const std::string& image) {
    // The box has the picture's nominal size (the node's content size follows it), so the name
    // sits in the picture's top-left corner and mirrors, rotates and crops like the real art.
    const Size nominal = resources_.imageSize(image);
    int w = std::clamp(static_cast<int>(std::lround(nominal.width)), 1, kMaxPlaceholderSide);
    int h = std::clamp(static_cast<int>(std::lround(nominal.height)), 1, kMaxPlaceholderSide);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kPixelFormat);
    if (!s) return {};
    const Color3B fill = Placeholders::tint(image);
    const Color3B edge = Placeholders::darker(fill);
    fillRect(s, 0, 0, w, h, edge);
    const int border = std::max(1, std::min(w, h) / 25);
    fillRect(s, border, border, w - 2 * border, h - 2 * border, fill);
    // A corner mark at the top-left makes the box's orientation visible even where the name
    // does not fit.
    const int mark = std::max(2, std::min(w, h) / 8);
    fillRect(s, border, border, mark, mark, edge);

    const int scale = std::min(w, h) >= 240 ? 2 : 1;
    const int pad = border + mark + 2;
    writeTinyText(s, image, pad, border + 2, w - pad - border - 2, h - 2 * border - 4, scale,
                  Placeholders::textColorOn(fill));
    Texture t = fromSurface(s, true);
    SDL_FreeSurface(s);
    return t;
}

SdlCanvas::Texture& SdlCanvas::texture(const std::string& image) {
    auto it = textures_.find(image);
    if (it == textures_.end()) {
        Texture t = loadImage(image);
        if (!t.texture) t = makePlaceholder(image);
        it = textures_.emplace(image, t).first;
    }
    it->second.lastUsed = frame_;
    return it->second;
}

bool SdlCanvas::isPlaceholder(const std::string& image) { return texture(image).placeholder; }

void SdlCanvas::setBlend(Texture& t, int opacity) {
    // Opaque pictures drawn at full opacity are copied, not blended: far cheaper in software.
    const SDL_BlendMode mode = (t.opaque && opacity >= 255) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    SDL_SetTextureBlendMode(t.texture, mode);
}

// Mirrors a surface in place.
void SdlCanvas::flipSurface(SDL_Surface* s, bool flipX, bool flipY) {
    auto* px = static_cast<Uint32*>(s->pixels);
    const int pitch = s->pitch / 4;
    if (flipX)
        for (int y = 0; y < s->h; ++y) std::reverse(px + y * pitch, px + y * pitch + s->w);
    if (flipY)
        for (int y = 0; y < s->h / 2; ++y) std::swap_ranges(px + y * pitch, px + y * pitch + s->w, px + (s->h - 1 - y) * pitch);
}

bool SdlCanvas::drawAxisAligned(Texture& t, const Rect& local, const Rect& source, const Affine& transform,
                                SDL_Color col) {
    if (!software_ || !t.pixels || transform.b != 0 || transform.c != 0) return false;
    // The part of the picture in whole pixels (top-left origin), and where it lands.
    const float sx0 = source.minX() * t.width, sx1 = source.maxX() * t.width;
    const float sy0 = (1.0f - source.maxY()) * t.height, sy1 = (1.0f - source.minY()) * t.height;
    SDL_Rect src{static_cast<int>(std::lround(sx0)), static_cast<int>(std::lround(sy0)), 0, 0};
    src.w = static_cast<int>(std::lround(sx1)) - src.x;
    src.h = static_cast<int>(std::lround(sy1)) - src.y;
    if (src.w <= 0 || src.h <= 0) return true;  // nothing of the picture shows
    const Vec2 p0 = transform.apply({local.minX(), local.maxY()});
    const Vec2 p1 = transform.apply({local.maxX(), local.minY()});
    const float left = std::min(p0.x, p1.x), right = std::max(p0.x, p1.x);
    const float top = frameHeight_ - std::max(p0.y, p1.y), bottom = frameHeight_ - std::min(p0.y, p1.y);
    SDL_Rect dst{static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)), 0, 0};
    dst.w = static_cast<int>(std::lround(right)) - dst.x;
    dst.h = static_cast<int>(std::lround(bottom)) - dst.y;
    if (dst.w <= 0 || dst.h <= 0) return true;
    const bool flipX = transform.a < 0, flipY = transform.d < 0;
    const SDL_BlendMode blend = (t.opaque && col.a == 255) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;

    SDL_Texture* tex = t.texture;
    const SDL_Rect* from = &src;
    if (dst.w != src.w || dst.h != src.h || flipX || flipY) {
        // A stretched or mirrored copy; huge ones (a zoomed background) are left to SDL.
        if (static_cast<double>(dst.w) * dst.h > 2.0 * frameWidth_ * frameHeight_) return false;
        Scaled* hit = nullptr;
        for (Scaled& sc : t.scaled) {
            if (sc.width == dst.w && sc.height == dst.h && sc.flipX == flipX && sc.flipY == flipY &&
                SDL_RectEquals(&sc.source, &src)) {
                hit = &sc;
                break;
            }
        }
        if (!hit) {
            SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, dst.w, dst.h, 32, kPixelFormat);
            if (!out) return false;
            SDL_Rect whole{0, 0, dst.w, dst.h};
            SDL_Texture* made = nullptr;
            if (SDL_SoftStretch(t.pixels, &src, out, &whole) == 0) {
                flipSurface(out, flipX, flipY);
                made = SDL_CreateTextureFromSurface(renderer_, out);
            }
            SDL_FreeSurface(out);
            if (!made) return false;
            if (t.scaled.size() >= kScaledCopiesKept) {
                auto oldest = std::min_element(t.scaled.begin(), t.scaled.end(),
                                               [](const Scaled& a, const Scaled& b) { return a.lastUsed < b.lastUsed; });
                SDL_DestroyTexture(oldest->texture);
                t.scaled.erase(oldest);
            }
            t.scaled.push_back({made, src, dst.w, dst.h, flipX, flipY, frame_});
            hit = &t.scaled.back();
        }
        hit->lastUsed = frame_;
        tex = hit->texture;
        from = nullptr;
    }
    SDL_SetTextureBlendMode(tex, blend);
    SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(tex, col.a);
    SDL_RenderCopy(renderer_, tex, from, &dst);
    return true;
}

void SdlCanvas::drawImage(const std::string& image, const Rect& local, const Rect& source,
                          const Affine& transform, int opacity, Color3B tint) {
    if (clippedAway_ || opacity <= 0 || local.size.width == 0 || local.size.height == 0) return;
    Texture& t = texture(image);
    if (!t.texture) return;
    const SDL_Color col = color(tint, opacity);
    if (drawAxisAligned(t, local, source, transform, col)) return;
    setBlend(t, opacity);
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
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, t.texture, v, 4, idx, 6);
}

void SdlCanvas::drawRect(const Rect& local, const Affine& transform, Color3B c, int opacity) {
    if (clippedAway_ || opacity <= 0 || local.size.width == 0 || local.size.height == 0) return;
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
    if (clippedAway_ || opacity <= 0) return;
    const std::vector<Vec2> fan = sectorFan(local, centre, fromDegrees, toDegrees);
    if (fan.size() < 3) return;
    Texture& t = texture(image);
    if (!t.texture) return;
    setBlend(t, opacity);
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
    SDL_RenderGeometry(renderer_, t.texture, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
}

SdlCanvas::Texture* SdlCanvas::builtInPage() {
    if (!builtIn_.texture) {
        std::shared_ptr<BitmapFont> font = BitmapFont::builtIn();
        SDL_Surface* atlas = font ? builtInFontAtlasSurface(*font) : nullptr;
        if (!atlas) return nullptr;
        builtIn_ = fromSurface(atlas, false);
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
    Texture& t = texture(name);
    return t.texture && !t.placeholder ? &t : nullptr;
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
            setBlend(*pageTex, 0);  // glyphs always blend
            SDL_RenderGeometry(renderer_, pageTex->texture, vertices_.data(), static_cast<int>(vertices_.size()),
                               indices_.data(), static_cast<int>(indices_.size()));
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
        if (pageTex && g->source.size.width > 0 && g->source.size.height > 0) {
            const float x0 = (penX + g->xoffset) * scale;
            const float x1 = x0 + g->source.size.width * scale;
            const float y1 = lineTop * scale - g->yoffset * scale;  // glyph top
            const float y0 = y1 - g->source.size.height * scale;
            const float u0 = g->source.minX() / static_cast<float>(pageTex->width);
            const float u1 = g->source.maxX() / static_cast<float>(pageTex->width);
            const float v0 = g->source.minY() / static_cast<float>(pageTex->height);
            const float v1 = g->source.maxY() / static_cast<float>(pageTex->height);
            const int base = static_cast<int>(vertices_.size());
            // Top-left first, as in drawImage.
            vertices_.push_back({toSdl(transform.apply({x0, y1})), col, {u0, v0}});
            vertices_.push_back({toSdl(transform.apply({x1, y1})), col, {u1, v0}});
            vertices_.push_back({toSdl(transform.apply({x1, y0})), col, {u1, v1}});
            vertices_.push_back({toSdl(transform.apply({x0, y0})), col, {u0, v1}});
            for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
        }
        penX += g->xadvance;
    }
    flush();
}

void SdlCanvas::drawText(const BitmapFont& font, const std::string& text, const Affine& transform,
                         int opacity, Color3B tint) {
    if (clippedAway_ || opacity <= 0 || text.empty()) return;
    // A font whose page picture is missing writes with the built-in font instead, scaled to the
    // same line height and in the same box.
    bool pagesPresent = font.isBuiltIn();
    if (!pagesPresent) {
        pagesPresent = !font.pages().empty();
        for (int p = 0; p < static_cast<int>(font.pages().size()) && pagesPresent; ++p)
            pagesPresent = fontPage(font, p) != nullptr;
    }
    if (pagesPresent) {
        drawGlyphs(font, text, transform, 1.0f, opacity, tint, false);
        return;
    }
    std::shared_ptr<BitmapFont> fallback = BitmapFont::builtIn();
    if (!fallback || fallback->lineHeight() <= 0) return;
    const float scale = font.lineHeight() > 0 ? font.lineHeight() / fallback->lineHeight() : 1.0f;
    drawGlyphs(*fallback, text, transform, scale, opacity, tint, true);
}

void SdlCanvas::drawSkeletonPlaceholder(const std::string& name, const std::string& animation,
                                        const Rect& local, const Affine& transform, int opacity) {
    if (clippedAway_ || opacity <= 0) return;
    // A figure in the combatant's colour: head, body, legs and an arm reaching forward (+x), so
    // facing and mirroring show; name and animation are written upright above its head.
    const Color3B body = Placeholders::tint(name);
    const Color3B dark = Placeholders::darker(body);
    const float w = local.size.width > 0 ? local.size.width : 100;
    const float h = local.size.height > 0 ? local.size.height : 200;
    const float x = local.minX(), y = local.minY();
    drawRect({x + w * 0.30f, y + h * 0.00f, w * 0.15f, h * 0.40f}, transform, dark, opacity);  // legs
    drawRect({x + w * 0.55f, y + h * 0.00f, w * 0.15f, h * 0.40f}, transform, dark, opacity);
    drawRect({x + w * 0.25f, y + h * 0.38f, w * 0.50f, h * 0.40f}, transform, body, opacity);  // body
    drawRect({x + w * 0.70f, y + h * 0.62f, w * 0.30f, h * 0.08f}, transform, dark, opacity);  // arm
    drawRect({x + w * 0.35f, y + h * 0.80f, w * 0.30f, h * 0.20f}, transform, body, opacity);  // head
    drawRect({x + w * 0.55f, y + h * 0.86f, w * 0.06f, h * 0.06f}, transform, dark, opacity);  // eye

    std::shared_ptr<BitmapFont> font = BitmapFont::builtIn();
    if (!font) return;
    const Vec2 top = transform.apply({x + w * 0.5f, y + h});
    float lineY = top.y + 2;
    for (const std::string& line : {animation, name}) {
        if (line.empty()) continue;
        const Size box = font->measure(line);
        Affine at;
        at.tx = std::round(top.x - box.width / 2);
        at.ty = std::round(lineY);
        // White on a one-pixel black shadow reads on any background.
        Affine shadow = at;
        shadow.tx += 1;
        shadow.ty -= 1;
        drawGlyphs(*font, line, shadow, 1.0f, opacity, Color3B{0, 0, 0}, true);
        drawGlyphs(*font, line, at, 1.0f, opacity, Color3B{255, 255, 255}, true);
        lineY += box.height;
    }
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
    if (!clips_.empty()) clips_.pop_back();
    applyClip();
}

}  // namespace eng
