#pragma once

#include <functional>

// The fight AI's geometry that needs no node: the walkable band, the step direction toward a
// point, and the points the AI walks to (stepping in, stepping back, walking round a target, a
// point near a target, wandering, dodging a car, the escorted person's flight and follow points,
// a thrower moving off another, the aim of a timed bomb or vanishing strike). Positions are frame
// pixels; the stage gives the pixels per design unit.
class AIRules {
public:
    struct Point {
        float x = 0;
        float y = 0;
        bool operator==(const Point&) const = default;
    };

    // A uniform real in [a, b) (either order of a and b) from the caller's generator, one draw.
    using RealDraw = std::function<float(float a, float b)>;

    // The visible centre and the pixels per design unit; the walkable band: x from L to R, y from
    // B (bottom) to T (top). Combatants walk in it; throwers may leave it.
    struct Stage {
        float cx = 667;
        float cy = 384;
        float ux = 1;
        float uy = 1;
        float Dx(float n) const { return n * ux; }
        float Dy(float n) const { return n * uy; }
        float L() const { return cx - Dx(600); }
        float R() const { return cx + Dx(600); }
        float B() const { return cy - Dy(385); }
        float T() const { return cy - Dy(90); }
    };

    // The direction of a step from c toward p for a combatant of reach ra: the unit direction
    // within 2.2 reaches, else the offset in reaches; a mostly straight direction (either part
    // beyond 0.8) is held to 1.2 a part, any other to 0.6 (a slow diagonal).
    static Point StepDirection(Point c, Point p, float ra);

    // A striking position next to the target t: half a reach inside a side edge when t stands
    // within a reach of it; a thrower anywhere within a reach (and 5 units) of t on its own row;
    // any other combatant one reach less 10 units from t on its own side, at t's height kept 10
    // units inside the band.
    static Point RunInPoint(const Stage& s, Point c, Point t, float ra, bool thrower, const RealDraw& draw);
    // One reach less 5 units from t on c's side (half a reach inside an edge that is nearer), at
    // c's height or (useTargetY, not for a thrower) at t's.
    static Point RunOutPoint(const Stage& s, Point c, Point t, float ra, bool useTargetY, bool thrower);
    // The next waypoint of a walk round t to its far side, for a combatant whose last step was
    // (mx, my) (their lengths are the margins): past t on c's row, or up or down by half a reach
    // (stepping back first when close behind t), as the room above and below t allows.
    static Point ChangeSideWaypoint(const Stage& s, Point c, Point t, float ra, float mx, float my);
    // A random point near t (x drawn before y): far away, toward t's side of the stage; near, away
    // from t on c's side, or a short step, or past t, with the row chosen above or below t by its
    // own reach rat. A walker keeps its own x or y for a coordinate drawn outside the band; a
    // thrower keeps the drawn x and its own y.
    static Point NearPoint(const Stage& s, Point c, Point t, float ra, float rat, bool thrower, const RealDraw& draw);
    // A random point of c's half of the stage, a reach from the middle and the side edge (y drawn
    // first, 10 units inside the band).
    static Point WanderPoint(const Stage& s, Point c, float ra, const RealDraw& draw);
    // A random x of c's half of the stage, two reaches from the middle and one from the side edge,
    // at c's own height (a special enemy's wander).
    static Point SideWanderPoint(const Stage& s, Point c, float ra, const RealDraw& draw);
    // The height a combatant at c dodges a car at height carY to: above or below the car (the car
    // reaching halfHeight pixels above its y, less 18 units; 15 units below it), the side c
    // stands on unless the band leaves no room there.
    static float CrossCarY(const Stage& s, Point c, float carY, float halfHeight, const RealDraw& draw);

    // The escorted person p flees a threat t of reach tra: behind the controlled hero h (of reach
    // hra) when both stand on one side of t, else one reach of t away on p's own side (or on the
    // other when that lies past a side edge); up or down by tra from p's height, or from the hero's
    // when p stands level with it, as the band allows.
    static Point FleePoint(const Stage& s, Point p, Point h, float hra, Point t, float tra);
    // With no threat p walks beside the hero on its own side (the hero's x when that would pass
    // 590 units from the middle), a hero's reach up or down from its height by `up`.
    static Point FollowPoint(const Stage& s, Point p, Point h, float hra, bool up);

    // The x a thrower or jumper at cx moves to, off another thrower at ox: 1.2 of its reach ra past
    // the other on its own side without a target; with a target at tx (hasTarget), past the
    // target or the other thrower, never beyond the side edges.
    static float RunOffThrowerX(const Stage& s, float cx, float ox, bool hasTarget, float tx, float ra);

    // The aim of a timed bomb of a thrower at cx with reach ra at the controlled hero h: near
    // (within 1.75 reaches of the hero) on the hero, exactly for the active thrower (`main`) or
    // within a quarter reach for the others, kept a quarter reach inside the band's top and
    // bottom; far, somewhere between the thrower and the hero. `shift` is the scroll of the arena
    // (mode 13, 0 elsewhere), added to the hero's x.
    static Point TimedBombPoint(const Stage& s, float cx, Point h, float shift, float ra, bool main,
                                const RealDraw& draw);
    // Where a vanishing jumper strikes: in front of the hero (facing +1 right, else left) within a
    // reach, up to 25 units above or below it (x drawn first).
    static Point StrikePoint(const Stage& s, Point h, int facing, float ra, const RealDraw& draw);
};
