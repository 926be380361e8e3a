// Who a punch reaches and what a blow does: the reach test, the controlled hero's attack with its
// hit counter and slot lights, one combo step of any attacker, a punch landing (damage, critical
// hits, the hit number and sound, the special meter, stuns, knock-downs and defeats), and the
// impacts that knock a combatant down at once (thrown bodies and crates, bombs, a ninja's landing).
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/actions/Actions.h"
#include "engine/base/Random.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Audio.h"
#include "fight/FightGeometry.h"
#include "fight/GamePlay.h"
#include "rules/RoundRules.h"
#include "save/AdmobHelper.h"

using fightgeo::Dx;
using fightgeo::Dy;

namespace {

int Draw(int m, int n) { return eng::Engine::get().random().rangeInt(m, n); }

// A critical hit comes up once in DefRate + 6 draws: when the draw is 1.
bool CriticalRoll(const Character* roller) { return Draw(0, roller->getDefRate() + 5) == 1; }

// A blow's damage: the base less the defence, 1 when that is negative (exactly 0 stays 0).
float AtLeastOne(float damage) { return damage < 0 ? 1.0f : damage; }

// The punch sound of an attacker for the step it is at: one sound for the steps that open or close
// a rhythm (combo states 6, 8, 10, 11), the other for the rest.
const char* PunchSound(const Character* a) {
    // The step read here is the one being struck, because AttackHeroAction lands its blows before
    // it stores the next combo state.
    const int state = a->getcomboState();
    const bool first = state == 6 || state == 8 || state == 10 || state == 11;
    if (a->getIsEnemies()) {
        if (a->getIsBoss()) return first ? "Punch01.mp3" : "Punch02.mp3";
        return first ? "Punch03.mp3" : "Punch04.mp3";
    }
    const std::string name = a->GetHeroName();
    if (name == "Lee" || name == "Lady" || name == "Stone") return first ? "Punch01.mp3" : "Punch02.mp3";
    if (name == "Rocky") return first ? "BoxingFirst.mp3" : "BoxingLast.mp3";
    if (name == "Benny") return first ? "DapChay01.mp3" : "DapChay02.mp3";
    if (name == "Fuji") return first ? "NinjaSwing01.mp3" : "NinjaSwing02.mp3";
    // A hero name outside the list has no punch sound. PlayEffect skips a null file, so such a
    // punch lands silently.
    return nullptr;
}

}  // namespace

// ---- shared pieces

Character* GamePlay::ControlledHero() const {
    // The negative test has to come before the cast to size_t, which would turn -1 into a huge
    // index. Callers get null when no hero is selected or the index is past the list, and must
    // check for it.
    if (IndexHero < 0 || static_cast<size_t>(IndexHero) >= Heroes.size()) return nullptr;
    return Heroes[static_cast<size_t>(IndexHero)].get();
}

// Compares id and name together instead of the pointers, so a match on the id alone is not enough.
// False when c is null or no hero is controlled.
bool GamePlay::IsControlledHero(const Character* c) const {
    const Character* h = ControlledHero();
    return c && h && c->GetHeroId() == h->GetHeroId() && c->GetHeroName() == h->GetHeroName();
}

void GamePlay::PlayEffect(const char* file) const {
    if (IsMusicOn && file) eng::Engine::get().audio().playEffect(file);
}

