/*
 * Builds one combatant of the fight and holds the helpers its timed moves are made of. Creation
 * copies the hero record, reads stored settings and skill rows, works the bonuses into the stats,
 * then makes the effect nodes and the skeleton. The shadow, bars and effect sprites are not
 * children of the combatant, so placing, scaling, ordering, pausing and removing it must each
 * reach them one by one. The facing, +1 or -1, is multiplied into horizontal scales and offsets,
 * so one formula serves both sides. Delayed steps run as engine actions and return to the
 * combatant through a weak reference.
 */
#include "fight/Character.h"

#include <new>

#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/SkeletonData.h"
#include "engine/nodes/SkeletonNode.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Store.h"
#include "kit/DesignLayout.h"
#include "rules/CharacterRules.h"
#include "save/Database.h"
#include "save/StoredKeys.h"

namespace {

// What a combatant without skill rows answers: nothing to show, nothing to offer.
DataSkill EmptySkill() {
    DataSkill skill;
    skill.SkillName = "";
    skill.AtkAdd = 0;
    skill.Unlock = "Yes";
    skill.HeroUsed = "";
    skill.SkillImage = "";
    return skill;
}

}  // namespace

// ---- creation

Character* Character::createCharacter(const DataHero& hero, eng::Vec2 position, bool isHero) {
    Character* character = new (std::nothrow) Character(hero, position, isHero);
    if (!character) return nullptr;
    if (!character->init()) {
        // Plain delete is right here because the object has not been autoreleased yet; after
        // autorelease() the engine's reference count decides its lifetime, and a caller that wants
        // to keep it must hold a reference or add it to a parent.
        delete character;
        return nullptr;
    }
    character->autorelease();
    return character;
}

Character::Character(const DataHero& hero, eng::Vec2 position, bool isHero)
    : startPosition_(position), isHero_(isHero) {
    Hero = hero;
}

Character::~Character() = default;

bool Character::init() {
    if (!eng::Node::init()) return false;
    eng::Engine& engine = eng::Engine::get();
    IsMusicOn = engine.store().getBool(kUserMusic);
    ModeGame = engine.store().getInteger(kUserModeGame);
    LastMap = engine.store().getInteger(kUserLastMap);
    setAnchorPoint({0.5f, 0.5f});
    setName(Hero.HeroName);

    // The facing must be set before anything is scaled: it starts as 0, and a factor of 0 would
    // flatten every horizontal scale.
    HuongHero = FacingRight;
    IdBoxPick = 0;
    IdLift = 0;
    BeLift = false;
    setPosition(startPosition_);
    const DesignLayout layout = Layout();
    RangeAtk = layout.ScaleX(140);
    Scales = CharacterRules::BodyScale(Hero.HeroName);
    // Set before InitCharacter runs, which uses the side to decide whether the portrait is
    // animated.
    IsEnemies = !isHero_;
    // This sum stands only for a combatant without skill rows; with rows, the result of ApplyBonus
    // replaces it further down.
    HeroHp = Hero.Hp + Hero.HpAdd;
    heroActionState = StateReady;
    comboState = ComboNone;
    comboType = ComboSetNone;
    EndComboTime = 0;
    TimeGrab = 0;
    Speed = 4;
    // MoveX and MoveY are screen distances worked out from Speed once. Setting Speed later does
    // not change them, while LungeLength reads Speed afresh each time.
    MoveX = layout.ScaleX(Speed);
    MoveY = layout.ScaleY(Speed);

    // The skill rows of this name, exactly as written; none when the database cannot be opened.
    Database* db = Database::sharedDB();
    if (db->OpenDBWithFileName("db.db")) {
        for (const DataSkill& skill : db->GetDataSkill())
            if (skill.HeroUsed == Hero.HeroName) DataHeroSkill.push_back(skill);
        db->CloseDB();
    }
    if (!DataHeroSkill.empty()) {
        ApplyBonus();
        HeroHp = Hero.Hp;
    }

    InitEffect();
    InitCharacter();
    return true;
}

// Row 0 supplies the passive percent; the active skills start at row 1. Each result overwrites the
// stat it was computed from while the Add fields stay as they are, so every further call builds on
// the previous one instead of starting from the base record.
void Character::ApplyBonus() {
    const float percent = DataHeroSkill.empty() ? 0.0f : DataHeroSkill[0].AtkAdd;
    Hero.Atk = CharacterRules::WithBonus(Hero.Atk, Hero.AtkAdd, percent);
    Hero.Def = CharacterRules::WithBonus(Hero.Def, Hero.DefAdd, percent);
    Hero.Hp = CharacterRules::WithBonus(Hero.Hp, Hero.HpAdd, percent);
    Hero.Crit = CharacterRules::WithBonus(Hero.Crit, Hero.CritAdd, percent);
}

