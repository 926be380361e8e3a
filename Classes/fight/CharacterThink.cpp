// The AI's decision deck: a difficulty is a mix of 100 thoughts that the fight's AI draws from.
#include <array>

#include "engine/Engine.h"
#include "engine/base/Random.h"
#include "fight/Character.h"
#include "rules/CharacterRules.h"

void Character::SetAI(const std::string& difficulty, bool strong) {
    const auto mix = CharacterRules::DeckMixFor(difficulty, strong, IsThrower);
    if (!mix) return;
    InitThink(mix->waits, mix->moves, mix->combos, mix->specials);
    AIMode = mix->aiMode;
}

void Character::InitThink(int waits, int moves, int combos, int specials) {
    AIControl = ThinkNone;
    Think.clear();
    struct Pile {
        int kind;
        int left;
    };
    std::array<Pile, 4> piles{};
    size_t open = 0;
    const std::array<Pile, 4> counts{{{ThinkWait, waits}, {ThinkMove, moves}, {ThinkCombo, combos},
                                      {ThinkSpecialCombo, specials}}};
    for (const Pile& pile : counts)
        if (pile.left > 0) piles[open++] = pile;
    // Each entry picks one of the kinds still in stock with equal chance, whatever their stock.
    eng::Random& random = eng::Engine::get().random();
    while (Think.size() < 100 && open > 0) {
        const size_t pick = static_cast<size_t>(random.rangeInt(0, static_cast<int>(open) - 1));
        Think.push_back(piles[pick].kind);
        if (--piles[pick].left == 0) {
            for (size_t i = pick; i + 1 < open; ++i) piles[i] = piles[i + 1];
            --open;
        }
    }
}
