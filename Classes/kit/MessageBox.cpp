/*
 * Runs a message box through opening, showing and closing. Create must come first, because the
 * other steps use most nodes without a null check. Open records the kind and starts the pop-in,
 * whose callback, ShowContents, arranges and reveals the nodes for that kind. Close hides and
 * resets the contents at once, then shrinks the box, and its callback finishes with the shade, the
 * button lock and OnClosed. Both callbacks capture this, so the box must outlive a running effect.
 */
#include "kit/MessageBox.h"

#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "kit/AddEnergyPopup.h"
#include "kit/ButtonLock.h"
#include "kit/KitNodes.h"
#include "kit/PopInEffect.h"

namespace {

// A reward shows OK alone, so it moves to the middle at x 0, with its caption two units lower.
constexpr eng::Vec2 kRewardOk{0, -50};
constexpr eng::Vec2 kRewardOkLabel{0, -52};
constexpr eng::Vec2 kRewardTitleAt{0, 143};
constexpr eng::Vec2 kInfoOk{0, -72};

}  // namespace

// Both are kept as references, so the row and the lock must outlive the box.
MessageBox::MessageBox(const MessageRow& row, ButtonLock& lock) : row_(row), lock_(lock) {}

MessageBox::~MessageBox() = default;

void MessageBox::Create(eng::Node* layer, eng::Menu* menu, const Handlers& handlers, eng::Node* shade,
                        const DesignLayout& design) {
    // Kept so that later moves use the same visible area as the build.
    design_ = design;
    const MessageRow& r = row_;
    if (r.Shade.Name) {
        Shade = KitNodes::Shade(layer, r.Shade, r.ShadeOpacity, design);
    } else {
        // This may be null; each later use of Shade checks for that.
        Shade = shade;
    }
    if (Shade) Shade->setVisible(false);
    Box = KitNodes::Image(layer, r.Box, "BgMessage.png", design);
    Title = KitNodes::Text(layer, r.Title, kFont, kTitle, KitNodes::kMiddle, design);
    Text1 = KitNodes::Text(layer, r.Text1, kFont, "Not Enough Energy!", KitNodes::kMiddle, design);
    Text2 = KitNodes::Text(layer, r.Text2, kFont, "Buy More Energy?", KitNodes::kMiddle, design);
    if (r.Amount.Name) {
        Amount = KitNodes::Text(layer, r.Amount, kAmountFont, r.AmountText, KitNodes::kMiddleRight, design);
        Icon = KitNodes::Image(layer, r.Icon, r.IconImage, design);
    }
    Ok = KitNodes::Button(menu, r.Ok, "BtMessage.png", handlers.Ok, design);
    Cancel = KitNodes::Button(menu, r.Cancel, "BtMessage.png", handlers.Cancel, design);
    CloseButton = KitNodes::Button(menu, r.Close, "CloseMessageBt.png", handlers.Close, design);
    OkLabel = KitNodes::Text(layer, r.OkLabel, kFont, "Ok", KitNodes::kMiddle, design);
    CancelLabel = KitNodes::Text(layer, r.CancelLabel, kFont, "Cancel", KitNodes::kMiddle, design);
    Box->setVisible(false);
    // Hide rather than Reset, so the nodes keep their built places through the first opening; the
    // Home places take effect only after a Reset.
    Hide();
}

void MessageBox::Hide() {
    // Amount and Icon are null where the row has no reward line, hence the check.
    for (eng::Node* n : {static_cast<eng::Node*>(Title), static_cast<eng::Node*>(Text1),
                         static_cast<eng::Node*>(Text2), static_cast<eng::Node*>(OkLabel),
                         static_cast<eng::Node*>(CancelLabel), static_cast<eng::Node*>(Amount),
                         static_cast<eng::Node*>(Icon)})
        if (n) n->setVisible(false);
    // Hiding a button also disables it, so ShowContents has to enable each one it shows.
    for (eng::MenuItemImage* b : {Ok.get(), Cancel.get(), CloseButton.get()}) {
        b->setVisible(false);
        b->setEnabled(false);
    }
}

