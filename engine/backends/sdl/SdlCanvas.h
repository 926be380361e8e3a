#pragma once

#include <array>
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
class SpanImage;

// The Canvas of the window and of screenshots, over an SDL renderer (a window's, or a software
// renderer on a surface). Node-space quads go through SDL_RenderGeometry, so rotation, mirroring
// and any scale are honoured; opacity and tint modulate the vertex colours. Pictures are loaded by
// name from the assets folder and cached; a picture that is missing stands in as a box in the
// name's own colour with the name small and faint in its corner. A label's text is made into a
// picture once (per font and text) and drawn as one quad from then on. Frame coordinates have
// their origin bottom-left, y up; SDL's origin is top-left, so y is flipped here and nowhere else.
//
// Drawn smaller than they are, pictures and texts are filtered, so strokes thinner than the
// shrink stay legible: the software renderer draws shrunken (and mirrored) copies made once with
// every source pixel averaged in, at the size they show in its pixels; a window's renderer does
// so for texts, and samples pictures linearly (which reads only two texels a side, however small
// the picture is drawn: enough for art, not for the strokes of small letters). Where the software
// renderer draws on a surface it was given (`target`), axis-aligned pictures are copied straight
// onto it as SpanImages, several times faster than SDL's own blending. A mirrored picture the
// software renderer does not draw from a copy of its own goes as a flipped copy of the part that
// shows, and large turned ones as triangles cut small first: SDL's software triangles read
// outside a large picture.
class SdlCanvas : public Canvas {
public:
    // Textures that go unused this many frames are let go (they load again when drawn).
    static constexpr uint64_t kUnusedFramesKept = 600;
    // Placeholder pictures are made at most this big on each side (the quad scales them).
    static constexpr int kMaxPlaceholderSide = 1024;
    // Stretched copies kept per picture, and for how many frames unused.
    static constexpr size_t kScaledCopiesKept = 8;
    static constexpr uint64_t kScaledUnusedFramesKept = 2;
    // A picture that wanted more new stretched copies than copiesMade holds within this many
    // frames is changing size (a pulse, a zoom): SDL scales it until it settles.
    static constexpr uint64_t kCopyingFrames = 60;
    // A text's picture of at most this many pixels gets its copy at once, pulsing or not.
    static constexpr int64_t kCheapTextCopy = 128 * 1024;
    // All stretched copies together never hold more than this many bytes (past it, SDL scales).
    static constexpr size_t kScaledCopiesBytes = size_t{64} << 20;
    // Texts made into pictures: kept while drawn, let go after this many frames unused, and never
    // more than this many bytes of them (the least recently drawn go first). A text whose picture
    // would pass kMaxTextSide on a side is drawn glyph by glyph instead.
    static constexpr uint64_t kTextUnusedFramesKept = 120;
    static constexpr size_t kTextCacheBytes = size_t{24} << 20;
    static constexpr int kMaxTextSide = 4096;
    // How much of a see-through stand-in shows: its fill and its outline and name.
    static constexpr Uint8 kSeeThroughFill = 48;
    static constexpr Uint8 kSeeThroughLines = 170;
    // Cells of the 5 x 7 letters of stand-in names (with a row and column for a shadow).
    static constexpr int kTinyLetter = 6;
    static constexpr int kTinyLine = 9;

    // `target`, when given, is the surface a software `renderer` draws on.
    SdlCanvas(SDL_Renderer* renderer, Files& files, Resources& resources, SDL_Surface* target = nullptr);
    ~SdlCanvas() override;
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;

    // The surface a software renderer draws on, where the canvas may copy pictures itself: the
    // window's surface while it shows the frame at its own size, else nullptr. Ignored for other
    // renderers.
    void setTarget(SDL_Surface* target);
    // Starts a frame of the given frame size: clears to `background` and drops the clip stack.
    void beginFrame(Size frameSize, Color3B background = {0, 0, 0});
    // Draws what follows only inside `area` (SDL coordinates) of the frame already there, first
    // cleared to the background: the frame drawn again where it changed. Clips pushed later
    // stay inside it.
    void redrawOnly(const SDL_Rect& area);
    // Ends a frame: carries out every queued draw (a surface then holds the picture) and lets go
    // of long unused textures and texts. Presenting a window is the caller's business.
    void endFrame();
    // Drops every cached texture and text (after a purge of cached data, or when the renderer
    // changes or lost its textures).
    void clearCache();
    // Where the frame just drawn has stretched pictures drawn SDL's way while their filtered
    // copies wait (for a size to settle, or for room): drawn again later, the same picture looks
    // a little different there (SDL coordinates).
    const std::vector<SDL_Rect>& provisionalAreas() const { return provisional_; }