// Books a gain on the hero's meter and lets the bar run up to it. The booked target, not the
// percentage on screen, is the base of the next gain. With the bar running from 40 to 48 and
// showing 44, another gain of 8 aims at 56. Without this, quick hits would lose part of their
// gain.
void GamePlay::AddSpecialMeter(Character* hero, float gain) {
    if (!hero || !hero->ComboBar) return;
    eng::ProgressBar* bar = hero->ComboBar.get();
    SpecialMeter& meter = SpecialMeters[hero];
    const bool running = meter.run && meter.run->isInUse();
    // While the bar still runs toward an earlier gain, that gain counts already.
    const float from = running ? meter.value : bar->getPercentage();
    // Once 100 is reached or already booked, further gains are dropped and a run in progress is
    // left to finish.
    if (from >= 100) return;
    const float to = std::min(from + gain, 100.0f);
    if (running) bar->stopAction(meter.run.get());
    meter.value = to;
    // The new run starts from what the bar shows, so it does not jump, and ends on the booked
    // value. The action is kept in the meter so that later calls can ask whether it is still in
    // use and stop it.
    meter.run = eng::Sequence::create(eng::ProgressFromTo::create(0.2, bar->getPercentage(), to),
                                      eng::CallFunc::create([to](eng::Node* node) {
                                          static_cast<eng::ProgressBar*>(node)->setPercentage(to);
                                      }));
    bar->runAction(meter.run.get());
}

// Cuts a running fill short and puts the bar on its booked value at once. Code that reads the
// bar's percentage in the middle of a run would otherwise see less than the hero has earned. Does
// nothing when no run is in progress.
void GamePlay::SettleSpecialMeter(Character* hero) {
    if (!hero || !hero->ComboBar) return;
    auto it = SpecialMeters.find(hero);
    if (it == SpecialMeters.end() || !it->second.run || !it->second.run->isInUse()) return;
    hero->ComboBar->stopAction(it->second.run.get());
    hero->ComboBar->setPercentage(it->second.value);
}

void GamePlay::ShakeScreen() { PulseScene(0.35); }

void GamePlay::PulseScene(double delay) {
    using namespace eng;
    // The scales are absolute, not relative, so pulses that overlap still leave the scene at 1.0.
    // The pulse itself lasts 0.18 s after the delay.
    runAction(Sequence::create(DelayTime::create(delay), ScaleTo::create(0.01, 1.04f), ScaleTo::create(0.04, 1.01f),
                               ScaleTo::create(0.02, 1.03f), ScaleTo::create(0.04, 1.0f),
                               ScaleTo::create(0.03, 1.015f), ScaleTo::create(0.04, 1.0f)));
}

void GamePlay::LetGoOnHit(Character* hero) {
    ShowPadMove(false);
    ShowComboBt(false, 0);
    // The order matters: DropPickUp finds the body or crate by the id the carrier still holds, so
    // the id is cleared only after the drop. With the id at 0 first, what was carried would not be
    // found and would stay lifted.
    if (hero->getIdLift() > 0) {
        DropPickUp(hero, false);
        hero->setIdLift(0);
    }
    if (hero->getIdBoxPick() > 0) {
        DropPickUp(hero, true);
        hero->setIdBoxPick(0);
    }
    // The delayed step of ComboGrab checks this time, so zeroing it keeps the hero from going back
    // into the hold after the blow.
    if (hero->getTimeGrab() > 0) hero->setTimeGrab(0);
}

// Two enemies at a time may surrender through here: with the count at 0 or 1 the enemy kneels and
// is counted, from 2 on it runs off. ThrowPickUp takes one off the count when a body is thrown,
// which frees a place.
void GamePlay::SurrenderOrRunOff(Character* enemy) {
    if (CountSurrender <= 1) {
        enemy->SurrenderAction();
        CountSurrender += 1;
    } else {
        enemy->RunOutAction();
    }
}

// Runs the steps one after another on the character. Each delay counts from the step before it,
// not from the call: {2.0, get up}, {0.45, ready} makes the character ready after 2.45 s. Since
// the chain is an action of the character, stopping its actions also cancels the steps that have
// not run yet.
void GamePlay::Schedule(Character* c, std::vector<std::pair<double, std::function<void(Character&)>>> steps) {
    if (!c || steps.empty()) return;
    std::vector<eng::Action*> actions;
    for (auto& [delay, fn] : steps) {
        if (delay > 0) actions.push_back(eng::DelayTime::create(delay));
        // The function is moved into the callback, which outlives this call. The node handed back
        // is the one the sequence runs on, so the cast to Character holds.
        actions.push_back(eng::CallFunc::create(
            [fn = std::move(fn)](eng::Node* node) { fn(*static_cast<Character*>(node)); }));
    }
    c->runAction(eng::Sequence::create(actions));
}

