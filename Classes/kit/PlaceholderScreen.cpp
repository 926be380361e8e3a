/*
 * Shows a title with "coming soon" and leads back by button or key. init makes the label, the menu
 * and its button, and onEnter adds the key listener. Both inputs end in BackClick, which replaces
 * the running scene with the one home_ makes.
 */
#include "kit/PlaceholderScreen.h"

#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/KeyListener.h"
#include "engine/nodes/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "kit/DesignLayout.h"

PlaceholderScreen::PlaceholderScreen(std::string className, std::string title, SceneFactory home)
    : className_(std::move(className)), title_(std::move(title)), home_(std::move(home)) {}

PlaceholderScreen::~PlaceholderScreen() = default;

bool PlaceholderScreen::init() {
    if (!eng::Layer::init()) return false;
    setName(className_);
    const DesignLayout layout = DesignLayout::Current();
    ComingSoonLabel = eng::Label::createWithBMFont("fonts/GreenFont.fnt", title_ + ": coming soon");
    ComingSoonLabel->setName("ComingSoonLabel");
    ComingSoonLabel->setPosition(layout.Centre());
    addChild(ComingSoonLabel);
    BackMenu = eng::Menu::create();
    BackMenu->setName("BackMenu");
    // Depth 10 keeps the menu above the label, which is added at the default depth.
    addChild(BackMenu, 10);
    // Where the menu screens keep their back cross, at the top right.
    BackButton = eng::MenuItemImage::create("CloseBt.png", "CloseBt.png", [this] { BackClick(); });
    BackButton->setName("BackButton");
    BackButton->setPosition(layout.FromCentre(630, 340));
    layout.SetScale(BackButton, 0.85f, 0.85f);
    BackMenu->addChild(BackButton);
    return true;
}

void PlaceholderScreen::onEnter() {
    eng::Layer::onEnter();
    eng::KeyListener* keys = eng::KeyListener::create();
    keys->onKeyReleased = [this](int code) {
        if (code == eng::KeyListener::kBackKey) BackClick();
    };
    eng::Engine::get().events().addKeyListener(keys, this);
}

void PlaceholderScreen::onExit() {
    // Children are made only in init, so entering this layer again would not bring them back.
    removeAllChildren();
    eng::Layer::onExit();
}

void PlaceholderScreen::BackClick() {
    // The factory is called at once, inside the click. With no factory the click does nothing.
    if (home_) eng::Director::getInstance()->replaceScene(home_());
}