void MessageBox::Reset() {
    Hide();
    const MessageRow& r = row_;
    // Amount and Icon have no home place because no kind of message moves them.
    KitNodes::Place(Title, r.TitleHome, design_);
    KitNodes::Place(Text1, r.Text1Home, design_);
    KitNodes::Place(Text2, r.Text2Home, design_);
    KitNodes::Place(Ok, r.OkHome, design_);
    KitNodes::Place(Cancel, r.CancelHome, design_);
    KitNodes::Place(CloseButton, r.CloseHome, design_);
    KitNodes::Place(OkLabel, r.OkLabelHome, design_);
    KitNodes::Place(CancelLabel, r.CancelLabelHome, design_);
}

void MessageBox::Open(Kind kind) {
    // A box opened again while open first loses what the last kind showed and moved; a closed box
    // stands as its close (or its build) left it.
    if (open_) Reset();
    open_ = true;
    // Set before the effect starts, since ShowContents reads it to choose the arrangement.
    kind_ = kind;
    if (row_.Lock != MessageRow::Hold::None) lock_.Take(kHold);
    if (Shade) Shade->setVisible(true);
    PopInEffect::Open(Box, kind == Kind::Reward ? row_.Small : row_.Large, [this] { ShowContents(); }, design_);
}

void MessageBox::ShowContents() {
    const MessageRow& r = row_;
    Title->setVisible(true);
    switch (kind_) {
        case Kind::Reward:
            // Cancel and the close cross stay hidden from the last Hide, which leaves OK as the
            // only button of a reward.
            KitNodes::Place(Ok, kRewardOk, design_);
            KitNodes::Place(OkLabel, kRewardOkLabel, design_);
            if (Amount) Amount->setVisible(true);
            if (Icon) Icon->setVisible(true);
            Title->setString(kRewardTitle);
            KitNodes::Place(Title, kRewardTitleAt, design_);
            break;
        case Kind::Info:
            KitNodes::Place(Ok, kInfoOk, design_);
            KitNodes::Place(OkLabel, kInfoOk, design_);
            Text1->setVisible(true);
            Text2->setVisible(true);
            CloseButton->setVisible(true);
            CloseButton->setEnabled(true);
            break;
        case Kind::Question:
            // Without this flag a question moves nothing and relies on the places left by the
            // build or the last Reset.
            if (r.QuestionAtBuild) {
                KitNodes::Place(Ok, r.Ok.At, design_);
                KitNodes::Place(Cancel, r.Cancel.At, design_);
                KitNodes::Place(OkLabel, r.OkLabel.At, design_);
                KitNodes::Place(CancelLabel, r.CancelLabel.At, design_);
            }
            Text1->setVisible(true);
            Text2->setVisible(true);
            CancelLabel->setVisible(true);
            for (eng::MenuItemImage* b : {Cancel.get(), CloseButton.get()}) {
                b->setVisible(true);
                b->setEnabled(true);
            }
            break;
    }
    Ok->setVisible(true);
    Ok->setEnabled(true);
    OkLabel->setVisible(true);
    // Runs last, so a screen's step can override what was arranged above.
    if (OnContents) OnContents();
}

void MessageBox::Close() {
    // Cleared before the shrink ends, so an Open during it skips Reset, which this close has
    // already done.
    open_ = false;
    if (row_.Lock == MessageRow::Hold::UntilCloseStarts) lock_.Release(kHold);
    // The energy video's hold ends with the message that brought its reward.
    if (kind_ == Kind::Reward) lock_.Release(AddEnergyPopup::kVideoHold);
    Reset();
    // Undoes the reward's title text, as Reset restores only places and visibility.
    Title->setString(kTitle);
    PopInEffect::Close(Box, [this] {
        if (Shade) Shade->setVisible(false);
        if (row_.HidesBoxWhenClosed) Box->setVisible(false);
        if (row_.Lock == MessageRow::Hold::UntilClosed) lock_.Release(kHold);
        // Called after the hold is released, so a step that opens the box again takes a new hold
        // that this close does not undo.
        if (OnClosed) OnClosed();
    });
}
