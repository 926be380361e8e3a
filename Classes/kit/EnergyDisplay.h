#pragma once

#include <array>

#include "engine/Geometry.h"
#include "kit/EnergyNode.h"
#include "shell/StoredTimers.h"

// The energy part of a top bar: ten pips, a box image and a text label. Each screen hands its nodes
// over with its layout and the visible area; SetEnergy redraws them from the timers.
class EnergyDisplay {
public:
    using Pips = std::array<EnergyNode*, EnergyDisplayData::kPips>;

    // `visibleOrigin` and `visibleSize` place design offsets: a design unit is the visible width
    // over 1334 across and the visible height over 768 up.
    EnergyDisplay(const Pips& pips, EnergyNode* box, EnergyNode* label, EnergyLayout layout,
                  eng::Vec2 visibleOrigin, eng::Size visibleSize);

    void SetEnergy(const StoredTimers& timers);
    void Apply(const EnergyDisplayData& data);

    // The frame point of a design offset from the centre of the visible area.
    eng::Vec2 PointFromCentre(eng::Vec2 offset) const;
    EnergyLayout Layout() const { return layout_; }

private:
    Pips pips_;
    EnergyNode* box_;
    EnergyNode* label_;
    EnergyLayout layout_;
    eng::Vec2 origin_;
    eng::Size visible_;
};
