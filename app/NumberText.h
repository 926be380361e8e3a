#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/base/Geometry.h"

namespace app {

// Strict readers of the numbers on the command line and in scripts: the whole text must be the
// number (no spaces, no trailing characters), decimal only, finite.
struct NumberText {
    // "12", "-3", "+4"; nullopt outside the int range.
    static std::optional<int64_t> integer(std::string_view text);
    // "1.5", "-2", "+0.25", ".5", "3e2"; no "inf", "nan" or hexadecimal.
    static std::optional<double> real(std::string_view text);
    // "WxH" (x or X) with whole numbers from 1 to 16384.
    static std::optional<eng::Size> size(std::string_view text);
};

}  // namespace app
