#pragma once

#include "engine/actions/Repeat.h"

namespace eng {

// Runs its action again and again until stopped. A body without duration runs once per frame; a
// long frame runs every repetition of a timed body it covers.
class RepeatForever : public Repeat {
public:
    static RepeatForever* create(Action* action);
    Action* clone() const override;

private:
    RepeatForever() { forever_ = true; }
};

}  // namespace eng
