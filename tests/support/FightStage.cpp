#include "support/FightStage.h"

#include "engine/base/Ref.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/SkeletonNode.h"
#include "engine/nodes/Sprite.h"
#include "fight/GamePlay.h"
#include "support/Harness.h"

namespace harness {

FightStage* FightStage::create() { return eng::makeAutoreleased<FightStage>(); }

bool FightStage::init() {
    if (!eng::Layer::init()) return false;
    setName("FightStage");
    scheduleUpdate();
    return true;
}

void FightStage::update(float dt) {
    const std::vector<eng::RefPtr<Character>> running = Combatants;  // an update may change the list
    for (const auto& character : running) character->update(dt);
}

void FightStage::AddCombatant(Character* c) {
    GamePlay::AddCharacterNodes(this, this, c);
    if (c->CrashHeroSprite) addChild(c->CrashHeroSprite.get(), 9999);
    if (c->CrashEffectSprite) addChild(c->CrashEffectSprite.get(), 9999);
    if (c->SpecialHeroSprite) addChild(c->SpecialHeroSprite.get(), c->getLocalZOrder());
    if (c->TargetBoomSprite) addChild(c->TargetBoomSprite.get(), 1000);
    if (c->BoomSprite) addChild(c->BoomSprite.get(), 1000);
    if (c->SpecialItemSprite) addChild(c->SpecialItemSprite.get(), 9999);
    if (c->getIsBoss() && c->StunSprite) addChild(c->StunSprite.get(), 0);
}

Character* FightStage::Add(const DataHero& record, eng::Vec2 position, bool isHero) {
    Character* character = Character::createCharacter(record, position, isHero);
    if (!character) return nullptr;
    AddCombatant(character);
    Combatants.emplace_back(character);
    return character;
}

FightStage* RunFightStage(Harness& h) {
    eng::Scene* scene = eng::Scene::create();
    FightStage* stage = FightStage::create();
    scene->addChild(stage);
    h.runScene(scene);
    h.frame();
    return stage;
}

}  // namespace harness
