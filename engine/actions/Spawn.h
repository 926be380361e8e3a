#pragma once

#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"

namespace eng {

// Runs its actions side by side; it lasts as long as its longest member. Null members are skipped.
class Spawn : public Action {
public:
    static Spawn* create(const std::vector<Action*>& actions);
    template <class... Rest>
    static Spawn* create(Action* first, Rest... rest) {
        return create(std::vector<Action*>{first, static_cast<Action*>(rest)...});
    }

    Action* clone() const override;
    double duration() const override { return duration_; }
    void start(Node* target) override;
    double step(double dt) override;
    void stop() override;

private:
    Spawn() = default;
    struct Member {
        RefPtr<Action> action;
        bool active = false;    // started and not yet finished
        bool finished = false;
    };
    std::vector<Member> members_;
    double duration_ = 0;
};

}  // namespace eng
