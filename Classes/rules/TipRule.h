#pragma once

#include <array>
#include <functional>

// Which tip line the loading screen shows, or which of its two lessons instead.
class TipRule {
public:
    enum class Lesson { None, Control, Combo };
    struct Tip {
        const char* Text;
        Lesson Shows;
    };
    struct Choice {
        bool High = false;  // from HighLevelTips (player level above 20), else LowLevelTips
        int Outcome = 0;
        const Tip* Picked = nullptr;
        const char* Text() const { return Picked->Text; }
        Lesson Shows() const { return Picked->Shows; }
    };
    // A uniform integer in [m, n].
    using Draw = std::function<int(int m, int n)>;

    static const std::array<Tip, 12> HighLevelTips;
    static const std::array<Tip, 8> LowLevelTips;

    // playerLevel: the highest hero level; heroLevel and heroPoints: the current hero's level and
    // unspent stat points; poolPoints: the stored pool of unspent stat points; the two fight
    // tutorial steps. Draws only where the rule leaves the choice to chance.
    static Choice Choose(int playerLevel, int heroLevel, int heroPoints, int poolPoints, int tutorialStep,
                         int tutorialStep2, const Draw& draw);
};
