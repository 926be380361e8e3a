/*
 * Turns fighters' positions into points for the fight AI to walk to or aim at, and a chosen point
 * into a step direction. Nothing is kept between calls; chance enters through the caller's draw,
 * so changing the number or order of draws changes the values a seeded generator gives afterwards.
 * Distances are counted in reaches and design units and checked against the band, where y grows
 * upwards.
 */
#include "rules/AIRules.h"

#include <algorithm>
#include <cmath>

AIRules::Point AIRules::StepDirection(Point c, Point p, float ra) {
    const float ox = p.x - c.x, oy = p.y - c.y;
    const float d = std::sqrt(ox * ox + oy * oy);
    float dx = 0, dy = 0;
    // A reach of 0 must stay in this branch, since the other divides by ra. When c already stands
    // on p, atan2(0, 0) is 0, so the result is a step to the right.
    if (d <= 2.2f * ra || ra <= 0) {
        const float a = std::atan2(oy, ox);
        dx = std::cos(a);
        dy = std::sin(a);
    } else {
        dx = ox / ra;
        dy = oy / ra;
    }
    // Beyond 2.2 reaches one part always exceeds 0.8, so the slow diagonal arises near the goal.
    // With ra 100, (100, 100) becomes (0.71, 0.71) and is cut to 0.6 a part, while (300, 50)
    // becomes (1.2, 0.5).
    const float limit = std::fabs(dx) > 0.8f || std::fabs(dy) > 0.8f ? 1.2f : 0.6f;
    return {std::clamp(dx, -limit, limit), std::clamp(dy, -limit, limit)};
}

AIRules::Point AIRules::RunInPoint(const Stage& s, Point c, Point t, float ra, bool thrower, const RealDraw& draw) {
    float x = 0;
    if (t.x > s.R() - ra) {
        x = s.R() - ra / 2;
    } else if (t.x < s.L() + ra) {
        x = s.L() + ra / 2;
    } else if (thrower) {
        x = draw(t.x - ra - s.Dx(5), t.x + ra + s.Dx(5));
    } else {
        // With t at 600, ra 100 and one pixel a unit, the marks are 510 and 690. A walker at 400
        // closes in to 510; one at 550 is too close and backs off to 510.
        const float left = t.x - ra + s.Dx(10), right = t.x + ra - s.Dx(10);
        if (c.x < left) x = left;
        else if (c.x > right) x = right;
        else x = c.x < t.x ? left : right;
    }
    const float y = thrower ? c.y : std::clamp(t.y, s.cy - s.Dy(375), s.cy - s.Dy(100));
    return {x, y};
}

AIRules::Point AIRules::RunOutPoint(const Stage& s, Point c, Point t, float ra, bool useTargetY, bool thrower) {
    const float y = useTargetY && !thrower ? t.y : c.y;
    float x = 0;
    if (c.x < t.x) x = t.x - ra > s.L() + ra / 2 ? t.x - ra + s.Dx(5) : s.L() + ra / 2;
    else x = t.x + ra < s.R() - ra / 2 ? t.x + ra - s.Dx(5) : s.R() - ra / 2;
    return {x, y};
}

AIRules::Point AIRules::ChangeSideWaypoint(const Stage& s, Point c, Point t, float ra, float mx, float my) {
    // The margins are a step's length whichever way the last step went, so a waypoint never lands
    // short of the line that decides the next one.
    mx = std::fabs(mx);
    my = std::fabs(my);
    const bool goingRight = c.x < t.x;  // c passes to t's right
    auto pass = [&] {
        double x = goingRight ? t.x + 1.6 * ra + mx : t.x - 1.6 * ra - mx;
        x = goingRight ? std::min(x, static_cast<double>(s.R() - ra)) : std::max(x, static_cast<double>(s.L() + ra));
        return Point{static_cast<float>(x), c.y};
    };
    // Aims two margins beyond the half reach that counts as clear of t, so a later call can choose
    // pass. With t.y 200, ra 100 and my 10 it aims at 270, while passing needs 250.
    auto upOrDown = [&](bool up) {
        const float y = up ? t.y + ra / 2 + 2 * my : t.y - ra / 2 - 2 * my;
        float x = c.x;
        // Close behind the target, it steps back first.
        if (goingRight && c.x >= t.x - s.Dx(20)) x = t.x - ra - mx;
        else if (!goingRight && c.x <= t.x + s.Dx(20)) x = t.x + ra + mx;
        x = goingRight ? std::max(x, s.L() + ra) : std::min(x, s.R() - ra);
        return Point{x, y};
    };
    const float m = goingRight ? my : 2 * my;
    const bool room = t.y < s.T() - ra / 2 - m && t.y > s.B() + ra / 2 + m;
    if (room) {
        if (c.y >= t.y + ra / 2 || c.y <= t.y - ra / 2) return pass();
        return upOrDown(c.y >= t.y);
    }
    if (t.y > s.T() - ra / 2 - 2 * my) return c.y <= t.y - ra / 2 - 2 * my ? pass() : upOrDown(false);
    return t.y >= s.B() + ra / 2 + 2 * my || c.y >= t.y + ra / 2 + 2 * my ? pass() : upOrDown(true);
}

