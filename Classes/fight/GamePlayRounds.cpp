// A story fight's waves: the tests of its end (the player's side out, the enemies down and gone,
// the traffic done with), the move to the next wave, and the places of the boss round.
#include "engine/actions/Actions.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/MenuItemImage.h"
#include "fight/GamePlay.h"

bool GamePlay::CheckHeroDie() const {
    if (ModeGame == ModeCarRun) return HeroCar && HeroCar->GetActiveCar() == CarParked;
    for (const eng::RefPtr<Character>& hero : Heroes)
        if (hero->getheroActionState() > StateAreaSkill) return true;
    return false;
}

bool GamePlay::CheckAllEnemyDie(bool jumpersStanding) const {
    for (const eng::RefPtr<Character>& e : Enemies) {
        if (e->GetHeroHp() <= 0) continue;
        if (!jumpersStanding || !e->getIsJumper()) return false;
    }
    return true;
}

bool GamePlay::CheckAllCarOut() const {
    for (const eng::RefPtr<Cars>& car : ListCars)
        if (car->GetActiveCar() <= CarDriveThrough) return false;
    return true;
}

bool GamePlay::CheckAllEnemyOut(CharacterList list) const {
    for (const eng::RefPtr<Character>& c : list)
        if (c->getheroActionState() != StateGone) return false;
    return true;
}

void GamePlay::GoNextRound() {
    using namespace eng;
    if (IsRoundOver) return;
    // The beaten stay in the scene, gone; the list makes room for the next wave.
    Enemies.clear();
    ShowPadMove(false);
    ShowComboBt(false, 0);
    IsHoldGame = false;
    IsGoNext = false;
    IsRoundOver = true;
    CountSurrender = 0;
    Round += 1;
    GetDataEnemy();  // off stage, the first half in play
    for (const eng::RefPtr<Character>& e : Enemies) e->SetVisiableHero(false);  // out of sight until it comes in
    runAction(Sequence::create(DelayTime::create(1.0), CallFunc::create([](Node* node) {
                                   GamePlay* fight = static_cast<GamePlay*>(node);
                                   if (fight->ModeGame == ModeQuest3 || fight->ModeGame == ModeQuest4) {
                                       fight->ChangeButton->setVisible(false);
                                       fight->ChangeButton->setEnabled(false);
                                   }
                                   fight->GoSign->stopAllActions();
                                   fight->GoSign->setVisible(true);
                                   fight->GoSign->runAction(RepeatForever::create(
                                       Sequence::create(FadeIn::create(0.2), FadeOut::create(0.2))));
                                   fight->IsGoNext = true;
                               })));
}
