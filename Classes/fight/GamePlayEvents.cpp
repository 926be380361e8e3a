// The event fights' frame: the car immunity counts down, the mode's own rule runs, then the runner
// lanes and the clock. Here too are the rules of the road of mode 11 (the traffic comes towards the
// hero, coin bags ride along with it), of mode 12's road of crates (the scene moves past the hero,
// the crate in its reach is offered) and of mode 14's ninjas, and the two background strips.
#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/actions/Actions.h"
#include "engine/base/Random.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/MenuItemImage.h"
#include "fight/FightGeometry.h"
#include "fight/GamePlay.h"
#include "kit/DesignLayout.h"
#include "rules/EventRules.h"
#include "rules/RoundRules.h"

using fightgeo::Dx;
using fightgeo::Dy;

namespace {

// A node's x measured from the scene's left edge, in design units.
float SceneX(const eng::Node* node) {
    return (node->getPositionX() - DesignLayout::Current().Origin().x) / fightgeo::UnitX();
}

void SetSceneX(eng::Node* node, float designX) {
    node->setPositionX(DesignLayout::Current().Origin().x + designX * fightgeo::UnitX());
}

}  // namespace

void GamePlay::EventGame(float dt) {
    CheckMoveTouch();
    if (ModeGame == ModeCarDodge || ModeGame == ModeBeatRun || ModeGame == ModeNinja || ModeGame == ModeCarRun) {
        if (TimeCarHit > 0) TimeCarHit -= dt;
    }
    switch (ModeGame) {
        case ModeCarDodge: EventCarDodge(dt); break;
        case ModeBeatRun: EventBeatRun(dt); break;
        case ModeBeatBox: EventBeatBox(dt); break;
        case ModeNinja: EventNinja(dt); break;
        case ModeCarRun: EventCarRun(dt); break;
        default: break;
    }
    if (ModeGame == ModeBeatRun || ModeGame == ModeNinja || ModeGame == ModeCarRun) RunLanes(dt);
    // The clock stands while the arena scrolls forward and once the fight is over.
    if (!IsRoundOver) CheckWinGame(dt);
}

// ---- the background strips

void GamePlay::ScrollStripsOneWay(float step) {
    if (!BgMap1 || !BgMap2) return;
    const EventRules::Strips s =
        EventRules::OneWay({SceneX(BgMap1.get()), SceneX(BgMap2.get())}, step / fightgeo::UnitX());
    SetSceneX(BgMap1.get(), s.b1);
    SetSceneX(BgMap2.get(), s.b2);
}

void GamePlay::TurnStripsBothWays(float heroMoveX) {
    if (!BgMap1 || !BgMap2) return;
    const EventRules::Strips before{SceneX(BgMap1.get()), SceneX(BgMap2.get())};
    const EventRules::Strips s = EventRules::BothWays(before, heroMoveX);
    // Only a strip that turns is placed again, so the other keeps its exact place.
    if (s.b1 != before.b1) SetSceneX(BgMap1.get(), s.b1);
    if (s.b2 != before.b2) SetSceneX(BgMap2.get(), s.b2);
}

// ---- mode 11: the road

void GamePlay::EventCarDodge(float dt) {
    Character* hero = ControlledHero();
    if (!hero) return;
    hero->update(dt);
    hero->SetAllOrder(Character::DepthOrder(hero->getPositionY()));

    const bool down = hero->getheroActionState() == StateKnockedDown;
    const float s = down ? 0.0f : EventRules::CarDodgeScroll(hero->getMoveX(), GameLevel, fightgeo::UnitX());
    ScrollStripsOneWay(s * FrameSteps);
    // The bags ride with the first car: without one there is nothing to ride with.
    if (!ListCars.empty()) CoinBagsFrame(hero);

    const float cx = fightgeo::Cx();
    const std::vector<eng::RefPtr<Cars>> cars = ListCars;
    for (size_t i = 0; i < cars.size(); ++i) {
        Cars* car = cars[i].get();
        const bool last = i + 1 == cars.size();
        // Faster than the road, towards the hero; while the hero is down they keep their speed.
        if (!down) car->setMoveX(-(std::fabs(s) + Dx(2) * GameLevel));
        car->update(dt);
        if (car->GetActiveCar() == CarParked) {
            if (car->getTimeActive() > 0 || !IsRunCars) continue;
            car->SetActiveCar(CarDriveThrough);
            car->setCarState(CarDriving);
            car->CarRunAction();
            // The first car sets off beyond the right edge, the others line up behind it.
            const eng::Vec2 p = GetPostionCar(IndexLayout, static_cast<int>(i));
            const float base = i == 0 ? cx + Dx(1100) : cars[0]->getPositionX();
            car->SetPostions({p.x + base, p.y});
            if (last) IsRunCars = false;
            car->setTimeActive(5);
            if (car->getPositionX() >= cx) car->setCarPassOut(false);
            car->SetLocalOrder(CarOrder(car->getPositionY()));
        } else if (car->GetActiveCar() == CarDriveThrough) {
            CarHitContact(hero, car);
            if (hero->getheroActionState() < StateGrab && !car->getCarPassOut() &&
                car->getPositionX() + Dx(75) < hero->getPositionX()) {
                // Passed: counted once.
                car->setCarPassOut(true);
                if (Score(3, 0, 1)) {
                    if (TargetLabel) TargetLabel->setString(RoundRules::TwoDigits(CountTarget));
                    if (PointsLabel) PointsLabel->setString(RoundRules::TwoDigits(CountPoints));
                }
            }
            const float x = car->getPositionX();
            if ((car->getCarHuong() >= 1 && x >= cx + Dx(1100)) || (car->getCarHuong() < 0 && x <= cx - Dx(1100))) {
                // Parked where it is, ready to be sent again.
                car->SetActiveCar(CarParked);
                car->setTimeActive(0);
            }
            if (last && !IsRunCars && car->getPositionX() <= cx + Dx(500)) {
                IndexLayout = eng::Engine::get().random().rangeInt(0, 3);
                IsRunCars = true;
            }
        }
    }
}

