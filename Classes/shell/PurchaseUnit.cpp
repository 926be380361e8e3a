/*
 * Runs a purchase's row writes between opening and closing the database, then sets and flushes its
 * stored settings; each failure caught on the way returns before StoreNow.
 */
#include "shell/PurchaseUnit.h"

#include "engine/Engine.h"
#include "engine/platform/Store.h"
#include "shell/Database.h"

bool PurchaseUnit::Run(const std::function<bool(Database& db, std::string& whyNot)>& writes,
                       const std::function<void(eng::Store& store)>& stores, std::string& whyNot) {
    whyNot.clear();
    Database* db = Database::sharedDB();
    if (!db->OpenDBWithFileName("db.db")) {
        whyNot = db->WhyNotOpened();
        return false;
    }
    const bool granted = !writes || writes(*db, whyNot);
    if (!granted || db->UnitFailed()) {
        db->AbandonUnit();
        db->CloseDB();
        // A refusal keeps the reason `writes` gave. The general text is used when it gave none, or
        // when it answered true although a statement had failed.
        if (granted || whyNot.empty()) whyNot = kNotWritten;
        return false;
    }
    db->CloseDB();
    StoreNow(stores);
    return true;
}

void PurchaseUnit::StoreNow(const std::function<void(eng::Store& store)>& stores) {
    eng::Store& store = eng::Engine::get().store();
    if (stores) stores(store);
    // Saved now rather than at the end of the frame.
    store.flush();
}
