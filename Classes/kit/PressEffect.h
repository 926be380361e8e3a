#pragma once

namespace eng {
class MenuItemImage;
}
class ButtonLock;
struct PressRow;

// The short squeeze of a pressed button: its actions stop, it is disabled, it runs four scale
// steps about the scale it has now and then takes the enabled state the handler asked for. A
// button that the screen's lock holds stays disabled instead; the lock gives it back. A press
// that ends disabled disables only a button its own handler enabled last: one enabled since by
// anything else (another button's handler, a later frame) stays enabled. A squeeze cut short
// (pressed again, or the screen stops the button's actions) leaves it at that scale.
class PressEffect {
public:
    static void Run(eng::MenuItemImage* button, bool enable, const PressRow& row, const ButtonLock* lock = nullptr);
};
