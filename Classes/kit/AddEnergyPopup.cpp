/*
 * Builds the energy panel's sprites, labels and two menu buttons once, hidden, and afterwards only
 * shows and hides them. Show runs the pop effect on Back and switches the rest through
 * SetContents: last on opening, first on closing, so the contents are never up while the panel
 * changes size. CloseIfOutside tests a touch against Back and goes through Show to close. Create
 * has to run before either of them.
 */
#include "kit/AddEnergyPopup.h"

#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "kit/ButtonLock.h"
#include "kit/KitNodes.h"
#include "kit/KitRow.h"

// The row and the lock are kept as references, so both must outlive the popup.
AddEnergyPopup::AddEnergyPopup(const AddEnergyRow& row, ButtonLock& lock) : row_(row), lock_(lock) {}

AddEnergyPopup::~AddEnergyPopup() = default;

void AddEnergyPopup::Create(eng::Node* layer, eng::Menu* menu, const Handlers& handlers, const DesignLayout& design) {
    design_ = design;
    const AddEnergyRow& r = row_;
    Back = KitNodes::Image(layer, r.Back, "BgAddShop.png", design);
    Arrow = KitNodes::Image(layer, r.Arrow, "ArrowDown.png", design);
    Arrow->setRotation(180);  // it points up at the energy button
    Clock = KitNodes::Image(layer, r.Clock, "ClockBox.png", design);
    TimeLabel = KitNodes::Text(layer, r.Time, "fonts/YellowFont.fnt", "00:00", KitNodes::kMiddleLeft, design);
    BuyButton = KitNodes::Button(menu, r.Buy, "BtMessage.png", handlers.Buy, design);
    WatchButton = KitNodes::Button(menu, r.Watch, "BtMessage.png", handlers.Watch, design);
    WatchIcon = KitNodes::Image(layer, r.WatchIcon, "EnergyIcon.png", design);
    WatchLabel = KitNodes::Text(layer, r.WatchLabel, "fonts/GreenFont.fnt", "x1", KitNodes::kMiddleLeft, design);
    BuyIcon = KitNodes::Image(layer, r.BuyIcon, "EnergyIcon.png", design);
    BuyLabel = KitNodes::Text(layer, r.BuyLabel, "fonts/GreenFont.fnt", "x10", KitNodes::kMiddleLeft, design);
    Back->setVisible(false);
    SetContents(false);
    // Under this rule a hidden button takes no part in the lock, so a hold taken or released while
    // the popup is closed leaves it disabled.
    if (r.LocksButtons) {
        lock_.Add(WatchButton, ButtonLock::WhileVisible(WatchButton));
        lock_.Add(BuyButton, ButtonLock::WhileVisible(BuyButton));
    }
}

void AddEnergyPopup::SetContents(bool shown) {
    for (eng::Node* n : {static_cast<eng::Node*>(TimeLabel), static_cast<eng::Node*>(Arrow),
                         static_cast<eng::Node*>(Clock), static_cast<eng::Node*>(WatchLabel),
                         static_cast<eng::Node*>(BuyLabel), static_cast<eng::Node*>(WatchIcon),
                         static_cast<eng::Node*>(BuyIcon)})
        n->setVisible(shown);
    for (eng::MenuItemImage* b : {WatchButton.get(), BuyButton.get()}) {
        // Visibility goes first because Set consults the WhileVisible rule: a button still hidden
        // would count as taking no part and would be enabled in spite of a hold.
        b->setVisible(shown);
        lock_.Set(b, shown);
    }
}

void AddEnergyPopup::Show(bool show) {
    // Changed before the effect starts, so IsOpen and CloseIfOutside already answer for the new
    // state during the animation.
    open_ = show;
    if (OnShow) OnShow(show);
    if (show) {
        if (row_.ShowsShade && Shade) Shade->setVisible(true);
        PopInEffect::Open(Back, kPop, [this] { SetContents(true); }, design_);
    } else {
        SetContents(false);
        // Back and the shade stay up until the effect calls back. The call uses the popup, which
        // must still exist then.
        PopInEffect::Close(Back, [this] {
            Back->setVisible(false);
            if (row_.ShowsShade && Shade) Shade->setVisible(false);
        });
    }
}

bool AddEnergyPopup::CloseIfOutside(eng::Vec2 point) {
    if (!open_) return false;
    // The panel's box in its parent's space; the screen layers stand at the origin.
    eng::Vec2 local = point;
    if (eng::Node* parent = Back->getParent()) local = parent->convertToNodeSpace(point);
    if (Back->getBoundingBox().contains(local)) return false;
    Show(false);
    return true;
}
