#include "save/PurchaseUnit.h"

#include "engine/Engine.h"
#include "engine/platform/Store.h"
#include "engine/platform/StoreCapture.h"
#include "save/Database.h"

bool PurchaseUnit::Run(const std::function<bool(Database& db, std::string& whyNot)>& writes,
                       const std::function<void(eng::Store& store)>& stores, std::string& whyNot) {
    return Database::sharedDB()->RunUnit(writes, stores, whyNot);
}

bool PurchaseUnit::CanStore(std::string& whyNot) {
    whyNot.clear();
    return Database::SettingsSavable(whyNot);
}

bool PurchaseUnit::CanKeepNow(std::string& whyNot) {
    if (!CanStore(whyNot)) return false;
    const std::string& failed = eng::Engine::get().store().whyNotFlushed();
    if (failed.empty()) return true;
    whyNot = std::string(Database::kCannotSave) + failed;
    return false;
}

bool PurchaseUnit::StoreNow(const std::function<void(eng::Store& store)>& stores, std::string& whyNot) {
    if (!CanStore(whyNot)) return false;
    return StoreNow(eng::Engine::get().store(), stores, whyNot);
}

bool PurchaseUnit::StoreNow(eng::Store& store, const std::function<void(eng::Store& store)>& stores,
                            std::string& whyNot) {
    whyNot.clear();
    if (!store.canSave()) {
        whyNot = std::string(Database::kCannotSave) + store.whyNotSaved();
        return false;
    }
    eng::StoreCapture capture(store);
    if (stores) stores(store);
    // Saved now rather than at the end of the frame; a save that fails takes the sets back, so a
    // payment that cannot be kept is not left in memory for a later save (or a later unit's
    // commit) to keep half of.
    capture.stopWatching();
    if (store.flush()) return true;
    capture.revert();
    whyNot = std::string(Database::kCannotSave) + store.whyNotFlushed();
    return false;
}