    void drawImage(const std::string& image, const Rect& local, const Rect& source,
                   const Affine& transform, int opacity, Color3B tint) override;
    void drawRect(const Rect& local, const Affine& transform, Color3B color, int opacity) override;
    void drawImageSector(const std::string& image, const Rect& local, Vec2 centre, float fromDegrees,
                         float toDegrees, const Affine& transform, int opacity, Color3B tint) override;
    void drawText(const BitmapFont& font, const std::string& text, const Affine& transform,
                  int opacity, Color3B tint) override;
    void drawSkeletonPlaceholder(const std::string& name, const std::string& animation, Vec2 origin,
                                 const Affine& transform, int opacity) override;
    void pushClip(const Rect& frameRect) override;
    void popClip() override;

    // Where drawText and drawSkeletonPlaceholder can leave pixels: a text in the label's space,
    // a figure (with its name) on the frame. A text drawn glyph by glyph reaches everywhere.
    Rect textReach(const BitmapFont& font, const std::string& text);
    Rect figureReach(const std::string& name, const std::string& animation, Vec2 origin, const Affine& transform);

    // What the tests and the bench look at.
    size_t cachedTextureCount() const { return textures_.size(); }
    size_t cachedTextCount() const { return texts_.size(); }
    size_t cachedTextBytes() const { return textBytes_; }
    size_t stretchedCopyBytes() const { return scaledBytes_; }
    bool isPlaceholder(const std::string& image);

private:
    // A copy of a picture (or part of it) stretched and mirrored as it is drawn.
    struct Scaled {
        std::shared_ptr<const SpanImage> spans;  // drawing on a surface
        SDL_Surface* pixels = nullptr;           // else these, the pixels until their texture is made
        SDL_Texture* texture = nullptr;
        SDL_Rect source{};
        int width = 0, height = 0;
        bool flipX = false, flipY = false;
        uint64_t lastUsed = 0;
    };
    struct Texture {
        SDL_Texture* texture = nullptr;
        SDL_Surface* pixels = nullptr;  // the software renderer's copies and font pages
        std::shared_ptr<const SpanImage> spans;  // drawing on a surface: made on first use
        std::vector<Scaled> scaled;
        int width = 0, height = 0;
        bool opaque = false;        // every pixel has full alpha
        bool placeholder = false;
        bool text = false;          // a text's picture: drawn shrunk from its own copies everywhere
        SDL_ScaleMode sampling = SDL_ScaleModeNearest;  // a window's renderer: how it samples now
        uint64_t lastUsed = 0;
        std::array<uint64_t, 4> copiesMade{};  // frames of the latest stretched copies made
        size_t nextCopy = 0;
    };
    // A text made into a picture, and where it lies in the label's space.
    struct Text {
        Texture picture;
        Rect local;
        size_t bytes = 0;
    };

    Texture& texture(const std::string& image, bool keepPixels = false);
    Texture& seeThroughPlaceholder(const std::string& image);
    Texture loadImage(const std::string& image, bool keepPixels);
    Texture makePlaceholder(const std::string& image, bool seeThrough);
    Texture fromSurface(SDL_Surface* surface, bool placeholder, bool keepPixels);
    void release(Texture& t);
    // Draws (part of) a texture mapped by `transform` from the node-space rectangle `local`.
    void drawTexture(Texture& t, const Rect& local, const Rect& source, const Affine& transform, SDL_Color col);
    // Software renderer, axis-aligned: a plain copy of the picture, or of a stretched and
    // mirrored copy of it. False when the general path must draw.
    bool drawAxisAligned(Texture& t, const Rect& local, const Rect& source, const Affine& transform,
                         SDL_Color col);
    // Where pictures can show: the frame within the clip in force (SDL coordinates).
    SDL_FRect visibleArea() const;
    // Hands the batch in vertices_ and indices_ to SDL. Drawn as triangles by the software
    // renderer (`asTriangles`: turned or mirrored, not an upright copy), large ones are cut small
    // first, since SDL's sums overflow on them (splitLargeTriangles).
    void renderTriangles(const Texture& t, bool asTriangles);
    // Software renderer, axis-aligned and mirrored or reaching past the frame, where
    // drawAxisAligned did not draw: the part that shows, copied (flipped where it is mirrored).
    // False when the general path must draw.
    bool drawShownPart(Texture& t, const Rect& local, const Rect& source, const Affine& transform, SDL_Color col);
    // Copies the whole texels of [sx0, sx1) x [sy0, sy1) (top-left origin) that land inside the
    // clip in force, where the texels' corner (sx0, sy0) lands on `topLeft` and (sx1, sy1) on
    // `bottomRight` (SDL coordinates; swapped on an axis where it is mirrored), blended as setBlend
    // does at `blendOpacity`.
    void copyShown(Texture& t, float sx0, float sy0, float sx1, float sy1, SDL_FPoint topLeft, SDL_FPoint bottomRight,
                   SDL_Color col, int blendOpacity);
    // Whether a box between two corners (SDL coordinates) lies within the frame.
    bool withinFrame(SDL_FPoint a, SDL_FPoint b) const;
    Scaled* scaledCopy(Texture& t, const SDL_Rect& source, int width, int height, bool flipX, bool flipY);
    void dropCopy(Scaled& copy);
    static size_t copyBytes(const Scaled& c);
    // Carries out the frame's clear before the first draw, unless that draw is an opaque copy
    // `covered` over the whole frame.
    void settleClear(const SDL_Rect* covered);

