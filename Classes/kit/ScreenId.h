#pragma once

#include <functional>

#include "engine/Director.h"

namespace eng {
class Action;
class Node;
class Scene;
}  // namespace eng

// The screens the fight and the menu screens lead to, by what they are. A screen asks for the next
// one by its identifier and the table of screens at the top (start/Screens.cpp), which alone knows
// every screen class, builds it: neither the fight nor any screen includes another screen.
enum class ScreenId {
    LoadingThenFight,   // the loading screen, then the fight the hand-off keys describe
    LoadingThenResult,  // the loading screen, then the result screen of the fight just played
    Fight,
    Result,
    Home,
    Map,
    Hero,
    Inventory,
    Shop,
};

// Asks the director to replace the running scene with that screen. The screen is built in the
// frame's replacement phase, so it reads what the leaving screen stored in its last frame; the
// leaving code writes its hand-off keys before it asks. From the request on, the leaving screen
// takes no tap (touches and keys alike): what it would do could not be seen, or would be paid for
// on a screen that is gone. Should the next screen not be made, it takes taps again.
void GoToScreen(ScreenId screen);
// The same with the scene `next` makes.
void LeaveForScene(eng::Director::SceneFactory next);
// A screen that leaves through an exit animation: it takes no tap from now, and `leave` (which asks
// for the next screen) runs on `runner` `seconds` later. Should that wait be dropped before it ends
// (its actions stopped), the screen takes taps again. Answers the wait.
eng::Action* LeaveAfter(eng::Node* runner, double seconds, std::function<void()> leave);

// That screen's scene, built now (for a factory that makes another screen in place of its own).
// Defined with the table of screens.
eng::Scene* BuildScreen(ScreenId screen);
