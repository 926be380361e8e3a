/*
 * Builds an instant action that turns its target's visibility on.
 */
#include "engine/actions/Show.h"

#include "engine/nodes/Node.h"

namespace eng {

Show* Show::create() {
    auto* a = new Show();
    a->autorelease();
    return a;
}

void Show::execute() { target_->setVisible(true); }

}  // namespace eng