void GamePlay::CoinBagsFrame(Character* hero) {
    using namespace eng;
    const DesignLayout layout = DesignLayout::Current();
    const Cars* first = ListCars[0].get();
    const bool gone = hero->getheroActionState() == StateGone;
    for (size_t i = 0; i < CoinBags.size() && i < CoinBagTexts.size(); ++i) {
        Sprite* bag = CoinBags[i].get();
        Label* text = CoinBagTexts[i].get();
        const bool waiting = !bag->isVisible() && bag->getOpacity() == 0;
        if (waiting && first->getPositionX() <= fightgeo::Cx() + Dx(500)) {
            // Out on the road, beside the first car's pattern.
            const Vec2 p = GetPostionBag(IndexLayout, static_cast<int>(i));
            if (!gone) bag->setVisible(true);
            bag->setPosition(p.x + first->getPositionX() + Dx(240), p.y);
            bag->runAction(RepeatForever::create(Sequence::create(
                FadeIn::create(0.05), layout.ScaleAction(0.4, 1, 1), layout.ScaleAction(0.3, 0.85f, 0.9f),
                layout.ScaleAction(0.75, 1, 1), layout.ScaleAction(0.75, 0.9f, 0.85f), DelayTime::create(0.2),
                FadeOut::create(0.05))));
            bag->setLocalZOrder(10 * static_cast<int>(fightgeo::Cy() - Dy(90) - bag->getPositionY() + 40));
            continue;
        }
        bag->setPositionX(bag->getPositionX() + first->getMoveX() * FrameSteps);
        if (gone) bag->setVisible(false);
        const float reach = bag->getContentSize().width * 0.5f * fightgeo::UnitX();
        if (hero->getPosition().distance(bag->getPosition()) <= reach && bag->isVisible() &&
            hero->getheroActionState() < StateGrab && !text->isVisible() && Score(0, 30, 0)) {
            bag->stopAllActions();
            text->setVisible(true);
            text->setPosition(bag->getPositionX() - Dx(30), bag->getPositionY() + Dy(40));
            text->setString("+" + std::to_string(30));
            bag->runAction(Sequence::create(Spawn::create(layout.ScaleAction(0.2, 1.5f), FadeOut::create(0.2)),
                                            CallFunc::create([](Node* node) { node->setOpacity(0); })));
            text->runAction(Sequence::create(Spawn::create(FadeTo::create(0.1, 200), layout.ScaleAction(0.1, 1.9f, 1.65f)),
                                             layout.ScaleAction(0.3, 2.0f, 1.75f), DelayTime::create(0.5),
                                             Spawn::create(layout.ScaleAction(0.4, 0.9f, 0.65f), FadeOut::create(0.4))));
            if (CoinsLabel) CoinsLabel->setString(std::to_string(CountCoins));
        }
        if (text->isVisible()) text->setPositionX(text->getPositionX() + first->getMoveX() * FrameSteps);
        if (SceneX(bag) <= -1100) {
            // Back to waiting. Its pulse is stopped too, or it would never rest at opacity 0 again.
            text->stopAllActions();
            layout.SetScale(text, 7, 6.75f);
            text->setVisible(false);
            bag->stopAllActions();
            bag->setVisible(false);
            bag->setOpacity(0);
        }
    }
}

// ---- mode 12: the road of crates