// ---- reach

bool GamePlay::HeroInRangeAction(Character* a, Character* v) {
    if (!a || !v) return false;
    const eng::Vec2 ap = a->getPosition(), vp = v->getPosition();
    const float d = ap.distance(vp), range = a->getRangeAtk();
    // The vertical tolerance around the attacker's line, wider in ninja mode.
    const float band = Dy(ModeGame == ModeNinja ? 65 : 30);
    const int facing = a->getHuongHero();
    const bool ahead = (facing == 1 && ap.x + Dx(20) <= vp.x && vp.x <= ap.x + range) ||
                       (facing == -1 && ap.x - range <= vp.x && vp.x <= ap.x - Dx(20));
    const bool inLine = d <= range && std::fabs(vp.y - ap.y) <= band && ahead;
    // Throwers stand higher up the stage.
    const bool thrower = v->getIsThrower() && d <= range && ap.y <= vp.y && vp.y <= ap.y + Dy(85);
    if (!inLine && !thrower) return false;
    const int state = v->getheroActionState();
    // This turns down a victim whose state is past StateHeld as well as one in the middle of a
    // special move.
    if (state > StateHeld || state == StateSpecialMove) return false;
    int turn = 0;
    // The side is checked again because the thrower test above looks only at distance and height.
    // Without this, a thrower behind the attacker would count as reached. A facing of 0 reaches
    // nobody.
    if (facing >= 1) {
        if (!(ap.x + Dx(10) <= vp.x && vp.x <= ap.x + range)) return false;
        turn = -1;
    } else if (facing < 0) {
        if (!(ap.x - range <= vp.x && vp.x <= ap.x)) return false;
        turn = 1;
    } else {
        return false;
    }
    // An enemy held in a grab cannot be punched.
    if (v->getIsMoveBar() && state == StateGrab) return false;
    // A successful test has a side effect: outside ninja mode the victim is turned toward the
    // attacker. HeroGetHit relies on that facing to push the victim backwards, so this is not a
    // plain query to call freely.
    if (ModeGame != ModeNinja) FlipXHero(v, turn);
    return true;
}

// ---- the controlled hero's attack