AIRules::Point AIRules::NearPoint(const Stage& s, Point c, Point t, float ra, float rat, bool thrower,
                                  const RealDraw& draw) {
    const float L = s.L(), R = s.R(), B = s.B(), T = s.T();
    // The row above or below t, judged by t's own reach.
    auto row = [&] {
        const bool room = t.y - rat >= B && t.y + rat <= T;
        const bool below = c.y < t.y;
        // With room both above and below t, c stays on its own side; otherwise the row switches
        // sides. The y may then fall outside the band, and the check at the end gives a walker its
        // own y back.
        if (room == below) return draw(B, t.y - rat);
        return draw(t.y + rat, T);
    };
    float x = 0, y = 0;
    if (std::fabs(c.x - t.x) > 2 * ra) {
        if (c.x > t.x) x = t.x + 2 * ra < R - ra ? draw(t.x + 2 * ra, R - ra / 2) : draw(R - ra, R);
        else x = t.x - 2 * ra > L + ra ? draw(L + ra / 2, t.x - 2 * ra) : draw(L, t.x - 2 * ra);
        y = draw(B + ra, T - ra);
    } else if (t.x + 2 * ra <= R - ra && t.x - 2 * ra >= L + ra) {
        if (c.x > t.x) x = draw(t.x + 2 * ra, R - ra);
        else if (c.x < t.x) x = draw(L + ra, t.x - 2 * ra);
        else x = c.x;
        y = draw(B + ra / 2, T - ra / 2);
    } else if (t.x + 2 * ra > R) {
        if (c.x <= t.x) {
            x = draw(c.x - s.Dx(50), c.x);
            y = draw(B + ra, T - ra);
        } else {
            // Standing between t and the right edge, c has to cross to t's other side, so row()
            // takes it off t's height. The left edge has the mirror case below.
            x = draw(L, t.x - 2 * ra);
            y = row();
        }
    } else if (t.x - 2 * ra >= s.cx - s.Dx(550)) {
        x = draw(c.x - s.Dx(50), c.x + s.Dx(50));
        y = draw(B + ra, T - ra);
    } else if (c.x < t.x) {
        x = draw(t.x + 2 * ra, s.cx + s.Dx(550));
        y = row();
    } else {
        x = draw(c.x, c.x + s.Dx(50));
        y = draw(B + ra, T - ra);
    }
    // The thrower's y was drawn above all the same; skipping that draw would shift the values that
    // follow.
    if (thrower) return {x, c.y};
    if (x > R || x < L) x = c.x;
    if (y > T || y < B) y = c.y;
    return {x, y};
}

AIRules::Point AIRules::WanderPoint(const Stage& s, Point c, float ra, const RealDraw& draw) {
    const float y = draw(s.cy - s.Dy(375), s.cy - s.Dy(100));
    const float x = c.x < s.cx ? draw(s.cx - s.Dx(600) + ra, s.cx - ra) : draw(s.cx + ra, s.cx + s.Dx(600) - ra);
    return {x, y};
}

AIRules::Point AIRules::SideWanderPoint(const Stage& s, Point c, float ra, const RealDraw& draw) {
    const float x = c.x < s.cx ? draw(s.L() + ra, s.cx - 2 * ra) : draw(s.cx + 2 * ra, s.R() - ra);
    return {x, c.y};
}

