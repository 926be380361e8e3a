#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "engine/nodes/Canvas.h"

namespace eng {

class Files;
class Resources;

// The Canvas of the window and of screenshots, over an SDL renderer (a window's, or a software
// renderer on a surface). Node-space quads go through SDL_RenderGeometry, so rotation, mirroring
// and any scale are honoured; opacity and tint modulate the vertex colours. Pictures are loaded by
// name from the assets folder and cached; a picture that is missing is drawn as a box in the
// name's own colour with the name written on it. Frame coordinates have their origin bottom-left,
// y up; SDL's origin is top-left, so y is flipped here and nowhere else.
class SdlCanvas : public Canvas {
public:
    // Textures that go unused this many frames are let go (they load again when drawn).
    static constexpr uint64_t kUnusedFramesKept = 600;
    // Placeholder pictures are made at most this big on each side (the quad scales them).
    static constexpr int kMaxPlaceholderSide = 1024;
    // Stretched copies kept per picture, and for how many frames unused.
    static constexpr size_t kScaledCopiesKept = 8;
    static constexpr uint64_t kScaledUnusedFramesKept = 2;

    SdlCanvas(SDL_Renderer* renderer, Files& files, Resources& resources);
    ~SdlCanvas() override;
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;

    // Starts a frame of the given frame size: clears to `background` and drops the clip stack.
    void beginFrame(Size frameSize, Color3B background = {0, 0, 0});
    // Ends a frame: carries out every queued draw (a surface then holds the picture) and lets go
    // of long unused textures. Presenting a window is the caller's business.
    void endFrame();
    // Drops every cached texture (after a purge of cached data, or when the renderer changes).
    void clearCache();

    void drawImage(const std::string& image, const Rect& local, const Rect& source,
                   const Affine& transform, int opacity, Color3B tint) override;
    void drawRect(const Rect& local, const Affine& transform, Color3B color, int opacity) override;
    void drawImageSector(const std::string& image, const Rect& local, Vec2 centre, float fromDegrees,
                         float toDegrees, const Affine& transform, int opacity, Color3B tint) override;
    void drawText(const BitmapFont& font, const std::string& text, const Affine& transform,
                  int opacity, Color3B tint) override;
    void drawSkeletonPlaceholder(const std::string& name, const std::string& animation,
                                 const Rect& local, const Affine& transform, int opacity) override;
    void pushClip(const Rect& frameRect) override;
    void popClip() override;

    // What the tests and the bench look at.
    size_t cachedTextureCount() const { return textures_.size(); }
    bool isPlaceholder(const std::string& image);

private:
    // A copy of a picture (or part of it) stretched and mirrored as it is drawn: the software
    // renderer copies and blends plain pictures many times faster than it scales or flips them.
    struct Scaled {
        SDL_Texture* texture = nullptr;
        SDL_Rect source{};
        int width = 0, height = 0;
        bool flipX = false, flipY = false;
        uint64_t lastUsed = 0;
    };
    struct Texture {
        SDL_Texture* texture = nullptr;
        SDL_Surface* pixels = nullptr;  // kept for stretching, software renderer only
        std::vector<Scaled> scaled;
        int width = 0, height = 0;
        bool opaque = false;        // every pixel has full alpha
        bool placeholder = false;
        uint64_t lastUsed = 0;
    };

    Texture& texture(const std::string& image);
    Texture loadImage(const std::string& image);
    Texture makePlaceholder(const std::string& image);
    Texture fromSurface(SDL_Surface* surface, bool placeholder);
    void release(Texture& t);
    // Software renderer, axis-aligned: a plain copy of the picture, or of a stretched and
    // mirrored copy of it. False when the general path must draw.
    bool drawAxisAligned(Texture& t, const Rect& local, const Rect& source, const Affine& transform,
                         SDL_Color col);
    static void flipSurface(SDL_Surface* s, bool flipX, bool flipY);

    // The page texture of a font, or nullptr when the page is missing.
    Texture* fontPage(const BitmapFont& font, int page);
    Texture* builtInPage();
    // Glyph quads of one text in node space, one vertex batch per page.
    void drawGlyphs(const BitmapFont& font, const std::string& text, const Affine& transform,
                    float scale, int opacity, Color3B tint, bool forceBuiltIn);

    SDL_FPoint toSdl(Vec2 frame) const { return {frame.x, frameHeight_ - frame.y}; }
    SDL_Color color(Color3B c, int opacity) const;
    void setBlend(Texture& t, int opacity);
    void applyClip();

    SDL_Renderer* renderer_;
    bool software_ = false;
    Files& files_;
    Resources& resources_;
    float frameWidth_ = 0;
    float frameHeight_ = 0;
    uint64_t frame_ = 0;
    std::unordered_map<std::string, Texture> textures_;
    Texture builtIn_;
    std::vector<SDL_Rect> clips_;   // SDL coordinates; the top is the one in force
    bool clippedAway_ = false;      // the clip in force is empty: draw nothing
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace eng
