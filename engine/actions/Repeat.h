#pragma once

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"

namespace eng {

// Runs its action n times in a row; a long frame runs every repetition it covers.
class Repeat : public Action {
public:
    static Repeat* create(Action* action, unsigned times);

    Action* clone() const override;
    double duration() const override;
    void start(Node* target) override;
    double step(double dt) override;
    void stop() override;

protected:
    Repeat() = default;
    RefPtr<Action> inner_;
    unsigned times_ = 0;
    bool forever_ = false;  // RepeatForever: no count, and a body without duration once per frame

private:
    unsigned count_ = 0;
    bool innerActive_ = false;
};

}  // namespace eng
