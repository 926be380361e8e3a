#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/nodes/Label.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/Store.h"
#include "engine/ui/MenuItemImage.h"
#include "rules/EquipRules.h"
#include "rules/ItemRules.h"
#include "screens/hero/SelectMenu.h"
#include "save/AdmobHelper.h"
#include "save/Database.h"
#include "save/StoredKeys.h"
#include "save/StoredTimers.h"
#include "support/Harness.h"

namespace herotest {

inline harness::Harness::Options WithSizes() {
    harness::Harness::Options o;
    o.assetsDir = TARVOLIN_SOURCE_ASSETS;  // the placeholder sizes the window shows
    return o;
}

// A hero screen over a seeded database: the test changes the rows first, then opens the screen
// on a hero and lets its opening run.
class HeroScreen {
public:
    HeroScreen() : h(WithSizes()) {
        AdmobHelper::InstallRewardHandlers();
        eng::Store& store = h.store();
        store.setBool(kUserMusic, true);
        store.setInteger(kUserTutHero, 0);
        store.setInteger(kUserGems, 100);
        store.setInteger(kUserCoins, 500);
        store.setInteger(kUserPoints, 0);
        store.setString(kUserEnergy, "10;0");
        store.setString(kUserLogTimeChest, StoredTimers::CurrentTime(h.now()));
        store.setString(kUserChest, "NoChest,NoChest,NoChest,NoChest,NoChest;0,0,0,0,0;False,False,False,False,False;6;0");
        store.setString(kUserFreeChest, "7200;0");
        Sql("SELECT 1");  // made and seeded
    }

    void Sql(const std::string& statement) {
        Database* db = Database::sharedDB();
        ASSERT_TRUE(db->OpenDBWithFileName("db.db"));
        EXPECT_TRUE(db->Execute(statement)) << statement;
        db->CloseDB();
    }
    void SetHero(const std::string& name, const std::string& assignments) {
        Sql("UPDATE DataHeros SET " + assignments + " WHERE HeroName = '" + name + "'");
    }
    // A new item row; its ID.
    int AddItem(int star, const std::string& colour, const std::string& type, int upLv = 0,
                const std::string& wearer = "Unknow") {
        const StatVector s = ItemRules::NewItemStats(type, colour, star);
        Database* db = Database::sharedDB();
        EXPECT_TRUE(db->OpenDBWithFileName("db.db"));
        db->InsertDataItem(star, colour, upLv, s.Atk, s.Def, s.Hp, s.Crit, type, wearer, "00:00:00;00:00:00");
        const int id = db->GetDataItem().back().ID;
        db->CloseDB();
        return id;
    }
    // The hero wears these items (each already marked as his): his slots and Adds as stored.
    void Wear(const std::string& hero, const std::vector<int>& ids, float bonusRate = 0) {
        DataHero row = StoredHero(hero);
        std::vector<DataItem> items = StoredItems();
        for (int id : ids) {
            const DataItem item = ItemRules::GetItemById(items, id);
            ItemRules::SetItemHeroIdByType(row, item.ItemType, id);
            Sql("UPDATE DataItems SET HeroUsed = '" + hero + "' WHERE ID = " + std::to_string(id));
        }
        items = StoredItems();
        const StatVector sum = EquipRules::WornStats(row, items);
        StatVector adds = sum;
        if (bonusRate > 0) adds = sum + EquipRules::FullSetBonus(row, items, bonusRate);
        SetHero(hero, SelectMenu::Format("GlovesID = %d, HelmsID = %d, ArmorID = %d, BootsID = %d, PantsID = %d, "
                                         "RingsID = %d, AtkAdd = %f, DefAdd = %f, HpAdd = %f, CritAdd = %f",
                                         row.GlovesID, row.HelmsID, row.ArmorID, row.BootsID, row.PantsID, row.RingsID,
                                         adds.Atk, adds.Def, adds.Hp, adds.Crit));
    }

    // `after`: seconds the screen runs before the test goes on; by 1.6 the opening and the
    // panels' entrances are over.
    SelectMenu* Open(const std::string& hero = "Lee", double after = 1.6) {
        h.store().setString(kUserLastHero, hero);
        h.runScene(SelectMenu::createScene());
        h.frame();
        h.advance(after);
        return Screen();
    }
    SelectMenu* Screen() {
        eng::Scene* s = h.scene();
        if (!s) return nullptr;
        for (eng::Node* child : s->getChildren())
            if (auto* screen = dynamic_cast<SelectMenu*>(child)) return screen;
        return nullptr;
    }
    template <class T>
    bool Runs() {
        eng::Scene* s = h.scene();
        return s && !s->getChildren().empty() && dynamic_cast<T*>(s->getChildren().front());
    }
    bool Tap(const std::string& node, double after = 0.4) {
        const bool found = h.tapNode(node);
        h.advance(after);
        return found;
    }
    // A touch on the stat panel as it rests in its bar (it opens the point view; its plus buttons
    // take presses once they have faded in, 0.46 s after the touch).
    void TapStatPanel() {
        h.tap(560, 200);
        h.advance(0.5);
    }
    void Swipe(float fromX, float toX, float y = 460) {
        h.down(1, fromX, y);
        h.move(1, (fromX + toX) / 2, y);
        h.up(1, toX, y);
    }
    // The database file read-only, as SQLite sees a file written by a newer version.
    void MakeDatabaseReadOnly() {
        std::string bytes;
        {
            std::ifstream in(h.dbPath(), std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        bytes[18] = 3;
        std::ofstream(h.dbPath(), std::ios::binary) << bytes;
    }

    DataHero StoredHero(const std::string& name) {
        for (const DataHero& hero : StoredHeroes())
            if (hero.HeroName == name) return hero;
        return {};
    }
    std::vector<DataHero> StoredHeroes() {
        Database* db = Database::sharedDB();
        if (!db->OpenDBWithFileName("db.db")) return {};
        std::vector<DataHero> heroes = db->GetDataHero();
        db->CloseDB();
        return heroes;
    }
    std::vector<DataItem> StoredItems() {
        Database* db = Database::sharedDB();
        if (!db->OpenDBWithFileName("db.db")) return {};
        std::vector<DataItem> items = db->GetDataItem();
        db->CloseDB();
        return items;
    }
    DataItem StoredItem(int id) { return ItemRules::GetItemById(StoredItems(), id); }
    DataSkill StoredSkill(int id) {
        Database* db = Database::sharedDB();
        if (!db->OpenDBWithFileName("db.db")) return {};
        DataSkill found;
        for (const DataSkill& s : db->GetDataSkill())
            if (s.ID == id) found = s;
        db->CloseDB();
        return found;
    }
    static std::string Text(const eng::Label* label) { return label ? label->getString() : "(none)"; }
    static bool Live(const eng::MenuItemImage* b) { return b && b->isVisible() && b->isEnabled(); }

    harness::Harness h;
};

}  // namespace herotest
