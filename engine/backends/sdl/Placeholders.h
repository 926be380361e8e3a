#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Geometry.h"

namespace eng {

// The look of art that is missing: each name gets its own stable colour, so the same missing
// picture looks the same on every run and every machine.
struct Placeholders {
    // FNV-1a of the name; never changes between runs.
    static uint32_t nameHash(const std::string& name);
    // A mid-bright colour picked from the name's hash (hue from the hash, fixed saturation).
    static Color3B tint(const std::string& name);
    // Black or white, whichever reads better on `background`.
    static Color3B textColorOn(Color3B background);
    // A darker shade of a colour for outlines.
    static Color3B darker(Color3B c);
};

}  // namespace eng