void GamePlay::GetHeroContact(CharacterList opponents) {
    Character* h = ControlledHero();
    if (!h) return;
    // Starting at the attack range means that a candidate has to be strictly nearer than the range
    // to be picked by distance.
    float best = h->getRangeAtk();
    Character* target = nullptr;
    if (ModeGame != ModeBeatBox) {
        for (const eng::RefPtr<Character>& c : opponents) {
            if (!HeroInRangeAction(h, c.get())) continue;
            if (ModeGame != ModeNinja && c->GetHeroId() == h->getIdEnemy() && c->getheroActionState() <= StateHeld) {
                target = c.get();  // the engaged opponent, whatever its distance
            } else if (c->getheroActionState() <= StateHeld) {
                const float d = c->getPosition().distance(h->getPosition());
                if (d < best) {
                    target = c.get();
                    c->setIdEnemy(h->GetHeroId());
                    best = d;
                }
            }
        }
    }
    // Crates are tested in every mode as long as there are some, but only in ModeBeatBox does the
    // result decide whether the swing landed. Elsewhere that depends on an opponent being reached.
    const bool crateHit = CountBoxes >= 1 && BoxGetHit(h->getRangeAtk(), 0);
    if ((ModeGame == ModeBeatBox && !crateHit) || (ModeGame != ModeBeatBox && !target)) {
        // A miss swings the step without advancing the combo.
        h->ActionHeroCombo();
        PlayEffect("PunchMiss.mp3");
        return;
    }

    TimeCombo = 2;
    const int state = h->getcomboState();
    if (state >= ComboRequested && state <= ComboStep5Done) {
        if (state == ComboRequested) ResetActionBar();
        // The index of the last light to show. ComboRequested lights the first slot alone, each
        // later step one more, and ComboStep5Done lights MaxCombo slots whatever its own number.
        // The loop also stops at the end of the bar, so a large MaxCombo cannot run past it.
        const int last = state == ComboStep5Done ? h->getMaxCombo() - 1 : state - ComboRequested;
        for (int i = 0; i <= last && static_cast<size_t>(i) < ActionBar.size(); ++i) ActionBar[static_cast<size_t>(i)]->setVisible(true);
        IndexActionBar = last;
        CountCombo += 1;
        CountComboEffect();
    }

    if (ModeGame != ModeBeatBox && ModeGame != ModeNinja && target) {
        h->setIdEnemy(target->GetHeroId());
        // The combo button offers the special that the next press can play: never at a step that
        // is the combo's finisher (the combo is over after it).
        const bool live = state < h->getMaxCombo() + 5;
        // An offer needs the matching unlock value to read "No". With MaxCombo 3 the limit is 8,
        // so state 8, the finisher, offers nothing; with MaxCombo 4 the limit is 9 and state 8 can
        // offer the first special.
        const bool offer = (state == 8 && h->GetUnlockSkill1() == "No") ||
                           (state == 9 && h->GetUnlockSkill2() == "No") ||
                           (state == 10 && h->GetUnlockSkill3() == "No");
        if (target->GetHeroHp() > 0 && offer && live) ShowComboBt(true, 255);
    }
    AdmobHelper::TapTic();
    // This comes last because it moves the combo state on, while the lights, the count and the
    // offer above go by the step now being played. It can also hide the button again when the
    // combo ends.
    AttackHeroAction(h, opponents, false);
}

// ---- one combo step

void GamePlay::AttackHeroAction(Character* a, CharacterList opponents, bool enemyLook) {
    if (!a) return;
    auto play = [a, enemyLook] {
        if (enemyLook)
            a->ActionEnemyCombo();
        else
            a->ActionHeroCombo();
    };
    // Lands the step on every living opponent in reach, not just the chosen target. Kind 1 stuns
    // and kind 2 knocks down. In ModeBeatBox opponents are left alone, since GetHeroContact has
    // already dealt with the crates.
    auto hits = [&](int kind) {
        if (ModeGame == ModeBeatBox) return;
        for (const eng::RefPtr<Character>& o : opponents)
            if (HeroInRangeAction(a, o.get()) && o->GetHeroHp() > 0) HeroGetHit(kind, a, o.get(), false);
    };
    // The state is set to ComboStep5Done before the blows land, so that PunchSound picks the sound
    // of the closing step whatever step the combo really ended on.
    auto finisher = [&] {
        a->setheroActionState(ComboStep5Done);
        a->setcomboState(ComboStep5Done);
        play();
        a->setcomboType(ComboSetNone);
        hits(2);
        return static_cast<int>(ComboFinished);
    };
    const int state = a->getcomboState();
    const int max = a->getMaxCombo();
    int next = StateReady;
    // One call plays one step. With MaxCombo 3 the states go 6, 7, 8, and 8 is the finisher
    // because 8 - 5 is 3. When none of 8 to 10 matches MaxCombo, the combo runs on to 11, which
    // always closes it. A state outside 6 to 11 strikes nothing and resets to ready.
    switch (state) {
        case 6:
        case 7:
            play();
            hits(1);
            next = state + 1;
            break;
        case 8:
        case 9:
        case 10:
            // The finisher comes when the combo state reaches MaxCombo + 5.
            if (max == state - 5) {
                next = finisher();
            } else {
                play();
                hits(1);
                next = state + 1;
            }
            break;
        case 11:
            play();
            a->setcomboType(ComboSetNone);
            hits(2);
            next = ComboFinished;
            break;
        default:
            break;
    }
    // The same number goes into both the action state and the combo state, so the next call
    // continues from here. It is stored after the blows, which still need the old step.
    a->setheroActionState(next);
    a->setcomboState(next);
    // A combo that is over has no special left to offer.
    if (IsControlledHero(a) && (next == ComboFinished || next == StateReady)) ShowComboBt(false, 0);
    // The attacker steps forward with its blow only while within 600 design units of the stage's
    // centre, and never in ninja mode.
    const float cx = fightgeo::Cx();
    if (a->getPositionX() >= cx - Dx(600) && a->getPositionX() <= cx + Dx(600) && ModeGame != ModeNinja)
        a->MoveHeroAll(a->HeldShift(2 * a->getSpeed() * fightgeo::UnitX() * static_cast<float>(a->getHuongHero())), 0,
                       1, false);
}

