#pragma once

#include <functional>
#include <string>

namespace eng {
class Store;
}
class Database;

// One purchase or grant as one unit of the game's work. The database is opened before anything is
// paid; the rows of the grant are written in its unit; the stored settings of the charge and the
// grant are set inside the unit and kept with its commit (Database::StoreWithUnit), so the rows
// and the settings are in both files or in neither. A unit that cannot be opened, a write that
// fails (the unit is rolled back), a commit that fails, a store that cannot save or a grant that
// refuses itself pays and grants nothing.
class PurchaseUnit {
public:
    // `writes` runs inside the open unit and answers false to refuse (saying why in its second
    // argument); `stores` sets the stored settings, only on the store: it runs before the commit
    // and a failed commit undoes the store alone, so the caller's own copies follow only once
    // this answers true. False, with `whyNot` set and nothing stored, when the purchase did not
    // go through.
    static bool Run(const std::function<bool(Database& db, std::string& whyNot)>& writes,
                    const std::function<void(eng::Store& store)>& stores, std::string& whyNot);
    // A purchase without rows: its charge and grant are set together and saved at once, in one
    // transaction of the store. False when the store cannot save or the save fails: every set of
    // `stores` is then taken back (the caller puts back its own copies) and `whyNot` says why.
    static bool StoreNow(const std::function<void(eng::Store& store)>& stores, std::string& whyNot);
    // The same on a given store (a screen's own).
    static bool StoreNow(eng::Store& store, const std::function<void(eng::Store& store)>& stores,
                         std::string& whyNot);
    // Whether the store can save a payment; `whyNot` says why not.
    static bool CanStore(std::string& whyNot);
    // Whether a payment made now would be kept, as far as the store already knows: it has a file
    // to save to and its last save did not fail (a full disk). For a reward that is paid some
    // time after it is asked for (a video), so that one that cannot be kept is refused first.
    static bool CanKeepNow(std::string& whyNot);
};
