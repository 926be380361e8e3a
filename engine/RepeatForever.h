#pragma once

#include "engine/Action.h"
#include "engine/RefPtr.h"

namespace eng {

// Runs its action again and again until stopped. A body without duration runs once per frame; a
// long frame runs every repetition of a timed body it covers.
class RepeatForever : public Action {
public:
    static RepeatForever* create(Action* action);

    Action* clone() const override;
    double duration() const override;
    void start(Node* target) override;
    double step(double dt) override;
    void stop() override;

private:
    RepeatForever() = default;
    RefPtr<Action> inner_;
    bool innerActive_ = false;
};

}  // namespace eng
