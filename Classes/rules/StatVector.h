#pragma once

// Four stats in the game's order: attack, defence, hit points, critical rate. What an item adds,
// what one upgrade or one stat point adds, and the full-set bonus are all such vectors, kept in
// single precision like the records they go into.
struct StatVector {
    float Atk = 0;
    float Def = 0;
    float Hp = 0;
    float Crit = 0;

    bool operator==(const StatVector&) const = default;
};

// Component by component, each a single float operation.
inline StatVector operator+(const StatVector& a, const StatVector& b) {
    return {a.Atk + b.Atk, a.Def + b.Def, a.Hp + b.Hp, a.Crit + b.Crit};
}
inline StatVector operator-(const StatVector& a, const StatVector& b) {
    return {a.Atk - b.Atk, a.Def - b.Def, a.Hp - b.Hp, a.Crit - b.Crit};
}
