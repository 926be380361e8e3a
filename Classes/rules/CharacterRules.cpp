#include "rules/CharacterRules.h"

#include <array>

float CharacterRules::BodyScale(const std::string& name) {
    if (name == "Queen") return 0.125f;
    if (name == "Fuji") return 0.18f;
    if (name == "Benny") return 0.15f;
    if (name == "Enemy1_LV") return 0.172f;
    return 0.155f;
}

float CharacterRules::WithBonus(float value, float bonus, float percent) {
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
        if (strong) return row.strong;
        return thrower ? row.thrower : row.plain;
    }
    return std::nullopt;
}
