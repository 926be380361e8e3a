/*
 * Picks one tip line from two fixed tables, with the player level choosing the table and the
 * hero's state either forcing an entry or leaving it to the draw. Choose returns the index, the
 * table used and a pointer to the entry, whose Lesson marks tips tied to a lesson.
 */
#include "rules/TipRule.h"

// Each line as the player reads it (the two tables differ in wording and punctuation).
const std::array<TipRule::Tip, 12> TipRule::HighLevelTips{{
    {"Tips : Use COMBO Attack To Easy Finish Enemy.", Lesson::None},
    {"Tips : Upgrade Rare Items Are Better Than Normal Items.", Lesson::None},
    {"Tips : Upgrade Items Make Hero Stronger.", Lesson::None},
    {"Tips : Play Store Mode To Unlock New Maps.", Lesson::None},
    {"Tips : Open More Chest To Get More Items And Coins.", Lesson::None},
    {"Tips : Play Event Mode To Get More Coins And Gems.", Lesson::None},
    {"Tips : Equip Full 6 Item Rare To Get Bonus Stats.", Lesson::None},
    {"Tips : Don't forget upgrade hero stats after level up!", Lesson::None},
    {"Tips : Remember Collect All Reward in Mission Quest!", Lesson::None},
    {"Tips : Upgrade heroes to Lv5-10-15 to get new skill!", Lesson::None},
    {"Tips : Do You Know How To Controll Hero?", Lesson::Control},
    {"Tips : Do You Know Unlock Combo?", Lesson::Combo},
}};

// Choose names entries 3, 5, 6 and 7 by number, so their positions must hold; new lines also widen
// the free draw.
const std::array<TipRule::Tip, 8> TipRule::LowLevelTips{{
    {"Tips : Use COMBO Attack To Easy Finish Enemy!", Lesson::None},
    {"Tips : Rare Items Are Better Than Normal Items!", Lesson::None},
    {"Tips : Hero Is More Expensive More Stronger!", Lesson::None},
    {"Tips : Don't forget upgrade hero stats after level up!", Lesson::None},
    {"Tips : Remember collect all Rewards in Mission Quest!", Lesson::None},
    {"Tips : Upgrade heroes to Lv5-10-15 to get new skill!", Lesson::None},
    {"Tips : Do You Know How To Controll Hero?", Lesson::Control},
    {"Tips : Do You Know Unlock Combo?", Lesson::Combo},
}};

TipRule::Choice TipRule::Choose(int playerLevel, int heroLevel, int heroPoints, int poolPoints, int tutorialStep,
                                int tutorialStep2, const Draw& draw) {
    // Strictly more than 5 in either store: exactly 5 in both does not count.
    const bool pointsWaiting = poolPoints > 5 || heroPoints > 5;
    Choice c;
    if (playerLevel > 20) {
        c.High = true;
        // Here the forced outcomes 3 and 5 are the two play-mode tips.
        if (pointsWaiting) c.Outcome = 3;
        else if (heroLevel < 5) c.Outcome = 5;
        else c.Outcome = draw(0, static_cast<int>(HighLevelTips.size()) - 1);
        // Points into the static table, so it stays valid after the call and is not the caller's
        // to free.
        c.Picked = &HighLevelTips[c.Outcome];
        return c;
    }
    // The first match wins: tutorial state outranks waiting points, and those outrank a hero below
    // level 5.
    if (tutorialStep == 10) c.Outcome = 6;               // the last step of the first tutorial fight
    else if (tutorialStep2 >= 1) c.Outcome = draw(6, 7);  // one of the two lessons, even odds
    else if (pointsWaiting) c.Outcome = 3;
    else if (heroLevel < 5) c.Outcome = 5;
    else c.Outcome = draw(0, static_cast<int>(LowLevelTips.size()) - 1);
    c.Picked = &LowLevelTips[c.Outcome];
    return c;
}
