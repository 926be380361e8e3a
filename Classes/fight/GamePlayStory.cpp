// The story modes' frame: the HUD items every frame keeps up (the marker, the special's cool-down,
// buttons fading under the hero, the hit counter's reset), then one phase by the wave flags. The
// wave fight updates both sides and their depths, grabs an enemy that walks into the hero, lets a
// hold break, offers a kneeling enemy for lifting, carries a lifted one, sends the waiting enemies
// in when the stage empties and turns the throwers into fighters when they are all that is left.
#include <cmath>

#include "engine/Engine.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/MenuItemImage.h"
#include "fight/FightGeometry.h"
#include "fight/GamePlay.h"
#include "kit/DesignLayout.h"

using fightgeo::Dx;
using fightgeo::Dy;

namespace {

// The depth of a combatant standing at height y; never below 1.
int GroundOrder(float y) { return std::max(1, Character::DepthOrder(y)); }

}  // namespace

void GamePlay::StoryGame(float dt) {
    CheckMoveTouch();
    StoryHud(dt);
    if (IsRoundOver && IsGoNext) {
        StoryWalkOn(dt);
    } else if (IsBossMap && IsBossRound) {
        StoryBossEscort(dt);
    } else if (!IsGoNext) {
        StoryWaveFight(dt);
    }
}

void GamePlay::StoryHud(float dt) {
    using namespace eng;
    const DesignLayout layout = DesignLayout::Current();
    Character* hero = ControlledHero();

    if (MarkerLabel && Heroes.size() >= 2) {
        if (ModeGame == ModeQuest3 || ModeGame == ModeQuest4) {
            if (hero)
                MarkerLabel->setPosition(hero->getPositionX() + Dx(20) * static_cast<float>(hero->getHuongHero()),
                                         hero->getPositionY() + Dy(175));
        } else if (ModeGame == ModeQuest5) {
            const Character* vip = Heroes[IndexHero == 0 ? 1 : 0].get();
            MarkerLabel->setPosition(vip->getPositionX(), vip->getPositionY() + Dy(175));
        }
    }

    CoolDownSpecSkill(dt);

    if (hero) {
        // A button the hero stands under fades, so the hero shows through.
        const eng::Vec2 head{hero->getPositionX(), hero->getPositionY() + Dy(100)};
        const float near = 1.5f * hero->getRangeAtk();
        auto fade = [&](const Node* measured, Node* faded) {
            faded->setOpacity(measured->getPosition().distance(head) < near ? 140 : 255);
        };
        if (SpecButton && SpecButton->isEnabled()) fade(SpecButton.get(), SpecButton.get());
        if (AttackButton && AttackIcon && AttackButton->isEnabled()) fade(AttackButton.get(), AttackIcon.get());
        if (ComboButton && ComboFrame && ComboButton->isEnabled()) fade(ComboButton.get(), ComboFrame.get());
    }

    if (TimeCombo > 0 && TimeCombo <= 2) {
        TimeCombo -= dt;
        if (TimeCombo <= 0) {
            // The combo is over: the counter closes, and no special is left to offer.
            if (hero) hero->setcomboState(ComboNone);
            ShowComboBt(false, 0);
            if (HitCountLabel && HitsLabel && HitComboBar) {
                HitCountLabel->setBMFontFilePath(Character::kHitFont);
                HitsLabel->setBMFontFilePath(Character::kHitFont);
                HitCountLabel->setPosition(layout.FromCentre(-530, 115));
                HitsLabel->setPosition(layout.FromCentre(-530, 112));
                auto close = [&layout] { return ScaleTo::create(0.05, layout.ScaleX(1.1f), 0); };
                HitsLabel->runAction(close());
                HitCountLabel->runAction(Sequence::create(close(), CallFunc::create([this] {
                                                              CountCombo = 0;
                                                              HitCountLabel->setString("0");
                                                          })));
                HitComboBar->runAction(Sequence::create(FadeOut::create(0.05), CallFunc::create([this] {
                                                            HitComboBar->setPercentage(0);
                                                        })));
            } else {
                CountCombo = 0;
            }
        }
    }
}

