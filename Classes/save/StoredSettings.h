#pragma once

#include <string>
#include <vector>

namespace eng {
class Store;
}

// The schema of the stored settings: every key with a first-run default, and the reading of the
// list-valued strings. A stored string can be changed from outside the game, so every reader goes
// through ReadPieces: a missing piece takes the key's first-run default, a non-number reads 0.
class StoredSettings {
public:
    enum class Kind { Int, Float, Bool, String };
    struct Default {
        const char* key;
        Kind kind;
        const char* value;  // text of the value; empty for the two written from the first run's clock
    };

    // Every key with a first-run default, in the order the first run writes them (kUserUpdate last).
    static const std::vector<Default>& Defaults();
    // The first-run default text of a key ("" for keys without one).
    static std::string DefaultText(const char* key);

    // Writes every default in order: kUserLogTimeChest gets `stamp`, kMissionDay gets `todayDay`,
    // the first-run marker kUserUpdate = 1 comes last. Without `withMarker` the marker is left
    // unwritten, so the next start is a first run again.
    static void WriteFirstRunDefaults(eng::Store& store, const std::string& stamp, int todayDay,
                                      bool withMarker = true);

    // The pieces of `text` cut at `separator` (empty pieces dropped), at least as many as the
    // default has: pieces missing at the end come from `defaultText`'s pieces.
    static std::vector<std::string> ReadPieces(const std::string& text, char separator,
                                               const std::string& defaultText);
    // A decimal integer; anything that is not one (or a number out of range) reads 0.
    static int ToInt(const std::string& piece);
};
