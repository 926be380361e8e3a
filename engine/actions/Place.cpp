/*
 * Builds an instant action that sets its target's position once.
 */
#include "engine/actions/Place.h"

#include "engine/nodes/Node.h"

namespace eng {

Place* Place::create(Vec2 position) {
    auto* a = new Place(position);
    a->autorelease();
    return a;
}

void Place::execute() { target_->setPosition(position_); }

}  // namespace eng
