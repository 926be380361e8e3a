#pragma once

#include <string>
#include <vector>

// The fixed order of the six heroes. A hero's index is its place here, its DataHeros ID minus 1
// and its place in the list the database reads back.
class HeroOrder {
public:
    static constexpr int Count = 6;

    // "Lee", "Stone", "Rocky", "Fuji", "Benny", "Lady".
    static const std::vector<std::string>& Names();
    // The name at `index`, "" outside 0 to 5.
    static std::string NameAt(int index);
    // The index of a hero name, -1 for a name that is no hero (such as "Hero", the empty team slot).
    static int IndexOf(const std::string& name);
};
