/*
 * Decides whether a control is enabled from three lists: the controls with their rules or wishes,
 * the names of the holds taken, and the buttons still coming in. Take disables the controls that
 * take part, and the Release that empties the holds lets Settle work out each state afresh. Set
 * records a wish and applies it as far as the lock allows. Entrances are polled, not reported:
 * only WatchEntrances drops them, so without its regular call a button that came in would stay
 * disabled.
 */
#include "kit/ButtonLock.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/nodes/Node.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/Widget.h"

ButtonLock::ButtonLock() = default;

ButtonLock::~ButtonLock() = default;

// The lambda's plain pointer stays valid because the entry made with it also holds a reference to
// the button.
void ButtonLock::Add(eng::MenuItemImage* button, Rule rule) {
    if (button) AddEntry(button, [button](bool on) { button->setEnabled(on); }, std::move(rule));
}

void ButtonLock::Add(eng::Widget* widget, Rule rule) {
    if (widget) AddEntry(widget, [widget](bool on) { widget->setEnabled(on); }, std::move(rule));
}

void ButtonLock::AddEntry(eng::Node* node, std::function<void(bool)> setEnabled, Rule rule) {
    if (Entry* known = Find(node)) {
        known->rule = std::move(rule);  // a control added again takes its new rule, in its old place
    } else {
        entries_.push_back({node, std::move(setEnabled), std::move(rule)});
    }
    // A control that joins during a hold or its own entrance is disabled at once; otherwise
    // joining leaves its present state alone until the next Settle or Set.
    if (Locks(node)) Find(node)->setEnabled(false);
}

// The control keeps the state it has, so one removed during a hold stays disabled until something
// else enables it.
void ButtonLock::Remove(const eng::Node* control) {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [control](const Entry& e) { return e.node.get() == control; }),
                   entries_.end());
}

// The rule keeps a plain pointer, so the node must live as long as the entry; passing the control
// itself meets this.
ButtonLock::Rule ButtonLock::WhileVisible(const eng::Node* node) {
    return [node]() -> std::optional<bool> {
        if (!node->isVisible()) return std::nullopt;
        return true;
    };
}

std::optional<bool> ButtonLock::FreeState(const Entry& entry) {
    // A rule outranks the wish: what Set recorded counts at a release only for a control without
    // one.
    if (entry.rule) return entry.rule();
    return entry.wanted;
}

void ButtonLock::Take(const std::string& hold) {
    if (Holds(hold)) return;
    holds_.push_back(hold);
    // Every new hold disables again what takes part now: a panel may have shown buttons since.
    for (Entry& entry : entries_)
        if (FreeState(entry).has_value()) entry.setEnabled(false);
}

void ButtonLock::Release(const std::string& hold) {
    auto it = std::find(holds_.begin(), holds_.end(), hold);
    if (it == holds_.end()) return;
    holds_.erase(it);
    // With two holds taken, the first release changes no button; the second empties the list and
    // settles them.
    if (holds_.empty()) Settle();
}

bool ButtonLock::Holds(const std::string& hold) const {
    return std::find(holds_.begin(), holds_.end(), hold) != holds_.end();
}

bool ButtonLock::Locks(const eng::Node* control) const {
    if (IsComingIn(control)) return true;
    if (holds_.empty()) return false;
    const Entry* entry = Find(control);
    return entry && FreeState(*entry).has_value();
}

void ButtonLock::SetEntry(Entry& entry, const eng::Node* node, bool enabled) {
    entry.wanted = enabled;
    // Locks is false for a control whose rule answers nothing, so such a control takes the new
    // state even during a hold, unless it is coming in.
    entry.setEnabled(enabled && !Locks(node));
}

void ButtonLock::Set(eng::MenuItemImage* button, bool enabled) {
    if (!button) return;
    // The entrance keeps its own copy of the wish, which Arrived uses when the button takes no
    // part in the lock.
    for (Entrance& entrance : entrances_)
        if (entrance.button.get() == button) entrance.wanted = enabled;
    if (Entry* entry = Find(button)) SetEntry(*entry, button, enabled);
    else button->setEnabled(enabled && !IsComingIn(button));
}

