#pragma once

#include <string>

#include "engine/Geometry.h"

// What the energy display sets on one of its nodes (a pip or box image, the text label). A screen
// binds its own sprites and label to it, so the display itself holds no engine node.
class EnergyNode {
public:
    virtual ~EnergyNode() = default;
    virtual void SetImage(const std::string& image) {}
    virtual void SetText(const std::string& text) {}
    virtual void SetFont(const std::string& font) {}
    virtual void SetPosition(eng::Vec2 position) {}
};
