/*
 * Builds a small home screen with a notice and one story button that leads to the map. createScene
 * wraps the layer in a scene, init places the children by the current design layout, and
 * StoryClick plays the sound and schedules the scene change.
 */
#include "screens/HomeMenu.h"

#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/actions/Actions.h"
#include "engine/base/Ref.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Store.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "kit/DesignLayout.h"
#include "screens/Maps.h"
#include "shell/StoredKeys.h"

eng::Scene* HomeMenu::createScene() {
    eng::Scene* scene = eng::Scene::create();
    // When set-up fails there is no layer to add, and the caller still gets a scene, only an empty
    // one.
    if (HomeMenu* layer = create()) scene->addChild(layer);
    return scene;
}

HomeMenu* HomeMenu::create() { return eng::makeAutoreleased<HomeMenu>(); }

bool HomeMenu::init() {
    if (!eng::Layer::init()) return false;
    setName("HomeMenu");
    const DesignLayout layout = DesignLayout::Current();
    ComingSoonLabel = eng::Label::createWithBMFont("fonts/GreenFont.fnt", "Home: coming soon");
    ComingSoonLabel->setName("ComingSoonLabel");
    ComingSoonLabel->setPosition(layout.Centre());
    addChild(ComingSoonLabel);
    MainButtonMenu = eng::Menu::create();
    MainButtonMenu->setName("MainButtonMenu");
    addChild(MainButtonMenu, 10);
    StoryButton = eng::MenuItemImage::create("StoryBt.png", "StoryBt.png", [this] { StoryClick(); });
    StoryButton->setName("StoryButton");
    StoryButton->setPosition(layout.Point(547, 324));
    layout.SetScale(StoryButton, 1, 1);
    MainButtonMenu->addChild(StoryButton);
    return true;
}

void HomeMenu::StoryClick() {
    using namespace eng;
    // Disabled first, so a second press during the 0.4 s wait cannot queue another scene change.
    StoryButton->setEnabled(false);
    Engine& engine = Engine::get();
    if (engine.store().getBool(kUserMusic)) engine.audio().playEffect("BtClick.wav");
    // The map scene is built when the delay ends, not at the press. The wait runs as an action of
    // this layer.
    runAction(Sequence::create(DelayTime::create(0.4),
                               CallFunc::create([] { Director::getInstance()->replaceScene(Maps::createScene()); })));
}
