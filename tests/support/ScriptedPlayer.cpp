#include "support/ScriptedPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <limits>

#include "engine/Director.h"
#include "fight/Character.h"
#include "engine/input/EventDispatcher.h"
#include "engine/nodes/NodeNames.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/MenuItemImage.h"
#include "fight/GamePlay.h"
#include "kit/DesignLayout.h"
#include "save/Database.h"
#include "support/Harness.h"

namespace harness {

namespace {

constexpr int kPadFinger = 41;
constexpr int kButtonFinger = 42;
constexpr int kSwitchFinger = 43;
// Seconds between two presses of the attack button (six frames at 60 a second), so each combo step
// is asked for on its own, at any frame rate.
constexpr double kPressGap = 0.1;

bool OnStage(const Character* c) {
    const DesignLayout layout = DesignLayout::Current();
    return std::fabs(c->getPositionX() - layout.Centre().x) <= layout.ScaleX(640);
}

}  // namespace

bool TrainHero(const std::string& hero, float attack, float hitPoints, float defence) {
    Database* db = Database::sharedDB();
    if (!db->OpenDBWithFileName("db.db")) return false;
    char factors[96];
    if (defence == 1) std::snprintf(factors, sizeof factors, "Atk = Atk * %f, Hp = Hp * %f", attack, hitPoints);
    else std::snprintf(factors, sizeof factors, "Atk = Atk * %f, Def = Def * %f, Hp = Hp * %f", attack, defence, hitPoints);
    const bool done = db->Execute(std::string("update DataHeros set ") + factors + " where HeroName = '" +
                                  Database::EscapeText(hero) + "'");
    db->CloseDB();
    return done;
}

GamePlay* RunningFight(Harness& h) {
    eng::Scene* scene = h.scene();
    if (!scene) return nullptr;
    for (eng::Node* child : scene->getChildren())
        if (auto* fight = dynamic_cast<GamePlay*>(child)) return fight;
    return nullptr;
}

void QueueTap(Harness& h, const eng::Node& node, int finger) {
    const eng::Vec2 at = eng::NodeNames::tapPoint(node);
    using Phase = eng::EventDispatcher::TouchPhase;
    h.queueTouch(Phase::Began, finger, at.x, at.y);
    h.queueTouch(Phase::Ended, finger, at.x, at.y);
}

void PadThumb::Steer(GamePlay* fight, eng::Vec2 dir, bool run) {
    const eng::Vec2 base = fight->MovePadBase->getPosition();
    const float radius = fight->MovePadBase->getContentSize().width / 2 * DesignLayout::Current().UnitX();
    // Inside the rim the hero walks; held past it, it runs.
    const float reach = run ? 1.8f * radius : 0.7f * radius;
    const eng::Vec2 at{base.x + dir.x * reach, base.y + dir.y * reach};
    // Once down, the thumb moves a little every frame, so the pad steers again after the hero was
    // busy.
    using Phase = eng::EventDispatcher::TouchPhase;
    h_.queueTouch(down_ ? Phase::Moved : Phase::Began, finger_, at.x, at.y);
    down_ = true;
    at_ = at;
}

void PadThumb::LetGo() {
    if (!down_) return;
    h_.queueTouch(eng::EventDispatcher::TouchPhase::Ended, finger_, at_.x, at_.y);
    down_ = false;
}

ScriptedPlayer::ScriptedPlayer(Harness& h) : h_(h), pad_(h, kPadFinger), lastAttack_(h.director().gameTime()) {}

GamePlay* ScriptedPlayer::Fight() const { return RunningFight(h_); }

bool ScriptedPlayer::InPlay(const Character* e) {
    return e->GetHeroHp() > 0 && e->getIsLive() && e->isVisible() && e->getheroActionState() < StateBeaten &&
           OnStage(e);
}

Character* ScriptedPlayer::Target(GamePlay* fight, const Character* hero) {
    // The one it went for, as long as it stands (so two at the same distance do not take turns).
    if (Character* kept = target_.get()) {
        for (const eng::RefPtr<Character>& e : fight->Enemies)
            if (e.get() == kept && InPlay(kept) && (!kept->getIsThrower() || OnlyThrowers(fight))) return kept;
    }
    Character* best = nullptr;
    bool bestThrower = true;
    float bestDistance = std::numeric_limits<float>::max();
    for (const eng::RefPtr<Character>& e : fight->Enemies) {
        if (!InPlay(e.get())) continue;
        const bool thrower = e->getIsThrower();
        const float d = e->getPosition().distance(hero->getPosition());
        if ((bestThrower && !thrower) || (thrower == bestThrower && d < bestDistance)) {
            best = e.get();
            bestThrower = thrower;
            bestDistance = d;
        }
    }
    target_ = best;
    return best;
}

bool ScriptedPlayer::OnlyThrowers(GamePlay* fight) {
    for (const eng::RefPtr<Character>& e : fight->Enemies)
        if (InPlay(e.get()) && !e->getIsThrower()) return false;
    return true;
}

const Cars* ScriptedPlayer::Oncoming(GamePlay* fight, const Character* hero) {
    const DesignLayout layout = DesignLayout::Current();
    const eng::Vec2 p = hero->getPosition();
    for (const eng::RefPtr<Cars>& car : fight->ListCars) {
        if (car->GetActiveCar() != CarDriveThrough || fight->TimeCarHit > 0) continue;
        const float ahead = (p.x - car->getPositionX()) * (car->getMoveX() >= 0 ? 1.0f : -1.0f);
        const float lane = p.y - car->getPositionY();
        if (ahead > -layout.ScaleX(160) && ahead < layout.ScaleX(520) && lane > -layout.ScaleY(30) &&
            lane < layout.ScaleY(65))
            return car.get();
    }
    return nullptr;
}

void ScriptedPlayer::Frame() {
    GamePlay* fight = Fight();
    if (fight) Switches(fight);
    Character* hero = fight ? fight->ControlledHero() : nullptr;
    if (!fight || !hero || fight->IsPauseGame || fight->IsHoldGame || fight->IsLockTouch || hero->GetHeroHp() <= 0) {
        LetGo();
        h_.frame();
        return;
    }
    const DesignLayout layout = DesignLayout::Current();
    const int state = hero->getheroActionState();
    if (fight->IsRoundOver && fight->IsGoNext) {
        // Walking on: to the right, drifting toward the middle of the street.
        const float dy = layout.FromCentre(0, -240).y - hero->getPositionY();
        Steer(fight, {1, std::clamp(dy / layout.ScaleY(60), -0.5f, 0.5f)}, false);
    } else if (const Cars* car = Oncoming(fight, hero); car && state <= StateMoving) {
        // Out of the lane of a car coming at the hero: up the street if there is room, else down.
        const float top = layout.FromCentre(0, -100).y;
        const float up = car->getPositionY() + layout.ScaleY(70);
        Steer(fight, {0, up <= top ? 1.0f : -1.0f}, false);
    } else if (state == StateGrab) {
        LetGo();
        // The hits of a hold, and a quick thumb's switch after one.
        if (PressAttack(fight) && switchAfter_ >= 0) {
            switchIn_ = switchAfter_;
            grabHitAt_ = h_.director().gameTime();
            if (switchIn_ == 0) PressSwitch(fight);
        }
    } else if (Character* target = Target(fight, hero)) {
        // Stand in front of it, within its reach band, facing it: from the side the hero is on,
        // unless the stage's edge leaves no room there.
        const float range = hero->getRangeAtk();
        const float nearest = 0.3f * range, farthest = 0.8f * range, spotAt = 0.55f * range;
        const eng::Vec2 t = target->getPosition();
        float side = t.x >= hero->getPositionX() ? 1.0f : -1.0f;
        const float left = layout.FromCentre(-598, 0).x, right = layout.FromCentre(598, 0).x;
        if (t.x - side * spotAt < left || t.x - side * spotAt > right) side = -side;
        const float gap = (t.x - hero->getPositionX()) * side;
        const bool level = std::fabs(t.y - hero->getPositionY()) <= layout.ScaleY(10);
        const bool facing = static_cast<float>(hero->getHuongHero()) == side;
        if (level && gap >= nearest && gap <= farthest && facing) {
            LetGo();
            if (state <= StateIdle) PressAttack(fight);
        } else if (level && std::fabs(gap - spotAt) <= layout.ScaleX(6) && state <= StateMoving) {
            Steer(fight, {side, 0}, false);  // on its spot facing away: a step toward it turns it
        } else if (state <= StateMoving) {
            const eng::Vec2 v = eng::Vec2{t.x - side * spotAt, t.y} - hero->getPosition();
            const float length = v.length();
            Steer(fight, {v.x / length, v.y / length}, length > layout.ScaleX(350));
        } else {
            LetGo();
        }
    } else {
        LetGo();
    }
    h_.frame();
}

void ScriptedPlayer::Rest() {
    LetGo();
    h_.frame();
}

void ScriptedPlayer::Idle() {
    const GamePlay* fight = Fight();
    if (fight && fight->IsRoundOver && fight->IsGoNext) Frame();
    else Rest();
}

bool ScriptedPlayer::PlayUntil(const std::function<bool()>& done, double seconds) {
    const double end = h_.director().gameTime() + seconds;
    while (h_.director().gameTime() < end) {
        if (done()) return true;
        Frame();
    }
    return done();
}

bool ScriptedPlayer::PressAttack(GamePlay* fight) {
    const double now = h_.director().gameTime();
    if (now - lastAttack_ < kPressGap - 1e-6 || !fight->AttackButton->isVisible() || !fight->AttackButton->isEnabled())
        return false;
    QueueTap(h_, *fight->AttackButton, kButtonFinger);
    ++attacks_;
    lastAttack_ = now;
    return true;
}

bool ScriptedPlayer::SwitchShown(const GamePlay* fight) {
    return fight->ChangeButton && fight->ChangeButton->isVisible() && fight->ChangeButton->isEnabled();
}

void ScriptedPlayer::Switches(GamePlay* fight) {
    if (switchIn_ > 0) --switchIn_;
    if (switchIn_ == 0) {
        // Due now; with time to wait for the switch to show, until that time is up.
        const bool inTime = switchWithin_ <= 0 || h_.director().gameTime() - grabHitAt_ < switchWithin_;
        if (inTime && SwitchShown(fight)) {
            PressSwitch(fight);
            return;
        }
        if (!inTime || switchWithin_ <= 0) switchIn_ = -1;
    }
    if (whim_ > 0 && SwitchShown(fight) && std::uniform_real_distribution<double>(0, 1)(whims_) < whim_)
        PressSwitch(fight);
}

void ScriptedPlayer::PressSwitch(GamePlay* fight) {
    switchIn_ = -1;
    if (!SwitchShown(fight)) return;
    // Another finger than the attack's, so both may touch in one frame.
    QueueTap(h_, *fight->ChangeButton, kSwitchFinger);
    ++switches_;
}

}  // namespace harness
