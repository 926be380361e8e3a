/*
 * Pure functions of the hit count and the countdown's values: the caller keeps the countdown's
 * state and passes the returned Left and Elapsed into the next frame.
 */
#include "rules/HudRules.h"

HudRules::CounterStyle HudRules::HitCounter(int count) {
    if (count <= 6) return {"fonts/RedFont.fnt", {-533, 115}, {1.35f, 1.25f}, {1.2f, 1.1f}, {1.15f, 1.0f}, {1.05f, 0.9f}};
    if (count <= 13)
        return {"fonts/YellowFont.fnt", {-537, 112}, {1.45f, 1.35f}, {1.25f, 1.15f}, {1.25f, 1.1f}, {1.05f, 0.9f}};
    if (count <= 20)
        return {"fonts/ComboFont.fnt", {-537, 115}, {1.65f, 1.55f}, {1.45f, 1.35f}, {1.35f, 1.2f}, {1.0f, 0.9f}};
    return {"fonts/ComboFont.fnt", {-540, 116}, {1.8f, 1.7f}, {1.5f, 1.4f}, {1.45f, 1.3f}, {1.15f, 1.0f}};
}

HudRules::Countdown HudRules::CountdownFrame(int left, float elapsed, float dt) {
    Countdown next{left, elapsed, 0, false};
    if (left < 1) return next;
    next.Elapsed += dt;
    if (next.Elapsed < 1.0f) return next;
    // The accumulator starts again from 0, so a long frame takes one step only.
    next.Elapsed = 0;
    next.Left = left - 1;
    // Started at 4, the first full second shows 2, the second shows 1, and the third sets Ends
    // with Left at 2 - 1 = 1.
    if (left >= 3) next.Show = left - 2;
    else next.Ends = true;
    return next;
}
