#pragma once

#include <functional>
#include <string>

namespace eng {
class Store;
}
class Database;

// One purchase or grant as one unit of the game's work. The database is opened before anything is
// paid; the rows of the grant are written in its unit; only once the unit has committed are the
// stored settings of the charge and the grant set, and the store is saved at once, so the commit
// and the save stand together. A unit that cannot be opened, a write that fails (the unit is
// rolled back) or a grant that refuses itself pays and grants nothing.
class PurchaseUnit {
public:
    static constexpr const char* kNotWritten = "the game data could not be written";

    // `writes` runs inside the open unit and answers false to refuse (saying why in its second
    // argument); `stores` sets the stored settings after the commit. False, with `whyNot` set and
    // nothing stored, when the purchase did not go through.
    static bool Run(const std::function<bool(Database& db, std::string& whyNot)>& writes,
                    const std::function<void(eng::Store& store)>& stores, std::string& whyNot);
    // A purchase without rows: its charge and grant are set together and saved at once.
    static void StoreNow(const std::function<void(eng::Store& store)>& stores);
};
