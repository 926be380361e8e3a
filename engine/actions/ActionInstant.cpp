/*
 * Finishes in its first step, marking itself done before execute() runs.
 */
#include "engine/actions/ActionInstant.h"

namespace eng {

double ActionInstant::step(double dt) {
    done_ = true;
    execute();
    return dt;
}

}  // namespace eng
