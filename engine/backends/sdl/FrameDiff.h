#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <vector>

#include <SDL.h>

#include "engine/nodes/Canvas.h"

namespace eng {

class SdlCanvas;

// A Canvas that draws nothing: it writes down every call a frame makes, with its arguments
// (picture names, texts and their font, rectangles, transforms, opacity, colours, the clip in
// force, the see-through flag), and where on the frame the call can leave pixels. Compared call
// for call with the frame before, it tells where the two can differ: nowhere (the window shows
// the last frame again), in a few areas (only those are drawn again), or everywhere. A pixel
// outside every call that differs is drawn by the same calls in the same order in both frames, so
// it is the same pixel.
class FrameDiff : public Canvas {
public:
    // Areas together over this share of the frame are drawn as one whole frame.
    static constexpr double kMostOfTheFrame = 0.5;
    // At most this many areas are drawn again (closer ones are joined first).
    static constexpr size_t kMaxAreas = 8;

    struct Change {
        bool everything = false;
        std::vector<SDL_Rect> areas;  // SDL coordinates (top-left origin)
        // How many frames' worth of pixels the whole frame draws (every call's area on the
        // frame, summed): what drawing it whole costs, about.
        double cover = 0;
        bool nothing() const { return !everything && areas.empty(); }
    };

    // `canvas` tells where a text or a stand-in figure lands.
    explicit FrameDiff(SdlCanvas& canvas) : canvas_(canvas) {}

    // Starts a frame of `frame` size; `view` holds whatever else decides the picture (the
    // window's size, how it is drawn), compared along with the calls.
    void begin(Size frame, std::initializer_list<int> view);
    // Ends the frame: where it can differ from the frame written down before it. The frame just
    // written down is the one the next is compared with.
    Change finish();
    // The next frame differs everywhere, whatever it draws.
    void forget() { lastValid_ = false; }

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

private:
    enum class Kind : uint8_t { Image, Rect, Sector, Text, Skeleton };
    struct Call {
        size_t offset = 0, length = 0;
        Rect reach;  // frame pixels, y up
    };
    struct Frame {
        std::vector<unsigned char> bytes;
        std::vector<Call> calls;
        size_t viewBytes = 0;
    };

    template <typename T>
    void put(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        const size_t at = now_.bytes.size();
        now_.bytes.resize(at + sizeof(T));
        std::memcpy(now_.bytes.data() + at, &value, sizeof(T));
    }
    void put(const std::string& s);
    // Begins a call's record: its kind and the clip in force.
    size_t open(Kind kind);
    // Ends it; `reach` (where it can leave pixels, frame space) is asked only for a call that
    // differs from the one in its place before.
    template <typename Reach>
    void close(size_t start, Reach reach);
    void changed(const Rect& frameRect);

    SdlCanvas& canvas_;
    Size frame_;
    Frame now_, last_;
    bool lastValid_ = false;
    bool viewChanged_ = false;
    std::vector<Rect> clips_;    // frame pixels; the top is the one in force
    std::vector<Rect> changed_;  // frame pixels
    double covered_ = 0;         // pixels of every call's area on the frame
};

}  // namespace eng
