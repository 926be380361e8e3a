/*
 * Translates SDL events into touches, back-key releases and named presses, releases and stick
 * positions for the input map. handle() takes one event at a time and returns false only for event
 * types it has no case for, so input it ignores still counts as consumed. mouseDown_ pairs each
 * Began with one Ended or Cancelled, and the stick maps remember each gamepad's last position
 * between events. cancelAll() ends what is held when no release can be expected.
 */
#include "engine/backends/sdl/SdlInput.h"

#include <string>

#include "engine/input/EventDispatcher.h"
#include "engine/input/InputMap.h"
#include "engine/input/KeyListener.h"

namespace eng {

namespace {
using Phase = EventDispatcher::TouchPhase;

// The range of Sint16 is lopsided, so each sign has its own divisor: 32767 gives exactly 1 and
// -32768 exactly -1.
float axis(Sint16 v) { return v >= 0 ? v / 32767.0f : v / 32768.0f; }
}  // namespace

SdlInput::~SdlInput() {
    for (auto& [id, c] : controllers_) SDL_GameControllerClose(c);
}

void SdlInput::openControllers() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        // Opening takes a device index, which shifts as devices come and go; the map is keyed by
        // instance id, which stays with the gamepad and is what its later events carry.
        if (SDL_GameController* c = SDL_GameControllerOpen(i))
            controllers_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))] = c;
    }
}

void SdlInput::cancelAll(EventDispatcher& events) {
    if (mouseDown_) {
        // Cancelled at the last known position, since no mouse event comes with this call.
        events.queueTouch(Phase::Cancelled, kMouseTouch, mouseAt_);
        mouseDown_ = false;
    }
    map_.releaseAll(events);
    // The remembered positions go too, or the next event for one axis would bring back the old
    // value of the other.
    leftStick_.clear();
    rightStick_.clear();
}

bool SdlInput::handle(const SDL_Event& e, EventDispatcher& events, Size frame) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // A second press while the finger is down is dropped, so a touch cannot begin twice.
            if (e.button.button != SDL_BUTTON_LEFT || mouseDown_) return true;
            mouseDown_ = true;
            mouseAt_ = toFrame(e.button.x, e.button.y, frame);
            events.queueTouch(Phase::Began, kMouseTouch, mouseAt_);
            return true;
        case SDL_MOUSEMOTION:
            if (!mouseDown_) return true;
            mouseAt_ = toFrame(e.motion.x, e.motion.y, frame);
            events.queueTouch(Phase::Moved, kMouseTouch, mouseAt_);
            return true;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT || !mouseDown_) return true;
            mouseDown_ = false;
            mouseAt_ = toFrame(e.button.x, e.button.y, frame);
            events.queueTouch(Phase::Ended, kMouseTouch, mouseAt_);
            return true;
        case SDL_KEYDOWN:
            // Back keys are swallowed on the way down because they act on release; repeats are
            // dropped so that a held key is pressed once.
            if (e.key.repeat || isBackKey(e.key.keysym.sym)) return true;
            map_.press(SDL_GetKeyName(e.key.keysym.sym), events);
            return true;
        case SDL_KEYUP:
            if (isBackKey(e.key.keysym.sym)) {
                events.queueKeyRelease(KeyListener::kBackKey);
                return true;
            }
            map_.release(SDL_GetKeyName(e.key.keysym.sym), events);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const auto button = static_cast<SDL_GameControllerButton>(e.cbutton.button);
            const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            if (button == SDL_CONTROLLER_BUTTON_BACK) {
                if (!down) events.queueKeyRelease(KeyListener::kBackKey);
                return true;
            }
            const char* name = SDL_GameControllerGetStringForButton(button);
            if (!name) return true;
            // The prefix keeps gamepad buttons apart from keyboard keys: the button "a" becomes
            // "pad:a".
            const std::string input = std::string("pad:") + name;
            if (down) map_.press(input, events);
            else map_.release(input, events);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            // An event carries one axis only, so it updates that half of the remembered stick and
            // the whole vector is sent on. A raw left y of 16384 is about 0.5 and is stored as
            // -0.5, y up.
            const auto which = e.caxis.which;
            const float v = axis(e.caxis.value);
            switch (e.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX: leftStick_[which].x = v; break;
                case SDL_CONTROLLER_AXIS_LEFTY: leftStick_[which].y = -v; break;  // SDL's y runs down
                case SDL_CONTROLLER_AXIS_RIGHTX: rightStick_[which].x = v; break;
                case SDL_CONTROLLER_AXIS_RIGHTY: rightStick_[which].y = -v; break;
                default: return true;
            }
            const bool left = e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY;
            map_.setStick(left ? "left" : "right", left ? leftStick_[which] : rightStick_[which], events);
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // Here `which` is a device index, while in the removal event below it is an instance
            // id.
            if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which))
                controllers_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))] = c;
            return true;
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = controllers_.find(e.cdevice.which);
            if (it != controllers_.end()) {
                SDL_GameControllerClose(it->second);
                controllers_.erase(it);
            }
            // A removed gamepad sends no more axis events, so a stick held over at that moment is
            // centred here.
            map_.setStick("left", {}, events);
            map_.setStick("right", {}, events);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace eng
