/*
 * Turns an animation's name into a pose and the pose into a handful of flat blocks that make up a
 * figure. poseOf picks the pose by looking for words in the name, parts lays out its blocks as
 * fractions of kFigure or kPortrait, and bounds measures the box around them. Everything is worked
 * out afresh from the arguments, so the calls share no state.
 */
#include "engine/backends/sdl/StandInFigure.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>

namespace eng {

namespace {

// Finds a word anywhere in the name, also inside a longer one, so a short word added to a list can
// catch names it was not meant for. Case counts: the words must be lower case, as poseOf lowers
// only the name.
bool hasAny(const std::string& name, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (name.find(w) != std::string::npos) return true;
    return false;
}

// A block given as fractions of a box.
StandInFigure::Part in(const Rect& box, float x, float y, float w, float h, StandInFigure::Shade shade) {
    // Fractions run right and up from the box's lower corner and may leave 0..1. In kFigure, x
    // 0.30 with w 0.15 starts at -220 + 132 = -88 and is 66 wide.
    return {Rect(box.minX() + x * box.size.width, box.minY() + y * box.size.height, w * box.size.width,
                 h * box.size.height),
            shade};
}

}  // namespace

StandInFigure::Pose StandInFigure::poseOf(const std::string& animation) {
    std::string n = animation;
    // tolower takes only values of unsigned char (or EOF), so the parameter type keeps bytes above
    // 127 from arriving as negative numbers.
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Most telling first: "Face_Hit" is a portrait, "Begrab" is being grabbed, not grabbing.
    if (hasAny(n, {"face", "portrait", "avatar"})) return Pose::Portrait;
    if (hasAny(n, {"die", "dead", "death", "giveup", "down", "fall", "lie", "knock"})) return Pose::Down;
    if (hasAny(n, {"getup", "kneel", "crouch", "sit"})) return Pose::Kneel;
    // Has to come before Lift and Strike, whose "lift", "grab" and "throw" are also found in
    // "belift", "begrab" and "bethrow".
    if (hasAny(n, {"hit", "hurt", "stun", "begrab", "belift", "bethrow", "damage", "cry", "lahet"})) return Pose::Hurt;
    if (hasAny(n, {"lift", "carry", "pick"})) return Pose::Lift;
    // Comes before the walking words, so that "JumpKick" or "DashAttack" shows the blow and not
    // the stride.
    if (hasAny(n, {"combo", "punch", "kick", "attack", "skill", "aoe", "strike", "throw", "grab", "finish", "special"}))
        return Pose::Strike;
    if (hasAny(n, {"walk", "run", "move", "dash", "jump"})) return Pose::Stride;
    // Names without a known word, the empty one included, end up here; "Idle" is one.
    return Pose::Stand;
}

// The order of the blocks matters: a later one covers an earlier one, so the eye comes last, after
// the head it lies on.
std::vector<StandInFigure::Part> StandInFigure::parts(Pose pose) {
    const Rect f = kFigure;
    const Shade B = Shade::Body, D = Shade::Dark;
    switch (pose) {
        case Pose::Portrait: {
            const Rect p = kPortrait;
            return {in(p, 0.05f, 0.00f, 0.90f, 0.30f, D),   // shoulders
                    in(p, 0.22f, 0.22f, 0.56f, 0.70f, B),   // head
                    in(p, 0.60f, 0.58f, 0.10f, 0.10f, D)};  // eye, on the side it faces
        }
        case Pose::Down:  // flat on the ground, head behind
            // Here the blocks leave kFigure on both sides: the head begins at -220 - 0.55 * 440 =
            // -462 and the legs end at -220 + 1.50 * 440 = 440.
            return {in(f, 0.55f, 0.00f, 0.95f, 0.10f, D),   // legs
                    in(f, -0.15f, 0.00f, 0.75f, 0.18f, B),  // body
                    in(f, -0.55f, 0.00f, 0.40f, 0.20f, B),  // head
                    in(f, -0.40f, 0.12f, 0.06f, 0.05f, D)};
        case Pose::Kneel:
            return {in(f, 0.25f, 0.00f, 0.55f, 0.18f, D),   // folded legs
                    in(f, 0.25f, 0.16f, 0.50f, 0.40f, B),   // body
                    in(f, 0.65f, 0.38f, 0.25f, 0.08f, D),   // arm
                    in(f, 0.35f, 0.56f, 0.30f, 0.20f, B),   // head
                    in(f, 0.55f, 0.62f, 0.06f, 0.06f, D)};
        case Pose::Hurt:  // reeling back, arms thrown up
            return {in(f, 0.30f, 0.00f, 0.15f, 0.40f, D),
                    in(f, 0.55f, 0.00f, 0.15f, 0.40f, D),
                    in(f, 0.12f, 0.38f, 0.50f, 0.40f, B),
                    in(f, 0.00f, 0.62f, 0.10f, 0.30f, D),   // arm up behind
                    in(f, 0.10f, 0.76f, 0.30f, 0.20f, B),   // head, tipped back
                    in(f, 0.30f, 0.83f, 0.06f, 0.06f, D)};
        case Pose::Lift:  // arms up over the head
            return {in(f, 0.30f, 0.00f, 0.15f, 0.40f, D),
                    in(f, 0.55f, 0.00f, 0.15f, 0.40f, D),
                    in(f, 0.25f, 0.38f, 0.50f, 0.40f, B),
                    in(f, 0.22f, 0.70f, 0.10f, 0.38f, D),
                    in(f, 0.68f, 0.70f, 0.10f, 0.38f, D),
                    in(f, 0.35f, 0.80f, 0.30f, 0.20f, B),
                    in(f, 0.55f, 0.86f, 0.06f, 0.06f, D)};
        case Pose::Strike:  // lunging, the arm out well past the body
            return {in(f, 0.18f, 0.00f, 0.15f, 0.40f, D),
                    in(f, 0.62f, 0.00f, 0.15f, 0.40f, D),
                    in(f, 0.28f, 0.38f, 0.50f, 0.40f, B),
                    in(f, 0.70f, 0.62f, 0.65f, 0.09f, D),   // the blow
                    in(f, 0.40f, 0.80f, 0.30f, 0.20f, B),
                    in(f, 0.60f, 0.86f, 0.06f, 0.06f, D)};
        case Pose::Stride:  // legs apart
            return {in(f, 0.15f, 0.00f, 0.15f, 0.40f, D),
                    in(f, 0.65f, 0.00f, 0.15f, 0.40f, D),
                    in(f, 0.25f, 0.38f, 0.50f, 0.40f, B),
                    in(f, 0.70f, 0.58f, 0.22f, 0.08f, D),
                    in(f, 0.35f, 0.80f, 0.30f, 0.20f, B),
                    in(f, 0.55f, 0.86f, 0.06f, 0.06f, D)};
        // Leaves the switch for the return below it, which thereby also answers for a value that
        // is none of the cases.
        case Pose::Stand:
            break;
    }
    return {in(f, 0.30f, 0.00f, 0.15f, 0.40f, D),   // legs
            in(f, 0.55f, 0.00f, 0.15f, 0.40f, D),
            in(f, 0.25f, 0.38f, 0.50f, 0.40f, B),   // body
            in(f, 0.70f, 0.62f, 0.30f, 0.08f, D),   // arm, reaching forward
            in(f, 0.35f, 0.80f, 0.30f, 0.20f, B),   // head
            in(f, 0.55f, 0.86f, 0.06f, 0.06f, D)};  // eye
}

Rect StandInFigure::bounds(Pose pose) {
    const std::vector<Part> all = parts(pose);
    // Starts from the first block, which each pose has, and not from zero: the standing figure
    // begins at y 285, and a start at zero would draw the origin into the box. For Down the result
    // runs from -462 to 440 across and from 285 to 461 up.
    float x0 = all.front().box.minX(), y0 = all.front().box.minY();
    float x1 = all.front().box.maxX(), y1 = all.front().box.maxY();
    for (const Part& p : all) {
        x0 = std::min(x0, p.box.minX());
        y0 = std::min(y0, p.box.minY());
        x1 = std::max(x1, p.box.maxX());
        y1 = std::max(y1, p.box.maxY());
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

}  // namespace eng