// ---- one punch

void GamePlay::HeroGetHit(int kind, Character* a, Character* v, bool) {
    if (!a || !v) return;
    // Stops what an earlier blow left scheduled. Otherwise the old recovery could make the victim
    // ready in the middle of the new stun or fall.
    v->StopActionAll();
    v->FightEffectAction(0, v->getHuongHero());
    if (IsControlledHero(a)) AddSpecialMeter(a, 8);

    const float atk = a->GetHeroAtk(), def = v->GetHeroDef();
    // With attack 50, defence 30 and crit 20, a normal blow does 20 and a critical one 50 + 10 -
    // 30 = 30. Against defence 70 both come out negative and do 1.
    const float normal = AtLeastOne(atk - def);
    const float critical = AtLeastOne(atk + atk * a->GetHeroCrit() / 100 - def);
    const bool isCritical = CriticalRoll(a);
    float damage = isCritical ? critical : normal;
    if (isCritical) {
        PlayEffect(a->GetHeroName() == "Benny" ? "CritDap.mp3" : "CritPunch.mp3");
    } else {
        PlayEffect(PunchSound(a));
    }
    // In ninja mode each punch does 1 whatever was rolled. The roll still chooses the sound and
    // the font of the number.
    if (ModeGame == ModeNinja) damage = 1;
    v->SetHitText(damage, isCritical ? Character::kCriticalHitFont : Character::kHitFont);
    // The damage is applied before the branches below, which choose between stun, knock-down and
    // defeat by the HP that is left.
    v->ActionHpEffect(damage, false);

    const bool victimControlled = IsControlledHero(v);
    if (victimControlled) LetGoOnHit(v);
    if (a->getIsJumper()) {
        a->setAIControl(ThinkNone);
        a->setTimeFinish(0);
        a->setTimeNextAttack(0.7f);
    }

    const float cx = fightgeo::Cx();
    if (v->GetHeroHp() > 0 && kind == 1) {
        float stun = 0.425f;
        if (v->getIsEnemies()) {
            // Enemies of a higher AI mode stay stunned longer, from 0.40 s up to 0.50 s. Anyone
            // else gets 0.425 s.
            const int mode = v->getAIMode();
            stun = mode == 0 ? 0.40f : mode == 1 ? 0.43f : mode == 2 ? 0.46f : 0.50f;
        }
        const float x = v->getPositionX();
        const int facing = v->getHuongHero();
        // No push that would carry the victim further out past the stage's band.
        const bool push = (x > cx - Dx(600) && x < cx + Dx(600)) || (x <= cx - Dx(600) && facing < 0) ||
                          (x >= cx + Dx(600) && facing > 0);
        // Negative, so that multiplied by the facing it moves the victim backwards. Speed 3 at a
        // unit of 1 gives -4.5, cut to -4: a victim facing left is pushed 4 to the right. Past the
        // band only a victim facing outward is pushed, since its backwards leads in again.
        const float p = push ? std::trunc(-1.5f * v->getSpeed() * fightgeo::UnitX()) : 0.0f;
        if (v->getIdEnemy() != a->GetHeroId()) v->setIdEnemy(a->GetHeroId());
        v->MoveHeroAll(v->HeldShift(p * static_cast<float>(facing)), 0, 1, false);
        v->setcomboState(ComboNone);
        v->setheroActionState(StateHurt);
        v->HurtAction();
        const int after = v->getIsEnemies() ? StateIdle : StateReady;
        // The stun ends only through this step on the victim. A further blow cancels it and
        // schedules its own, so quick hits prolong the stun instead of ending it early.
        Schedule(v, {{stun, [after](Character& c) { c.setheroActionState(after); }}});
    } else if (v->GetHeroHp() > 0) {
        if (IsControlledHero(a)) {
            ShowPadMove(false);
            ShowComboBt(false, 0);
        }
        v->setcomboState(ComboNone);
        v->setheroActionState(StateKnockedDown);
        v->FallDownAction();
        v->MoveAfterHit(Dx(200), a->getHuongHero(), 0.1f, v->getPositionY());
        // The victim starts to rise after 2.0 s and can act again after 2.45 s.
        Schedule(v, {{2.0, [](Character& c) { c.GetUpAction(); }},
                     {0.45, [](Character& c) {
                          c.setheroActionState(StateReady);
                          // A thrower that is also a jumper loses the thrower flag here, so from
                          // now on HeroInRangeAction reaches it only within the ordinary vertical
                          // band.
                          if (c.getIsThrower() && c.getIsJumper()) c.setIsThrower(false);
                      }}});
    } else {
        // The attacker lets go of the beaten opponent, so that GetHeroContact no longer prefers it
        // as the engaged one.
        a->setIdEnemy(0);
        if (ModeGame != ModeNinja) a->setIndexAttack(AttackFree);
        v->setAIControl(ThinkNone);
        v->setTimeFinish(0);
        v->setcomboState(ComboNone);
        v->setheroActionState(StateKnockedDown);
        v->setIndexAttack(AttackOut);
        const int r = Draw(0, 3);
        v->HitTextLabel->setBMFontFilePath(Character::kCriticalHitFont);  // a defeating blow
        // One draw in four, and then only for a victim with the move bar that is neither boss nor
        // thrower, gives the crash with a shake of the screen. All others fall and are pushed
        // away.
        if (r == 0 && v->getIsMoveBar() && !v->getIsBoss() && !v->getIsThrower()) {
            v->CrashAction();
            ShakeScreen();
        } else {
            v->FallDownAction();
            v->MoveAfterHit(Dx(200), a->getHuongHero(), 0.1f, v->getPositionY());
            // Score stands last in the condition, so it is called only when someone who is not an
            // enemy beats the victim in ninja mode. The labels are refreshed only if it returns
            // true.
            if (!a->getIsEnemies() && ModeGame == ModeNinja && Score(5, 20, 1)) {
                if (PointsLabel) PointsLabel->setString(RoundRules::TwoDigits(CountPoints));
                if (TargetLabel) TargetLabel->setString(RoundRules::TwoDigits(CountTarget));
                if (CoinsLabel) CoinsLabel->setString(std::to_string(CountCoins));
            }
            // The choice is made when the step runs, one second later, so enemies beaten together
            // are counted one by one. A jumping thrower only loses its flag here and does not
            // leave yet. Unlike in SurrenderOrRunOff, those beyond the second surrender give up
            // instead of running off.
            Schedule(v, {{1.0, [this](Character& c) {
                              if (c.getIsThrower() && c.getIsJumper()) {
                                  c.setIsThrower(false);
                              } else if (ModeGame == ModeNinja && c.getIsEnemies()) {
                                  c.RunOutAction();
                              } else if (!c.getIsBoss() && CountSurrender <= 1) {
                                  c.SurrenderAction();
                                  CountSurrender += 1;
                              } else {
                                  c.GiveUpAction();
                              }
                          }}});
        }
    }
    v->RunHitText(0.1f);
}

