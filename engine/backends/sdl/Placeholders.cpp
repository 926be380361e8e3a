/*
 * Derives colours by plain arithmetic from a name or from another colour. tint() spreads the bits
 * of nameHash() over hue, saturation and value and converts them to RGB; the other two work on a
 * finished colour.
 */
#include "engine/backends/sdl/Placeholders.h"

#include <cmath>

namespace eng {

uint32_t Placeholders::nameHash(const std::string& name) {
    uint32_t h = 2166136261u;
    for (unsigned char ch : name) {
        h ^= ch;
        h *= 16777619u;
    }
    return h;
}

Color3B Placeholders::tint(const std::string& name) {
    const uint32_t h = nameHash(name);
    const float hue = static_cast<float>(h % 360u);
    const float sat = 0.35f + static_cast<float>((h >> 9) % 30u) / 100.0f;   // 0.35 .. 0.64
    const float val = 0.70f + static_cast<float>((h >> 17) % 20u) / 100.0f;  // 0.70 .. 0.89
    const float c = val * sat;
    // The second-largest channel rises and falls within each pair of 60-degree sectors: hue 90
    // gives 1.5, so x is half of c, and case 1 makes a yellowish green.
    const float x = c * (1 - std::fabs(std::fmod(hue / 60.0f, 2.0f) - 1));
    const float m = val - c;
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(hue / 60.0f)) {
        case 0: r = c; g = x; break;
        case 1: r = x; g = c; break;
        case 2: g = c; b = x; break;
        case 3: g = x; b = c; break;
        case 4: r = x; b = c; break;
        default: r = c; b = x; break;
    }
    auto to8 = [m](float v) { return static_cast<uint8_t>(std::lround((v + m) * 255.0f)); };
    return {to8(r), to8(g), to8(b)};
}

Color3B Placeholders::textColorOn(Color3B bg) {
    // The weights sum to 1000, so white gives 255; pure green gives 149 and gets black text.
    const int luma = (299 * bg.r + 587 * bg.g + 114 * bg.b) / 1000;
    return luma > 140 ? Color3B{0, 0, 0} : Color3B{255, 255, 255};
}

Color3B Placeholders::darker(Color3B c) {
    return {static_cast<uint8_t>(c.r * 3 / 5), static_cast<uint8_t>(c.g * 3 / 5),
            static_cast<uint8_t>(c.b * 3 / 5)};
}

}  // namespace eng
