#include "save/PurchaseUnit.h"

#include "engine/Engine.h"
#include "engine/platform/Store.h"
#include "save/Database.h"

bool PurchaseUnit::Run(const std::function<bool(Database& db, std::string& whyNot)>& writes,
                       const std::function<void(eng::Store& store)>& stores, std::string& whyNot) {
    return Database::sharedDB()->RunUnit(writes, stores, whyNot);
}

bool PurchaseUnit::CanStore(std::string& whyNot) {
    whyNot.clear();
    return Database::SettingsSavable(whyNot);
}

bool PurchaseUnit::StoreNow(const std::function<void(eng::Store& store)>& stores, std::string& whyNot) {
    if (!CanStore(whyNot)) return false;
    eng::Store& store = eng::Engine::get().store();
    if (stores) stores(store);
    // Saved now rather than at the end of the frame.
    store.flush();
    return true;
}
