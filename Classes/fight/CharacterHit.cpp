// Hit feedback: the hit points fall and the HP number and bars follow, the hit number pops over the
// body and the hit spark flashes beside it. The fight decides the damage; this only shows it.
#include <string>

#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "fight/Character.h"
#include "kit/DesignLayout.h"
#include "rules/CharacterRules.h"
#include "rules/Saturate.h"

namespace {

// Sets a bar's percent exactly, at the end of the animation that runs it there.
eng::CallFunc* SetPercent(float percent) {
    // The percent is copied into the call-back, which runs long after this function has returned.
    // The cast is unchecked, so the action may only be run on a progress bar.
    return eng::CallFunc::create(
        [percent](eng::Node* node) { static_cast<eng::ProgressBar*>(node)->setPercentage(percent); });
}

int Opacity(float percent) { return static_cast<int>(CharacterRules::HpOpacity(percent)); }

}  // namespace

float Character::GetColorHp(float percent) { return CharacterRules::HpOpacity(percent); }

// Only changes the font and text; RunHitText then moves and shows the label.
void Character::SetHitText(float damage, const std::string& font) {
    HitTextLabel->setBMFontFilePath(font);
    HitTextLabel->setString(std::to_string(TruncatedInt(damage)));
}

// Keeps HeroHp from going below zero and sets Beaten only on the step from above zero to zero.
// With 30 points left, a blow of 50 gives -20, stored as 0, and sets Beaten; a further blow finds
// standing false and does not set it again.
void Character::TakeHitPoints(float damage) {
    const bool standing = HeroHp > 0;
    HeroHp -= damage;
    if (HeroHp > 0) return;
    HeroHp = 0;
    if (standing) Beaten = true;  // the blow that took the last point beat it
}

void Character::ActionHpEffect(float damage, bool big) {
    // The old animations must stop before new ones start, or two would pull the same bar to
    // different percents. The bars stay where they were stopped, and the new run starts from
    // there.
    HpBarBack->stopAllActions();
    LostHpBar->stopAllActions();
    HpBar->stopAllActions();
    TakeHitPoints(damage);
    HpLabel->setString(std::to_string(TruncatedInt(HeroHp)));
    const float p = CharacterRules::HpPercent(HeroHp, Hero.Hp);
    // Where the bars stand now, in the middle of the last hit's animation or not.
    const float cur = HpBar->getPercentage();
    const float lost = LostHpBar->getPercentage();

    // The HP bar runs and takes the new band's opacity; the lost-HP bar lags behind it.
    const double run = big ? 0.4 : 0.2;
    // Built once but used by just one of the three branches below, since an action object can
    // belong to only one running sequence.
    eng::Action* hpRun = eng::Spawn::create(eng::ProgressFromTo::create(run, cur, p), eng::FadeTo::create(0.2, Opacity(p)));
    // Used by the fixed bars only. On a big hit the HP bar arrives at 0.4 and the lost-HP bar runs
    // from 0.5 to 1.0 seconds; on a small one 0.2, then 0.3 to 0.7.
    const double lag = big ? 0.5 : 0.3, lostRun = big ? 0.5 : 0.4;

    if (!IsMoveBar) {
        HpBar->runAction(eng::Sequence::create(hpRun, SetPercent(p)));
        LostHpBar->runAction(eng::Sequence::create(eng::DelayTime::create(lag), eng::ProgressFromTo::create(lostRun, lost, p)));
        return;
    }

    // Floating bars: placed over the head, they show for the hit; a big hit's fade out again.
    const eng::Vec2 bar = Ahead(getPosition(), 10, 180);
    for (eng::Node* node : {static_cast<eng::Node*>(HpBarBack.get()), static_cast<eng::Node*>(HpBar.get()),
                            static_cast<eng::Node*>(LostHpBar.get())})
        node->setPosition(bar);
    // A small hit queues no fade-out. As the old actions were stopped above, it also cancels the
    // fade-out still waiting from an earlier big hit, and the bars stay up.
    if (!big) {
        HpBarBack->runAction(eng::FadeTo::create(0.1, 255));
        HpBar->runAction(eng::Sequence::create(eng::FadeTo::create(0.1, Opacity(cur)), hpRun, SetPercent(p)));
        LostHpBar->runAction(eng::Sequence::create(eng::FadeTo::create(0.1, 255), eng::DelayTime::create(0.3),
                                                   eng::ProgressFromTo::create(0.4, lost, p)));
        return;
    }
    // The three sequences are timed to fade together at 2.2 seconds: 0.2 + 2.0 here, 0.2 + 0.4 +
    // 1.6 for the HP bar and 0.2 + 0.6 + 0.5 + 0.9 for the lost-HP bar. Change one time and the
    // others must follow.
    HpBarBack->runAction(eng::Sequence::create(eng::FadeTo::create(0.2, 255), eng::DelayTime::create(2.0),
                                               eng::FadeTo::create(0.05, 0)));
    HpBar->runAction(eng::Sequence::create(eng::FadeTo::create(0.2, Opacity(cur)), hpRun, SetPercent(p),
                                           eng::DelayTime::create(1.6), eng::FadeTo::create(0.05, 0)));
    LostHpBar->runAction(eng::Sequence::create(eng::FadeTo::create(0.2, 255), eng::DelayTime::create(0.6),
                                               eng::ProgressFromTo::create(0.5, lost, p), eng::DelayTime::create(0.9),
                                               eng::FadeTo::create(0.05, 0)));
}

