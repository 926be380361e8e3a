#pragma once

#include <map>

#include <SDL.h>

#include "engine/base/Geometry.h"

namespace eng {

class EventDispatcher;
class InputMap;

// Turns SDL's events into the game's input: the left mouse button is one finger (touch 0, frame
// pixels, y up); Escape and Backspace (and a gamepad's back button) are the back key, sent on
// release; every other key, gamepad button and stick goes through the input map.
class SdlInput {
public:
    static constexpr int kMouseTouch = 0;

    explicit SdlInput(InputMap& map) : map_(map) {}
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // True when the event was input (consumed). Mouse positions come in frame pixels (the
    // renderer maps the window onto the frame), top-left origin.
    bool handle(const SDL_Event& e, EventDispatcher& events, Size frameSize);
    // The window lost focus: the finger and every held key or button are let go (cancelled).
    void cancelAll(EventDispatcher& events);
    // Opens the gamepads already plugged in (later ones are opened as they arrive).
    void openControllers();

    bool mouseDown() const { return mouseDown_; }

    static bool isBackKey(SDL_Keycode key) { return key == SDLK_ESCAPE || key == SDLK_AC_BACK || key == SDLK_BACKSPACE; }

private:
    Vec2 toFrame(int x, int y, Size frameSize) const {
        return {static_cast<float>(x), frameSize.height - static_cast<float>(y)};
    }

    InputMap& map_;
    bool mouseDown_ = false;
    Vec2 mouseAt_;
    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
    std::map<SDL_JoystickID, Vec2> leftStick_, rightStick_;
};

}  // namespace eng
