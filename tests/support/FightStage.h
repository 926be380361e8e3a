#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Layer.h"
#include "fight/Box.h"
#include "fight/Boxes.h"
#include "fight/Cars.h"
#include "fight/Character.h"
#include "records/DataHero.h"

namespace harness {

class Harness;

// A bare fight layer for the combatants' and props' own tests, with none of the fight's set-up.
// It adds a combatant's nodes and the combatant, and crates and cars, in the fight's order (the
// fight's own GamePlay::AddCharacterNodes, AddBoxNodes and AddCarNodes); like the fight loop, it
// calls the per-frame update of every combatant in `Combatants` and of every car in `ListCars`
// (and `HeroCar`) once per frame (phase 3). Crates have no update.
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

    // Adds a crate's nodes as the crate set-up does: the crate, then its smoke, coin bag, coin
    // label and blast, all at depth 7.
    void AddBoxes(Boxes* crate);
    // Makes a crate (Boxes::CreateCars) at `position` with the fight's base scale 1.2, adds it and
    // appends it to ListBoxes (named "ListBoxes[i]").
    Boxes* AddBox(const Box& record, eng::Vec2 position);
    // Adds a car's road nodes as the traffic set-up does: the car at the depth of its height, its
    // blast one in front, its dust and shadow one behind, and the HP frame (which carries the horn)
    // hidden at depth 0.
    void AddCars(Cars* car);
    // Makes a traffic car (Cars::CreateCars; IsEnemy, blast scale 2.5) at `position`, adds it and
    // appends it to ListCars (named "ListCars[i]"); its update runs from now on.
    Cars* AddCar(const Box& record, eng::Vec2 position);
    // Makes the player's car of the car run at `position` with its portrait and HP bars in the
    // HUD (scale 0.75 and 1.1, the flash at opacity 0); its update runs from now on.
    Cars* AddHeroCar(const Box& record, eng::Vec2 position);
    // Depth of a car standing at height y, as the traffic set-up gives it.
    static int CarOrder(float y);

    // The combatants whose update runs each frame (strong references, as the fight's lists hold).
    std::vector<eng::RefPtr<Character>> Combatants;
    // The crates and cars (strong references, as the fight's lists hold).
    std::vector<eng::RefPtr<Boxes>> ListBoxes;
    std::vector<eng::RefPtr<Cars>> ListCars;
    eng::RefPtr<Cars> HeroCar;
};

// Runs a new scene holding one FightStage (named "FightStage") and its first frame; the stage stays
// valid while that scene runs.
FightStage* RunFightStage(Harness& h);

}  // namespace harness
