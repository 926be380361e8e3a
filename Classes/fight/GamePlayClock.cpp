// The fight clock: in the modes that have one it gathers the frame time, and at each whole second
// (what is over the second is dropped, as the game always counted) it drops by one and its label
// pulses.
#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "fight/GamePlay.h"
#include "kit/DesignLayout.h"
#include "rules/RoundRules.h"

void GamePlay::TickClock(float dt) {
    using namespace eng;
    if (!RoundRules::HasClock(ModeGame)) return;
    const RoundRules::Clock clock = RoundRules::Tick(TimeSecond, TimeLeft, dt);
    TimeSecond = clock.Second;
    TimeLeft = clock.Left;
    if (!clock.Ticked) return;
    const DesignLayout layout = DesignLayout::Current();
    TimeLabel->setString(RoundRules::TwoDigits(TimeLeft));
    TimeLabel->runAction(Sequence::create(layout.ScaleAction(0.1, 1.2f), layout.ScaleAction(0.3, 1.15f, 1.0f)));
}