void GamePlay::EventBeatRun(float dt) {
    Character* hero = ControlledHero();
    if (!hero) return;
    hero->update(dt);
    // The hero keeps its place: the scene moves past it.
    if (hero->getheroActionState() == StateMoving) {
        const float m = hero->getMoveX() * FrameSteps;
        for (eng::Sprite* strip : {BgMap1.get(), BgMap2.get()})
            if (strip) strip->setPositionX(strip->getPositionX() - m);
        for (const eng::RefPtr<Boxes>& crate : ListBoxes)
            if (!crate->getIsCrash() && !crate->getIsPickUp()) crate->setPositionX(crate->getPositionX() - m);
    }
    TurnStripsBothWays(hero->getMoveX());
    if (CountBoxes >= 1) CrateOfferFrame(hero);
    AimFrame();
}

bool GamePlay::CollectCrateCoin(Character* hero, Boxes* crate) {
    eng::Sprite* bag = crate->CoinBagSprite.get();
    if (!crate->getIsCrash() || !bag || !bag->isVisible() || !crate->CoinLabel || crate->CoinLabel->isVisible())
        return false;
    const eng::Vec2 h = hero->getPosition(), b = bag->getPosition();
    if (b.x < h.x - Dx(80) || b.x > h.x + Dx(80) || b.y < h.y + Dy(35) || b.y > h.y + Dy(85)) return false;
    const int coins = static_cast<int>(GameLevel * 20);
    if (!Score(0, coins, 0)) return false;
    crate->CollectCoin(coins);
    return true;
}

void GamePlay::CrateOfferFrame(Character* hero) {
    const int state = hero->getheroActionState();
    const bool handsFree = hero->getIdBoxPick() == 0 && hero->getIdLift() == 0;
    size_t best = 1000;
    float bestDistance = Dy(50);
    const std::vector<eng::RefPtr<Boxes>> crates = ListBoxes;
    for (size_t j = 0; j < crates.size(); ++j) {
        Boxes* c = crates[j].get();
        if (c->GetBoxId() == hero->getIdBoxPick() && c->getIsPickUp() && IdBoxNear == 0 && c->getBoxesState() == BoxLifted)
            c->MoveBoxPickUp(hero);
        const eng::Vec2 h = hero->getPosition(), p = c->getPosition();
        if (!c->getIsCrash() && c->getBoxesState() != BoxLifted && p.x >= h.x - Dx(80) && p.x <= h.x + Dx(80) &&
            p.y >= h.y + Dy(35) && p.y <= h.y + Dy(105)) {
            const float d = p.distance({h.x, h.y + Dy(60)});
            if (d < bestDistance && !c->getIsPickUp() && state != StatePickUp && state != StateGrab &&
                state < StateHurt && handsFree) {
                bestDistance = d;
                best = j;
            }
        }
        // The label shows the new total at its next refresh.
        CollectCrateCoin(hero, c);
    }
    const Boxes* offer = best < crates.size() ? crates[best].get() : nullptr;
    const bool offered = offer && hero->GetHeroHp() > 0 && !offer->getIsCrash() && state != StatePickUp &&
                         state != StateGrab && state <= 13 && handsFree;
    if (offered) {
        IdBoxNear = offer->GetBoxId();
        IsBoxNear = true;
    } else {
        IsBoxNear = false;  // IdBoxNear keeps its value
    }
    if (PickUpButton) {
        PickUpButton->setEnabled(offered);
        PickUpButton->setVisible(offered);
    }
    if (PickUpIcon) PickUpIcon->setVisible(offered);
}

// ---- mode 14: the ninjas

void GamePlay::EventNinja(float dt) {
    Character* hero = ControlledHero();
    if (!hero) return;
    hero->update(dt);
    hero->SetAllOrder(Character::DepthOrder(hero->getPositionY()));
    CoolDownSpecSkill(dt);
    if (SpecButton && SpecButton->isEnabled()) {
        // The button fades while the hero stands under it.
        const eng::Vec2 head{hero->getPositionX(), hero->getPositionY() + Dy(100)};
        SpecButton->setOpacity(SpecButton->getPosition().distance(head) < 1.5f * hero->getRangeAtk() ? 140 : 255);
    }
    const CharacterList ninjas = EnemiesNinja;
    for (const eng::RefPtr<Character>& n : ninjas) {
        n->update(dt);
        CheckIndexBoomer(EnemiesNinja);
        if (!n->getIsJumper()) continue;
        AIJumpAction(n.get(), Heroes);
        JumpContact(n.get(), Heroes);
        AIFinishThink(n.get(), dt);
    }
}

void GamePlay::CoolDownSpecSkill(float dt) {
    if (TimeSpecSkill <= 0) return;
    TimeSpecSkill -= dt;
    if (SpecRing) SpecRing->setPercentage(100 - 10 * TimeSpecSkill);
    if (TimeSpecSkill > 0) return;
    TimeSpecSkill = 0;
    if (SpecButton) {
        SpecButton->setEnabled(true);
        SpecButton->setOpacity(255);
    }
}
