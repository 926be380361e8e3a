#pragma once

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/base/Random.h"
#include "engine/platform/Store.h"
#include "rules/ItemRules.h"
#include "save/Database.h"
#include "save/StoredKeys.h"
#include "save/StoredTimers.h"

// The stored settings an inventory opens with, and `count` stored items as a player's table would
// hold them (every star, colour and slot, a fifth of them worn), of which one in twenty of the
// first 480 are rings.
inline void StoreInventory(eng::Engine& engine, int count) {
    eng::Store& store = engine.store();
    store.setBool(kUserMusic, false);
    store.setString(kUserEnergy, "10;0");
    store.setString(kUserLogTimeChest, StoredTimers::CurrentTime(engine.clock().now()));
    Database* db = Database::sharedDB();
    if (!db->OpenDBWithFileName("db.db")) return;
    db->Execute("DELETE FROM DataItems");
    eng::Random random(20240611u);
    const auto& colours = ItemRules::Colours();
    const std::vector<std::string> others{"Gloves", "Helms", "Armor", "Boots", "Pants"};
    for (int i = 0; i < count; ++i) {
        const std::string slot = i % 20 == 0 && i < 480 ? "Rings" : others[static_cast<size_t>(random.rangeInt(0, 4))];
        const std::string& colour = colours[static_cast<size_t>(random.rangeInt(0, 3))];
        const int star = random.rangeInt(1, 7);
        const StatVector s = ItemRules::NewItemStats(slot, colour, star);
        db->InsertDataItem(star, colour, random.rangeInt(0, 10), s.Atk, s.Def, s.Hp, s.Crit, slot,
                           random.rangeInt(0, 4) == 0 ? "Lee" : "Unknow", "00:00:00;00:00:00");
    }
    db->CloseDB();
}
