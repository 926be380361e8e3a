#pragma once

#include <optional>

#include "rules/RangeDraw.h"

// Where things stand on the fight's stage, in design units of the 1334 x 768 frame as offsets
// from the visible centre (x right, y up): the heroes' start and run-in points, the slots of a
// wave's plain enemies, the start lines of special enemies and the boss, the HUD slots of the
// player's side, and the patterns of cars, crates, coin bags and runners. No node is touched; the
// fight turns the offsets into frame points.
class StagePatterns {
public:
    struct Offset {
        float x = 0;
        float y = 0;
        bool operator==(const Offset&) const = default;
    };

    // ---- the player's side
    static Offset HeroStart(int index);  // off screen on the left
    static Offset HeroRun(int index);    // where the run-in ends

    // HUD block of slot 0 (index 0) or slot 1 (any other index): where it waits off screen and
    // where it slides in (830 units to the right).
    enum class HudPart { Icon, Bar, Progress, Label, ComboProg };
    static Offset HudStart(HudPart part, int index);
    static Offset HudMoved(HudPart part, int index);
    static Offset HudFlash(int index);

    // ---- enemies
    // Slot of plain enemy `index` in a wave of `count`; nullopt where the pattern of 6, 8 or 10
    // has no slot, which stands for the frame's origin itself.
    static std::optional<Offset> EnemySlot(int count, int index);
    // The lines special enemies start from: the pair of a story wave, seven (the arena of mode 13,
    // a boss round of seven escorts), eleven (mode 14, a boss round of eleven) or the alternating
    // line of any other boss-round escort.
    enum class SpecialLine { StoryPair, Seven, Eleven, Alternate };
    struct Start {
        Offset at;   // before the move of 1000 units outwards
        int facing;  // +1 right, -1 left
    };
    static Start SpecialStart(SpecialLine line, int index);
    static Offset BossStart();  // facing left

    // ---- props and runners
    // Car `index` of pattern `layout` 0 to 3 (index 9 and up: the last row); any other layout
    // draws the column, then the row.
    static Offset CarPattern(int layout, int index, const RangeDraw& draw);
    // Crate `slot` of arena pattern `layout` (3 and unknown layouts: pattern 0; slot 6 and up:
    // the last).
    static Offset BoxPattern(int layout, int slot);
    // Coin bag `index` of pattern `layout` 0 to 3 (index 3 and up: the last row).
    static Offset BagPattern(int layout, int index);
    // Runner `index`'s start, 1000 units and more right of the centre: draws the height first,
    // then the distance (modes 12 and 14 have their own distances).
    static Offset RunnerStart(int mode, int index, const RangeDraw& draw);
};
