// The moves that freeze the fight for a cut-in: a combo's finisher (the hero's three specials and a
// boss's special) with its timed hits, and the area skill with its knock-down wave and cool-down.
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/actions/Actions.h"
#include "engine/base/Random.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/MenuItemImage.h"
#include "fight/FightGeometry.h"
#include "fight/GamePlay.h"

using fightgeo::Dx;
using fightgeo::Dy;

namespace {

// Shared shorthand for the engine's random source; the critical rolls and the chance of a beaten
// hero being flung go through it.
int Draw(int m, int n) { return eng::Engine::get().random().rangeInt(m, n); }

// Picks the move, damage share, reach and height band in ActionsCombo. None still goes through the
// closing callback there, but hits nobody.
enum class Finisher { None, BossSpecial, Special1, Special2, Special3 };

// An enemy's combo state is not looked at: a boss has its special, other enemies get None. For a
// hero the unlock value "No" selects the special of that step and another value drops one step
// down, so state 10 gives Special2 with "No" and Special1 otherwise.
Finisher FinisherOf(const Character* a) {
    if (a->getIsEnemies()) return a->getIsBoss() ? Finisher::BossSpecial : Finisher::None;
    switch (a->getcomboState()) {
        case 9:
            return Finisher::Special1;
        case 10:
            return a->GetUnlockSkill2() == "No" ? Finisher::Special2 : Finisher::Special1;
        case 11:
            return a->GetUnlockSkill3() == "No" ? Finisher::Special3 : Finisher::Special2;
        default:
            return Finisher::None;
    }
}

// A heavy finisher's hit lands later the further the target stands.
float HeavyDelay(float d) {
    if (d < Dx(50)) return 0.40f;
    if (d <= Dx(120)) return 0.44f;
    if (d <= Dx(200)) return 0.49f;
    if (d <= Dx(300)) return 0.54f;
    if (d <= Dx(400)) return 0.62f;
    if (d <= Dx(500)) return 0.70f;
    return 0.80f;
}

// The area wave's hit number comes later the further the target stands (design units as given).
float LabelDelay(float d, float unit) {
    if (d <= 30 * unit) return 0.15f;
    if (d <= 90 * unit) return 0.2f;
    if (d <= 150 * unit) return 0.25f;
    return 0.3f;
}

}  // namespace

// Returns string literals, so the pointer stays valid and the caller has nothing to free.
const char* GamePlay::CutInBackdrop(const std::string& name) {
    return name == "Rocky" || name == "Benny" ? "specialBgV.png" : "specialBgB.png";
}

void GamePlay::OpenCutIn(Character* performer, Character* alsoThawed, const char* backdrop) {
    IsHoldGame = true;
    // Everyone is frozen first and the performer thawed afterwards. The other way round, the
    // performer would be frozen along with the rest, as PauseAllAction goes through both Enemies
    // and Heroes.
    PauseAllAction();
    performer->ResumeHero();
    if (alsoThawed) alsoThawed->ResumeHero();
    if (SpecBg1) SpecBg1->setImage(backdrop);
    if (SpecBg2) SpecBg2->setImage(backdrop);
    ShowEffectSkill(true, performer->getPositionY(), performer->getLocalZOrder());
    ShowComboBt(false, 0);
    // A running cool-down has already switched this button off, so it is touched only when no time
    // is left. CloseCutIn makes the same test, which keeps the end of a cut-in from enabling the
    // button before the cool-down is done.
    if (SpecButton && TimeSpecSkill == 0) SpecButton->setEnabled(false);
    if (ComboButton && ComboButton->isVisible()) ComboButton->setEnabled(false);
    if (PickUpButton && PickUpButton->isVisible()) PickUpButton->setEnabled(false);
}

// Without an actor only the hiding of the effect is skipped; the hold, the freeze and the buttons
// are still released, so the fight goes on either way.
void GamePlay::CloseCutIn(Character* actor) {
    IsHoldGame = false;
    if (actor) ShowEffectSkill(false, actor->getPositionY(), actor->getLocalZOrder());
    ResumeAllAction();
    if (SpecButton && TimeSpecSkill == 0) SpecButton->setEnabled(true);
    if (ComboButton && ComboButton->isVisible()) ComboButton->setEnabled(true);
    if (PickUpButton && PickUpButton->isVisible()) PickUpButton->setEnabled(true);
}

