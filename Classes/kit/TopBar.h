#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/base/RefPtr.h"
#include "kit/DesignLayout.h"
#include "kit/EnergyDisplay.h"

namespace eng {
class Label;
class Menu;
class MenuItemImage;
class Node;
class Sprite;
}  // namespace eng
class ButtonLock;
struct TopBarRow;

// The strip across the top of a menu screen: ten energy pips over the add-energy button and, on
// the screens with currencies, the gem and coin counts with their icons and add buttons. The
// buttons are built hidden and disabled; the screen's entrance brings the bar in.
class TopBar {
public:
    static constexpr int kPips = EnergyDisplayData::kPips;
    struct Handlers {
        std::function<void()> Energy, Gems, Coins;
    };

    explicit TopBar(const TopBarRow& row);
    ~TopBar();
    TopBar(const TopBar&) = delete;
    TopBar& operator=(const TopBar&) = delete;

    // Builds the nodes in the bar's order; its buttons go into `menu`.
    void Create(eng::Node* layer, eng::Menu* menu, int gems, int coins, const Handlers& handlers,
                const DesignLayout& design = DesignLayout::Current());
    // The row's entrance. The buttons show and are enabled through the screen's lock, which holds
    // each of them until it is in; `done` runs once the buttons are in (the map shows its energy
    // then).
    void ComeIn(ButtonLock& lock, std::function<void()> done = {});
    // The parts of an entrance, for a screen that brings the bar in itself.
    void FadeInNodes(double seconds);   // pips, icons and labels
    void FadeInButtons(double seconds, ButtonLock& lock);  // each held by the lock until it is in
    void SlideStrip(double seconds);
    // Shows the buttons, enabled through the screen's lock.
    void ShowButtons(ButtonLock& lock);

    void SetGems(int gems);
    void SetCoins(int coins);
    // A count of the bar pops: it grows to the design scale `peak` in `peakTime` and settles through
    // (0.65, 0.6) at (0.7, 0.65), taking its new value at the start (`textFirst`) or at the peak.
    // `stopFirst` stops what the label still runs.
    static void Pop(eng::Label* label, int value, bool textFirst, eng::Vec2 peak, double peakTime,
                    const DesignLayout& design, bool stopFirst = true);
    // A changed count's bounce: it swells to (0.8, 0.75) in 0.1 s, takes its new value and settles
    // back (the home screen's and the shop's counts, the hero screen's gems).
    static void Bounce(eng::Label* label, int value, const DesignLayout& design, bool stopFirst = false);
    // The coin count after a payment or a sale: from its resting size it grows with the new count
    // to (0.85, 0.8) in 0.2 s and settles.
    void PopCoins(int coins);
    EnergyDisplay::Pips Pips() const;
    // Each of the bar's buttons (the energy button first).
    std::vector<eng::MenuItemImage*> Buttons() const;

    eng::RefPtr<eng::Sprite> Strip;
    std::array<eng::RefPtr<eng::Sprite>, kPips> EnergyPips;
    eng::RefPtr<eng::Sprite> GemsIcon;
    eng::RefPtr<eng::Label> GemsLabel;
    eng::RefPtr<eng::Sprite> CoinsIcon;
    eng::RefPtr<eng::Label> CoinsLabel;
    eng::RefPtr<eng::MenuItemImage> EnergyButton;
    eng::RefPtr<eng::MenuItemImage> GemsButton;  // hero and inventory only
    eng::RefPtr<eng::MenuItemImage> CoinsButton;

private:
    std::vector<eng::Node*> Nodes() const;  // pips, icons and labels

    const TopBarRow& row_;
    DesignLayout design_{{0, 0}, {DesignLayout::kDesignWidth, DesignLayout::kDesignHeight}};
};
