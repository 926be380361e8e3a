// The fight's props: the traffic cars, the crates and the player's car of mode 15, and the
// patterns they (and mode 11's coin bags) are laid out by.
#include "engine/Engine.h"
#include "engine/base/Random.h"
#include "fight/GamePlay.h"
#include "kit/DesignLayout.h"
#include "rules/StagePatterns.h"

namespace {

// A pattern's point: its x an offset across (the caller adds its own base), its y a height on
// the stage.
eng::Vec2 PatternPoint(StagePatterns::Offset offset) {
    const DesignLayout layout = DesignLayout::Current();
    return {layout.ScaleX(offset.x), layout.FromCentre(0, offset.y).y};
}

}  // namespace

eng::Vec2 GamePlay::GetPostionCar(int layout, int index) {
    eng::Random& random = eng::Engine::get().random();
    return PatternPoint(
        StagePatterns::CarPattern(layout, index, [&random](int lo, int hi) { return random.rangeInt(lo, hi); }));
}

eng::Vec2 GamePlay::GetPostionBox(int layout, int slot) const {
    return PatternPoint(StagePatterns::BoxPattern(layout, slot));
}

eng::Vec2 GamePlay::GetPostionBag(int layout, int index) const {
    return PatternPoint(StagePatterns::BagPattern(layout, index));
}
