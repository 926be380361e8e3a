#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace app {

// A word from the command line or a script, as a message repeats it back: cut to a readable
// length, so a mistyped multi-kilobyte argument does not fill the terminal.
struct Echo {
    static constexpr size_t kMaxCharacters = 200;

    // The word itself, its first kMaxCharacters characters (UTF-8 code points, never half of one)
    // followed by "..." when it is longer.
    static std::string cut(std::string_view word);
    // The same between double quotes.
    static std::string quoted(std::string_view word);
};

}  // namespace app
