// The skills: a hero's area skill and three specials, and a boss's special. Each plays the body's
// animation and the skill's effect on its effect sprite ahead of or over the body, with its sound,
// and drains the special meter. The fight decides when they run and does all of their damage.
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/nodes/SkeletonNode.h"
#include "engine/nodes/Sprite.h"
#include "fight/Character.h"
#include "kit/DesignLayout.h"

namespace {

// Where a hero's special-1 effect shows (design offset ahead and up) and how long after the call.
struct Special1Look {
    const char* hero;
    float ahead, up;
    double delay;
};
const Special1Look kSpecial1[] = {{"Stone", 260, 66, 0}, {"Lady", 275, 80, 0.1}};
const Special1Look kSpecial1Other = {"", 210, 66, 0};

// A hero's special-3 effect: where it shows, its start delay, and its travel (after `wait` from its
// start it slides `travel` design units ahead in `slide` seconds).
struct Special3Look {
    const char* hero;
    float ahead, up;
    double delay, wait, slide;
    float travel;
};
const Special3Look kSpecial3[] = {
    {"Lee", 420, 90, 0, 0.92, 0.25, 350},   {"Rocky", 360, 100, 0, 0.7, 0.4, 350},
    {"Stone", 350, 180, 0, 0.88, 0.25, 0},  {"Fuji", 250, 140, 0, 0.45, 0.55, 800},
    {"Benny", 520, 90, 0.5, 0, 0.55, 150},  {"Lady", 380, 20, 0.5, 0, 0.25, 0},
};
const Special3Look kSpecial3Other = {"", 500, 90, 0, 0.88, 0.25, 350};

template <class Look, size_t N>
const Look& LookOf(const Look (&table)[N], const Look& other, const std::string& name) {
    for (const Look& look : table)
        if (name == look.hero) return look;
    return other;
}

}  // namespace

void Character::ShowAreaEffect(bool onGround) {
    AoeEffectSprite->stopAllActions();
    AoeEffectSprite->setVisible(true);
    if (onGround) {
        // A quake spreads on the ground, behind the body and a little ahead of it.
        AoeEffectSprite->setLocalZOrder(getLocalZOrder() - 1);
        AoeEffectSprite->setPosition(Ahead(getPosition(), 20, 80));
    } else {
        AoeEffectSprite->setPosition(getPositionX(), getPositionY() + Layout().ScaleY(116));
    }
}

void Character::AoeSkillAction(float delay) {
    DrainMeter(100, true);
    PlayBody("_Aoeskill", false);
    ShowAreaEffect(Hero.HeroName == "Stone");
    AoeEffectSprite->runAction(eng::Sequence::create(
        eng::DelayTime::create(delay),
        eng::Spawn::create(eng::FadeIn::create(0.05), aoeEffectAnimate.get(), SoundCall(Named("_Aoe.mp3"))),
        HideFaded()));
}

void Character::ActionSpecial1() {
    heroActionState = StateCombo2;
    PlayBody("_Skill_1", false);
    DrainMeter(33, false);
    LungeShadow(0.4);
    const Special1Look& look = LookOf(kSpecial1, kSpecial1Other, Hero.HeroName);
    Special1Sprite->stopAllActions();
    Special1Sprite->setVisible(true);
    Special1Sprite->setPosition(Ahead(getPosition(), look.ahead, look.up));
    Special1Sprite->runAction(eng::Sequence::create(eng::DelayTime::create(look.delay),
                                                    eng::Spawn::create(eng::FadeIn::create(0.05), Special1Animate.get()),
                                                    HideFaded()));
    // Five swishes spread over the move, which ends at 1.25 s.
    const double gap = (1.25 - look.delay) / 5;
    std::vector<eng::Action*> steps{eng::DelayTime::create(look.delay)};
    for (int i = 0; i < 5; ++i) {
        steps.push_back(SoundCall("PunchMiss.mp3"));
        steps.push_back(eng::DelayTime::create(gap));
    }
    steps.push_back(WhileAlive([](Character& c) { c.heroActionState = StateReady; }));
    runAction(eng::Sequence::create(steps));
}