void Character::SetNewStat() {
    // A combatant without skills never had the bonus applied, so it gets none now either.
    if (DataHeroSkill.empty()) return;
    ApplyBonus();
    // Refills the hit points to the new total. The field is written directly, so Beaten keeps its
    // value, unlike with SetHeroHp.
    HeroHp = Hero.Hp;
}

void Character::InitCharacter() {
    HeroSkeletonData = eng::Engine::get().resources().skeleton(Hero.HeroName);
    HeroSkeleton = eng::SkeletonNode::createWithData(HeroSkeletonData);
    HeroSkeleton->setName("HeroSkeleton");
    HeroSkeleton->setAnchorPoint({0.5f, 0.5f});
    addChild(HeroSkeleton.get());
    // Body and portrait are two nodes over the same skeleton data, so each plays its own
    // animation. The portrait is not added here; only the FaceSkeleton reference keeps it alive
    // until the fight adds it to its layer.
    FaceSkeleton = eng::SkeletonNode::createWithData(HeroSkeletonData);
    FaceSkeleton->setName("FaceSkeleton");
    if (!IsEnemies) FaceSkeleton->setAnimation(0, Named("_Face_Idle"), true);
}

void Character::onEnter() { eng::Node::onEnter(); }

void Character::onExit() {
    // Detaches the body before the caches are dropped. onEnter does not add it back, so a
    // combatant that has left its scene has no visible body if it enters one again.
    removeAllChildren();
    eng::Director* director = eng::Director::getInstance();
    director->dropUnusedFrames();
    director->purgeCachedData();
    unscheduleUpdate();
    eng::Node::onExit();
}

// ---- skills

const DataSkill& Character::Skill(size_t index) const {
    static const DataSkill kEmpty = EmptySkill();
    // An index past the end yields the shared empty row, so the getters need no check of their
    // own. A reference to a real row is valid only until DataHeroSkill changes.
    return index < DataHeroSkill.size() ? DataHeroSkill[index] : kEmpty;
}

// ---- look and place

void Character::SetALLScale() {
    const DesignLayout layout = Layout();
    const float facing = static_cast<float>(HuongHero);
    // Effect scales are computed from scratch on each call, so repeating the call with the same
    // facing gives the same result. They need their own scale because they do not inherit the
    // combatant's.
    auto scaleEffect = [&](eng::Sprite* sprite, float factor) {
        sprite->setScale(layout.ScaleX(factor) * facing, layout.ScaleY(factor));
    };
    scaleEffect(FightEffectSprite.get(), 0.8f);
    scaleEffect(AoeEffectSprite.get(), 2.5f);
    scaleEffect(Special1Sprite.get(), Hero.HeroName == "Lady" ? 1.6f : 1.3f);
    scaleEffect(Special2Sprite.get(), 2.4f);
    scaleEffect(Special3Sprite.get(), Hero.HeroName == "Stone" ? 1.8f : 2.1f);
    setScale(layout.ScaleX(Scales) * facing, layout.ScaleY(Scales));
    // The shadow keeps its own size; only its side follows, so two calls facing left undo each other.
    ShadowSprite->setScaleX(ShadowSprite->getScaleX() * facing);
}

void Character::SetAllOrder(int z) {
    ShadowSprite->setLocalZOrder(0);
    if (ModeGame < 12) {
        AoeEffectSprite->setLocalZOrder(z + 4);
        Special1Sprite->setLocalZOrder(z + 1);
        Special2Sprite->setLocalZOrder(z + 2);
        Special3Sprite->setLocalZOrder(z + 3);
    }
    // The spark and the hit number lie about 1000 above the body. As DepthOrder grows by 10 per
    // screen point, they stay in front of combatants standing up to roughly 100 points lower on
    // the stage.
    FightEffectSprite->setLocalZOrder(z + 1001);
    HitTextLabel->setLocalZOrder(z + 1002);
    BuiWalkSprite->setLocalZOrder(z + 1);
    BuiRunSprite->setLocalZOrder(z + 1);
    HeroSkeleton->setLocalZOrder(z + 1);
    setLocalZOrder(z + 1);
    if (IsEnemies) {
        HpBarBack->setLocalZOrder(z + 2);
        LostHpBar->setLocalZOrder(z + 2);
        HpBar->setLocalZOrder(z + 2);
        HpLabel->setLocalZOrder(z + 2);
        if (ModeGame <= 11) FaceSkeleton->setLocalZOrder(z + 1001);
    }
}

