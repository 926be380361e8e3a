/*
 * Turns stored timers into what the top bar shows: the timers work out images, text and offsets
 * for the stored layout, and Apply writes them to the nodes.
 */
#include "kit/EnergyDisplay.h"

#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"

EnergyDisplay::EnergyDisplay(const Pips& pips, eng::Sprite* box, eng::Label* label, EnergyLayout layout,
                             const DesignLayout& design)
    : box_(box), label_(label), layout_(layout), design_(design) {
    for (size_t i = 0; i < pips.size(); ++i) pips_[i] = pips[i];
}

EnergyDisplay::~EnergyDisplay() = default;

void EnergyDisplay::SetEnergy(const StoredTimers& timers) { Apply(timers.EnergyView(layout_)); }

void EnergyDisplay::Apply(const EnergyDisplayData& data) {
    // A null pip is skipped, as a null box or label is below, so a screen may leave nodes out.
    for (int i = 0; i < EnergyDisplayData::kPips; ++i)
        if (pips_[i]) pips_[i]->setImage(data.pipImage(i));
    if (box_) {
        box_->setImage(data.boxImage);
        box_->setPosition(design_.FromCentre(data.boxOffset));
    }
    if (label_) {
        label_->setBMFontFilePath(data.labelFont);
        label_->setString(data.labelText);
        label_->setPosition(design_.FromCentre(data.labelOffset));
    }
}
