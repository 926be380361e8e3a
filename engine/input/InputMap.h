#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"

namespace eng {

class EventDispatcher;
class Files;
class Node;
class Notices;

// Lets a keyboard and a gamepad play a touch screen. Screens register named points: move pads
// (a centre and a radius) and buttons (a point). Held direction keys or a stick become a touch
// held on the pad, offset in that direction (further out with a run key, close to the middle with
// a centre key); other keys and gamepad buttons press the registered
// buttons (key down = touch down, key up = touch up). Each pad and each button has its own touch
// id, so one can walk and hit at the same time. Which key drives which point is read from
// `controls.json` in the controls' folder (Files::configPath).
//
// Inputs are named as the backend names them: keys by their key names ("Left", "W", "Space",
// "Left Shift", "Keypad 8"), gamepad buttons as "pad:" and the button's name ("pad:a",
// "pad:start"); sticks are "left" and "right". Names compare without regard to case.
class InputMap {
public:
    // The mouse is touch 0; pads use 100 + n, buttons 200 + n (n: registration order).
    static constexpr int kFirstPadTouch = 100;
    static constexpr int kFirstButtonTouch = 200;
    // A key-held pad touch stands this far out (in radii) while walking, and this far while the
    // run key is held (past 1.2 radii the fight runs).
    static constexpr float kWalkReach = 0.6f;
    static constexpr float kRunReach = 1.5f;
    // While a centre key is held with a direction, the touch stands this close to the middle
    // (still pointing that way): a screen may give a finger there a meaning of its own.
    static constexpr float kCentreReach = 0.1f;
    // Stick deflections below this count as centred.
    static constexpr float kStickDeadZone = 0.25f;

    struct PadKeys {
        std::vector<std::string> up, down, left, right, run;
        // Held together with a direction (or a stick tilt), pulls the touch in to the pad's middle;
        // alone it touches nothing.
        std::vector<std::string> centre;
        std::string stick;  // "left", "right" or ""
    };
    struct Bindings {
        std::map<std::string, PadKeys> pads;                         // pad name -> its keys
        std::map<std::string, std::vector<std::string>> buttons;     // button name -> its inputs
    };

    // The one map of the program. Registrations of nodes that left the running scene lapse.
    static InputMap& instance();

    // ---- what screens register (frame pixels)
    void registerPad(const std::string& name, Vec2 centre, float radius);
    // The pad follows the node: its centre is the node's anchor in the frame; its radius half the
    // node's content width times its parent's scale (or `radius` when given).
    void registerPad(const std::string& name, Node* base, std::optional<float> radius = std::nullopt);
    void registerButton(const std::string& name, Vec2 point);
    // The button follows the node: the centre of its content in the frame.
    void registerButton(const std::string& name, Node* node);
    // A touch held on the point is let go (up) first.
    void unregister(const std::string& name, EventDispatcher& events);
    void unregister(const std::string& name);
    bool isRegistered(const std::string& name) const;
    // Forgets every point and every held touch (no events).
    void clear();

    // ---- bindings
    static Bindings defaultBindings();
    static std::string toJson(const Bindings& b);
    // nullopt (and the reason) when the text is not a valid controls file.
    static std::optional<Bindings> parseBindings(const std::string& json, std::string* error = nullptr);
    // Reads `controls.json` from the controls' folder, writing the defaults there when it is
    // missing; one left in the writable folder by an earlier version is moved there first. A
    // malformed file (or a folder of that name, a file larger than a few megabytes, a link to
    // nothing or a loop of links) is reported once and the defaults are used (the file or link is
    // kept).
    void loadBindings(Files& files, Notices& notices);
    void setBindings(const Bindings& b);
    const Bindings& bindings() const { return bindings_; }

    // ---- input from the backend; true when the input is bound to something
    bool press(const std::string& input, EventDispatcher& events);
    bool release(const std::string& input, EventDispatcher& events);
    // A stick's deflection, each axis -1..1, y up.
    void setStick(const std::string& stick, Vec2 value, EventDispatcher& events);
    // Cancels every held touch (the window lost focus) and forgets held keys and sticks.
    void releaseAll(EventDispatcher& events);

    // Where a held touch of a pad or button stands now, for tests and the tree of points.
    std::optional<Vec2> heldPoint(const std::string& name) const;
    std::optional<int> touchId(const std::string& name) const;

private:
    struct Point {
        bool pad = false;
        Vec2 point;                 // centre of a pad, point of a button
        float radius = 0;
        std::optional<float> fixedRadius;
        WeakPtr<Node> node;         // followed when set
        bool tracksNode = false;
        int touchId = 0;
        // held state
        bool held = false;
        Vec2 heldAt;
    };
    struct PadInput {
        std::map<std::string, bool> keys;  // held direction/run keys by lower-case input name
    };

    // Refreshes a node-tracked point; false when its node is gone or not in the running scene.
    bool refresh(Point& p);
    void updatePad(const std::string& name, EventDispatcher& events);
    // Where the keys and the stick hold the pad's touch, in radii from its centre ((0, 0): no touch).
    Vec2 padDirection(const std::string& name, bool* run) const;
    const std::string* buttonFor(const std::string& inputLower) const;
    const std::string* padFor(const std::string& inputLower) const;
    void add(const std::string& name, Point p);

    Bindings bindings_ = defaultBindings();
    std::map<std::string, Point> points_;
    std::map<std::string, PadInput> padInput_;   // by pad name
    std::map<std::string, Vec2> sticks_;         // by stick name
    std::map<std::string, std::string> heldButtons_;  // lower-case input -> button it holds
    int nextPadTouch_ = kFirstPadTouch;
    int nextButtonTouch_ = kFirstButtonTouch;
};

}  // namespace eng
