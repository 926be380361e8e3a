#include "kit/EnergyDisplay.h"

EnergyDisplay::EnergyDisplay(const Pips& pips, EnergyNode* box, EnergyNode* label, EnergyLayout layout,
                             eng::Vec2 visibleOrigin, eng::Size visibleSize)
    : pips_(pips), box_(box), label_(label), layout_(layout), origin_(visibleOrigin), visible_(visibleSize) {}

eng::Vec2 EnergyDisplay::PointFromCentre(eng::Vec2 offset) const {
    return {origin_.x + visible_.width / 2 + offset.x * visible_.width / 1334.0f,
            origin_.y + visible_.height / 2 + offset.y * visible_.height / 768.0f};
}

void EnergyDisplay::SetEnergy(const StoredTimers& timers) { Apply(timers.EnergyView(layout_)); }

void EnergyDisplay::Apply(const EnergyDisplayData& data) {
    for (int i = 0; i < EnergyDisplayData::kPips; ++i)
        if (pips_[i]) pips_[i]->SetImage(data.pipImage(i));
    if (box_) {
        box_->SetImage(data.boxImage);
        box_->SetPosition(PointFromCentre(data.boxOffset));
    }
    if (label_) {
        label_->SetFont(data.labelFont);
        label_->SetText(data.labelText);
        label_->SetPosition(PointFromCentre(data.labelOffset));
    }
}