// ---- combo finishers

void GamePlay::ActionsCombo(Character* a, CharacterList targets) {
    // Starts the attacker's move, then picks the targets and works out their damage at once,
    // leaving the hits to timed steps. The fight is not frozen here, yet the closing callback
    // thaws it for each kind, None included.
    if (!a) return;
    const Finisher kind = FinisherOf(a);
    float base = 0, reach = 0, band = 0;
    const float atk = a->GetHeroAtk();
    switch (kind) {
        case Finisher::BossSpecial:
            a->EnemySkill();
            if (SkillNameLabel) SkillNameLabel->setString("Special Skill");
            base = atk * 1.75f, reach = Dx(1000), band = Dy(80);
            break;
        case Finisher::Special1:
            a->ActionSpecial1();
            if (SkillNameLabel) SkillNameLabel->setString(a->GetSkill1Name());
            // The skill's percentage scales the attack: an attack of 200 at 150 percent gives a
            // base of 300. Reach and band grow with the tier, from 180 by 20 units to 1000 by 80.
            base = atk * a->GetSkill1Percent() / 100, reach = Dx(180), band = Dy(20);
            break;
        case Finisher::Special2:
            a->ActionSpecial2();
            if (SkillNameLabel) SkillNameLabel->setString(a->GetSkill2Name());
            base = atk * a->GetSkill2Percent() / 100, reach = Dx(400), band = Dy(40);
            break;
        case Finisher::Special3:
            a->ActionSpecial3();
            if (SkillNameLabel) SkillNameLabel->setString(a->GetSkill3Name());
            base = atk * a->GetSkill3Percent() / 100, reach = Dx(1000), band = Dy(80);
            break;
        case Finisher::None:
            break;
    }

    if (kind != Finisher::None) {
        const eng::Vec2 ap = a->getPosition();
        const int facing = a->getHuongHero();
        for (const eng::RefPtr<Character>& t : targets) {
            const int state = t->getheroActionState();
            // Only a live, standing or knocked-down target qualifies; jumpers, later states and
            // those inside a special move of their own are left alone.
            if (t->GetHeroHp() <= 0 || state > StateKnockedDown || state == StateSpecialMove || t->getIsJumper() ||
                !t->getIsLive())
                continue;
            const eng::Vec2 tp = t->getPosition();
            const float d = ap.distance(tp);
            if (d >= reach || tp.y < ap.y - band || tp.y > ap.y + band) continue;
            // The target must be strictly in front. One at exactly the attacker's x is missed
            // whichever way the attacker faces.
            if (!((facing >= 1 && tp.x > ap.x) || (facing < 0 && tp.x < ap.x))) continue;

            t->StopActionAll();
            // A higher rate widens the range of the roll, which makes a critical rarer. With base
            // 100, critical 50 and defence 20 the hit is 130 on a critical and 80 without. The
            // roll is made once per target, so the three hits of Special1 share one damage value.
            const bool critical = Draw(0, a->getDefRate() + 5) == 1;
            float damage = (critical ? base + base * a->GetHeroCrit() / 100 : base) - t->GetHeroDef();
            if (damage < 0) damage = 1;
            t->HitTextLabel->setBMFontFilePath(Character::kCriticalHitFont);
            const bool special1 = kind == Finisher::Special1;
            const double t0 = special1 ? 0 : HeavyDelay(d);
            // A knock-down that beats a hero may fling it off the stage.
            auto knockDown = [facing](Character& c) {
                c.setcomboState(ComboNone);
                c.setheroActionState(StateKnockedDown);
                c.FallDownAction();
                c.MoveAfterHit(Dx(250), facing, 0, c.getPositionY());
            };
            auto flung = [this](Character& c) {
                c.CrashAction();
                c.setIndexAttack(AttackOut);
                ShakeScreen();
            };
            auto light = [damage, facing](Character& c) {
                c.FightEffectAction(0, facing);
                c.ActionHpEffect(damage, false);
                c.RunHitText(0);
                c.setcomboState(ComboNone);
                c.setheroActionState(StateHurt);
                c.HurtAction();
            };
            // Each delay counts from the step before it, not from the start of the move.
            std::vector<std::pair<double, std::function<void(Character&)>>> steps;
            steps.emplace_back(t0, [this, damage, facing, special1, knockDown, flung](Character& c) {
                // The target is still frozen by the cut-in when the first hit lands, so it is
                // thawed before its reaction starts.
                c.ResumeHero();
                c.FightEffectAction(0, facing);
                if (special1) {
                    c.SetHitText(damage, Character::kCriticalHitFont);
                    c.ActionHpEffect(damage, false);
                    c.setcomboState(ComboNone);
                    c.setheroActionState(StateHurt);
                    c.HurtAction();
                } else {
                    PlayEffect("CritPunch.mp3");
                    c.SetHitText(damage, Character::kCriticalHitFont);
                    c.ActionHpEffect(damage, true);
                    // Only a hero with no hit points left can be flung; bosses and other enemies
                    // always take the plain knock-down. The hit points are read after
                    // ActionHpEffect has been given the damage.
                    if (Draw(0, 1) == 0 && !c.getIsBoss() && !c.getIsEnemies() && c.GetHeroHp() <= 0)
                        flung(c);
                    else
                        knockDown(c);
                }
                c.RunHitText(0);
            });
            double after = 0;
            if (special1) {
                steps.emplace_back(0.6, light);
                steps.emplace_back(0.6, [damage, facing, knockDown, flung](Character& c) {
                    c.FightEffectAction(0, facing);
                    c.ActionHpEffect(damage, false);
                    c.RunHitText(0);
                    c.setcomboState(ComboNone);
                    c.setheroActionState(StateKnockedDown);
                    if (c.GetHeroHp() <= 0 && Draw(0, 1) == 0 && !c.getIsBoss() && !c.getIsEnemies()) {
                        flung(c);
                    } else {
                        c.FallDownAction();
                        c.MoveAfterHit(Dx(250), facing, 0, c.getPositionY());
                    }
                });
                // Special1 has used 0.6 + 0.6 by now, and subtracting it keeps the rise 2.2 after
                // the first hit for all kinds. Its steps fall at 0, 0.6, 1.2, 2.2 and 2.55; a
                // heavy hit from 100 units away falls at 0.44, 2.64 and 2.99.
                after = 1.2;
            }
            steps.emplace_back(2.2 - after, [](Character& c) {
                if (c.GetHeroHp() > 0) c.GetUpAction();
            });
            // Settles the outcome: survivors become ready, beaten heroes and bosses give up, and
            // other beaten enemies go to SurrenderOrRunOff. A flung hero gets here too, having
            // skipped the rise for lack of hit points.
            steps.emplace_back(0.35, [this](Character& c) {
                if (c.GetHeroHp() > 0) {
                    c.setheroActionState(StateReady);
                } else if (!c.getIsEnemies()) {
                    c.GiveUpAction();
                } else if (c.getIsBoss()) {
                    c.GiveUpAction();
                } else {
                    SurrenderOrRunOff(&c);
                }
            });
            Schedule(t.get(), std::move(steps));
        }
    }

    // The counted pointer keeps the attacker alive until the callback has run, even if the lists
    // let go of it meanwhile.
    const eng::RefPtr<Character> actor(a);
    auto end = eng::CallFunc::create([this, actor] {
        ReadyWithoutCombo(*actor);
        CloseCutIn(actor.get());
        ResetActionBar();
    });
    // With no finisher there is no move to wait for. Otherwise the cut-in closes at 1.25, just
    // after Special1's last hit at 1.2 and well before the targets rise.
    if (kind == Finisher::None)
        runAction(end);
    else
        runAction(eng::Sequence::create(eng::DelayTime::create(1.25), end));
}