// HeroHp changes at once, while the number and bars wait for the delay. Unlike ActionHpEffect,
// this leaves actions already running on them alone.
void Character::ActionHpEffects(float damage, float delay) {
    TakeHitPoints(damage);
    const float cur = HpBar->getPercentage();
    const float p = CharacterRules::HpPercent(HeroHp, Hero.Hp);
    const DesignLayout layout = Layout();

    // Made now and copied into the call-back, so the label shows the result of this hit even if
    // HeroHp changes during the delay.
    const std::string text = std::to_string(TruncatedInt(HeroHp));
    HpLabel->runAction(eng::Sequence::create(
        eng::DelayTime::create(delay),
        eng::CallFunc::create([text](eng::Node* node) { static_cast<eng::Label*>(node)->setString(text); }),
        eng::ScaleTo::create(0.1, layout.ScaleX(1.2f), layout.ScaleY(1.15f)),
        eng::ScaleTo::create(0.1, layout.ScaleX(0.7f), layout.ScaleY(0.65f))));
    // A rising bar, as after a negative damage, takes a full second; a falling one takes 0.3.
    HpBar->runAction(eng::Sequence::create(eng::DelayTime::create(delay),
                                           eng::ProgressFromTo::create(cur < p ? 1.0 : 0.3, cur, p),
                                           eng::CallFunc::create([p](eng::Node* node) {
                                               static_cast<eng::ProgressBar*>(node)->setPercentage(p);
                                               node->setOpacity(Opacity(p));
                                           })));
    // Starts from the HP bar's old percent, not its own, and 0.5 seconds later. With a delay of
    // 0.2 the HP bar falls from 0.2 to 0.5 and this one from 0.7 to 1.0.
    LostHpBar->runAction(eng::Sequence::create(eng::DelayTime::create(delay + 0.5),
                                               eng::ProgressFromTo::create(0.3, cur, p), SetPercent(p)));
}

void Character::RunHitText(float delay) {
    const DesignLayout layout = Layout();
    HitTextLabel->stopAllActions();
    const eng::Vec2 at = Ahead(getPosition(), 40, 180);
    HitTextLabel->setPosition(at);
    auto scale = [&](double duration, float s) {
        return eng::ScaleTo::create(duration, layout.ScaleX(s), layout.ScaleY(s));
    };
    // After the delay the number pops up large, rises 50 design units, then shrinks and fades
    // while drifting to 80, and ends at scale zero: 1.3 seconds in all. The moves aim at fixed
    // points taken from the start position, so the number does not follow the body.
    HitTextLabel->runAction(eng::Sequence::create(
        eng::DelayTime::create(delay), eng::Spawn::create(eng::FadeTo::create(0.1, 255), scale(0.1, 1.8f)),
        eng::Spawn::create(eng::MoveTo::create(0.1, {at.x, at.y + layout.ScaleY(50)}), scale(0.1, 1.3f)),
        eng::Spawn::create(scale(1.0, 0.9f), eng::FadeTo::create(1.0, 0),
                           eng::MoveTo::create(0.8, {at.x, at.y + layout.ScaleY(80)})),
        eng::ScaleTo::create(0.1, 0.0f)));
}

void Character::FightEffectAction(float delay, int side) {
    const DesignLayout layout = Layout();
    const float s = static_cast<float>(side);
    // The side sets both the mirroring and the offset: 1 puts the spark 40 design units to the
    // right, -1 the same distance to the left with the image flipped.
    FightEffectSprite->setScale(layout.ScaleX(0.8f) * s, layout.ScaleY(0.8f));
    // The one stored animation is reused for each hit, so the sequence still holding it has to
    // stop before it goes into a new one.
    FightEffectSprite->stopAllActions();
    FightEffectSprite->setVisible(true);
    FightEffectSprite->setPosition(getPositionX() + layout.ScaleX(40) * s, getPositionY() + layout.ScaleY(85));
    FightEffectSprite->runAction(
        eng::Sequence::create(eng::DelayTime::create(delay), fightEffectAnimate.get(), eng::Hide::create()));
}
