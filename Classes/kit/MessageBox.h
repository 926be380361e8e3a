#pragma once

#include <functional>

#include "engine/base/RefPtr.h"
#include "kit/DesignLayout.h"
#include "kit/KitRow.h"

namespace eng {
class Label;
class Menu;
class MenuItemImage;
class Node;
class Sprite;
}  // namespace eng
class ButtonLock;

// A screen's modal message box: a shade, the box that pops in, a title, two text lines, a reward
// line (amount and picture) and the OK, Cancel and close buttons with their captions. It opens as
// a question (OK and Cancel), an information (a single OK and the close cross) or a reward
// message (a single OK under the amount). The screen sets the texts before it opens the box.
class MessageBox {
public:
    enum class Kind { Question, Info, Reward };
    static constexpr const char* kHold = "MessageBox";
    static constexpr const char* kTitle = "Message";
    static constexpr const char* kRewardTitle = "Reward Videos";
    static constexpr const char* kFont = "fonts/YellowFont.fnt";
    static constexpr const char* kAmountFont = "fonts/GreenFont.fnt";

    struct Handlers {
        std::function<void()> Ok, Cancel, Close;
    };

    MessageBox(const MessageRow& row, ButtonLock& lock);
    ~MessageBox();
    MessageBox(const MessageBox&) = delete;
    MessageBox& operator=(const MessageBox&) = delete;

    // Builds the nodes in the screen's order; the buttons go into `menu`. `shade` is the screen's
    // own dimmer where the row names none.
    void Create(eng::Node* layer, eng::Menu* menu, const Handlers& handlers, eng::Node* shade = nullptr,
                const DesignLayout& design = DesignLayout::Current());

    // Opening while open pops it again in the new kind.
    void Open(Kind kind);
    void Close();
    bool IsOpen() const { return open_; }
    Kind Shown() const { return kind_; }  // the kind of the last opening

    // Screen steps: after the kit arranged an opening box (screens with more kinds of message),
    // and once a closed box has shrunk away.
    std::function<void()> OnContents;
    std::function<void()> OnClosed;

    eng::RefPtr<eng::Node> Shade;
    eng::RefPtr<eng::Sprite> Box;
    eng::RefPtr<eng::Label> Title;
    eng::RefPtr<eng::Label> Text1;
    eng::RefPtr<eng::Label> Text2;
    eng::RefPtr<eng::Label> Amount;  // null on a screen without reward messages
    eng::RefPtr<eng::Sprite> Icon;
    eng::RefPtr<eng::MenuItemImage> Ok;
    eng::RefPtr<eng::MenuItemImage> Cancel;
    eng::RefPtr<eng::MenuItemImage> CloseButton;
    eng::RefPtr<eng::Label> OkLabel;
    eng::RefPtr<eng::Label> CancelLabel;

    const MessageRow& Row() const { return row_; }

private:
    // Hides every content node (and disables the buttons).
    void Hide();
    // Hides them and puts them back in their places for a question.
    void Reset();
    void ShowContents();

    const MessageRow& row_;
    ButtonLock& lock_;
    DesignLayout design_{{0, 0}, {DesignLayout::kDesignWidth, DesignLayout::kDesignHeight}};
    bool open_ = false;
    Kind kind_ = Kind::Question;
};
