#include "screens/HomeMenu.h"

#include "engine/nodes/Label.h"
#include "engine/base/Ref.h"
#include "engine/nodes/Scene.h"
#include "kit/DesignLayout.h"

eng::Scene* HomeMenu::createScene() {
    eng::Scene* scene = eng::Scene::create();
    if (HomeMenu* layer = create()) scene->addChild(layer);
    return scene;
}

HomeMenu* HomeMenu::create() { return eng::makeAutoreleased<HomeMenu>(); }

bool HomeMenu::init() {
    if (!eng::Layer::init()) return false;
    setName("HomeMenu");
    ComingSoonLabel = eng::Label::createWithBMFont("fonts/GreenFont.fnt", "Home: coming soon");
    ComingSoonLabel->setName("ComingSoonLabel");
    ComingSoonLabel->setPosition(DesignLayout::Current().Centre());
    addChild(ComingSoonLabel);
    return true;
}
