#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Geometry.h"

namespace eng {

// Moves a node by a delta. Moves are relative: every step adds its share of the delta to the
// node's current position, so position changes the game makes during the move are kept; without
// them the node ends exactly at start + delta.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(double duration, Vec2 delta);
    Action* clone() const override;
    void start(Node* target) override;

protected:
    MoveBy(double d, Vec2 delta) : ActionInterval(d), delta_(delta) {}
    void update(double t) override;

    Vec2 delta_;
    Vec2 start_;
    Vec2 end_;
    Vec2 shift_;  // the sum of position changes made by others during the move
    Vec2 last_;   // the position this move last set
};

}  // namespace eng
