#pragma once

#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "fight/Box.h"
#include "fight/Prop.h"

class Character;

// Whether a crate lies on the ground or is held up by a hero (BoxesState).
enum BoxesStateKind : int { BoxLying = 0, BoxLifted = 20 };

// The saga of a crate's art (BoxType); it picks every carry, drop, throw and effect offset.
enum BoxTypeKind : int { BoxHK = 0, BoxLV = 1, BoxNY = 2, BoxNV = 3, BoxCC = 4 };

// The record the next crate is made from: Boxes::CreateCars writes it, the initialiser copies it.
extern Box BoxesData;

// A wooden crate on the fight's ground. Heroes hit it until it breaks, lift it, carry it, drop it
// and throw it; a broken crate leaves a coin bag that pops with the coins won when a hero collects
// it. The crate only animates and reports: the fight decides when it is near, hit, lifted, thrown
// or collected. Its smoke, blast, coin bag and coin label are added to the fight's layer next to
// it (see Prop for who owns what).
class Boxes : public Prop {
public:
    // Keeps the record in BoxesData, then makes the crate from it (autoreleased; null when it
    // cannot be made). The fight numbers its crates from 1.
    static Boxes* CreateCars(const Box& record);
    // A crate from BoxesData.
    static Boxes* create();

    bool init() override;
    const char* kindName() const override { return "Boxes"; }
    // Counts TimeActive down; nothing schedules it.
    void update(float dt) override;

    // ---- look and place
    // Scales for Scales and the facing (again whenever the carrier turns).
    void SetAllScales();
    // The crate's own drawing depth (its effect nodes keep theirs).
    void SetAllOrder(int z);
    int GetBoxId() const { return DataBoxes.Id; }
    void SetActiveBoxes(int active) { DataBoxes.Active = active; }
    int GetActiveBoxes() const { return DataBoxes.Active; }
    void BoxesBlinkAction();
    void HideBoxes();

    // ---- carried, dropped, thrown
    // Lets a carried crate fall where it is; it lies again when it lands.
    void DropUpBox();
    // Keeps a carried crate above its carrier's head, drawn in front of it.
    void MoveBoxPickUp(Character* carrier);
    // The aimed throw at `target`, along `dir`: it always destroys the crate, and leaves no coins.
    void HeroThrowBox(int dir, eng::Vec2 target);
    // The forward throw along `dir` (+1, -1): three hops onto the ground; the landing costs the
    // crate a hit point and breaks it at the last one.
    void ThrowBoxPickUp(int dir);

    // ---- hit
    // The blast flash of a heavy blow, with its sound; nothing else of the crate changes.
    void CrashNoEffect();
    // One hit: a hit point less, a shake, the damaged look, and at the last point the break.
    void BoxHitAttack();
    // The HP bars run to the hit points left.
    void ActionHpEffect();
    // The coin bag of a broken crate pops and "+<amount>" rises from it.
    void CollectCoin(int amount);

    // ---- drawing depth of a crate standing at height y (7 at the back), and of an effect node
    // there
    int GroundOrder(float y) const;
    static int EffectOrder(float y);
    // The same before the floor: the whole part of the depth over ten.
    int GroundDepth(float y) const;
    static int EffectDepth(float y);

    // ---- properties, each with its get/set pair
    PROP_ANIMATION(KhoiBocAnimate)
    PROP_ANIMATION(CrashNoAnimate)
    PROP_PROPERTY(float, BoxesHp)       // hits left
    PROP_PROPERTY(int, BoxesState)      // BoxesStateKind
    PROP_PROPERTY(float, MoveX)         // kept only
    PROP_PROPERTY(float, MoveY)
    PROP_PROPERTY(float, Scales)        // base scale
    PROP_PROPERTY(bool, BoxesPassOut)   // kept only
    PROP_PROPERTY(bool, IsCrash)        // broken (or thrown at a target and gone)
    PROP_PROPERTY(bool, IsPickUp)       // carried by a hero
    PROP_PROPERTY(float, TimeActive)    // counted down by update
    PROP_PROPERTY(Box, DataBoxes)       // the creation record
    PROP_PROPERTY(int, HuongBox)        // facing, the sign of the horizontal scale
    PROP_PROPERTY(int, BoxType)         // BoxTypeKind

public:
    // ---- nodes the fight adds to its layer (none is a child of the crate)
    eng::RefPtr<eng::Sprite> SmokeSprite;
    eng::RefPtr<eng::Sprite> CoinBagSprite;
    eng::RefPtr<eng::Label> CoinLabel;

private:
    // The image of the crate's look: "_00.png" whole, "_01.png" damaged.
    std::string Look(const char* tail) const { return DataBoxes.Name + tail; }
    // The break: the blast plays over the crate, which fades and goes, leaving the coin bag.
    void Break();
    // The blast: fade in, the explosion frames, `atFade` as the fade-out starts.
    void RunBlast(std::function<void(eng::Node*)> atFade);
    // Where and how deep the hit's blast and coin bag go, and the crate's own depth for a hit.
    void PlaceHitEffects();
};
