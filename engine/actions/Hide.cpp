/*
 * Builds an instant action that turns its target's visibility off.
 */
#include "engine/actions/Hide.h"

#include "engine/nodes/Node.h"

namespace eng {

Hide* Hide::create() {
    auto* a = new Hide();
    a->autorelease();
    return a;
}

void Hide::execute() { target_->setVisible(false); }

}  // namespace eng