// ---- the area skill

void GamePlay::SpecClick() {
    Character* h = ControlledHero();
    // A beaten hero plays no skill: its end would stand it up again with no hit points, and the
    // fight would wait for it for good.
    if (!h || h->GetHeroHp() <= 0) return;
    SettleSpecialMeter(h);
    if (SpecBg1) SpecBg1->setImage(CutInBackdrop(h->GetHeroName()));
    if (SpecBg2) SpecBg2->setImage(CutInBackdrop(h->GetHeroName()));
    if (SpecButton) SpecButton->setEnabled(false);
    if (ModeGame == ModeBeatBox) {
        // Once a fight in the crate arena.
        if (SpecButton) {
            SpecButton->setVisible(false);
            SpecButton->setOpacity(255);
        }
        if (SpecFrame) {
            SpecFrame->setOpacity(255);
            SpecFrame->setVisible(false);
        }
        if (ComboButton) {
            ComboButton->setVisible(false);
            ComboButton->setEnabled(false);
        }
    } else {
        // Being above zero, this also makes the checks below and in CloseCutIn pass over the
        // button, which stays off until CoolDownSpecSkill brings the time to 0. The ring there
        // shows 100 - 10 * time, so 4 left reads as 60.
        TimeSpecSkill = 10;
        if (SpecButton) SpecButton->setOpacity(140);
    }
    IsHoldGame = true;
    PauseAllAction();
    h->ResumeHero();
    ShowEffectSkill(true, h->getPositionY() - Dy(10), h->getLocalZOrder());
    if (SpecButton && TimeSpecSkill == 0) SpecButton->setEnabled(false);
    if (ComboButton && ComboButton->isVisible()) ComboButton->setEnabled(false);
    if (PickUpButton && PickUpButton->isVisible()) PickUpButton->setEnabled(false);
    ShowPadMove(false);

    // The hero lets go of everything.
    if (h->getIdLift() >= 1) {
        DropPickUp(h, false);
        h->setIdLift(0);
        IdBoxNear = 0;
        if (h->getTimeGrab() > 0) h->setTimeGrab(0);
    }
    if (h->getIdBoxPick() >= 1) {
        DropPickUp(h, true);
        h->setIdBoxPick(0);
        IdBoxNear = 0;
        if (h->getTimeGrab() > 0) h->setTimeGrab(0);
    }
    // Covers a hold in which nothing is lifted or carried. It has to come before the state is
    // overwritten below, or the StateGrab test could not match.
    if (h->getTimeGrab() > 0 && h->getheroActionState() == StateGrab) h->setTimeGrab(0);

    h->StopActionAll();
    h->setheroActionState(StateAreaSkill);
    // The same number goes to the hero's move and to AoeSkillAttack as the hit delay, which keeps
    // the two in step.
    const float wave = h->GetHeroName() == "Rocky" ? 0.1f : 0.3f;
    h->AoeSkillAction(wave);
    if (SkillNameLabel) SkillNameLabel->setString(h->GetAoeName());

    // The end of the skill. It runs on the scene, so nothing the hero does can drop it.
    const eng::RefPtr<Character> actor(h);
    runAction(eng::Sequence::create(eng::DelayTime::create(1.15), eng::CallFunc::create([this, actor] {
                                        actor->setheroActionState(StateReady);
                                        CloseCutIn(actor.get());
                                    })));

    if (ModeGame == ModeBeatBox) {
        const eng::Vec2 hp = h->getPosition();
        // Distance is measured to a point 50 units above the crate's position, and crates over 200
        // away are spared. One at 120 is struck after 0.25.
        for (const eng::RefPtr<Boxes>& box : std::vector<eng::RefPtr<Boxes>>(ListBoxes)) {
            if (box->getIsCrash() || box->getIsPickUp() || box->getBoxesHp() <= 0) continue;
            const float d = hp.distance(box->getPosition() + eng::Vec2{0, Dy(50)});
            if (d > Dy(200)) continue;
            runAction(eng::Sequence::create(eng::DelayTime::create(LabelDelay(d, fightgeo::UnitY())),
                                            eng::CallFunc::create([crate = eng::WeakPtr<Boxes>(box.get())] {
                                                Boxes* b = crate.get();
                                                if (!b) return;
                                                if (b->getBoxesHp() > 1) b->CrashNoEffect();
                                                b->BoxHitAttack();
                                            })));
        }
        // In the crate arena the skill strikes crates only; the wave against enemies is never
        // started.
        return;
    }
    AoeSkillAttack(wave, Enemies);
    if (ModeGame == ModeNinja) {
        AoeSkillAttack(wave, EnemiesLane2);
        AoeSkillAttack(wave, EnemiesLane3);
    }
}

