#pragma once

#include <string>

#include "engine/Engine.h"
#include "engine/base/Geometry.h"
#include "engine/base/Random.h"
#include "kit/DesignLayout.h"
#include "rules/AIRules.h"

// What the fight's AI files share: the stage of the running director's visible area for the AI's
// point rules, the shared generator as the rules' draw, and the conversions of points.
namespace fightai {

inline AIRules::Stage StageNow() {
    const DesignLayout layout = DesignLayout::Current();
    const eng::Vec2 centre = layout.Centre();
    return {centre.x, centre.y, layout.UnitX(), layout.UnitY()};
}

inline eng::Random& Random() { return eng::Engine::get().random(); }

// A uniform real in [a, b) from the shared generator (one draw).
inline AIRules::RealDraw Draw() {
    return [](float a, float b) { return Random().rangeFloat(a, b); };
}

inline AIRules::Point P(eng::Vec2 v) { return {v.x, v.y}; }
inline eng::Vec2 V(AIRules::Point p) { return {p.x, p.y}; }

// A count as the fight's counters and clock show it: two digits from 0 to 9.
inline std::string TwoDigits(int value) { return (value >= 0 && value <= 9 ? "0" : "") + std::to_string(value); }

}  // namespace fightai
