/*
 * Answers questions about a combatant from the arguments alone, by small tables, thresholds and
 * arithmetic, with no state between calls. Knock-back slides go through the same stage-edge rule
 * as other moves, and the percent worked out for an HP bar is on the scale its opacity bands
 * expect. Names and states that match no case get a default, except an unknown difficulty, which
 * yields no deck.
 */
#include "rules/CharacterRules.h"

#include <array>
#include <string>

float CharacterRules::BodyScale(const std::string& name) {
    if (name == "Queen") return 0.125f;
    if (name == "Fuji") return 0.18f;
    if (name == "Benny") return 0.15f;
    if (name == "Enemy1_LV") return 0.172f;
    return 0.155f;
}

float CharacterRules::WithBonus(float value, float bonus, float percent) {
    // The percent applies to the base value alone: 200 with bonus 50 and 10 percent gives 270, not
    // 275.
    return value + bonus + value * percent / 100.0f;
}

std::optional<CharacterRules::DeckMix> CharacterRules::DeckMixFor(const std::string& difficulty, bool strong,
                                                                   bool thrower) {
    struct Row {
        const char* name;
        DeckMix strong, thrower, plain;
    };
    // Each mix sums to 100; the AI level of the two weak columns is the same.
    static const std::array<Row, 5> kRows{{
        {"Easy", {30, 50, 10, 10, 0}, {30, 60, 10, 0, 4}, {43, 50, 5, 2, 4}},
        {"Normal", {25, 50, 15, 10, 0}, {25, 60, 15, 0, 4}, {35, 50, 10, 5, 4}},
        {"Hard", {20, 50, 20, 10, 0}, {20, 60, 20, 0, 3}, {30, 45, 15, 10, 3}},
        {"ExHard", {15, 50, 20, 15, 0}, {20, 60, 20, 0, 2}, {25, 45, 20, 10, 2}},
        {"SuperEx", {10, 45, 25, 20, 0}, {15, 60, 25, 0, 1}, {20, 45, 20, 15, 1}},
    }};
    for (const Row& row : kRows) {
        if (difficulty != row.name) continue;
        // Strong is tested first, so a strong thrower gets the strong mix, special finishers
        // included.
        if (strong) return row.strong;
        return thrower ? row.thrower : row.plain;
    }
    return std::nullopt;
}

float CharacterRules::HpOpacity(float percent) {
    if (percent > 60) return 255;
    if (percent > 30) return 170;
    if (percent > 15) return 120;
    return 70;
}

// Multiplying before dividing matters at the band borders: 600 / 1000 * 100 in floats can land
// just above 60, which HpOpacity would show at 255 instead of 170.
float CharacterRules::HpPercent(float hp, float total) { return total > 0 ? hp * 100 / total : 0; }

std::string CharacterRules::HeroComboStep(int comboState, int comboType) {
    const int set = comboType == 1 || comboType == 2 ? comboType : 3;
    int step = comboState >= 6 && comboState <= 11 ? comboState - 5 : 1;
    if (set == 2 && step == 5) step = 3;
    return "_Combo_" + std::to_string(set) + "_" + std::to_string(step);
}

std::string CharacterRules::EnemyComboStep(int comboState, int maxCombo) {
    int step = comboState >= 6 && comboState <= 10 ? comboState - 5 : 1;
    // State 11 is outside the range above and has step 1 at this point, so this line must come
    // after it.
    if (comboState == 11) step = maxCombo == 3 ? 4 : maxCombo == 4 ? 5 : 6;
    return "_Combo_1_" + std::to_string(step);
}

CharacterRules::Slide CharacterRules::StageStop(float x, float to, int heading, bool comesIn, float left,
                                                float right) {
    const bool rightwards = to > x || (to == x && heading >= 1);
    // On a stage from 0 to 100, a move from 150 to 120 is put on 100, but with comesIn it ends at
    // 120. The shift stays the full -30 either way.
    if (to > right && (rightwards || !comesIn)) return {true, right, to - x};
    if (to < left && (!rightwards || !comesIn)) return {true, left, to - x};
    return {false, 0, to - x};
}

CharacterRules::Slide CharacterRules::KnockBackSlide(float x, float distance, int dir, float left, float right) {
    const float shift = dir < 1 ? -distance : distance;
    Slide s = StageStop(x, x + shift, dir, false, left, right);
    // StageStop works the shift out as (x + shift) - x, which can lose low bits to float rounding.
    s.shift = shift;  // the followers move by the distance itself
    return s;
}

CharacterRules::Span CharacterRules::CrashLandingX(float x, int facing, float unitX, float centreX) {
    // The screen's left edge is measured without the visible origin, as the flight always was.
    if (facing >= 0) {
        // Facing right, behind means a smaller x. At one pixel a unit, x 500 lands between 350 and
        // 270, while x 300 has too little room and lands between 200 and 450.
        if (x - 230 * unitX > 150 * unitX) return {x - 150 * unitX, x - 230 * unitX};
        return {200 * unitX, x + 150 * unitX};
    }
    if (x + 230 * unitX < centreX + 750 * unitX) return {x + 150 * unitX, x + 230 * unitX};
    return {x - 150 * unitX, centreX + 640 * unitX};
}

CharacterRules::Offset CharacterRules::LobApex(float x, float y, float targetX, float targetY, float unitX, float unitY,
                                               float riseNear, float riseFar) {
    const bool near = targetX >= x - 50 * unitX && targetX <= x + 50 * unitX;
    const bool below = targetY >= y - 200 * unitY && targetY <= y - 20 * unitY;
    // The 15 or 35 is positive whichever side the target is on, so it carries no direction. A
    // target level with the start or above it gets riseFar.
    return {near ? 15.0f : 35.0f, below ? riseNear : riseFar};
}

bool CharacterRules::BeatenMayTake(int state) { return state == 16 || (state >= 19 && state <= 22); }

bool CharacterRules::BeatingAtRest(int state, bool carried) {
    if (state == 20) return carried;
    return state == 19 || state == 21 || state == 22;
}