void GamePlay::DefHeroAction(int kind, Character* a, CharacterList opponents, bool) {
    // Strikes every living opponent in reach without touching the attacker's combo state, which
    // AttackHeroAction would move on.
    for (const eng::RefPtr<Character>& o : opponents)
        if (HeroInRangeAction(a, o.get()) && o->GetHeroHp() > 0) HeroGetHit(kind, a, o.get(), false);
}

// ---- impacts

void GamePlay::FallDownHit(Character* a, Character* v, eng::Vec2 source, float defFactor) {
    if (!a || !v) return;
    const float d = source.distance(v->getPosition());
    // The farther the victim is from the source, the later its hit number appears: 100 design
    // units away gives 0.3 s. The modes on the next line use one short delay.
    float delay = d <= Dx(30) ? 0.2f : d <= Dx(90) ? 0.25f : d <= Dx(150) ? 0.3f : 0.4f;
    if (ModeGame == ModeBeatRun || ModeGame == ModeNinja) delay = 0.1f;

    float damage = 0;
    if (ModeGame == ModeBeatBox) {
        // A quarter of the victim's full HP whatever the attacker's strength, so 200 HP loses 50 a
        // hit. A full HP of 2 or less gives no damage at all.
        damage = v->GetTotalHeroHp() * 0.25f;
        if (damage <= 0.5f) damage = 0;
        v->SetHitText(damage, Character::kHitFont);
    } else if (ModeGame == ModeBeatRun) {
        // In ModeBeatRun the label shows the coins earned and not the damage: at level 3 that is
        // 36, or 60 for a boss. The damage itself is 1.
        const float coins = GameLevel * (v->getIsBoss() ? 20.0f : 12.0f);
        if (Score(v->getIsBoss() ? 2 : 1, static_cast<int>(coins), 1)) {
            if (PointsLabel) PointsLabel->stopAllActions();
            ShowCounterLabels();
        }
        v->HitTextLabel->setBMFontFilePath("fonts/YellowFont.fnt");
        v->HitTextLabel->setString("+" + std::to_string(static_cast<int>(coins)));
        damage = 1;
    } else {
        // defFactor scales how much defence counts. With attack 50 and defence 40, a throw's
        // factor of 0.5 does 30 on a normal roll, and a factor of 0 does the full 50.
        const float atk = a->GetHeroAtk(), def = v->GetHeroDef() * defFactor;
        const float normal = AtLeastOne(atk - def);
        const float critical = AtLeastOne(atk + atk * a->GetHeroCrit() / 100 - def);
        // The roll is the controlled hero's, whoever threw.
        const Character* roller = ControlledHero() ? ControlledHero() : a;
        damage = CriticalRoll(roller) ? critical : normal;
        v->SetHitText(damage, Character::kCriticalHitFont);
    }
    // Has to come before the flight and the schedule below, which it would otherwise cancel,
    // leaving the victim on the ground.
    v->StopActionAll();
    v->setheroActionState(StateKnockedDown);
    v->ActionHpEffect(damage, false);
    v->RunHitText(delay);

    // The nearer the source, the farther the flight: 100 design units away flies 160, and from 210
    // on it stays at 50. MoveAfterHit takes the victim's own facing, so the sign is turned when
    // the victim faces the source.
    float u = std::max(Dx(260) - d, Dx(50));
    const float vx = v->getPositionX();
    const int facing = v->getHuongHero();
    if ((vx > source.x && facing < 0) || (vx < source.x && facing > 0)) u = -u;  // always away from the source
    v->FightEffectAction(0, facing);
    v->MoveAfterHit(u, facing, 0.12f, v->getPositionY());

    if (v->GetHeroHp() > 0) {
        // Counted from the impact, the victim falls at 0.1 s, gets up at 2.2 s and is ready at 2.7
        // s.
        Schedule(v, {{0.1, [](Character& c) { c.FallDownAction(); }},
                     {2.1, [](Character& c) { c.GetUpAction(); }},
                     {0.5, [](Character& c) { c.setheroActionState(StateReady); }}});
    } else {
        v->setIndexAttack(AttackOut);
        Schedule(v, {{0.1, [](Character& c) { c.FallDownAction(); }},
                     {2.4, [this](Character& c) {
                          // Heroes and bosses give up where they lie. Enemies run out in the two
                          // modes named here, and elsewhere the limit on surrenders decides.
                          if (!c.getIsEnemies() || c.getIsBoss())
                              c.GiveUpAction();
                          else if (ModeGame == ModeBeatRun || ModeGame == ModeNinja)
                              c.RunOutAction();
                          else
                              SurrenderOrRunOff(&c);
                      }}});
    }
}

