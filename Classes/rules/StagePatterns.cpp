/*
 * Looks up stage positions in fixed tables or computes them from an index, keeping no state. Only
 * CarPattern and RunnerStart use the draw passed in, and the order of their draws is part of the
 * result. Out-of-range indexes are treated differently: heroes and HUD take any index but 0 as the
 * second slot, the prop tables clamp to their nearest row, and EnemySlot can answer with no slot
 * at all.
 */
#include "rules/StagePatterns.h"

#include <algorithm>

namespace {

using Offset = StagePatterns::Offset;
using HudPart = StagePatterns::HudPart;

// The seven plain-enemy slots.
constexpr Offset kA{280, -150}, kB{320, -300}, kC{-320, -150}, kD{-280, -300}, kE{400, -225}, kF{-400, -225},
    kG{400, -150};

// HUD slot 0 and slot 1 start places; the slid-in places are 830 to the right.
struct HudRow {
    HudPart part;
    Offset first, second;
};
constexpr HudRow kHud[] = {
    {HudPart::Icon, {-1350, 260}, {-640, 273}},       {HudPart::Bar, {-1195, 280}, {-525, 285}},
    {HudPart::Progress, {-1115, 325}, {-470, 317}},   {HudPart::Label, {-1115, 320}, {-470, 312}},
    {HudPart::ComboProg, {-1416, 254}, {-681, 267}},
};
constexpr float kHudSlide = 830;

// clang-format off
constexpr Offset kCars[10][4] = {
    {{0, -130},    {0, -130},    {0, -130},    {0, -130}},
    {{0, -390},    {0, -195},    {525, -195},  {0, -260}},
    {{525, -260},  {525, -260},  {525, -390},  {0, -325}},
    {{1050, -325}, {525, -325},  {1050, -260}, {525, -190}},
    {{1050, -195}, {1050, -390}, {1050, -325}, {525, -390}},
    {{1575, -130}, {1575, -325}, {1575, -130}, {1050, -260}},
    {{1575, -390}, {1575, -260}, {1575, -190}, {1575, -130}},
    {{2100, -260}, {2100, -130}, {2100, -325}, {1575, -390}},
    {{2625, -325}, {2625, -195}, {2100, -390}, {2100, -325}},
    {{2625, -195}, {2625, -325}, {2625, -195}, {2625, -190}},
};
// Columns: layouts 0 (and 3), 1, 2.
constexpr Offset kBoxes[7][3] = {
    {{200, -150},  {170, -270},  {200, -90}},
    {{400, -270},  {350, -110},  {360, -230}},
    {{500, -90},   {500, -220},  {520, -110}},
    {{700, -180},  {700, -90},   {680, -230}},
    {{900, -250},  {850, -170},  {840, -90}},
    {{1000, -100}, {1050, -250}, {1000, -270}},
    {{1200, -190}, {1200, -110}, {1160, -170}},
};
// Rows are the bag index, columns the layout.
constexpr Offset kBags[4][4] = {
    {{0, -210},    {0, -210},    {0, -140},    {0, -140}},
    {{525, -275},  {1050, -275}, {525, -275},  {1050, -340}},
    {{1575, -210}, {1575, -80},  {1050, -80},  {1575, -275}},
    {{2100, -140}, {2100, -275}, {2100, -275}, {2100, -140}},
};
// clang-format on

}  // namespace

Offset StagePatterns::HeroStart(int index) { return index == 0 ? Offset{-1030, -200} : Offset{-1030, -300}; }

Offset StagePatterns::HeroRun(int index) { return index == 0 ? Offset{-200, -200} : Offset{-200, -300}; }

Offset StagePatterns::HudStart(HudPart part, int index) {
    for (const HudRow& row : kHud)
        if (row.part == part) return index == 0 ? row.first : row.second;
    return {};
}

// Only x changes: the icon of slot 0 goes from -1350 to -520 and keeps y 260.
Offset StagePatterns::HudMoved(HudPart part, int index) {
    const Offset start = HudStart(part, index);
    return {start.x + kHudSlide, start.y};
}

Offset StagePatterns::HudFlash(int index) { return index == 0 ? Offset{-530, 282} : Offset{185, 287}; }

