/*
 * Puts combatants, crates and cars on a plain layer and drives them without the rest of a fight.
 * The Add functions that take a record make the object, place it, attach its nodes through
 * GamePlay's own helpers and then store it in a public list or in HeroCar. The update walks those
 * same members every frame, so a combatant or car moves only while it is held there.
 */
#include "support/FightStage.h"

#include "engine/base/Ref.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/NodeNames.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/SkeletonNode.h"
#include "engine/nodes/Sprite.h"
#include "fight/GamePlay.h"
#include "kit/DesignLayout.h"
#include "support/Harness.h"

namespace harness {

FightStage* FightStage::create() { return eng::makeAutoreleased<FightStage>(); }

bool FightStage::init() {
    if (!eng::Layer::init()) return false;
    setName("FightStage");
    // Asks the engine for the per-frame call of update, which drives everything on the stage.
    scheduleUpdate();
    return true;
}

void FightStage::update(float dt) {
    // The copy holds strong references, so a character taken off Combatants during the loop stays
    // alive until the loop ends, and growth of the list cannot upset the iteration. One added
    // meanwhile gets its first update next frame.
    const std::vector<eng::RefPtr<Character>> running = Combatants;  // an update may change the list
    for (const auto& character : running) character->update(dt);
    const std::vector<eng::RefPtr<Cars>> cars = ListCars;
    for (const auto& car : cars) car->update(dt);
    // Held by a local reference for the same reason: an update may clear or replace HeroCar.
    if (const eng::RefPtr<Cars> car = HeroCar) car->update(dt);
}

void FightStage::AddCombatant(Character* c) {
    GamePlay::AddCharacterNodes(this, this, c);
    // Each look is attached only if the character has it by now; one given later is not picked up
    // here.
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

void FightStage::AddBoxes(Boxes* crate) { GamePlay::AddBoxNodes(this, crate); }

Boxes* FightStage::AddBox(const Box& record, eng::Vec2 position) {
    Boxes* crate = Boxes::CreateCars(record);
    if (!crate) return nullptr;
    // The size is read before the append, so the first crate is index 0 and the name matches its
    // place in the list.
    crate->setName(eng::NodeNames::indexed("ListBoxes", ListBoxes.size()));
    crate->setPosition(position);
    crate->setScales(1.2f);
    crate->setIsCrash(false);
    crate->SetAllScales();
    crate->setVisible(true);
    AddBoxes(crate);
    ListBoxes.emplace_back(crate);
    return crate;
}

int FightStage::CarOrder(float y) { return GamePlay::CarOrder(y); }

void FightStage::AddCars(Cars* car) {
    // The depth is taken from the height the car has now, so a car must be placed before it comes
    // here.
    const int z = CarOrder(car->getPositionY());
    GamePlay::AddCarNodes(this, car, z);
    car->HpBarBack->setVisible(false);
    addChild(car->HpBarBack.get(), 0);
}

Cars* FightStage::AddCar(const Box& record, eng::Vec2 position) {
    Cars* car = Cars::CreateCars(record);
    if (!car) return nullptr;
    car->setName(eng::NodeNames::indexed("ListCars", ListCars.size()));
    car->SetPostions(position);
    DesignLayout::Current().SetScale(car->ExplosionSprite.get(), 2.5f, 2.5f);
    car->setIsEnemy(true);
    AddCars(car);
    ListCars.emplace_back(car);
    return car;
}

// Unlike AddCar, this neither marks the car as an enemy nor lists it in ListCars, so its update
// runs once a frame, through HeroCar.
Cars* FightStage::AddHeroCar(const Box& record, eng::Vec2 position) {
    Cars* car = Cars::CreateCars(record);
    if (!car) return nullptr;
    const DesignLayout layout = DesignLayout::Current();
    car->setName("HeroCar");
    car->SetPostions(position);
    layout.SetScale(car->ExplosionSprite.get(), 2.5f, 2.5f);
    AddCars(car);
    // Has to follow AddCars, which hides the frame.
    car->HpBarBack->setVisible(true);
    // The HUD of slot 0, top left.
    const eng::Vec2 hud = layout.Point(180, 700);
    // In design units the portrait lands at 180 - 110 = 70 across and 700 + 30 = 730 up.
    car->AvatarSprite->setPosition(hud.x - layout.ScaleX(110), hud.y + layout.ScaleY(30));
    car->AvatarBarSprite->setPosition(hud.x - layout.ScaleX(100), hud.y);
    for (eng::Node* bar : std::initializer_list<eng::Node*>{car->HpBarBack.get(), car->LostHpBar.get(), car->HpBar.get()})
        bar->setPosition(hud);
    // Copies the portrait frame's place, so that must be set first.
    car->AvatarEffectSprite->setPosition(car->AvatarBarSprite->getPosition());
    layout.SetScale(car->AvatarSprite.get(), 0.75f, 0.75f);
    for (eng::Node* node : std::initializer_list<eng::Node*>{car->AvatarBarSprite.get(), car->AvatarEffectSprite.get(),
                                                             car->HpBarBack.get(), car->LostHpBar.get(), car->HpBar.get()})
        layout.SetScale(node, 1.1f, 1.1f);
    car->AvatarEffectSprite->setOpacity(0);
    // HpBarBack is left out because AddCars has already made it a child of the stage.
    for (eng::Node* node : std::initializer_list<eng::Node*>{car->AvatarBarSprite.get(), car->AvatarSprite.get(),
                                                             car->AvatarEffectSprite.get(), car->LostHpBar.get(),
                                                             car->HpBar.get()})
        addChild(node, 0);
    HeroCar = car;
    return car;
}

// On a fresh harness the frame run here has a dt of 0, so the caller gets an empty stage before
// any time-driven motion.
FightStage* RunFightStage(Harness& h) {
    eng::Scene* scene = eng::Scene::create();
    FightStage* stage = FightStage::create();
    scene->addChild(stage);
    h.runScene(scene);
    h.frame();
    return stage;
}

}  // namespace harness
