#pragma once

#include <optional>
#include <string>

// The combatant's rules that need no node: body scale by name, stats with their bonuses, the mix
// of the AI's decision deck for each difficulty, the HP bar's opacity bands, the combo steps'
// animations, where a move held to the stage and a knock-back slide end, where a crash flight
// lands and a lob peaks, and the states a beaten combatant may still take.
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

    // Opacity of an HP bar standing at `percent`: 255 above 60, 170 above 30, 120 above 15, else 70.
    // The crates' and cars' bars look the same.
    static float HpOpacity(float percent);
    // The HP bars' percent for `hp` of `total`, so that 600 of 1000 is 60 % exactly; empty bars
    // without a maximum (a combatant without one, a prop made with no hit points).
    static float HpPercent(float hp, float total);

    // The tail of the animation of one combo step in the hero sets ("_Combo_<set>_<step>"): step
    // comboState - 5 (any state outside 6 to 11 plays step 1) of set `comboType` (anything but 1
    // and 2 is set 3). Set 2 has no step 5 of its own and replays step 3.
    static std::string HeroComboStep(int comboState, int comboType);
    // The same in the enemy set (always set 1), whose finisher (comboState 11) is the step after
    // the last light one: 1_4 for MaxCombo 3, 1_5 for 4, 1_6 otherwise.
    static std::string EnemyComboStep(int comboState, int maxCombo);

    // Where a move of a combatant from x to `to` ends on a stage from `left` to `right`, the one
    // rule of every move that keeps to the stage. It heads right when to > x (one of no length
    // when `heading` is 1 or more), else left. A move that would pass the edge it heads for, or
    // starts beyond it, stops on that edge (onEdge); one that starts beyond the other edge is put
    // on that edge too, unless it `comesIn` (walks in from off the stage at its own pace). Any
    // other move ends at `to`, `shift` (to - x) from x.
    struct Slide {
        bool onEdge = false;
        float edge = 0;
        float shift = 0;
    };
    static Slide StageStop(float x, float to, int heading, bool comesIn, float left, float right);
    // Where a knock-back slide of `distance` along `dir` (+1 right; below 1 left) from x ends: a
    // negative distance slides the other way; held to the stage by StageStop, so when it stops on
    // an edge the combatant and its followers all go onto it, and otherwise each moves by `shift`.
    static Slide KnockBackSlide(float x, float distance, int dir, float left, float right);

    // The span of x a crash flight lands in (uniform from `from` towards `to`), for a combatant at x
    // facing `facing`, on a frame of `unitX` pixels per design unit whose visible centre is at
    // `centreX`: 150 to 230 design units behind it when there is room, else towards the middle.
    struct Span {
        float from = 0;
        float to = 0;
    };
    static Span CrashLandingX(float x, int facing, float unitX, float centreX);

    // The peak of a lob (a bomb or a jump) from (x, y) to a target, as a design offset ahead of and
    // above the start: 15 ahead when the target is within 50 across, else 35; `riseNear` up when
    // the target lies 20 to 200 below the start, else `riseFar`. Lengths in design units, positions
    // in pixels of a frame of unitX by unitY pixels per design unit.
    struct Offset {
        float ahead = 0;
        float up = 0;
    };
    static Offset LobApex(float x, float y, float targetX, float targetY, float unitX, float unitY, float riseNear,
                          float riseFar);

    // A beaten combatant (a blow took its last hit point) is out of the fight: of the action
    // states it takes only those of its beating, down (16), beaten (19), lifted (20), gone (21) and
    // running off (22); none that would stand it up or let it fight.
    static bool BeatenMayTake(int state);
    // Whether a beating in `state` has reached its end, or a rest it leaves only when the fight
    // moves it on: kneeling or given up (19), carried by a hero (20 while `carried`), gone (21),
    // running off (22). Lying down (16), or lifted but no longer carried (a body in flight), waits
    // for what comes next.
    static bool BeatingAtRest(int state, bool carried);
};
