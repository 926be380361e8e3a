/*
 * Turns an item change into SQL text and runs none of it. WearerOf finds the hero whose Adds go
 * with the item, and Format fills in the numbers. The heroes passed in must already carry the
 * totals after the change, because HeroAdds prints the fields as they stand.
 */
#include "save/ItemStatements.h"

#include <cstdio>

#include "save/Database.h"

namespace {

// The buffer holds 511 characters and the terminator; snprintf cuts off anything longer, so a new
// statement has to fit.
template <class... Args>
std::string Format(const char* format, Args... args) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}

// Wearer is a position in the list, not a hero's ID; one outside the list means no hero row is
// written. The pointer is good only while the vector is not resized.
const DataHero* WearerOf(const ItemChange& change, const std::vector<DataHero>& heroes) {
    if (change.Wearer < 0 || static_cast<size_t>(change.Wearer) >= heroes.size()) return nullptr;
    return &heroes[static_cast<size_t>(change.Wearer)];
}

}  // namespace

std::string ItemStatements::HeroAdds(const DataHero& hero) {
    return Format("UPDATE DataHeros SET AtkAdd = %f ,DefAdd = %f ,HpAdd = %f ,CritAdd = %f WHERE ID = %d ", hero.AtkAdd,
                  hero.DefAdd, hero.HpAdd, hero.CritAdd, hero.ID);
}

std::vector<std::string> ItemStatements::Upgrade(const ItemChange& change, const std::vector<DataHero>& heroes) {
    if (!change.Changed) return {};
    const DataItem& item = change.Item;
    std::vector<std::string> statements{
        Format("UPDATE DataItems SET AtkAdd = %f , DefAdd = %f , HpAdd = %f ,CritAdd = %f , UpLv= %d  WHERE ID = %d",
               item.AtkAdd, item.DefAdd, item.HpAdd, item.CritAdd, item.UpLv, item.ID)};
    if (const DataHero* wearer = WearerOf(change, heroes)) statements.push_back(HeroAdds(*wearer));
    return statements;
}

std::vector<std::string> ItemStatements::Craft(const ItemChange& change, const std::vector<DataHero>& heroes) {
    if (!change.Changed) return {};
    const DataHero* wearer = WearerOf(change, heroes);
    std::vector<std::string> statements;
    if (wearer) statements.push_back(HeroAdds(change.WearerWithout));
    const DataItem& item = change.Item;
    // The colour is the one text value among these statements, so it is escaped before it goes
    // between quotes. The escaped temporary lives until the whole push_back is done, which keeps
    // c_str() valid for Format.
    statements.push_back(Format("UPDATE DataItems SET ItemLv ='%s' , UpLv = %d , AtkAdd = %f , DefAdd = %f , "
                                "HpAdd = %f , CritAdd = %f WHERE ID = %d",
                                Database::EscapeText(item.ItemLv).c_str(), item.UpLv, item.AtkAdd, item.DefAdd,
                                item.HpAdd, item.CritAdd, item.ID));
    if (wearer) statements.push_back(HeroAdds(*wearer));
    return statements;
}

std::string ItemStatements::DeleteItem(int id) { return Format("DELETE FROM DataItems WHERE ID = %d ", id); }