void ButtonLock::Set(eng::Widget* widget, bool enabled) {
    if (!widget) return;
    if (Entry* entry = Find(widget)) SetEntry(*entry, widget, enabled);
    else widget->setEnabled(enabled);
}

void ButtonLock::Settle() {
    for (Entry& entry : entries_) {
        const std::optional<bool> state = FreeState(entry);
        // No answer means hands off: writing either state here would overwrite what the screen
        // gave a control that takes no part.
        if (!state) continue;
        entry.setEnabled(holds_.empty() && *state && !IsComingIn(entry.node));
    }
}

// ---------------------------------------------------------------- entrances

ButtonLock::Entrance& ButtonLock::EntranceOf(eng::MenuItemImage* button) {
    auto it = std::find_if(entrances_.begin(), entrances_.end(),
                           [button](const Entrance& e) { return e.button.get() == button; });
    if (it != entrances_.end()) return *it;
    // The state is read before the callers disable the button, and only for a new record. An
    // enabled button passed to ComeInAfter stores true; the later ComeIn finds that record, so the
    // disabling in between is not taken for a wish.
    entrances_.push_back({button, {}, {}, button->isEnabled()});
    return entrances_.back();
}

eng::Action* ButtonLock::ComeIn(eng::MenuItemImage* button, eng::Action* entrance) {
    if (!button || !entrance) return entrance;
    Entrance& e = EntranceOf(button);
    e.leads.clear();  // the wait is over: the entrance has come
    // The reference kept here lets WatchEntrances still ask the action whether it is in use after
    // it has ended.
    e.actions.push_back(entrance);
    button->setEnabled(false);
    return entrance;
}

eng::Action* ButtonLock::ComeInAfter(eng::MenuItemImage* button, eng::Action* lead) {
    if (!button || !lead) return lead;
    EntranceOf(button).leads.push_back(lead);
    button->setEnabled(false);
    return lead;
}

bool ButtonLock::IsComingIn(const eng::Node* control) const { return FindEntrance(control) != nullptr; }

const ButtonLock::Entrance* ButtonLock::FindEntrance(const eng::Node* control) const {
    for (const Entrance& entrance : entrances_)
        if (entrance.button.get() == control) return &entrance;
    return nullptr;
}

void ButtonLock::WatchEntrances() {
    // An action no longer in use has ended, or something stopped it.
    auto over = [](std::vector<eng::RefPtr<eng::Action>>& actions) {
        std::erase_if(actions, [](const eng::RefPtr<eng::Action>& a) { return !a->isInUse(); });
        return actions.empty();
    };
    for (size_t i = 0; i < entrances_.size();) {
        // Both lists are pruned before the test; joining the calls with && would skip the second
        // while a lead still runs.
        const bool leadsOver = over(entrances_[i].leads);
        const bool entrancesOver = over(entrances_[i].actions);
        if (!leadsOver || !entrancesOver) {
            ++i;
            continue;
        }
        // Copied because the erase destroys the record, and the copy keeps the button alive for
        // Arrived. The index stays put: after erasing 1 of 0, 1, 2, the former 2 stands at 1 and
        // is looked at next.
        const Entrance arrived = entrances_[i];
        entrances_.erase(entrances_.begin() + static_cast<std::ptrdiff_t>(i));
        Arrived(arrived);
    }
}

void ButtonLock::Arrived(const Entrance& entrance) {
    eng::MenuItemImage* button = entrance.button;
    if (const Entry* entry = Find(button)) {
        if (const std::optional<bool> state = FreeState(*entry)) {
            button->setEnabled(holds_.empty() && *state);
            return;
        }
    }
    // Reached when the button is not in the lock or its rule answers nothing, so holds are not
    // asked; a hidden button stays disabled.
    button->setEnabled(entrance.wanted && button->isVisible());
}

ButtonLock::Entry* ButtonLock::Find(const eng::Node* node) {
    for (Entry& entry : entries_)
        if (entry.node.get() == node) return &entry;
    return nullptr;
}

const ButtonLock::Entry* ButtonLock::Find(const eng::Node* node) const {
    for (const Entry& entry : entries_)
        if (entry.node.get() == node) return &entry;
    return nullptr;
}
