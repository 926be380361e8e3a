// Stand-ins for the combat and round rules the AI calls that have rules of their own still to
// come: blows, finishers, jumps, impacts, drops, car hits and the clock do nothing yet.
#include "fight/GamePlay.h"

Character* GamePlay::ControlledHero() const {
    if (IndexHero < 0 || static_cast<size_t>(IndexHero) >= Heroes.size()) return nullptr;
    return Heroes[static_cast<size_t>(IndexHero)].get();
}

bool GamePlay::IsControlledHero(const Character* c) const {
    const Character* hero = ControlledHero();
    return c && hero && c->GetHeroId() == hero->GetHeroId() && c->GetHeroName() == hero->GetHeroName();
}

void GamePlay::AttackHeroAction(Character*, CharacterList, bool) {}
void GamePlay::ActionsCombo(Character*, CharacterList) {}
void GamePlay::GetJumpTarget(Character*, Character*) {}
void GamePlay::FallDownHit(Character*, Character*, eng::Vec2, float) {}
void GamePlay::JumpContact(Character*, CharacterList) {}
void GamePlay::DropPickUp(Character*, bool) {}
void GamePlay::CarHitContact(Character*, Cars*) {}
void GamePlay::CheckWinGame(float) {}
