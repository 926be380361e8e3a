/*
 * Builds and copies an endless repeat around one action, with the loop itself inherited from
 * Repeat.
 */
#include "engine/actions/RepeatForever.h"

namespace eng {

RepeatForever* RepeatForever::create(Action* action) {
    if (!action) return nullptr;
    auto* r = new RepeatForever();
    r->inner_ = adopt(action);
    r->autorelease();
    return r;
}

Action* RepeatForever::clone() const {
    return create(inner_->clone());
}

}  // namespace eng
