#pragma once

#include <array>

#include "engine/base/RefPtr.h"
#include "kit/DesignLayout.h"
#include "save/StoredTimers.h"

namespace eng {
class Label;
class Sprite;
}  // namespace eng

// The energy part of a top bar: ten pip sprites, a box sprite and a text label. Each screen hands
// its nodes over with its layout; SetEnergy redraws them from the timers. The display keeps the
// nodes alive for as long as it holds them.
class EnergyDisplay {
public:
    using Pips = std::array<eng::Sprite*, EnergyDisplayData::kPips>;

    // Offsets are design units from the centre of `design`'s visible area.
    EnergyDisplay(const Pips& pips, eng::Sprite* box, eng::Label* label, EnergyLayout layout,
                  const DesignLayout& design = DesignLayout::Current());
    ~EnergyDisplay();
    EnergyDisplay(const EnergyDisplay&) = delete;
    EnergyDisplay& operator=(const EnergyDisplay&) = delete;

    void SetEnergy(const StoredTimers& timers);
    void Apply(const EnergyDisplayData& data);

    EnergyLayout Layout() const { return layout_; }

private:
    std::array<eng::RefPtr<eng::Sprite>, EnergyDisplayData::kPips> pips_;
    eng::RefPtr<eng::Sprite> box_;
    eng::RefPtr<eng::Label> label_;
    EnergyLayout layout_;
    DesignLayout design_;
};
