/*
 * Wraps one of two callback forms in an instant action and calls the one that is set.
 */
#include "engine/actions/CallFunc.h"

namespace eng {

CallFunc* CallFunc::create(std::function<void()> fn) {
    auto* a = new CallFunc();
    a->fn_ = std::move(fn);
    a->autorelease();
    return a;
}

CallFunc* CallFunc::create(std::function<void(Node*)> fn) {
    auto* a = new CallFunc();
    a->fnNode_ = std::move(fn);
    a->autorelease();
    return a;
}

Action* CallFunc::clone() const {
    auto* a = new CallFunc();
    // Both are copied, and the one not set stays empty.
    a->fn_ = fn_;
    a->fnNode_ = fnNode_;
    a->autorelease();
    return a;
}

void CallFunc::execute() {
    // An empty function is skipped, since calling it would throw.
    if (fn_) fn_();
    else if (fnNode_) fnNode_(target_);
}

}  // namespace eng
