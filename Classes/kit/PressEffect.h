#pragma once

namespace eng {
class MenuItemImage;
}
class ButtonLock;
struct PressRow;

// The short squeeze of a pressed button: its actions stop, it is disabled, it runs four scale
// steps from the scale it has now and then takes the enabled state the handler asked for. A
// button that the screen's lock holds stays disabled instead; the lock gives it back. A press
// that ends disabled leaves alone a button enabled again after the frame of the press.
class PressEffect {
public:
    static void Run(eng::MenuItemImage* button, bool enable, const PressRow& row, const ButtonLock* lock = nullptr);
};
