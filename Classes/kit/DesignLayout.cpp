/*
 * Turns design units into frame pixels with one factor for each axis, so a visible area of another
 * shape stretches the layout instead of adding borders. A layout is a copy of the visible area at
 * the time it was made; after a resize, take a new one from Current.
 */
#include "kit/DesignLayout.h"

#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/nodes/Node.h"

DesignLayout::DesignLayout(eng::Vec2 visibleOrigin, eng::Size visibleSize)
    : origin_(visibleOrigin), visible_(visibleSize) {}

DesignLayout DesignLayout::Current() {
    eng::Engine* engine = eng::Engine::current();
    // Without a running engine one design unit equals one pixel.
    if (!engine) return DesignLayout({0, 0}, {kDesignWidth, kDesignHeight});
    const eng::Director& director = engine->director();
    return DesignLayout(director.getVisibleOrigin(), director.getVisibleSize());
}

eng::Vec2 DesignLayout::Point(eng::Vec2 design) const {
    // With a visible width of 2001, UnitX is 1.5 and design x 100 lands 150 pixels right of the
    // origin.
    return {origin_.x + design.x * UnitX(), origin_.y + design.y * UnitY()};
}

eng::Vec2 DesignLayout::Centre() const {
    return {origin_.x + visible_.width / 2, origin_.y + visible_.height / 2};
}

eng::Vec2 DesignLayout::FromCentre(eng::Vec2 offset) const {
    const eng::Vec2 centre = Centre();
    return {centre.x + offset.x * UnitX(), centre.y + offset.y * UnitY()};
}

void DesignLayout::SetScale(eng::Node* node, float sx, float sy) const {
    if (node) node->setScale(ScaleX(sx), ScaleY(sy));
}

eng::ScaleTo* DesignLayout::ScaleAction(double seconds, float sx, float sy) const {
    return eng::ScaleTo::create(seconds, ScaleX(sx), ScaleY(sy));
}

eng::MoveTo* DesignLayout::MoveAction(double seconds, eng::Vec2 offset) const {
    // The target is a fixed point worked out now, not a distance from where the node stands.
    return eng::MoveTo::create(seconds, FromCentre(offset));
}
