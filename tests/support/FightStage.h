#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Layer.h"
#include "fight/Character.h"
#include "shell/DataHero.h"

namespace harness {

class Harness;

// A bare fight layer for the combatant's own tests: it adds a combatant's nodes and the combatant
// in the fight's order (GamePlay::AddCharacterNodes) with none of the fight's set-up, and, like the
// fight loop, calls the per-frame update of every combatant in `Combatants` once per frame.
class FightStage : public eng::Layer {
public:
    static FightStage* create();
    bool init() override;
    void update(float dt) override;

    // Adds the combatant's nodes, then the combatant, all at depth 0: the portrait frame and flash,
    // the HP bars, the meter, the HP label; the shadow and the two dust puffs; the four skill
    // effects, the hit spark, the hit number and the portrait; the combatant. Then the looks it
    // has been given: the run-over sprites (depth 9999), the special-move pose (at the
    // combatant's depth), marker and blast (1000) and projectile (9999), and a boss's stars.
    void AddCombatant(Character* character);
    // Makes a combatant (Character::createCharacter), adds it and runs its update from now on.
    Character* Add(const DataHero& record, eng::Vec2 position, bool isHero);

    // The combatants whose update runs each frame (strong references, as the fight's lists hold).
    std::vector<eng::RefPtr<Character>> Combatants;
};

// Runs a new scene holding one FightStage (named "FightStage") and its first frame; the stage stays
// valid while that scene runs.
FightStage* RunFightStage(Harness& h);

}  // namespace harness