    // The page of a font (its pixels kept), or nullptr when the page is missing.
    Texture* fontPage(const BitmapFont& font, int page);
    Texture* builtInPage();
    // The picture of a text (built-in glyphs at `scale` when `builtInGlyphs`), made on first use;
    // nullptr when it cannot be made.
    Text* textPicture(const BitmapFont& font, const std::string& text, bool builtInGlyphs, float scale);
    // One line of the 5 x 7 letters at their own size (optionally on a shadow one pixel down and
    // right), kept under `key` (font keys start with a digit).
    Text* tinyText(const std::string& key, const std::string& text, Color3B ink, Uint8 alpha, bool shadow);
    // The name of a stand-in box, over the box just drawn.
    void drawBoxName(const std::string& image, const Texture& drawn, const Rect& local, const Affine& transform,
                     bool seeThrough, int opacity);
    Text* cachedText(const std::string& key);
    // Keeps `surface` (freed here) as the text of `key`, within the cache's budget.
    Text* keepText(const std::string& key, SDL_Surface* surface, const Rect& local);
    void dropText(std::unordered_map<std::string, Text>::iterator it);
    // How a text is written: with its font's glyphs, or the built-in ones at `scale` where its
    // page picture is missing (`fallback`), from its picture when it has one. False when nothing
    // is drawn.
    struct Writing {
        std::shared_ptr<BitmapFont> fallback;
        float scale = 1.0f;
        bool builtInGlyphs = false;
        Text* picture = nullptr;
    };
    bool writing(const BitmapFont& font, const std::string& text, Writing& out);
    // The name above a stand-in figure, and where it goes.
    Text* figureName(const std::string& name);
    Affine figureNameAt(const Text& label, const Rect& figureOnFrame) const;
    // Whether a box (frame pixels, y up) lies wholly outside the clip in force.
    bool missesClip(const Rect& frameBox) const;
    // Glyph quads of one text in node space, one vertex batch per page (texts too big for a picture).
    void drawGlyphs(const BitmapFont& font, const std::string& text, const Affine& transform,
                    float scale, int opacity, Color3B tint, bool forceBuiltIn);

    SDL_FPoint toSdl(Vec2 frame) const { return {frame.x, frameHeight_ - frame.y}; }
    SDL_Color color(Color3B c, int opacity) const;
    void setBlend(Texture& t, int opacity);
    // A window's renderer samples a picture drawn at its own size, on a frame shown at its own
    // size, pixel for pixel; anything else it filters.
    void setSampling(Texture& t, const Affine& transform, float scale = 1.0f);
    void applyClip();

    SDL_Renderer* renderer_;
    SDL_Surface* target_;
    bool software_ = false;
    bool unitScale_ = true;         // the renderer shows frame pixels as they are (not scaled)
    float scaleX_ = 1, scaleY_ = 1;  // its pixels per frame pixel
    std::vector<SDL_Rect> provisional_;  // see provisionalAreas()
    bool copyWaits_ = false;        // the stretched copy just asked for is not made yet
    Files& files_;
    Resources& resources_;
    float frameWidth_ = 0;
    float frameHeight_ = 0;
    uint64_t frame_ = 0;
    std::unordered_map<std::string, Texture> textures_;
    std::unordered_map<std::string, Texture> seeThrough_;  // see-through stand-ins, by picture name
    std::unordered_map<std::string, Text> texts_;
    size_t textBytes_ = 0;
    std::unordered_map<uint64_t, bool> fontPagesFit_;  // by font serial: its pages within their total
    size_t scaledBytes_ = 0;
    Color3B background_;
    bool clearPending_ = false;
    Texture builtIn_;
    std::vector<SDL_Rect> clips_;   // SDL coordinates; the top is the one in force
    size_t baseClips_ = 0;          // clips the frame's own pops leave (redrawOnly's area)
    bool clippedAway_ = false;      // the clip in force is empty: draw nothing
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace eng