// Strikes all round the hero, without regard to its facing. Targets are chosen and their damage
// and push fixed now, while the blow lands after the delay.
void GamePlay::AoeSkillAttack(float delay, CharacterList targets) {
    Character* h = ControlledHero();
    if (!h) return;
    const eng::Vec2 hp = h->getPosition();
    for (const eng::RefPtr<Character>& t : targets) {
        const eng::Vec2 tp = t->getPosition();
        const float d = hp.distance(tp);
        const int state = t->getheroActionState();
        if (d > Dy(250) || t->GetHeroHp() <= 0 || !t->getIsLive() || t->getIsJumper() || state > StateHeld ||
            state == StateSpecialMove)
            continue;
        t->StopActionAll();
        if (state == StateGrab) t->setTimeGrab(0);  // the wave frees a held enemy
        // Set at once rather than when the blow lands, so the target already counts as knocked
        // down during the delay. The tests here use the state read beforehand.
        t->setheroActionState(StateKnockedDown);

        float base = h->GetHeroAtk() * h->GetAoePercent() / 100;
        if (base < 0) base = 1;
        float critical = base + base * h->GetHeroCrit() / 100;
        if (critical < 0) critical = 1;
        float damage = (Draw(0, h->getDefRate() + 5) == 1 ? critical : base) - t->GetHeroDef();
        if (damage <= 0) damage = 1;
        // Overrides the whole calculation: in this mode a hit costs exactly 1, whatever the
        // attack, critical or defence.
        if (ModeGame == ModeNinja) damage = 1;
        // The push weakens with distance: 120 units at a distance of 100. At 200 only 20 would
        // remain, and past 220 it would turn negative, so it never falls below 50 (taking both
        // axis scales as equal).
        float push = Dy(220) - d;
        if (push <= Dx(50)) push = Dx(50);
        const int facing = t->getHuongHero();
        // The push is applied along the target's own facing, so it is negated for a target that
        // looks towards the hero; that sends it away from the hero. The step below reads the
        // facing again, and it must still match the one used here.
        if ((tp.x > hp.x && facing < 0) || (tp.x < hp.x && facing > 0)) push = -push;
        const int heroFacing = h->getHuongHero();
        const float labelDelay = LabelDelay(d, fightgeo::UnitX());

        Schedule(t.get(), {{delay, [this, damage, push, heroFacing, labelDelay](Character& c) {
                                c.ResumeHero();
                                c.SetHitText(damage, Character::kCriticalHitFont);
                                c.ActionHpEffect(damage, false);
                                c.RunHitText(labelDelay);
                                c.FightEffectAction(0, heroFacing);
                                c.MoveAfterHit(push, c.getHuongHero(), 0.12f, c.getPositionY());
                                PlayEffect("CritPunch.mp3");
                                // What follows depends on the hit points left after the blow, so a
                                // second schedule starts from here. A survivor falls at 0.1, rises
                                // at 2.2 and at 2.7 is ready, or stunned and held if it is a boss.
                                if (c.GetHeroHp() > 0) {
                                    Schedule(&c, {{0.1, [](Character& k) { k.FallDownAction(); }},
                                                  {2.1, [](Character& k) { k.GetUpAction(); }},
                                                  {0.5, [](Character& k) {
                                                       if (k.getIsBoss()) {
                                                           k.setTimeStun(2);
                                                           k.StunAction();
                                                           k.setheroActionState(StateHeld);
                                                       } else {
                                                           k.setheroActionState(StateReady);
                                                       }
                                                   }}});
                                } else {
                                    c.setIndexAttack(AttackOut);
                                    Schedule(&c, {{0.1, [](Character& k) { k.FallDownAction(); }},
                                                  {2.4, [this](Character& k) {
                                                       if (!k.getIsEnemies()) return;
                                                       if (ModeGame == ModeNinja)
                                                           k.RunOutAction();
                                                       else if (k.getIsBoss())
                                                           k.GiveUpAction();
                                                       else
                                                           SurrenderOrRunOff(&k);
                                                   }}});
                                }
                            }}});
    }
}
