/*
 * Turns keys, gamepad buttons and sticks into touches queued on the event dispatcher. press,
 * release and setStick look an input up in the bindings: pad input is recorded and updatePad works
 * the touch out afresh from what is held, while button input queues its touch directly. The
 * registered points carry the touch state, so a later move or end uses the id and position of the
 * touch that began. A bound input whose point is absent still counts as taken but queues nothing.
 * The rest reads, checks and writes the JSON bindings, with built-in defaults to fall back on.
 */
#include "engine/input/InputMap.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/input/EventDispatcher.h"
#include "engine/platform/Files.h"
#include "engine/nodes/Node.h"
#include "engine/base/Notices.h"

namespace eng {

namespace {

using Phase = EventDispatcher::TouchPhase;

std::string lower(const std::string& s) {
    std::string out = s;
    // Taking unsigned char matters: tolower is undefined for negative values, which plain char can
    // give for bytes above 127.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Lowers only the list's side, so the caller must pass a lowered name: press turns "W" into "w",
// which then matches a binding spelled "W".
bool listed(const std::vector<std::string>& names, const std::string& inputLower) {
    for (const std::string& n : names)
        if (lower(n) == inputLower) return true;
    return false;
}

std::vector<std::string> stringList(const nlohmann::json& j, const std::string& what) {
    if (!j.is_array()) throw std::runtime_error(what + " must be a list of names");
    std::vector<std::string> out;
    for (const auto& e : j) {
        // One entry that is not a string rejects the whole list; an empty list passes and binds
        // nothing.
        if (!e.is_string()) throw std::runtime_error(what + " must be a list of names");
        out.push_back(e.get<std::string>());
    }
    return out;
}

}  // namespace

InputMap& InputMap::instance() {
    static InputMap map;
    return map;
}

// ---------------------------------------------------------------- registration

void InputMap::add(const std::string& name, Point p) {
    auto it = points_.find(name);
    if (it != points_.end()) {
        // Moving a point keeps its touch id and whatever is held on it.
        p.touchId = it->second.touchId;
        p.held = it->second.held;
        p.heldAt = it->second.heldAt;
        it->second = p;
        return;
    }
    // Ids count up and are not handed out again: pads get 100, 101, buttons 200, 201. A name that
    // was unregistered and comes back gets a new one.
    p.touchId = p.pad ? nextPadTouch_++ : nextButtonTouch_++;
    points_.emplace(name, p);
}

void InputMap::registerPad(const std::string& name, Vec2 centre, float radius) {
    Point p;
    p.pad = true;
    p.point = centre;
    p.radius = radius;
    add(name, p);
}

void InputMap::registerPad(const std::string& name, Node* base, std::optional<float> radius) {
    Point p;
    p.pad = true;
    p.node = base;
    // Kept apart from the node pointer, so that refresh can tell a point whose node is gone from
    // one registered at a fixed place.
    p.tracksNode = true;
    p.fixedRadius = radius;
    add(name, p);
    // The result may be ignored: if the node is not running yet, updatePad and press refresh the
    // point again before they use it.
    refresh(points_[name]);
}

void InputMap::registerButton(const std::string& name, Vec2 point) {
    Point p;
    p.point = point;
    add(name, p);
}

void InputMap::registerButton(const std::string& name, Node* node) {
    Point p;
    p.node = node;
    p.tracksNode = true;
    add(name, p);
    refresh(points_[name]);
}

void InputMap::unregister(const std::string& name, EventDispatcher& events) {
    auto it = points_.find(name);
    if (it == points_.end()) return;
    // Queued before the point is erased, because the touch id and the last position live in it.
    if (it->second.held) events.queueTouch(Phase::Ended, it->second.touchId, it->second.heldAt);
    unregister(name);
}

void InputMap::unregister(const std::string& name) {
    points_.erase(name);
    // Inputs still holding this button are forgotten too. If they stayed, press would take them
    // for key repeats and ignore them on a button registered anew under the name.
    for (auto it = heldButtons_.begin(); it != heldButtons_.end();) {
        if (it->second == name) it = heldButtons_.erase(it);
        else ++it;
    }
}

bool InputMap::isRegistered(const std::string& name) const { return points_.count(name) != 0; }

// The bindings and the id counters stay, so points registered afterwards do not share an id with a
// touch that was dropped here without an end.
void InputMap::clear() {
    points_.clear();
    padInput_.clear();
    sticks_.clear();
    heldButtons_.clear();
}

bool InputMap::refresh(Point& p) {
    if (!p.tracksNode) return true;
    Node* n = p.node.get();
    // On failure the point keeps its last position and radius; callers must heed the result rather
    // than use them.
    if (!n || !n->isRunning()) return false;
    const Size cs = n->getContentSize();
    const Vec2 anchor = n->getAnchorPoint();
    if (p.pad) {
        // The anchor is a fraction of the content: a 200 by 100 node anchored at (0.5, 0.5) gives
        // the local point (100, 50).
        p.point = n->convertToWorldSpace({cs.width * anchor.x, cs.height * anchor.y});
        // Width 200 under a parent scaled 0.5 gives a radius of 50. The absolute value keeps the
        // radius positive under a mirrored parent.
        const float parentScale = n->getParent() ? std::fabs(n->getParent()->worldScale().x) : 1.0f;
        p.radius = p.fixedRadius ? *p.fixedRadius : cs.width / 2 * parentScale;
    } else {
        p.point = n->convertToWorldSpace({cs.width / 2, cs.height / 2});
    }
    return true;
}

// Gives the position last queued, which may trail a node that has moved since. An unknown name and
// a point that is not held both give nullopt.
std::optional<Vec2> InputMap::heldPoint(const std::string& name) const {
    auto it = points_.find(name);
    if (it == points_.end() || !it->second.held) return std::nullopt;
    return it->second.heldAt;
}

std::optional<int> InputMap::touchId(const std::string& name) const {
    auto it = points_.find(name);
    if (it == points_.end()) return std::nullopt;
    return it->second.touchId;
}

// ---------------------------------------------------------------- bindings

InputMap::Bindings InputMap::defaultBindings() {
    // The braces fill PadKeys by position (up, down, left, right, run, centre, stick), so
    // reordering its fields would silently swap keys.
    Bindings b;
    b.pads["MovePad"] = PadKeys{{"Up", "W"},    {"Down", "S"},
                                {"Left", "A"},  {"Right", "D"},
                                {"Left Shift", "Right Shift", "pad:leftstick"},
                                {"E", "pad:leftshoulder"},
                                "left"};
    // With no run or centre keys, the keypad holds this touch at kWalkReach; only the stick can
    // push it further out.
    b.pads["AimPad"] = PadKeys{{"Keypad 8"}, {"Keypad 2"}, {"Keypad 4"}, {"Keypad 6"}, {}, {}, "right"};
    b.buttons["AttackButton"] = {"J", "Space", "pad:a"};
    b.buttons["PickUpButton"] = {"K", "pad:b"};
    b.buttons["ComboButton"] = {"L", "pad:x"};
    b.buttons["SpecButton"] = {"U", "pad:y"};
    b.buttons["ChangeButton"] = {"I", "pad:rightshoulder"};
    b.buttons["PauseButton"] = {"P", "pad:start"};
    return b;
}

std::string InputMap::toJson(const Bindings& b) {
    // The ordered type writes a pad's fields in the order they are set here instead of
    // alphabetically. The names must match those parseBindings accepts, which rejects unknown
    // fields.
    nlohmann::ordered_json j;
    j["pads"] = nlohmann::ordered_json::object();
    for (const auto& [name, k] : b.pads) {
        nlohmann::ordered_json pad;
        pad["up"] = k.up;
        pad["down"] = k.down;
        pad["left"] = k.left;
        pad["right"] = k.right;
        pad["run"] = k.run;
        pad["centre"] = k.centre;
        pad["stick"] = k.stick;
        j["pads"][name] = pad;
    }
    j["buttons"] = nlohmann::ordered_json::object();
    for (const auto& [name, inputs] : b.buttons) j["buttons"][name] = inputs;
    return j.dump(2) + "\n";
}

// Every failure, a JSON syntax error included, ends in the one catch, so the caller gets a
// complete set or none. Parts left out stay empty and are not filled from the defaults: a file
// with only "buttons" leaves every pad without keys.
std::optional<InputMap::Bindings> InputMap::parseBindings(const std::string& text, std::string* error) {
    try {
        const nlohmann::json j = nlohmann::json::parse(text);
        if (!j.is_object()) throw std::runtime_error("the file must hold one object");
        Bindings b;
        // Checked before any section is read: a misspelt section is reported instead of ignored,
        // and an array cannot be walked below with its indexes taken for names.
        for (const auto& [key, value] : j.items()) {
            if (key != "pads" && key != "buttons") throw std::runtime_error("unknown section \"" + key + "\"");
            if (!value.is_object()) throw std::runtime_error("\"" + key + "\" must be an object");
        }
        if (j.contains("pads")) {
            for (const auto& [name, pad] : j["pads"].items()) {
                if (!pad.is_object()) throw std::runtime_error("pad \"" + name + "\" must be an object");
                PadKeys k;
                for (const auto& [field, value] : pad.items()) {
                    const std::string what = "pad \"" + name + "\" " + field;
                    if (field == "up") k.up = stringList(value, what);
                    else if (field == "down") k.down = stringList(value, what);
                    else if (field == "left") k.left = stringList(value, what);
                    else if (field == "right") k.right = stringList(value, what);
                    else if (field == "run") k.run = stringList(value, what);
                    else if (field == "centre") k.centre = stringList(value, what);
                    else if (field == "stick") {
                        if (!value.is_string()) throw std::runtime_error(what + " must be \"left\", \"right\" or \"\"");
                        // Stored in lower case because setStick compares it with a lowered stick
                        // name; "Right" in the file works as "right".
                        k.stick = lower(value.get<std::string>());
                        if (k.stick != "left" && k.stick != "right" && !k.stick.empty())
                            throw std::runtime_error(what + " must be \"left\", \"right\" or \"\"");
                    } else {
                        throw std::runtime_error("pad \"" + name + "\" has an unknown field \"" + field + "\"");
                    }
                }
                b.pads[name] = k;
            }
        }
        if (j.contains("buttons")) {
            for (const auto& [name, inputs] : j["buttons"].items())
                b.buttons[name] = stringList(inputs, "button \"" + name + "\"");
        }
        return b;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

namespace {

// Earlier versions kept the controls beside the saves: such a file moves to the controls' folder
// once, and is read where it is when it cannot be moved. Returns the file to read.
std::string takeOldControls(const std::string& old, const std::string& path, Notices& notices) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // symlink_status does not follow links, so even a link to nothing at the new path counts as
    // present and is not replaced by the move.
    if (old == path || fs::exists(fs::symlink_status(path, ec)) || !Files::exists(old)) return path;
    fs::create_directories(fs::path(path).parent_path(), ec);
    ec.clear();
    fs::rename(old, path, ec);
    if (ec) {
        // Another file system: a copy, and the old one goes only once the copy is whole.
        ec.clear();
        const std::optional<std::string> text = Files::readFile(old);
        // The order carries the guarantee: remove runs only after the read and the write have both
        // succeeded, so a failed copy leaves the old file in place.
        if (!text || !Files::writeFileAtomic(path, *text) || !fs::remove(old, ec)) {
            notices.verbose("could not move " + old + " to " + path + "; reading it where it is");
            // If the copy was written and only the removal failed, the new file exists and is the
            // one to read; later runs find it and return at the first check.
            return Files::exists(path) ? path : old;
        }
    }
    notices.notice("moved the controls file " + old + " to " + path);
    return path;
}

}  // namespace

void InputMap::loadBindings(Files& files, Notices& notices) {
    namespace fs = std::filesystem;
    const std::string path =
        takeOldControls(files.writablePath() + "controls.json", files.configPath() + "controls.json", notices);
    // Set first, so that each early return below leaves working bindings.
    bindings_ = defaultBindings();
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    // Must be taken now, since the symlink_status call below reuses ec.
    const bool loop = ec == std::errc::too_many_symbolic_link_levels;
    // status follows links and symlink_status does not: missing by the first yet a link by the
    // second means the link has no reachable target.
    if (!fs::exists(status) && fs::is_symlink(fs::symlink_status(path, ec))) {
        // The player's link leads nowhere: it is kept for them to mend, never written through.
        notices.notice(path + ": " + (loop ? "a loop of links" : "a link to nothing") +
                       ", not a controls file; using the default controls");
        return;
    }
    if (!fs::exists(status)) {
        fs::create_directories(fs::path(path).parent_path(), ec);
        if (!Files::writeFileAtomic(path, toJson(bindings_)))
            notices.verbose("could not write the default controls to " + path);
        return;
    }
    // This text stands when the read fails for a reason other than size; parseBindings replaces it
    // with its own.
    std::string error = "cannot be read";
    std::optional<Bindings> b;
    bool tooLarge = false;
    if (fs::is_directory(status)) {
        error = "a folder, not a controls file";
    } else if (const std::optional<std::string> text = Files::readTextFile(path, &tooLarge)) {
        b = parseBindings(*text, &error);
    } else if (tooLarge) {
        error = Files::tooLargeReason() + ", not a controls file";
    }
    if (!b) {
        notices.notice(path + ": " + error + "; using the default controls");
        return;
    }
    bindings_ = *b;
}

void InputMap::setBindings(const Bindings& b) { bindings_ = b; }

// ---------------------------------------------------------------- input

const std::string* InputMap::buttonFor(const std::string& in) const {
    // The map is walked in name order, so an input listed under two buttons goes to the
    // alphabetically first. The pointer refers to a key inside bindings_ and is good only until
    // the bindings are replaced.
    for (const auto& [name, inputs] : bindings_.buttons)
        if (listed(inputs, in)) return &name;
    return nullptr;
}

const std::string* InputMap::padFor(const std::string& in) const {
    for (const auto& [name, k] : bindings_.pads)
        if (listed(k.up, in) || listed(k.down, in) || listed(k.left, in) || listed(k.right, in) ||
            listed(k.run, in) || listed(k.centre, in))
            return &name;
    return nullptr;
}

Vec2 InputMap::padDirection(const std::string& name, bool* run) const {
    *run = false;
    auto kb = bindings_.pads.find(name);
    if (kb == bindings_.pads.end()) return {};
    const PadKeys& k = kb->second;
    float x = 0, y = 0;
    bool centre = false;
    auto in = padInput_.find(name);
    if (in != padInput_.end()) {
        // Counts every held key, so opposite keys cancel: Left with Right gives x = 0.
        for (const auto& [key, down] : in->second.keys) {
            if (!down) continue;
            if (listed(k.up, key)) y += 1;
            if (listed(k.down, key)) y -= 1;
            if (listed(k.left, key)) x -= 1;
            if (listed(k.right, key)) x += 1;
            if (listed(k.run, key)) *run = true;
            if (listed(k.centre, key)) centre = true;
        }
    }
    // Two keys for one direction must not weigh double: W, Up and D sum to (1, 2), and without the
    // clamp the diagonal would lean upwards.
    x = std::clamp(x, -1.0f, 1.0f);
    y = std::clamp(y, -1.0f, 1.0f);
    Vec2 unit;
    float reach = 0;
    // Dividing by the length gives diagonals the same reach as straight directions: (1, 1) becomes
    // about (0.71, 0.71). Keys that cancel out count as none held, which lets the stick decide.
    if (x != 0 || y != 0) {
        const float len = std::sqrt(x * x + y * y);
        unit = {x / len, y / len};
        reach = *run ? kRunReach : kWalkReach;
    } else if (!k.stick.empty()) {
        // No key held: the stick, its deflection scaled so that a full tilt runs.
        auto s = sticks_.find(k.stick);
        if (s != sticks_.end() && s->second.length() >= kStickDeadZone) {
            // Capped because a stick pushed into a corner can exceed 1. A tilt of 0.5 reaches
            // 0.75, a full tilt 1.5, and 0.3 would give 0.45 but is raised to the walking reach
            // 0.6. The dead zone also keeps the division below away from zero.
            const float len = std::min(1.0f, s->second.length());
            unit = s->second * (1.0f / s->second.length());
            reach = std::max(kWalkReach, len * kRunReach);
        }
    }
    // Comes before the centre test, so a centre or run key without a direction makes no touch.
    if (reach == 0) return {};
    if (centre) {
        *run = false;
        reach = kCentreReach;
    }
    return unit * reach;
}

// Brings the pad's touch in line with the input held now, and must run after each change to
// padInput_ or sticks_. It queues at most a Began and a Moved, or a single Ended.
void InputMap::updatePad(const std::string& name, EventDispatcher& events) {
    auto it = points_.find(name);
    if (it == points_.end()) return;
    Point& p = it->second;
    const bool present = refresh(p);
    bool run = false;
    const Vec2 reach = present ? padDirection(name, &run) : Vec2{};
    // A pad whose node left the running scene arrives here as well, so its touch is ended at the
    // last known position.
    if (reach == Vec2{}) {
        if (p.held) {
            events.queueTouch(Phase::Ended, p.touchId, p.heldAt);
            p.held = false;
        }
        return;
    }
    // With centre (200, 200) and radius 100, D alone aims at (260, 200), and with the run key at
    // (350, 200).
    const Vec2 target = p.point + reach * p.radius;
    if (!p.held) {
        // The touch begins at the walking reach inside the pad (a pad started from outside would
        // not run straight), then reaches out, or in, to where the keys point.
        const Vec2 start = p.point + reach * (kWalkReach / reach.length() * p.radius);
        // In the running case above this begins at (260, 200), and the Moved below carries it on
        // to (350, 200).
        events.queueTouch(Phase::Began, p.touchId, start);
        p.held = true;
        p.heldAt = start;
    }
    // A key repeat leaves the target unchanged and queues nothing, while a pad whose node has
    // moved gets a Moved even under the same keys.
    if (!(p.heldAt == target)) {
        events.queueTouch(Phase::Moved, p.touchId, target);
        p.heldAt = target;
    }
}

bool InputMap::press(const std::string& input, EventDispatcher& events) {
    const std::string in = lower(input);
    // Pads are asked first, so an input bound to both a pad and a button drives only the pad. The
    // key is recorded even if the pad is not registered yet.
    if (const std::string* pad = padFor(in)) {
        padInput_[*pad].keys[in] = true;
        updatePad(*pad, events);
        return true;
    }
    if (const std::string* button = buttonFor(in)) {
        if (heldButtons_.count(in)) return true;  // key repeat
        auto it = points_.find(*button);
        // Refreshing puts the touch where the node is now. Nothing is recorded on failure, so a
        // later repeat of the key can still press the button once its node is running.
        if (it == points_.end() || !refresh(it->second)) return true;
        Point& p = it->second;
        // The second input is not recorded as a holder: with J holding AttackButton, pressing and
        // releasing Space changes nothing, and J's release ends the touch.
        if (p.held) return true;  // already held by another input
        events.queueTouch(Phase::Began, p.touchId, p.point);
        p.held = true;
        p.heldAt = p.point;
        heldButtons_[in] = *button;
        return true;
    }
    return false;
}

bool InputMap::release(const std::string& input, EventDispatcher& events) {
    const std::string in = lower(input);
    if (const std::string* pad = padFor(in)) {
        // The key goes before the update, so the pad sees only what remains: letting go of the run
        // key draws the touch back to walking reach, and letting go of the last direction ends it
        // unless the stick is tilted.
        padInput_[*pad].keys.erase(in);
        updatePad(*pad, events);
        return true;
    }
    auto held = heldButtons_.find(in);
    if (held != heldButtons_.end()) {
        auto it = points_.find(held->second);
        if (it != points_.end() && it->second.held) {
            // Ends where the touch began, even if the button's node has moved in the meantime.
            events.queueTouch(Phase::Ended, it->second.touchId, it->second.heldAt);
            it->second.held = false;
        }
        heldButtons_.erase(held);
        return true;
    }
    // Reached by an input that holds nothing, such as a second key on a held button; it is still
    // reported as bound.
    return buttonFor(in) != nullptr;
}

void InputMap::setStick(const std::string& stick, Vec2 value, EventDispatcher& events) {
    // Stored before the update because padDirection reads it from here. Several pads may share a
    // stick, and a value inside the dead zone ends their touches unless keys hold them.
    sticks_[lower(stick)] = value;
    for (const auto& [name, k] : bindings_.pads)
        if (k.stick == lower(stick)) updatePad(name, events);
}

void InputMap::releaseAll(EventDispatcher& events) {
    // With the held input forgotten, a key release that arrives later finds nothing to end, so no
    // Ended follows the Cancelled.
    padInput_.clear();
    sticks_.clear();
    heldButtons_.clear();
    for (auto& [name, p] : points_) {
        if (p.held) {
            // Taken away by the system: buttons must not fire.
            events.queueTouch(Phase::Cancelled, p.touchId, p.heldAt);
            p.held = false;
        }
    }
}

}  // namespace eng