std::optional<Offset> StagePatterns::EnemySlot(int count, int index) {
    // A negative index would give a negative remainder and read before the pattern.
    if (index < 0) return std::nullopt;
    auto from = [index](std::initializer_list<Offset> pattern, int size) -> std::optional<Offset> {
        // Each pattern is used for two rounds, so two enemies can share a slot: in a wave of 8,
        // index 5 stands at 5 % 4 = 1, kB, and index 8 has none.
        if (index >= 2 * size) return std::nullopt;
        return pattern.begin()[index % size];
    };
    switch (count) {
        case 6: return from({kA, kB, kG}, 3);
        case 8: return from({kA, kB, kC, kD}, 4);
        case 10: return from({kA, kB, kC, kD, kE}, 5);
        default:
            // Twelve, and any other count: beyond the pattern, a point far right.
            if (index >= 12) return Offset{550, 0};
            // Six slots cover twelve enemies, so index 7 shares kB with index 1. The Offset is
            // copied out while the braced list still exists.
            return std::initializer_list<Offset>{kA, kB, kC, kD, kE, kF}.begin()[index % 6];
    }
}

StagePatterns::Start StagePatterns::SpecialStart(SpecialLine line, int index) {
    const float i = static_cast<float>(index);
    switch (line) {
        case SpecialLine::StoryPair:
            return index == 1 ? Start{{400, -60}, -1} : Start{{-400, -60}, 1};
        case SpecialLine::Seven:
            // Spaced 190 apart from -570 to 570: index 0 is at -570, index 3 at the centre, index
            // 6 at 570. Both halves face the centre.
            return index <= 3 ? Start{{-(570 - 190 * i), -60}, 1} : Start{{190 * i - 570, -60}, -1};
        case SpecialLine::Eleven:
            // The same layout with eleven places 120 apart, from -600 through 0 at index 5 to 600
            // at index 10.
            return index <= 5 ? Start{{-(600 - 120 * i), -60}, 1} : Start{{120 * i - 600, -60}, -1};
        case SpecialLine::Alternate: break;
    }
    // Even indexes go left and odd ones right, ever further out: 0, 225, -450, 675 for indexes 0
    // to 3.
    return index % 2 == 0 ? Start{{-225 * i, -60}, 1} : Start{{225 * i, -60}, -1};
}

Offset StagePatterns::BossStart() { return {1550, -225}; }

Offset StagePatterns::CarPattern(int layout, int index, const RangeDraw& draw) {
    // The fixed patterns return before any draw is made, so they do not advance the random
    // sequence.
    if (layout >= 0 && layout <= 3) return kCars[std::clamp(index, 0, 9)][layout];
    static constexpr float kColumns[] = {0, 525, 1050};
    static constexpr float kRows[] = {-190, -260, -325};
    // Separate statements fix the order of the two draws; as arguments of one call they could run
    // in either order. The clamps keep a draw outside 0 to 2 within the arrays.
    const float x = kColumns[std::clamp(draw(0, 2), 0, 2)];
    const float y = kRows[std::clamp(draw(0, 2), 0, 2)];
    return {x, y};
}

Offset StagePatterns::BoxPattern(int layout, int slot) {
    const int column = layout == 1 ? 1 : layout == 2 ? 2 : 0;
    return kBoxes[std::clamp(slot, 0, 6)][column];
}

Offset StagePatterns::BagPattern(int layout, int index) {
    const int column = layout >= 0 && layout <= 3 ? layout : 0;
    return kBags[std::clamp(index, 0, 3)][column];
}

Offset StagePatterns::RunnerStart(int mode, int index, const RangeDraw& draw) {
    // Drawn before the distance for every mode; 40 to 260 puts y between -140 and -360.
    const int height = draw(40, 260);
    int distance = 0;
    // Neighbouring ranges overlap here: index 1 asks for 300 to 600 and index 2 for 500 to 999, so
    // a later runner can start nearer than an earlier one.
    if (mode == 12 || mode == 14) {
        if (index == 0) distance = draw(0, 400);
        else if (index == 1) distance = draw(300, 600);
        else distance = draw(100 + 200 * index, 599 + 200 * index);
    } else {
        // Ranges are 300 wide and 100 apart, index 2 asking for 800 to 1100, which keeps the
        // runners in index order.
        if (index == 0) distance = draw(0, 300);
        else if (index == 1) distance = draw(400, 700);
        else distance = draw(400 * index, 400 * index + 300);
    }
    return {static_cast<float>(1000 + distance), -static_cast<float>(100 + height)};
}
