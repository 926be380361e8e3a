#pragma once

#include "engine/base/Geometry.h"

namespace eng {
class MoveTo;
class Node;
class ScaleTo;
}  // namespace eng

// The game is laid out on a 1334 x 768 design frame. A design point is measured from the visible
// origin (x right, y up); an offset from the centre adds design units to the visible centre; a design
// scale (sx, sy) is sx times the visible width over 1334 and sy times the visible height over 768.
// Every screen converts through this one helper.
class DesignLayout {
public:
    static constexpr float kDesignWidth = 1334.0f;
    static constexpr float kDesignHeight = 768.0f;

    DesignLayout(eng::Vec2 visibleOrigin, eng::Size visibleSize);
    // The running director's visible area.
    static DesignLayout Current();

    // Frame pixels per design unit, across and up.
    float UnitX() const { return visible_.width / kDesignWidth; }
    float UnitY() const { return visible_.height / kDesignHeight; }

    // A design point of the 1334 x 768 frame.
    eng::Vec2 Point(eng::Vec2 design) const;
    eng::Vec2 Point(float x, float y) const { return Point({x, y}); }
    // The centre of the visible area.
    eng::Vec2 Centre() const;
    // The centre plus a design offset.
    eng::Vec2 FromCentre(eng::Vec2 offset) const;
    eng::Vec2 FromCentre(float dx, float dy) const { return FromCentre({dx, dy}); }
    // A design scale as the node's scale factors.
    float ScaleX(float sx) const { return sx * UnitX(); }
    float ScaleY(float sy) const { return sy * UnitY(); }

    // Sets the node's scale to the design scale (sx, sy).
    void SetScale(eng::Node* node, float sx, float sy) const;

    // Timed actions in design units: a scale to the design scale (sx, sy), and a move to a design
    // offset from the centre.
    eng::ScaleTo* ScaleAction(double seconds, float sx, float sy) const;
    eng::ScaleTo* ScaleAction(double seconds, float s) const { return ScaleAction(seconds, s, s); }
    eng::MoveTo* MoveAction(double seconds, eng::Vec2 offset) const;

    eng::Vec2 Origin() const { return origin_; }
    eng::Size VisibleSize() const { return visible_; }

private:
    eng::Vec2 origin_;
    eng::Size visible_;
};