void GamePlay::JumpContact(Character* j, CharacterList heroes) {
    if (!j) return;
    if (j->getIsNinja()) {
        // Below 0.35 the ninja waits and the timer is left as it is. Once past that, the timer
        // restarts whether or not a hero was struck.
        if (j->getTimeBoom() < 0.35f) return;
        const eng::Vec2 jp = j->getPosition();
        const float range = j->getRangeAtk();
        for (const eng::RefPtr<Character>& h : heroes) {
            const eng::Vec2 hp = h->getPosition();
            const float d = jp.distance(hp);
            const bool faces = (j->getHuongHero() == 1 && jp.x + Dx(20) <= hp.x && hp.x <= jp.x + range) ||
                               (j->getHuongHero() == -1 && jp.x - range <= hp.x && hp.x <= jp.x - Dx(20));
            if (d > Dx(35) && d <= 1.2f * range && h->GetHeroHp() > 0 && h->getheroActionState() <= StateHeld &&
                faces && std::fabs(hp.y - jp.y) <= Dy(45)) {
                // One hero within the looser test above is enough to start the strike, but each
                // blow still needs HeroInRangeAction, which stops at the plain attack range. While
                // in this state the ninja cannot be reached by punches itself.
                j->setheroActionState(StateSpecialMove);
                const CharacterList victims = heroes;
                for (const eng::RefPtr<Character>& o : victims)
                    if (HeroInRangeAction(j, o.get()) && o->GetHeroHp() > 0) HeroGetHit(1, j, o.get(), false);
            }
        }
        j->setTimeBoom(0);
        return;
    }
    if (j->getTimeBoom() < 0.6f) return;
    eng::Sprite* marker = j->TargetBoomSprite.get();
    if (marker) {
        // The blast area is the marker's box on the stage, read before the marker is hidden and
        // rescaled below. Without a marker nobody is hit and only the timer restarts.
        const eng::Rect blast = marker->getBoundingBox();
        for (const eng::RefPtr<Character>& h : heroes) {
            if (!blast.contains(h->getPosition()) || h->getheroActionState() > StateHeld) continue;
            ShowPadMove(false);
            ShowComboBt(false, 0);
            // What the hero carries is dropped before FallDownHit moves him, because DropPickUp
            // works from the carrier's ids and present position.
            if (h->getIdLift() > 0) {
                DropPickUp(h.get(), false);
                h->setIdLift(0);
                IdBoxNear = 0;
            }
            if (h->getIdBoxPick() > 0) {
                DropPickUp(h.get(), true);
                h->setIdBoxPick(0);
                IdBoxNear = 0;
            }
            if (h->getTimeGrab() > 0) h->setTimeGrab(0);
            FallDownHit(j, h.get(), j->getBoomTarget(), 0);  // a blast ignores defence
        }
        // Puts the marker back to hidden and unscaled for the next bomb, even when the blast
        // caught nobody.
        marker->stopAllActions();
        marker->setVisible(false);
        marker->setScale(fightgeo::UnitX(), fightgeo::UnitY());
    }
    j->setTimeBoom(0);
}
