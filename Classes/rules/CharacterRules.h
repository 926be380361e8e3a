#pragma once

#include <optional>
#include <string>

// The combatant's rules that need no node: body scale by name, stats with their bonuses, and the
// mix of the AI's decision deck for each difficulty.
class CharacterRules {
public:
    // Base body scale of a combatant named `name` (the whole name, case included).
    static float BodyScale(const std::string& name);

    // A stat with its equipment bonus and the passive skill's percent, in single precision:
    // value + bonus + value * percent / 100.
    static float WithBonus(float value, float bonus, float percent);

    // How many of the deck's 100 thoughts are of each kind (1 wait and guard, 2 reposition,
    // 3 combo attack, 4 combo attack with a special finisher), and the AI level the name gives.
    struct DeckMix {
        int waits = 0;
        int moves = 0;
        int combos = 0;
        int specials = 0;
        int aiMode = 0;
    };
    // The mix of a difficulty name ("Easy", "Normal", "Hard", "ExHard", "SuperEx", compared
    // whole); nothing for any other text. A strong combatant gets the strong mix and AI level 0
    // whatever else it is; a bomb thrower never gets special finishers.
    static std::optional<DeckMix> DeckMixFor(const std::string& difficulty, bool strong, bool thrower);
};
