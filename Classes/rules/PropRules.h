#pragma once

// The crate's and the car's rules that need no node: where a crate sits, falls and throws its
// effects for each art type, and how far a steering direction reaches. Lengths are in design units
// of the 1334 x 768 frame; the prop converts them to the visible area. (Their HP bars look as the
// combatants' do: CharacterRules.)
class PropRules {
public:
    // ---- crates, by art type (BoxTypeKind 0 HK, 1 LV, 2 NY, 3 NV, 4 CC). A type outside 0 to 4
    // is a CC crate, except where it is carried and thrown forward (an LV crate there).
    struct Offset {
        float x = 0;
        float y = 0;
    };
    // How far above its ground line a crate's centre stands, for its drawing depth: 8, 40, 15.
    static float GroundOffset(int type);
    // Where a carried crate sits from its carrier facing `facing` (+1 right, -1 left).
    static Offset CarryOffset(int type, int facing);
    // How far a dropped crate falls.
    static float DropHeight(int type);
    // How far below the carrier's hands a crate thrown forward lands.
    static float ThrowDrop(int type);
    // Where the effects of a forward throw's landing stand, above (or below) the crate's centre.
    struct Landing {
        float smoke = 0;
        float explosion = 0;
        float coinBag = 0;
    };
    static Landing ThrowLanding(int type);
    // Height of the blast of a hit, a hit flash or an aimed throw's impact: -15, or -5 for the
    // types 1 to 3.
    static float BlastOffset(int type);
    // Height of the coin bag left by a hit.
    static constexpr float kHitCoinBag = -35;

    // ---- cars
    // One axis of a steering direction, limited to [-2, 2].
    static float SteerAxis(float d);
    // The facing a steering direction gives: right only for a direction to the right.
    static int SteerFacing(float dx) { return dx > 0 ? 1 : -1; }
};
