// The special enemies of a story wave, after their update. On the LV and NV maps a thrower walks
// in along its line, turns into a jumper in the middle of the arena, jumps at the heroes, runs off
// the stage, waits there and walks in again; on the other maps a thrower lobs bombs every frame
// it may. A jumper that lost its thrower mark (knocked down, grabbed) runs out to start again.
#include "engine/nodes/ProgressBar.h"
#include "fight/FightAI.h"
#include "fight/GamePlay.h"

namespace {

bool JumpCycleMap(int map) { return (map >= 12 && map <= 22) || (map >= 34 && map <= 44); }

}  // namespace

void GamePlay::SpecialRunOut(Character* e, size_t index) {
    e->setheroActionState(StateRunningOff);
    e->setVelocity({2, 2});
    e->SetAllOrder(static_cast<int>(index));
    e->RunOutAction();
    e->setIsThrower(true);
    // It waits longer off stage when it left in the middle of a combo.
    e->setTimeNextAttack(e->getcomboState() == ComboNone ? 5.0f : e->getIsNinja() ? 20.0f : 35.0f);
    e->setcomboState(ComboNone);
    if (e->GetHeroHp() < e->GetTotalHeroHp()) e->SetHeroHp(e->GetTotalHeroHp());
}

void GamePlay::SpecialWalkIn(Character* e, size_t index) {
    const AIRules::Stage s = fightai::StageNow();
    if (e->GetHeroHp() < e->GetTotalHeroHp()) e->SetHeroHp(e->GetTotalHeroHp());
    e->setIsThrower(true);
    const float x = e->getPositionX();
    if (x > s.cx + s.Dx(800)) e->setHuongHero(FacingLeft);
    else if (x < s.cx - s.Dx(800)) e->setHuongHero(FacingRight);
    const int facing = e->getHuongHero();
    e->setAIControl(ThinkNone);
    e->setIsJumper(false);
    e->setIsLive(true);
    e->SetPostions({facing < 0 ? s.cx + s.Dx(850) : s.cx - s.Dx(850), s.cy - s.Dy(60)});
    e->setcomboState(ComboNone);
    FlipXHero(e, facing);
    e->SetVisiableHero(true);
    e->setVelocity({0, 0});
    e->setMoveX(s.Dx(5) * static_cast<float>(facing));
    e->SetAllOrder(static_cast<int>(index));
    e->setheroActionState(StateMoving);
    e->RunAction();
}

void GamePlay::StorySpecialEnemy(Character* e, size_t index, float dt) {
    if (!e) return;
    if (!e->getIsThrower() || IsRoundOver) {
        // A jumper that is no thrower any more runs out, to come back as one; not one knocked out
        // of the picture, which its crash takes out for good.
        const int state = e->getheroActionState();
        if (!e->getIsThrower() && e->getIsJumper() && state <= StateKnockedDown && state != StatePickUp &&
            state != StateGrab && state != StateSpecialMove && !IsRoundOver && !e->IsKnockedOut())
            SpecialRunOut(e, index);
        return;
    }
    if (!JumpCycleMap(LastMap)) {
        CheckIndexBoomer(Enemies);
        AIBoomerAction(e, Heroes);
        AIFinishThink(e, dt);
        return;
    }

    const AIRules::Stage s = fightai::StageNow();
    const float line = s.cy - s.Dy(60);
    auto inBox = [&] {
        const float x = e->getPositionX();
        return x >= s.L() && x <= s.R() && e->getPositionY() >= line;
    };
    auto below = [&] { return e->getPositionY() < line; };
    const int state = e->getheroActionState();
    if (inBox() && !e->getIsJumper() && state != StateGrab && state != StateSpecialMove && state != StateRunningOff) {
        // In the arena it turns into a jumper, its bar full.
        if (e->HpBar) {
            e->HpBar->setPercentage(100);
            e->HpBar->setOpacity(static_cast<uint8_t>(Character::GetColorHp(100)));
        }
        e->setIsJumper(true);
        e->setAIControl(ThinkMove);
        if (e->getTimeFinish() == 0) e->setTimeFinish(0.01f);
    } else if (inBox() && e->getIsJumper() && state != StateGrab && state != StateSpecialMove && state != StateHurt &&
               state != StateKnockedDown && state != StateRunningOff) {
        AIJumpAction(e, Heroes);
    } else if (below() && state == StateIdle && !e->getIsNinja()) {
        SpecialRunOut(e, index);
    } else if (state == StateRunningOff || state == StateBeaten) {
        bool fighterLeft = false;
        for (const eng::RefPtr<Character>& other : Enemies)
            if (other->GetHeroHp() > 0 && !other->getIsJumper()) fighterLeft = true;
        const float x = e->getPositionX();
        const bool offStage = (e->getHuongHero() >= 1 && x >= s.cx + s.Dx(800)) ||
                              (e->getHuongHero() < 0 && x <= s.cx - s.Dx(800));
        if (fighterLeft && offStage) {
            if (state == StateRunningOff) e->setheroActionState(StateBeaten);  // it waits there
            else if (e->getTimeNextAttack() <= 0) SpecialWalkIn(e, index);
        }
    }
    JumpContact(e, Heroes);
    if (e->getheroActionState() != StateGrab && !below()) AIFinishThink(e, dt);
}
