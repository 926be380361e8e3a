#include "engine/base/Turn.h"

namespace eng {

namespace {

uint64_t turn = 1;  // the engine runs on one thread

}  // namespace

uint64_t Turn::current() { return turn; }

void Turn::next() { ++turn; }

}  // namespace eng
