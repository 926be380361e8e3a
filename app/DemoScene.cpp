/*
 * Builds a small animated layer and reacts to two inputs. The layout is worked out once, in init,
 * from the frame size at that moment. A click runs from the button's listener to the press
 * counter, then to the label and a notice; releasing the back key ends the director's main loop.
 */
#include "app/DemoScene.h"

#include "engine/actions/Actions.h"
#include "engine/ui/Button.h"
#include "engine/nodes/ColorRect.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/KeyListener.h"
#include "engine/nodes/Label.h"
#include "engine/base/Notices.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"

namespace app {

namespace {
// Layout in design units of the 1334 x 768 frame, scaled to the frame size.
eng::Vec2 at(float x, float y) {
    // Each axis scales on its own: on a 667 x 384 frame, at(667, 640) gives (333.5, 320).
    eng::Size s = eng::Director::getInstance()->getVisibleSize();
    return {x * s.width / 1334.0f, y * s.height / 768.0f};
}
}  // namespace

eng::Scene* DemoScene::createScene() {
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(DemoScene::create());
    return scene;
}

DemoScene* DemoScene::create() {
    auto* layer = new DemoScene();
    // Until autorelease is called nothing else owns the layer, so a failed init has to delete it
    // here.
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool DemoScene::init() {
    if (!eng::Layer::init()) return false;
    const eng::Size frame = eng::Director::getInstance()->getVisibleSize();

    DemoBackground = eng::ColorRect::create({24, 28, 44}, frame);
    DemoBackground->setName("DemoBackground");
    addChild(DemoBackground, -1);

    DemoSprite = eng::Sprite::create("DemoHero.png");
    DemoSprite->setName("DemoSprite");
    DemoSprite->setPosition(at(367, 384));
    addChild(DemoSprite, 1);
    // To and fro, two seconds each way, for as long as the screen runs.
    const eng::Vec2 step = at(600, 0);
    // The second move is the exact opposite of the first, so each round ends where it began and
    // the sprite does not drift: x runs from 367 to 967 design units and back.
    DemoSprite->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::MoveBy::create(2.0, step), eng::MoveBy::create(2.0, eng::Vec2(-step.x, -step.y)))));

    DemoLabel = eng::Label::createWithBMFont("fonts/GreenFont.fnt", "Press the button");
    DemoLabel->setName("DemoLabel");
    DemoLabel->setPosition(at(667, 640));
    // Three times the font's own size, stretched per axis like the positions.
    DemoLabel->setScale(frame.width / 1334.0f * 3, frame.height / 768.0f * 3);
    addChild(DemoLabel, 2);

    DemoButton = eng::Button::create("DemoButton.png", "DemoButtonPressed.png");
    DemoButton->setName("DemoButton");
    DemoButton->setPosition(at(967, 200));
    DemoButton->setScale(frame.width / 1334.0f, frame.height / 768.0f);
    DemoButton->addClickEventListener([this](eng::Ref*) { DemoButtonClick(); });
    addChild(DemoButton, 2);
    return true;
}

void DemoScene::onEnter() {
    eng::Layer::onEnter();
    auto* keys = eng::KeyListener::create();
    keys->onKeyReleased = [this](int code) {
        // Acts on release, and other keys are ignored.
        if (code == eng::KeyListener::kBackKey) BackKeyPressed();
    };
    eng::Engine::get().events().addKeyListener(keys, this);
}

void DemoScene::DemoButtonClick() {
    ++presses_;
    // The count is raised first, so the first click reads "Pressed 1 time" and the second "Pressed
    // 2 times".
    DemoLabel->setString("Pressed " + std::to_string(presses_) + (presses_ == 1 ? " time" : " times"));
    eng::Engine::get().notices().notice("demo: button pressed (" + std::to_string(presses_) + ")");
}

void DemoScene::BackKeyPressed() { eng::Director::getInstance()->end(); }

}  // namespace app