void Character::ActionSpecial2() {
    heroActionState = StateCombo3;
    PlayBody("_Skill_2", false);
    DrainMeter(66, false);
    LungeShadow(0.4);
    const std::string& name = Hero.HeroName;
    const bool late = name == "Fuji" || name == "Benny" || name == "Lady";
    Special2Sprite->setPosition(name == "Lee" ? Ahead(getPosition(), 410, 80) : Ahead(getPosition(), 460, 90));
    Special2Sprite->stopAllActions();
    Special2Sprite->setVisible(true);
    Special2Sprite->runAction(eng::Sequence::create(eng::DelayTime::create(late ? 0.4 : 0.0),
                                                    eng::Spawn::create(eng::FadeIn::create(0.05), Special2Animate.get()),
                                                    HideFaded()));
    runAction(eng::Sequence::create(eng::DelayTime::create(0.15), SoundCall(Named("_Skill2.mp3")),
                                    eng::DelayTime::create(0.25),
                                    WhileAlive([](Character& c) { c.heroActionState = StateReady; })));
}

void Character::ActionSpecial3() {
    heroActionState = StateCombo4;
    PlayBody("_Skill_3", false);
    DrainMeter(100, true);
    LungeShadow(0.4);
    const Special3Look& look = LookOf(kSpecial3, kSpecial3Other, Hero.HeroName);
    Special3Sprite->stopAllActions();
    Special3Sprite->setVisible(true);
    Special3Sprite->setPosition(Ahead(getPosition(), look.ahead, look.up));
    const float travel = Layout().ScaleX(look.travel) * static_cast<float>(HuongHero);
    Special3Sprite->runAction(eng::Sequence::create(
        eng::DelayTime::create(look.delay),
        eng::Spawn::create(eng::FadeIn::create(0.05), Special3Animate.get(),
                           eng::Sequence::create(eng::DelayTime::create(look.wait),
                                                 eng::MoveBy::create(look.slide, {travel, 0}),
                                                 eng::FadeOut::create(0.2))),
        HideFaded()));
    runAction(eng::Sequence::create(eng::DelayTime::create(0.15), SoundCall(Named("_Skill3.mp3")),
                                    eng::DelayTime::create(0.25),
                                    WhileAlive([](Character& c) { c.heroActionState = StateReady; })));
}

void Character::EnemySkill() {
    heroActionState = StateCombo4;
    PlayBody("_Skill_1", false);
    DrainMeter(100, true);
    const std::string& name = Hero.HeroName;
    if (name == "Boss_HK" || name == "Boss_NY") {
        // The fire punch flies ahead of the boss.
        LungeShadow(0.4);
        ReadyAfter(0.4);
        SetFacingScale(Special3Sprite.get(), 1.8f, 1.8f);
        Special3Sprite->stopAllActions();
        Special3Sprite->setVisible(true);
        Special3Sprite->setPosition(Ahead(getPosition(), 270, 90));
        const float travel = Layout().ScaleX(250) * static_cast<float>(HuongHero);
        Special3Sprite->runAction(eng::Sequence::create(
            eng::DelayTime::create(0.4),
            eng::Spawn::create(eng::FadeIn::create(0.05), Special3Animate.get(), eng::MoveBy::create(0.5, {travel, 0})),
            eng::FadeOut::create(0.2), HideFaded()));
        return;
    }
    if (name != "Boss_LV" && name != "Boss_NV" && name != "Boss_CC") return;
    // The shock wave and the earthquake; the boss stays in its special until the fight's AI ends
    // its decision.
    ShowAreaEffect(name == "Boss_CC");
    AoeEffectSprite->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::FadeIn::create(0.05), aoeEffectAnimate.get()), HideFaded()));
}
