// One step of a combo: the step's animation, the shadow's lunge ahead, and the combatant ready for
// the next step a moment later. The fight decides when a step plays and moves the body itself; a
// step called while the previous one plays cuts only its animation (its lunge and return go on).
#include "engine/nodes/SkeletonNode.h"
#include "fight/Character.h"
#include "rules/CharacterRules.h"

void Character::ActionHeroCombo() {
    PlayBody(CharacterRules::HeroComboStep(comboState, comboType).c_str(), false);
    ReadyAfter(0.32);
    if (ModeGame == 14) return;  // the ninja arena's heroes strike where they stand
    LungeShadow(0.32);
}

void Character::ActionEnemyCombo() {
    // Strong combatants (partners, bosses) fight with the hero sets.
    if (AIMode < AISuperEx) {
        ActionHeroCombo();
        return;
    }
    PlayBody(CharacterRules::EnemyComboStep(comboState, MaxCombo).c_str(), false);
    ReadyAfter(0.4);
    LungeShadow(0.4);
}
