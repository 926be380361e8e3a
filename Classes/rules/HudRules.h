#pragma once

// Rules of the fight's HUD that need no node: the hit counter's style by the count of hits, and
// the steps of the reward countdown under the message dialog.
class HudRules {
public:
    struct Pair {
        float x = 0;
        float y = 0;
        bool operator==(const Pair&) const = default;
    };

    // The hit counter's look after the `count`-th counted hit: the count's font and place (a design
    // offset from the centre), and the pulse of the count and of its "Hits" caption (grow, then
    // settle, as design scales). The style grows at 7, 14 and 21 hits.
    struct CounterStyle {
        const char* Font = "";
        Pair At;
        Pair CountGrow, CountSettle;
        Pair HitsGrow, HitsSettle;
    };
    static CounterStyle HitCounter(int count);
    static constexpr const char* kHitsFont = "fonts/RedFont.fnt";

    // The reward countdown: `left` steps to go (4 when a reward is seen, 0 when none runs) and
    // `elapsed` seconds gathered toward the next. One frame of `dt` gives the new values, the number
    // to show this frame (0: leave the label as it is) and whether the countdown ends now. A frame
    // longer than a second moves it one step only.
    struct Countdown {
        int Left = 0;
        float Elapsed = 0;
        int Show = 0;
        bool Ends = false;
    };
    static constexpr int kCountdownSteps = 4;
    static Countdown CountdownFrame(int left, float elapsed, float dt);
};
