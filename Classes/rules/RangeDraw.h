#pragma once

#include <functional>

// A uniform integer in the closed range [lo, hi] from the caller's generator. Rules that draw take
// one, so they stay free of the engine: a screen passes
//     [&](int lo, int hi) { return random.rangeInt(lo, hi); }
// and a test passes a fixed answer.
using RangeDraw = std::function<int(int lo, int hi)>;