bool GamePlay::CanGrabOnContact(const Character* hero, const Character* e) const {
    if (Tutorial != 0 || LastMap < 2) return false;
    const float hx = hero->getPositionX(), hy = hero->getPositionY();
    const float ex = e->getPositionX(), ey = e->getPositionY();
    const bool touch = (hero->getHuongHero() >= 1 && e->getHuongHero() < 0 && hx - Dx(10) <= ex && ex <= hx + Dx(42)) ||
                       (hero->getHuongHero() < 0 && e->getHuongHero() >= 1 && hx - Dx(42) <= ex && ex <= hx + Dx(10));
    const bool level = std::fabs(ey - hy) <= Dy(25) || (e->getIsThrower() && hy <= ey && ey <= hy + Dy(35));
    return touch && level && e->getheroActionState() <= StateMoving && e->getTimeGrab() == 0 && !e->getBeLift() &&
           !e->getIsBoss() && hero->getIdLift() == 0 && hero->getIdBoxPick() == 0 && hero->getTimeGrab() == 0 &&
           hero->getheroActionState() <= StateMoving;
}

void GamePlay::GrabOnContact(Character* hero, Character* e) {
    ShowPadMove(false);
    hero->StopActionAll();
    hero->GrabAction();
    hero->setheroActionState(StateGrab);
    hero->setcomboState(ComboNone);
    hero->setTimeGrab(0.01f);
    // The hero steps back a little, not off the stage.
    const float back = hero->HeldShift(-Dx(10) * static_cast<float>(hero->getHuongHero()));
    if (e->getIsThrower()) {
        if (!(LastMap >= 12 && LastMap <= 22)) e->setIsThrower(false);
        hero->MoveHeroAll(back, 0, 1, false);
    } else {
        hero->MoveHeroAll(back, (e->getPositionY() - hero->getPositionY()) / 2, 1, false);
    }
    const int facing = hero->getHuongHero();
    e->StopActionAll();
    e->BeGrabAction();
    e->setheroActionState(StateGrab);
    if (e->getLocalZOrder() <= hero->getLocalZOrder()) e->SetAllOrder(hero->getLocalZOrder() + 1);
    // Held in front of the hero; by an edge the hero steps back, so the pair keeps to the stage.
    const float front = hero->getPositionX() + Dx(60) * static_cast<float>(facing);
    const float held = e->HeldOnStage(e->getPositionX(), front);
    if (held != front) hero->MoveHeroAll(hero->HeldShift(held - front), 0, 1, false);
    e->SetPostions({held, hero->getPositionY()});
    e->setTimeGrab(0.01f);
}

