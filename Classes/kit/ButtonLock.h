#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"

namespace eng {
class MenuItemImage;
class Node;
class Widget;
}  // namespace eng

// The lock of a screen's own buttons while a popup, a box, a video, an animation or a tutorial
// step is up. Every such owner takes a hold under its own name and releases only that one; the
// buttons are disabled while any hold is left. When the last hold goes, each button takes the
// state its rule gives it, so a button that its own rule keeps disabled stays disabled.
class ButtonLock {
public:
    // A button's state while the screen is free: true or false, or nothing when the button takes
    // no part now (it keeps whatever state it has, while locked as well as after).
    using Rule = std::function<std::optional<bool>()>;

    // Joins the lock, in the order the screen lists its buttons. Without a rule the button is
    // enabled when free, or takes the state Set last asked for. A button added again takes the
    // new rule.
    void Add(eng::MenuItemImage* button, Rule rule = {});
    void Add(eng::Widget* widget, Rule rule = {});
    // Leaves the lock (a button the screen takes away and builds again).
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

    std::vector<Entry> entries_;
    std::vector<std::string> holds_;
};
