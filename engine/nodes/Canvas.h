#pragma once

#include <string>

#include "engine/base/Geometry.h"

namespace eng {

class BitmapFont;

// What a renderer offers the nodes' draw(). Coordinates are frame pixels, origin bottom-left.
// Headless runs without a canvas draw nothing; the window and screenshots draw through one.
class Canvas {
public:
    virtual ~Canvas() = default;

    // An image (or the part `source` of it, in normalised 0..1 image coordinates, y up) mapped by
    // `transform` from a node-space rectangle `local`.
    virtual void drawImage(const std::string& image, const Rect& local, const Rect& source,
                           const Affine& transform, int opacity, Color3B tint) = 0;
    virtual void drawRect(const Rect& local, const Affine& transform, Color3B color, int opacity) = 0;
    // The part of an image swept clockwise from 12 o'clock between two angles about `centre` (a
    // point of `local`, node space), for radial bars.
    virtual void drawImageSector(const std::string& image, const Rect& local, Vec2 centre, float fromDegrees,
                                 float toDegrees, const Affine& transform, int opacity, Color3B tint) = 0;
    virtual void drawText(const BitmapFont& font, const std::string& text, const Affine& transform,
                          int opacity, Color3B tint) = 0;
    // A stand-in figure for a skeleton without art, standing about the skeleton's origin (node
    // space), posed as its animation's name suggests, with the skeleton's name small above it.
    virtual void drawSkeletonPlaceholder(const std::string& name, const std::string& animation, Vec2 origin,
                                         const Affine& transform, int opacity) = 0;

    // Clipping in frame pixels; nested clips intersect.
    virtual void pushClip(const Rect& frameRect) = 0;
    virtual void popClip() = 0;

    // While set, a stand-in for a missing picture is drawn see-through, so that what lies under it
    // shows (set around the draw of a node that asks for it).
    void setSeeThroughStandIns(bool on) { seeThroughStandIns_ = on; }
    bool seeThroughStandIns() const { return seeThroughStandIns_; }

private:
    bool seeThroughStandIns_ = false;
};

}  // namespace eng
