#pragma once

#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"

namespace eng {

// Runs its actions one after another; leftover time of one goes to the next, so a long frame runs
// every member it covers. Null members (a trailing nullptr) are skipped.
class Sequence : public Action {
public:
    static Sequence* create(const std::vector<Action*>& actions);
    template <class... Rest>
    static Sequence* create(Action* first, Rest... rest) {
        return create(std::vector<Action*>{first, static_cast<Action*>(rest)...});
    }

    Action* clone() const override;
    double duration() const override { return duration_; }
    void start(Node* target) override;
    double step(double dt) override;
    void stop() override;

private:
    Sequence() = default;
    std::vector<RefPtr<Action>> actions_;
    double duration_ = 0;
    size_t index_ = 0;
    bool childActive_ = false;
};

}  // namespace eng
