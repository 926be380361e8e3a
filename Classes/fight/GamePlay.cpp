#include "fight/GamePlay.h"

#include "engine/nodes/Label.h"
#include "engine/base/Ref.h"
#include "engine/nodes/Scene.h"
#include "kit/DesignLayout.h"

eng::Scene* GamePlay::createScene() {
    eng::Scene* scene = eng::Scene::create();
    if (GamePlay* layer = create()) scene->addChild(layer);
    return scene;
}

GamePlay* GamePlay::create() { return eng::makeAutoreleased<GamePlay>(); }

bool GamePlay::init() {
    if (!eng::Layer::init()) return false;
    setName("GamePlay");
    ComingSoonLabel = eng::Label::createWithBMFont("fonts/GreenFont.fnt", "Fight: coming soon");
    ComingSoonLabel->setName("ComingSoonLabel");
    ComingSoonLabel->setPosition(DesignLayout::Current().Centre());
    addChild(ComingSoonLabel);
    return true;
}
