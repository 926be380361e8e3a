#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"

namespace eng {
class Action;
class MenuItemImage;
class Node;
class Widget;
}  // namespace eng

// The lock of a screen's own buttons while a popup, a box, a video, an animation or a tutorial
// step is up. Every such owner takes a hold under its own name and releases only that one; the
// buttons are disabled while any hold is left. When the last hold goes, each button takes the
// state its rule gives it, so a button that its own rule keeps disabled stays disabled.
//
// A button still coming in is held on its own as well: the press squeezes a button after stopping
// everything it runs, so a press during its entrance would leave it for good where the entrance
// had got to (part transparent, short of its place, half grown).
class ButtonLock {
public:
    ButtonLock();
    ~ButtonLock();
    ButtonLock(const ButtonLock&) = delete;
    ButtonLock& operator=(const ButtonLock&) = delete;

    // A button's state while the screen is free: true or false, or nothing when the button takes
    // no part now (it keeps whatever state it has, while locked as well as after).
    using Rule = std::function<std::optional<bool>()>;

    // Joins the lock, in the order the screen lists its buttons. Without a rule the button is
    // enabled when free, or takes the state Set last asked for. A button added again takes the
    // new rule.
    void Add(eng::MenuItemImage* button, Rule rule = {});
    void Add(eng::Widget* widget, Rule rule = {});
    // Leaves the lock (a button the screen takes away and builds again). An entrance it still runs
    // holds it all the same: added back meanwhile, it waits for it.
    void Remove(const eng::Node* control);
    // Takes part only while `node` is visible; then enabled when free.
    static Rule WhileVisible(const eng::Node* node);

    // Holds are named by their owner; taking a hold one already has, or releasing one that is not
    // taken, changes nothing.
    void Take(const std::string& hold);
    void Release(const std::string& hold);
    // Take(hold) for false, Release(hold) for true: the shape of a screen's old on/off switch.
    void Switch(const std::string& hold, bool enable) { enable ? Release(hold) : Take(hold); }
    bool IsHeld() const { return !holds_.empty(); }
    bool Holds(const std::string& hold) const;
    const std::vector<std::string>& HoldNames() const { return holds_; }

    // Whether the lock keeps this control disabled now: a hold is on and the control takes part.
    bool Locks(const eng::Node* control) const;
    // A screen step that enables or disables a control directly: for a control of the lock, the
    // wish is kept for the next release and, while locked, the control stays disabled.
    void Set(eng::MenuItemImage* button, bool enabled);
    void Set(eng::Widget* widget, bool enabled);
    // Gives every control the state the lock and its rule give it now (after a panel showed or
    // hid controls while locked).
    void Settle();

    // The button takes no press until `entrance` (the action that brings it in, as runAction
    // answered it) has ended or been stopped: it is disabled meanwhile, whatever the holds, its
    // rule or Set say. A button may have several entrances; it waits for them all. When they are
    // over it takes the state the lock gives it then; one that takes no part in the lock (or is
    // not in it) gets back the state it had when its entrance began, or was Set to since, if it
    // shows. Answers the entrance.
    eng::Action* ComeIn(eng::MenuItemImage* button, eng::Action* entrance);
    // The button comes in later, from a step of `lead` (the screen's opening, a saga change): from
    // now it takes no press either, shown or not. The entrance that step hands over (ComeIn) takes
    // the wait over, so the button takes presses once that entrance is over; should `lead` end or
    // be stopped without handing one over, once `lead` is over. Answers `lead`.
    eng::Action* ComeInAfter(eng::MenuItemImage* button, eng::Action* lead);
    bool IsComingIn(const eng::Node* control) const;
    // Once a frame, after the actions have stepped (the kit's Update): gives each button whose
    // entrances are over its state.
    void WatchEntrances();

private:
    struct Entry {
        eng::RefPtr<eng::Node> node;
        std::function<void(bool)> setEnabled;
        Rule rule;
        bool wanted = true;
    };
    void AddEntry(eng::Node* node, std::function<void(bool)> setEnabled, Rule rule);
    Entry* Find(const eng::Node* node);
    const Entry* Find(const eng::Node* node) const;
    static std::optional<bool> FreeState(const Entry& entry);
    void SetEntry(Entry& entry, const eng::Node* node, bool enabled);

    struct Entrance {
        eng::RefPtr<eng::MenuItemImage> button;
        std::vector<eng::RefPtr<eng::Action>> actions;
        std::vector<eng::RefPtr<eng::Action>> leads;  // what brings the entrance, until it has
        bool wanted = false;  // for a button that takes no part in the lock
    };
    Entrance& EntranceOf(eng::MenuItemImage* button);
    const Entrance* FindEntrance(const eng::Node* control) const;
    void Arrived(const Entrance& entrance);

    std::vector<Entry> entries_;
    std::vector<std::string> holds_;
    std::vector<Entrance> entrances_;
};
