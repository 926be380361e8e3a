#pragma once

#include <cstdint>

namespace eng {

// The engine's turns: a number that moves on each time the engine hands control to the game anew,
// for every input event it dispatches, for each later phase of a frame and between frames. What
// runs in one turn runs on behalf of one handler (a button's, a listener's) or one phase, so a
// button can tell whether the handler it was pressed in is what enabled it last
// (MenuItemImage::enabledInTurn).
class Turn {
public:
    static uint64_t current();
    static void next();
};

}  // namespace eng
