#pragma once

#include <functional>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "kit/DesignLayout.h"
#include "kit/PopInEffect.h"

namespace eng {
class Label;
class Menu;
class MenuItemImage;
class Node;
class Sprite;
}  // namespace eng
struct AddEnergyRow;
class ButtonLock;

// The small panel that drops from the top bar's energy button and offers energy two ways: a
// rewarded video ("x1") or the shop's energy offer ("x10"). It takes no part in the screen's
// button lock: the rest of the screen stays usable while it is open, and a touch outside it
// closes it.
class AddEnergyPopup {
public:
    // The hold the energy video keeps on the screen's buttons until its reward message closes, or
    // until it is clear that no reward comes.
    static constexpr const char* kVideoHold = "EnergyVideo";
    static constexpr PopScales kPop{{1.15f, 1.1f}, {0.97f, 0.97f}, {1.05f, 0.9f}};

    struct Handlers {
        std::function<void()> Buy, Watch;
    };

    AddEnergyPopup(const AddEnergyRow& row, ButtonLock& lock);
    ~AddEnergyPopup();
    AddEnergyPopup(const AddEnergyPopup&) = delete;
    AddEnergyPopup& operator=(const AddEnergyPopup&) = delete;

    // Builds the ten nodes hidden; the two offers go into `menu`.
    void Create(eng::Node* layer, eng::Menu* menu, const Handlers& handlers,
                const DesignLayout& design = DesignLayout::Current());
    // ShowAddShop: opening while open pops it again.
    void Show(bool show);
    bool IsOpen() const { return open_; }
    // A touch began at this frame point: outside the open panel it closes the popup (true).
    bool CloseIfOutside(eng::Vec2 point);

    // Shown behind the popup while it is open (the message box's shade, where the row asks).
    eng::RefPtr<eng::Node> Shade;
    // The screen's own steps as the popup opens (true) and closes (false).
    std::function<void(bool)> OnShow;

    eng::RefPtr<eng::Sprite> Back;
    eng::RefPtr<eng::Sprite> Arrow;
    eng::RefPtr<eng::Sprite> Clock;
    eng::RefPtr<eng::Label> TimeLabel;
    eng::RefPtr<eng::MenuItemImage> BuyButton;
    eng::RefPtr<eng::MenuItemImage> WatchButton;
    eng::RefPtr<eng::Sprite> WatchIcon;
    eng::RefPtr<eng::Label> WatchLabel;
    eng::RefPtr<eng::Sprite> BuyIcon;
    eng::RefPtr<eng::Label> BuyLabel;

private:
    void SetContents(bool shown);

    const AddEnergyRow& row_;
    ButtonLock& lock_;
    DesignLayout design_{{0, 0}, {DesignLayout::kDesignWidth, DesignLayout::kDesignHeight}};
    bool open_ = false;
};
