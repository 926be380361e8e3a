/*
 * Turns channel deltas into an end colour when the action starts.
 */
#include "engine/actions/TintBy.h"

namespace eng {

TintBy* TintBy::create(double duration, int dr, int dg, int db) {
    auto* a = new TintBy(duration, dr, dg, db);
    a->autorelease();
    return a;
}

Action* TintBy::clone() const { return create(duration_, arg_[0], arg_[1], arg_[2]); }

void TintBy::start(Node* target) {
    TintTo::start(target);
    for (int i = 0; i < 3; ++i) {
        // Needs start_ from TintTo::start. A channel at 200 with delta 100 ends at 255, not 300.
        int e = start_[i] + arg_[i];
        end_[i] = e < 0 ? 0 : e > 255 ? 255 : e;
    }
}

}  // namespace eng
