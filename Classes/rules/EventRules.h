#pragma once

// Rules of the timed event fights that need no node. Lengths are design units of the 1334 x 768
// frame (scene x measured from the frame's left edge) unless a rule says screen units; `level` is
// the event's difficulty multiplier (GameLevel).
class EventRules {
public:
    // ---- the two background strips, 2668 units apart
    struct Strips {
        float b1 = 0;
        float b2 = 0;
        bool operator==(const Strips&) const = default;
    };
    // One way (the road runs left): both strips move left by |step|, and a strip that is a whole
    // screen past the left edge goes behind the other, the first before the second.
    static Strips OneWay(Strips s, float step);
    // Both ways, after the mode moved the strips: while the hero walks right (heroMoveX > 0) a strip
    // a screen past the left edge goes right of the other, otherwise one a screen past the right
    // edge goes left of it; each turn happens only once the pair stands where it needs it.
    static Strips BothWays(Strips s, float heroMoveX);

    // ---- the scrolling arena (four screens)
    // Whether the arena's scroll stops on screen `round` with its panel at scene x `panelX`,
    // scrolling forward (or back).
    static bool ArenaStops(int round, bool forward, float panelX);

    // ---- speeds in the car run and on the road, screen units per frame (`unit` one design unit
    // across); w is the hero car's (or hero's) speed times the multiplier
    // The road's scroll in the car run: half the car's speed going forward, a tenth backing up,
    // and 7 units a frame on top.
    static float CarRunScroll(float w, float level, float unit);
    // A traffic car of the car run driving left (oncoming, carFacing < 1) or right.
    static float CarRunTraffic(int carFacing, float w, float level, float unit);
    // A runner of the car run: one still in the race (running, knocked down...), and one beaten,
    // getting up or running off (it falls back like the road).
    static float CarRunRunner(float w, float level, float unit);
    static float CarRunFallenRunner(float w, float level, float unit);
    // The road's scroll in the traffic run: a fifth of the hero's speed and 7 units a frame, both
    // times the multiplier (0 while the hero is down).
    static float CarDodgeScroll(float heroMoveX, float level, float unit);
};
