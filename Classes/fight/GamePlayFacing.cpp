// Turning a combatant with the crate or the enemy it carries, and freezing the combatants in the
// order the special moves' cut-ins use: the enemies first, then the heroes.
#include "fight/GamePlay.h"

void GamePlay::FlipXHero(Character* c, int dir) {
    if (!c) return;
    // A carried crate turns only when its carrier changes sides; the saga crates drawn at an angle
    // mirror their angle, the others their facing.
    if (c->getIdBoxPick() >= 1 && c->getHuongHero() != dir) {
        for (const eng::RefPtr<Boxes>& crate : ListBoxes) {
            if (crate->GetBoxId() != c->getIdBoxPick()) continue;
            const int type = crate->getBoxType();
            if (type == BoxLV || type == BoxNY || type == BoxNV) {
                crate->setRotation(-crate->getRotation());
            } else {
                crate->setHuongBox(-crate->getHuongBox());
                crate->SetAllScales();
            }
        }
    }
    c->setHuongHero(dir);
    c->SetALLScale();
    if (c->getIdLift() >= 1)
        for (const eng::RefPtr<Character>& enemy : Enemies)
            if (enemy->GetHeroId() == c->getIdLift()) {
                enemy->setHuongHero(dir);
                enemy->SetALLScale();
            }
}

void GamePlay::PauseAllAction() {
    for (const eng::RefPtr<Character>& enemy : Enemies) enemy->PauseHero();
    for (const eng::RefPtr<Character>& hero : Heroes) hero->PauseHero();
}

void GamePlay::ResumeAllAction() {
    for (const eng::RefPtr<Character>& enemy : Enemies) enemy->ResumeHero();
    for (const eng::RefPtr<Character>& hero : Heroes) hero->ResumeHero();
}

void GamePlay::ResumeHeroById(int id, std::vector<eng::RefPtr<Character>> list) {
    for (const eng::RefPtr<Character>& c : list)
        if (c->GetHeroId() == id) c->ResumeHero();
}
