#include "app/Echo.h"

namespace app {

std::string Echo::cut(std::string_view word) {
    size_t characters = 0;
    for (size_t i = 0; i < word.size(); ++i) {
        // A byte of the form 10xxxxxx continues the character before it.
        if ((static_cast<unsigned char>(word[i]) & 0xC0) == 0x80) continue;
        if (characters++ == kMaxCharacters) return std::string(word.substr(0, i)) + "...";
    }
    return std::string(word);
}

std::string Echo::quoted(std::string_view word) { return "\"" + cut(word) + "\""; }

}  // namespace app
