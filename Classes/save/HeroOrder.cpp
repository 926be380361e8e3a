/*
 * Turns hero indexes into names and back through one constant list.
 */
#include "save/HeroOrder.h"

const std::vector<std::string>& HeroOrder::Names() {
    static const std::vector<std::string> names = {"Lee", "Stone", "Rocky", "Fuji", "Benny", "Lady"};
    return names;
}

std::string HeroOrder::NameAt(int index) {
    // The bound is Count, not the list's size, so the two must stay equal when heroes are added.
    if (index < 0 || index >= Count) return {};
    return Names()[static_cast<size_t>(index)];
}

int HeroOrder::IndexOf(const std::string& name) {
    const auto& names = Names();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}