void GamePlay::StoryWaveFight(float dt) {
    using namespace eng;
    Character* hero = ControlledHero();

    if (ModeGame == ModeQuest3 || ModeGame == ModeQuest4) {
        if (TimeChange > 0) TimeChange -= dt;
        if (TimeChange <= 0) {
            if (Heroes.size() >= 2 && Heroes[0]->GetHeroHp() > 0 && Heroes[1]->GetHeroHp() > 0 && ChangeButton) {
                ChangeButton->setVisible(true);
                ChangeButton->setEnabled(true);
            }
            TimeChange = 0;
        }
    }

    // The slot lights go off half a second after a combo's end has held.
    if (hero && hero->getcomboState() == ComboNone && !ActionBar.empty() && ActionBar[0]->isVisible()) {
        ActionBar[0]->stopAllActions();
        ActionBar[0]->runAction(Sequence::create(DelayTime::create(0.5), CallFunc::create([this] {
                                                     ResetActionBar();
                                                     ShowComboBt(false, 0);
                                                 })));
    }

    const CharacterList heroes = Heroes;
    for (size_t i = 0; i < heroes.size(); ++i) {
        Character* member = heroes[i].get();
        member->update(dt);
        member->SetAllOrder(Character::DepthOrder(member->getPositionY()));
        if (static_cast<int>(i) == IndexHero) continue;
        if (ModeGame == ModeQuest3 || ModeGame == ModeQuest4) {
            // The partner takes the nearest free enemy that the controlled hero is not fighting, or
            // the hero's own when no other is free. A special on its line is out of its reach (it
            // comes down once the others are beaten): fixed on one while the last of the others
            // pressed a hero who did not fight, the partner stood under it for good.
            float best = Dx(3000);
            size_t f = Enemies.size();
            int free = 0;
            for (size_t j = 0; j < Enemies.size(); ++j) {
                const Character* e = Enemies[j].get();
                if (member->getIdEnemy() == e->GetHeroId() && e->GetHeroHp() > 0 &&
                    (e->getheroActionState() == StateGrab || e->getIsThrower()))
                    member->setIdEnemy(0);
                if (!InTheFight(e) || e->getheroActionState() == StateGrab || !e->getIsLive() || e->getIsThrower())
                    continue;
                ++free;
                const float d = member->getPosition().distance(e->getPosition());
                if (d < best) {
                    f = j;
                    best = d;
                }
            }
            if (member->getIdEnemy() == 0 && f < Enemies.size() &&
                (!hero || Enemies[f]->GetHeroId() != hero->getIdEnemy() || free == 1)) {
                member->setIndexAttack(AttackMain);
                member->setIdEnemy(Enemies[f]->GetHeroId());
            }
        }
        const int state = member->getheroActionState();
        if (ModeGame >= ModeQuest3 && ModeGame <= ModeQuest5 && state != StateReady && state <= StateComboDone &&
            member->GetHeroHp() > 0) {
            if (ModeGame == ModeQuest5)
                AIVipAction(member, Enemies);
            else
                AIntelligence(member, Enemies, false);
            AIFinishThink(member, dt);
        }
    }

    CheckIndexActtack();

    size_t candidate = 1000;
    float candidateDistance = Dy(50);
    int active = 0;
    bool heroOut = false;
    for (const RefPtr<Character>& h : Heroes) heroOut = heroOut || h->getheroActionState() > StateAreaSkill;

    // Between the waves (the next one made out of sight, the go sign still to come) nothing of the
    // next wave acts: its enemies, its traffic, the waiting ones sent in.
    const CharacterList enemies = IsRoundOver ? CharacterList{} : Enemies;
    for (size_t i = 0; i < enemies.size(); ++i) {
        Character* e = enemies[i].get();
        e->update(dt);
        if ((e->getIsThrower() && !IsRoundOver) || e->getIsJumper()) StorySpecialEnemy(e, i, dt);
        if (e->getheroActionState() != StateLifted && !e->getIsThrower())
            e->SetAllOrder(GroundOrder(e->getPositionY()));

        if (hero && CanGrabOnContact(hero, e)) GrabOnContact(hero, e);
        if (hero && e->getTimeGrab() > 0 && hero->getTimeGrab() == 0) {
            // The hero let go. One that left the hold on its own way (beaten, running off the
            // stage, waiting off it) keeps at it: stood up out there, it would stand for good.
            if (!StaysAsItIs(e)) {
                e->StopActionAll();
                e->setheroActionState(StateReady);
            }
            e->setTimeGrab(0);
        }

        if (e->GetHeroHp() > 0 && e->getIsMoveBar() && e->HpBarBack->getOpacity() == 255 &&
            e->HpBarBack->getNumberOfRunningActions() == 0) {
            // A bar left showing fades 1.5 s later.
            e->HpBarBack->runAction(Sequence::create(DelayTime::create(1.5), FadeOut::create(0.1)));
            e->LostHpBar->runAction(Sequence::create(DelayTime::create(1.5), FadeOut::create(0.05)));
            e->HpBar->runAction(Sequence::create(DelayTime::create(1.5), FadeOut::create(0.1)));
        }

        const int state = e->getheroActionState();
        if (state == StateGrab && e->getTimeGrab() == 0) {
            e->setAIControl(ThinkNone);
            e->setTimeFinish(0);
        } else if (state == StateGrab && e->getTimeGrab() >= 2 && !IsTutorial2) {
            BreakGrab(e);
        } else if (state != StateReady && state != StateGrab && !e->getIsThrower() && e->GetHeroHp() > 0 &&
                   state <= StateComboDone && e->getIsLive() && !heroOut && !IsTutorial2) {
            AIntelligence(e, Heroes, true);
            if (e->getheroActionState() != StateGrab) AIFinishThink(e, dt);
        }

        if (hero && e->getheroActionState() == StateBeaten && !e->getIsBoss() && e->GetHeroHp() <= 0) {
            const int hs = hero->getheroActionState();
            const float d = hero->getPosition().distance(e->getPosition());
            if (hs != StatePickUp && hs != StateGrab && hs <= 13 && hero->getIdBoxPick() == 0 && hero->getIdLift() == 0 &&
                d < candidateDistance) {
                candidate = i;
                candidateDistance = d;
            }
        }

        if (hero && e->GetHeroId() == hero->getIdLift() && e->getBeLift() && IdBoxNear == 0 &&
            e->getheroActionState() == StateLifted) {
            // Carried above the hero's head, on the stage.
            const float d = e->getHuongHero() == hero->getHuongHero() ? Dx(20) : -Dx(20);
            const float overX = hero->getPositionX() + d * static_cast<float>(hero->getHuongHero());
            e->setPosition(e->HeldOnStage(e->getPositionX(), overX), hero->getPositionY() + Dy(132));
            if (e->getLocalZOrder() <= hero->getLocalZOrder()) e->SetAllOrder(hero->getLocalZOrder() + 1);
        }

        if (e->GetHeroHp() > 0 && e->getIsLive()) {
            if (!e->getIsThrower()) ++active;
        } else {
            e->setIsLive(false);
        }
    }

    // A kneeling enemy in reach is offered for lifting.
    const Character* offer = candidate < enemies.size() ? enemies[candidate].get() : nullptr;
    bool offered = false;
    if (offer && hero && candidateDistance <= Dy(50) && !offer->getIsBoss() && !offer->getBeLift() &&
        hero->GetHeroHp() > 0) {
        const int hs = hero->getheroActionState();
        offered = hs != StatePickUp && hs != StateGrab && hs <= 13 && hero->getIdBoxPick() == 0 &&
                  hero->getIdLift() == 0 && Tutorial == 0 && LastMap >= 2;
    }
    if (offered) {
        IdBoxNear = offer->GetHeroId();
        IsBoxNear = false;
        if (PickUpButton) {
            if (Tutorial2 != 6) PickUpButton->setEnabled(true);
            PickUpButton->setVisible(true);
        }
        if (PickUpIcon) PickUpIcon->setVisible(true);
    } else {
        if (PickUpButton) {
            PickUpButton->setEnabled(false);
            PickUpButton->setVisible(false);
        }
        if (PickUpIcon) PickUpIcon->setVisible(false);
    }

    // Reinforcements: the waiting enemies enter together when the stage has emptied.
    if (active <= 1) {
        for (size_t j = 0; j < enemies.size(); ++j) {
            Character* e = enemies[j].get();
            if (e->GetHeroHp() <= 0 || e->getIsLive() || e->getIsThrower() || e->getheroActionState() == StateGone ||
                e->getIsBoss())
                continue;
            e->setIsLive(true);
            e->setheroActionState(StateKnockedDown);
            e->setRandomMove({e->getPositionX() + Dx(900) * static_cast<float>(e->getHuongHero()), e->getPositionY()});
            e->runWithDirection(e->getRandomMove(), 0.2f * static_cast<float>(j));
            ++active;
        }
    }
    if (active == 0 && !enemies.empty()) {
        // Only throwers are left: they come down and fight.
        const float cx = fightgeo::Cx(), cy = fightgeo::Cy();
        for (const RefPtr<Character>& e : enemies) {
            if (e->GetHeroHp() <= 0 || e->getheroActionState() == StateGone || !e->getIsThrower() || e->getIsBoss())
                continue;
            e->setIsThrower(false);
            e->setIsJumper(false);
            e->setIsLive(true);
            if (e->TargetBoomSprite) e->TargetBoomSprite->setVisible(false);
            e->setheroActionState(StateKnockedDown);
            e->setIndexAttack(AttackMain);
            const float x = e->getPositionX();
            // Both heights are measured with the width's scale.
            if (x < cx - Dx(600)) {
                e->setRandomMove({cx - Dx(500), cy - 180 * fightgeo::UnitX()});
                FlipXHero(e.get(), 1);
            } else if (x > cx + Dx(600)) {
                e->setRandomMove({cx + Dx(500), cy - 180 * fightgeo::UnitX()});
                FlipXHero(e.get(), -1);
            } else {
                e->setRandomMove({x, cy - 260 * fightgeo::UnitX()});
            }
            e->runWithDirection(e->getRandomMove(), 0);
            ++active;
        }
    }

    if (!IsRoundOver) StoryTraffic(dt, active);
    if (!IsRoundOver) CheckWinGame(dt);
}
