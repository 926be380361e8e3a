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

void Character::ShowEffect(eng::Sprite* effect, eng::Vec2 at) {
    effect->stopAllActions();
    effect->setVisible(true);
    effect->setPosition(at);
}

eng::Action* Character::PlayEffect(double delay, eng::Animate* frames, eng::Action* alongside) {
    return eng::Sequence::create(eng::DelayTime::create(delay),
                                 eng::Spawn::create(eng::FadeIn::create(0.05), frames, alongside), HideFaded());
}

void Character::BeginSpecial(int state, const char* animation, float needs, bool all) {
    setheroActionState(state);
    PlayBody(animation, false);
    DrainMeter(needs, all);
    LungeShadow(0.4);
}

void Character::CryThenReady(const std::string& sound) {
    runAction(eng::Sequence::create(eng::DelayTime::create(0.15), SoundCall(sound), eng::DelayTime::create(0.25),
                                    WhileAlive([](Character& c) { c.setheroActionState(StateReady); })));
}

void Character::ShowAreaEffect(bool onGround) {
    if (onGround) {
        // A quake spreads on the ground, behind the body and a little ahead of it.
        ShowEffect(AoeEffectSprite.get(), Ahead(getPosition(), 20, 80));
        AoeEffectSprite->setLocalZOrder(getLocalZOrder() - 1);
    } else {
        ShowEffect(AoeEffectSprite.get(), {getPositionX(), getPositionY() + Layout().ScaleY(116)});
    }
}

void Character::AoeSkillAction(float delay) {
    DrainMeter(100, true);
    PlayBody("_Aoeskill", false);
    ShowAreaEffect(Hero.HeroName == "Stone");
    AoeEffectSprite->runAction(PlayEffect(delay, aoeEffectAnimate.get(), SoundCall(Named("_Aoe.mp3"))));
}

void Character::ActionSpecial1() {
    BeginSpecial(StateCombo2, "_Skill_1", 33, false);
    const Special1Look& look = LookOf(kSpecial1, kSpecial1Other, Hero.HeroName);
    ShowEffect(Special1Sprite.get(), Ahead(getPosition(), look.ahead, look.up));
    Special1Sprite->runAction(PlayEffect(look.delay, Special1Animate.get()));
    // Five swishes spread over the move, which ends at 1.25 s.
    const double gap = (1.25 - look.delay) / 5;
    std::vector<eng::Action*> steps{eng::DelayTime::create(look.delay)};
    for (int i = 0; i < 5; ++i) {
        steps.push_back(SoundCall("PunchMiss.mp3"));
        steps.push_back(eng::DelayTime::create(gap));
    }
    steps.push_back(WhileAlive([](Character& c) { c.setheroActionState(StateReady); }));
    runAction(eng::Sequence::create(steps));
}

void Character::ActionSpecial2() {
    BeginSpecial(StateCombo3, "_Skill_2", 66, false);
    const std::string& name = Hero.HeroName;
    const bool late = name == "Fuji" || name == "Benny" || name == "Lady";
    ShowEffect(Special2Sprite.get(), name == "Lee" ? Ahead(getPosition(), 410, 80) : Ahead(getPosition(), 460, 90));
    Special2Sprite->runAction(PlayEffect(late ? 0.4 : 0.0, Special2Animate.get()));
    CryThenReady(Named("_Skill2.mp3"));
}

void Character::ActionSpecial3() {
    BeginSpecial(StateCombo4, "_Skill_3", 100, true);
    const Special3Look& look = LookOf(kSpecial3, kSpecial3Other, Hero.HeroName);
    ShowEffect(Special3Sprite.get(), Ahead(getPosition(), look.ahead, look.up));
    const float travel = Layout().ScaleX(look.travel) * static_cast<float>(HuongHero);
    Special3Sprite->runAction(PlayEffect(
        look.delay, Special3Animate.get(),
        eng::Sequence::create(eng::DelayTime::create(look.wait), eng::MoveBy::create(look.slide, {travel, 0}),
                              eng::FadeOut::create(0.2))));
    CryThenReady(Named("_Skill3.mp3"));
}

void Character::EnemySkill() {
    setheroActionState(StateCombo4);
    PlayBody("_Skill_1", false);
    DrainMeter(100, true);
    const std::string& name = Hero.HeroName;
    if (name == "Boss_HK" || name == "Boss_NY") {
        // The fire punch flies ahead of the boss, and burns out.
        LungeShadow(0.4);
        ReadyAfter(0.4);
        SetFacingScale(Special3Sprite.get(), 1.8f, 1.8f);
        ShowEffect(Special3Sprite.get(), Ahead(getPosition(), 270, 90));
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
    AoeEffectSprite->runAction(PlayEffect(0, aoeEffectAnimate.get()));
}
