/*
 * Pure arithmetic for scrolling and speeds: each function answers from its arguments alone and
 * keeps no state, so the caller stores the strips it gets back and passes them in again. The strip
 * functions keep the pair 2668 apart when one wraps round the other.
 */
#include "rules/EventRules.h"

#include <cmath>

EventRules::Strips EventRules::OneWay(Strips s, float step) {
    const float d = std::fabs(step);
    s.b1 -= d;
    s.b2 -= d;
    // With b1 = -1336 and b2 = 1332 the first strip goes to 1332 + 2668 = 4000; the second test
    // then uses that new b1.
    if (s.b1 <= -1334) s.b1 = s.b2 + 2668;
    if (s.b2 <= -1334) s.b2 = s.b1 + 2668;
    return s;
}

EventRules::Strips EventRules::BothWays(Strips s, float heroMoveX) {
    if (heroMoveX <= 0) {
        // At b1 = 670 and b2 = 3338 only the second strip turns, to 670 - 2668 = -1998.
        if ((s.b1 >= 667 && s.b2 >= 3335) || (s.b1 >= 3335 && s.b2 >= 667)) {
            if (s.b1 >= 1334) s.b1 = s.b2 - 2668;
            if (s.b2 >= 1334) s.b2 = s.b1 - 2668;
        }
    } else if ((s.b1 <= -667 && s.b2 <= 667) || (s.b1 > -667 && s.b1 <= 667 && s.b2 <= -667)) {
        if (s.b1 <= -1334) s.b1 = s.b2 + 2668;
        if (s.b2 <= -1334) s.b2 = s.b1 + 2668;
    }
    return s;
}

bool EventRules::ArenaStops(int round, bool forward, float panelX) {
    // The resting place of each screen's panel; screen 1 has no forward stop, screen 4 no back one.
    if (round < 1 || round > 4) return true;
    const float rest = -1250.0f * static_cast<float>(round - 1);
    if (forward) return round > 1 && panelX <= rest;
    return round < 4 && panelX >= rest;
}

float EventRules::CarRunScroll(float w, float level, float unit) {
    return (w >= 0 ? w * 0.5f : w * 0.1f) + 7 * unit * level;
}

float EventRules::CarRunTraffic(int carFacing, float w, float level, float unit) {
    if (carFacing < 1) return w < 0 ? w * 0.2f - 15 * unit * level : -15 * unit * level - w;
    return w < 0 ? w * -0.05f - 5 * unit * level : -(w * 0.5f + 5 * unit * level);
}

float EventRules::CarRunRunner(float w, float level, float unit) {
    return w < 0 ? w * 0.2f - 5 * unit * level : -5 * unit * level - w;
}

float EventRules::CarRunFallenRunner(float w, float level, float unit) { return -CarRunScroll(w, level, unit); }

float EventRules::CarDodgeScroll(float heroMoveX, float level, float unit) {
    return heroMoveX * level / 5 + 7 * unit * level;
}
