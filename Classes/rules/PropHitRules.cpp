/*
 * Works out crate delays and car-hit results from plain arguments, keeping no state between calls.
 * Whether a car hits, what it costs and where it throws are separate questions, so a caller
 * combines the answers itself.
 */
#include "rules/PropHitRules.h"

#include <cmath>

float PropHitRules::CrushDelay(float distance) {
    if (distance < 50) return 0.35f;
    if (distance <= 100) return 0.45f;
    if (distance <= 180) return 0.55f;
    if (distance <= 280) return 0.65f;
    if (distance <= 400) return 0.75f;
    if (distance <= 550) return 0.9f;
    return 1.0f;
}

bool PropHitRules::CarHits(int mode, int state) {
    if (mode <= 10) return state < 16 || state == 19;
    if (mode == 11) return state >= 0 && state <= 3;
    if (mode == 15) return state != 16 && state != 21 && state != 22;
    return false;
}

// In mode 11 a hero with 300 total loses 100 at 300 and at 200, then the last 100, because 100 is
// below half. At exactly half a mode 11 hero still loses a third, while a level 8 runner loses
// everything left.
std::optional<float> PropHitRules::CarDamage(bool isEnemy, int mode, int level, float total, float current) {
    if (!isEnemy) {
        if (mode <= 10) return total / 5;
        if (mode == 11) return current < total / 2 ? current : total / 3;
        return std::nullopt;
    }
    if (mode != 15) return std::nullopt;
    if (level == 8) return current <= total / 2 ? current : total / 3;
    if (level < 5 || level > 7) return current;
    return total / 2;
}

// Within 30 units of the car's height neither branch runs, so y is only truncated. Each limit is
// tested only for a throw towards it.
float PropHitRules::ThrowHeight(float y, float carY, float dy, float cy, float unitY, bool isHero, bool isStoryEnemy) {
    float target = y;
    if (y <= carY - 30 * unitY) {
        target = y - dy;
        const float floor = cy - 370 * unitY;
        if (!isStoryEnemy && target <= floor) target = floor;
    } else if (y >= carY + 30 * unitY) {
        target = y + dy;
        const float ceiling = cy - 125 * unitY;
        if (isHero && target >= ceiling) target = ceiling;
    }
    return std::trunc(target);
}

PropHitRules::Throw PropHitRules::ThrowAcross(int mode, bool ahead, int carFacing) {
    if (mode == 15) return ahead ? Throw{370, 1} : Throw{325, -1};
    return {250, carFacing};
}

PropHitRules::Lane PropHitRules::ShiftLane(float base, float off, float cy, float unitY) {
    if (base - off < cy - 365 * unitY) return Lane::Up;
    if (base + off > cy - 130 * unitY) return Lane::Down;
    return Lane::Draw;
}