void Character::SetVisiableHero(bool visible) {
    ShadowSprite->setVisible(visible);
    HeroSkeleton->setVisible(visible);
    setVisible(visible);
}

void Character::SetPostions(eng::Vec2 position) {
    setPosition(position);
    // The shadow does not follow setPosition by itself, so a plain setPosition leaves it behind.
    // LungeShadow uses the same offset of 45 design units, and the two must agree or the shadow
    // jumps at the start of a lunge.
    ShadowSprite->setPosition(position.x, position.y + Layout().ScaleY(45));
}

void Character::PauseHero() { SetPaused(true); }

void Character::ResumeHero() { SetPaused(false); }

void Character::SetPaused(bool paused) {
    auto apply = [paused](eng::Node* node) {
        // Some of these nodes exist only after their own Init call, so a null one is skipped.
        if (!node) return;
        if (paused) node->pause();
        else node->resume();
    };
    apply(ShadowSprite.get());
    apply(FightEffectSprite.get());
    apply(HeroSkeleton.get());
    if (ModeGame <= 11) apply(FaceSkeleton.get());
    if (IsThrower) {
        apply(TargetBoomSprite.get());
        // A thrower's blast, projectile and pose pause on the enemy side only, and always resume.
        if (IsEnemies || !paused) {
            apply(BoomSprite.get());
            apply(SpecialItemSprite.get());
            apply(SpecialHeroSprite.get());
        }
    }
    apply(this);
}

void Character::DeleteHero() {
    const eng::RefPtr<Character> keep(this);  // the layer may hold the last reference
    // Actions are stopped while all nodes are still attached. The RefPtr members keep the removed
    // nodes valid, and the combatant itself leaves its parent last.
    StopActionAll();
    ShadowSprite->removeFromParent();
    HeroSkeleton->removeFromParent();
    if (ModeGame <= 11) {
        AoeEffectSprite->removeFromParent();
        Special1Sprite->removeFromParent();
        Special2Sprite->removeFromParent();
        Special3Sprite->removeFromParent();
    }
    FightEffectSprite->removeFromParent();
    HitTextLabel->removeFromParent();
    BuiWalkSprite->removeFromParent();
    BuiRunSprite->removeFromParent();
    if (IsEnemies) {
        HpBarBack->removeFromParent();
        LostHpBar->removeFromParent();
        HpBar->removeFromParent();
        HpLabel->removeFromParent();
        if (ModeGame <= 11) FaceSkeleton->removeFromParent();
    }
    removeFromParent();
}

// ---- depth

int Character::DepthOrder(float y) {
    const DesignLayout layout = Layout();
    // The lower a combatant stands, the higher its order, so it covers those behind it. At the
    // stage's top edge the result is (0 + 7) * 10 = 70, and 100 points lower it is 1070. The cast
    // comes before the multiplication, so orders move in steps of 10 and leave room for the small
    // offsets SetAllOrder adds.
    return static_cast<int>(layout.Centre().y - layout.ScaleY(90) - y + 7) * 10;
}

int Character::MarkerOrder(float y) {
    const DesignLayout layout = Layout();
    // The constant is 37 less than in DepthOrder, which puts a marker about 370 below a combatant
    // at the same height: 700 against 1070 at 100 points under the top edge.
    return static_cast<int>(layout.Centre().y - layout.ScaleY(90) - y - 30) * 10;
}

// ---- shared helpers

DesignLayout Character::Layout() { return DesignLayout::Current(); }

float Character::StageLeft() {
    const DesignLayout layout = Layout();
    return layout.Centre().x - layout.ScaleX(600);
}

float Character::StageRight() {
    const DesignLayout layout = Layout();
    return layout.Centre().x + layout.ScaleX(600);
}

float Character::StageTop() {
    const DesignLayout layout = Layout();
    return layout.Centre().y - layout.ScaleY(90);
}

float Character::StageBottom() {
    const DesignLayout layout = Layout();
    // With StageTop this gives a walking band 295 design units high, all of it below the screen's
    // centre.
    return layout.Centre().y - layout.ScaleY(385);
}

void Character::PlayBody(const char* tail, bool loop) {
    // Only actions on the skeleton node stop. Those running on the combatant itself, such as the
    // wait started by ReadyAfter, carry on.
    HeroSkeleton->stopAllActions();
    HeroSkeleton->setAnimation(0, Named(tail), loop);
}

void Character::PlaySound(const std::string& file) {
    if (IsMusicOn) eng::Engine::get().audio().playEffect(file);
}

