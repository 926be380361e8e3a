#pragma once

#include <functional>
#include <vector>

#include "engine/base/Geometry.h"
#include "kit/DesignLayout.h"

namespace eng {
class Action;
class Node;
}  // namespace eng

// The parts of a chest's reveal that the home screen and the shop share: the closed chest's hop
// while it waits for a touch, the squash that bursts it open, the pulse of its count, and the deal
// of the reward cards into the summary grid (card i leaves 0.2 s after card i - 1, its amount
// caption follows to a place below and right of it). Places are frame points, scales design scales.
class ChestReveal {
public:
    static constexpr double kDealStep = 0.2;

    // Sizes and place of a reward's caption in the grid: it arrives at `Offset` from its card at
    // scale Arrive, then pops to Pop, dips to Dip and rests at Rest.
    struct CaptionRow {
        eng::Vec2 Offset;
        float Arrive, Pop, Dip, Rest;
    };

    // The chest's wait at `rest` (scale 2), for ever: 0.3 s, squashed wide, then tall, a hop of 20
    // up, 0.07 s, back to scale 2 and down, then `lastPause`.
    static eng::Action* Hop(eng::Vec2 rest, double lastPause, const DesignLayout& design);
    // The burst: squashed wide, then tall, up by `rise`, `peak`, 0.07 s, back to scale 2 and down.
    static std::vector<eng::Action*> Squash(eng::Vec2 rest, float rise, std::function<void()> peak,
                                            const DesignLayout& design);
    // The count under the chest pulses for ever around its present scale.
    static void Pulse(eng::Node* label);
    // Card `index` flies to `at` after its turn, pops and settles; `landed` runs once it has.
    static void DealCard(eng::Node* card, int index, eng::Vec2 at, std::function<void()> landed,
                         const DesignLayout& design);
    static void DealCaption(eng::Node* caption, int index, eng::Vec2 cardAt, const CaptionRow& row,
                            const DesignLayout& design);
    // Where card `index` of `count` rests in the grid (ChestRules::GetPostionReward); the frame
    // point (0, 0) for a count or index the grid has no place for.
    static eng::Vec2 GridPlace(int index, int count, const DesignLayout& design);
};
