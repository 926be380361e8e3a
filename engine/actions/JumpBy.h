#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Geometry.h"

namespace eng {

// Moves by a delta in `jumps` hops of `height` (parabolas). Relative like the moves: the game's own
// position changes during the jump are kept; without them it ends exactly at start + delta.
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(double duration, Vec2 delta, float height, int jumps);
    Action* clone() const override;
    void start(Node* target) override;

protected:
    JumpBy(double d, Vec2 delta, float height, int jumps)
        : ActionInterval(d), delta_(delta), height_(height), jumps_(jumps) {}
    void update(double t) override;

    Vec2 delta_;
    float height_;
    int jumps_;
    Vec2 start_, end_, shift_, last_;
};

}  // namespace eng