void Character::FadeOutBars() {
    HpBarBack->runAction(eng::FadeOut::create(0.1));
    LostHpBar->runAction(eng::FadeOut::create(0.1));
    HpBar->runAction(eng::FadeOut::create(0.1));
}

eng::Animate* Character::MakeAnimate(const std::vector<std::string>& images, float delay) {
    return eng::Animate::create(eng::Animation::create(images, delay));
}

// ---- pieces of the timed moves

eng::CallFunc* Character::WhileAlive(std::function<void(Character&)> fn) {
    // A weak reference: nodes left in the fight's layer may outlive the combatant.
    return eng::CallFunc::create([self = eng::WeakPtr<Character>(this), fn = std::move(fn)] {
        // The lock holds a strong reference while fn runs, so the combatant cannot be freed
        // halfway through it.
        if (const eng::RefPtr<Character> alive = self.lock()) fn(*alive);
    });
}

eng::CallFunc* Character::SoundCall(const std::string& file) const {
    // The sound setting is copied when the action is built, and the combatant is not captured at
    // all, so the sound can still play after it is gone.
    return eng::CallFunc::create([on = IsMusicOn, file] {
        if (on) eng::Engine::get().audio().playEffect(file);
    });
}

eng::CallFunc* Character::HideFaded() {
    return eng::CallFunc::create([](eng::Node* node) {
        node->setVisible(false);
        node->setOpacity(0);
    });
}

eng::Vec2 Character::Ahead(eng::Vec2 from, float dx, float dy) const {
    const DesignLayout layout = Layout();
    // With dx = 10 the point lies 10 design units to the right when facing right and 10 to the
    // left when facing left; dy ignores the facing.
    return {from.x + layout.ScaleX(dx) * static_cast<float>(HuongHero), from.y + layout.ScaleY(dy)};
}

void Character::SetFacingScale(eng::Node* node, float sx, float sy) const {
    const DesignLayout layout = Layout();
    node->setScale(layout.ScaleX(sx) * static_cast<float>(HuongHero), layout.ScaleY(sy));
}

void Character::setheroActionState(int value) {
    // A refused state is dropped silently and the old one stays. Delayed changes such as
    // ReadyAfter pass through here too, so a timer started before the beating meets the same test.
    if (Beaten && !CharacterRules::BeatenMayTake(value)) return;
    heroActionState = value;
}

// The flight has no flag of its own: it counts as running while the crash sprite has actions.
// Before InitCrash there is no sprite and the answer is false.
bool Character::IsKnockedOut() const { return CrashHeroSprite && CrashHeroSprite->getNumberOfRunningActions() > 0; }

void Character::ReadyAfter(double seconds) {
    runAction(eng::Sequence::create(eng::DelayTime::create(seconds),
                                    WhileAlive([](Character& c) { c.setheroActionState(StateReady); })));
}

float Character::LungeLength() const {
    const float x = getPositionX();
    if (x < StageLeft() || x > StageRight()) return 0;
    // At Speed 4 the lunge is 8 design units, cut shorter by HeldShift where the stage's edge is
    // nearer.
    return HeldShift(Layout().ScaleX(2 * Speed) * static_cast<float>(HuongHero));
}

void Character::LungeShadow(double settle) {
    const DesignLayout layout = Layout();
    const float lunge = LungeLength();
    const eng::Vec2 p = getPosition();
    const eng::Vec2 shadow{p.x, p.y + layout.ScaleY(45)};
    ShadowSprite->setPosition(shadow);
    const float overshoot = layout.ScaleX(17) * static_cast<float>(HuongHero);
    ShadowSprite->runAction(
        eng::Sequence::create(eng::MoveTo::create(0.2, {shadow.x + lunge + overshoot, shadow.y}),
                              eng::MoveTo::create(settle, {p.x + lunge, shadow.y})));
}

void Character::DrainMeter(float needs, bool all) {
    const float meter = ComboBar->getPercentage();
    if (meter < needs) return;
    // A meter at 80 with needs 30 goes to 50, or to 0 when all is set; a meter at 20 has already
    // returned above, unchanged.
    const float left = all ? 0.0f : meter - needs;
    ComboBar->runAction(eng::Sequence::create(eng::ProgressFromTo::create(0.2, meter, left),
                                              eng::CallFunc::create([left](eng::Node* node) {
                                                  // Sets the exact end value once the animation is
                                                  // over. The cast holds because the sequence runs on
                                                  // ComboBar, which is therefore the node passed in.
                                                  static_cast<eng::ProgressBar*>(node)->setPercentage(left);
                                              })));
}