float AIRules::CrossCarY(const Stage& s, Point c, float carY, float halfHeight, const RealDraw& draw) {
    const float top = carY + halfHeight - s.Dy(18);
    const float bottom = carY - s.Dy(15);
    // The 20 units leave a range more than 5 wide on the tested side after the insets of 10 and 5.
    // On the default stage, with carY 150 and halfHeight 60, a c at 160 draws from 202 to 289.
    const bool above = c.y >= carY ? top < s.T() - s.Dy(20) : bottom <= s.B() + s.Dy(20);
    return above ? draw(top + s.Dy(10), s.T() - s.Dy(5)) : draw(s.B() + s.Dy(10), bottom - s.Dy(5));
}

AIRules::Point AIRules::FleePoint(const Stage& s, Point p, Point h, float hra, Point t, float tra) {
    float x = 0;
    if (p.x > t.x && h.x > t.x) x = h.x + tra;
    else if (p.x < t.x && h.x < t.x) x = h.x - tra;
    else if (p.x < t.x) x = t.x - tra > s.L() ? t.x - tra : t.x + tra;
    else x = t.x + tra < s.R() ? t.x + tra : t.x - tra;
    const float base = h.y - hra <= p.y && p.y <= h.y + hra ? h.y : p.y;
    float y = 0;
    // A goal past the limit flips to the opposite direction. On the default stage the upper limit
    // is 279, so with tra 100 a base of 150 gives 250, but 200 gives 100 instead of 300.
    if (p.y < h.y) y = base + tra < s.cy - s.Dy(105) ? base + tra : base - tra;
    else y = base - tra > s.cy - s.Dy(380) ? base - tra : base + tra;
    return {x, y};
}

AIRules::Point AIRules::FollowPoint(const Stage& s, Point p, Point h, float hra, bool up) {
    float x = 0;
    if (p.x < h.x) x = h.x - hra > s.cx - s.Dx(590) ? h.x - hra : h.x;
    else x = h.x + hra < s.cx + s.Dx(590) ? h.x + hra : h.x;
    float y = 0;
    if (up) y = p.y + hra < s.cy - s.Dy(105) ? p.y + hra : p.y - hra;
    else y = p.y - hra > s.cy - s.Dy(380) ? p.y - hra : p.y + hra;
    return {x, y};
}

float AIRules::RunOffThrowerX(const Stage& s, float cx, float ox, bool hasTarget, float tx, float ra) {
    const double k = 1.2 * ra;
    if (!hasTarget) return static_cast<float>(cx > ox ? ox + k : ox - k);
    if (tx >= ox) return std::min(static_cast<float>(tx + k), s.R());
    // With ra 100, the other thrower at 600 and the target at 500, a thrower at 700 goes to 480,
    // just past the other, and one at 550 to 380, past the target.
    const double x = cx > ox ? ox - k : tx - k;
    return std::max(static_cast<float>(x), s.L());
}

AIRules::Point AIRules::TimedBombPoint(const Stage& s, float cx, Point h, float shift, float ra, bool main,
                                       const RealDraw& draw) {
    const float L = s.L(), R = s.R(), B = s.B(), T = s.T();
    const double hx = h.x + shift;
    const bool near = hx - 1.75 * ra <= cx && cx <= hx + 1.75 * ra;
    if (!near) {
        const float x = cx > hx ? draw(static_cast<float>(hx + 1.75 * ra), cx - ra)
                                : draw(cx + ra, static_cast<float>(hx - 1.75 * ra));
        return {x, draw(B + ra / 2, T - ra / 2)};
    }
    float x = static_cast<float>(hx);
    if (!main) {
        // The bounds use h.x without the scroll, because they are compared with the stage's edges;
        // the shift is added once, after the draw.
        const float lo = h.x - ra >= L ? h.x - 0.25f * ra : L + 0.25f * ra;
        const float hi = h.x + ra <= R ? h.x + 0.25f * ra : R - 0.25f * ra;
        x = draw(lo, hi) + shift;
    }
    float y = 0;
    // The last case needs no clamp: there h.y is more than half a reach from top and bottom, so a
    // spread of half a reach stays in the band.
    if (h.y <= B + ra / 2) y = B + 0.25f * ra;
    else if (h.y >= T - ra / 2) y = T - 0.25f * ra;
    else y = main ? h.y : draw(h.y - ra / 2, h.y + ra / 2);
    return {x, y};
}

AIRules::Point AIRules::StrikePoint(const Stage& s, Point h, int facing, float ra, const RealDraw& draw) {
    const float x = facing == 1 ? draw(h.x, h.x + ra) : draw(h.x - ra, h.x);
    return {x, draw(h.y - s.Dy(25), h.y + s.Dy(25))};
}
