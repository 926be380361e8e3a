#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/nodes/Label.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/MenuItemImage.h"
#include "rules/ShopRules.h"
#include "screens/shop/Shops.h"
#include "save/AdmobHelper.h"
#include "save/Database.h"
#include "save/StoredKeys.h"
#include "save/StoredTimers.h"
#include "support/Harness.h"

namespace shoptest {

inline harness::Harness::Options WithSizes() {
    harness::Harness::Options o;
    o.assetsDir = TARVOLIN_SOURCE_ASSETS;  // the sizes the buttons' hit areas follow
    o.clock = {2024, 3, 1, 12, 0, 0};
    return o;
}

// A shop screen over a seeded database, with the balances and the stored shop keys a test sets
// first, opened and come in.
class ShopScreen {
public:
    ShopScreen() : h(WithSizes()) {
        AdmobHelper::InstallRewardHandlers();
        eng::Store& s = h.store();
        s.setBool(kUserMusic, true);
        s.setBool(kUserShowAd, true);
        s.setInteger(kUserTutorial, 0);
        s.setInteger(kUserGems, 1000);
        s.setInteger(kUserCoins, 5000);
        s.setString(kUserChestShop, "1;1;1");
        s.setInteger(kUserShopMode, 0);
        StoreEnergy("10;0");
        Database* db = Database::sharedDB();
        EXPECT_TRUE(db->OpenDBWithFileName("db.db"));
        db->CloseDB();
    }

    eng::Store& store() { return h.store(); }
    int Today() {
        const eng::LocalTime t = h.now();
        return ShopRules::DateNumber(t.year, t.month, t.day);
    }
    // Energy as stored, saved just now, with no chest counting.
    void StoreEnergy(const std::string& energy) {
        store().setString(kUserEnergy, energy);
        store().setString(kUserLogTimeChest, StoredTimers::CurrentTime(h.now()));
        store().setString(kUserChest, "NoChest,NoChest,NoChest,NoChest,NoChest;0,0,0,0,0;False,False,False,False,False;6;0");
        store().setString(kUserFreeChest, "0;2");
    }
    // Today's offers, already drawn: ids of the six slots.
    void StoreSales(const std::vector<int>& ids, const std::string& flags = "True,True,True,True,True,True") {
        std::string text = std::to_string(Today());
        for (int id : ids) text += "," + std::to_string(id);
        store().setString(kUserRefreshShop, text + "," + flags);
        store().setInteger(kUserRefreshChest, Today());
    }
    void Sql(const std::string& statement) {
        Database* db = Database::sharedDB();
        ASSERT_TRUE(db->OpenDBWithFileName("db.db"));
        EXPECT_TRUE(db->Execute(statement)) << statement;
        db->CloseDB();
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
    // SQLite only reads a file whose header asks for a newer writer: every unit fails to open.
    void MakeDatabaseUnwritable() {
        std::string bytes;
        {
            std::ifstream in(h.dbPath(), std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        bytes[18] = 3;
        std::ofstream(h.dbPath(), std::ios::binary) << bytes;
    }

    // Opens the screen and lets its opening sequence run.
    void Open() {
        h.runScene(Shops::createScene());
        h.frame();
        h.advance(1.3);
    }
    Shops* Shop() {
        eng::Scene* s = h.scene();
        return s && !s->getChildren().empty() ? dynamic_cast<Shops*>(s->getChildren().front()) : nullptr;
    }
    template <class T>
    T* Running() {
        eng::Scene* s = h.scene();
        return s && !s->getChildren().empty() ? dynamic_cast<T*>(s->getChildren().front()) : nullptr;
    }
    bool Tap(const std::string& node, double after = 0.4) {
        const bool found = h.tapNode(node);
        h.advance(after);
        return found;
    }
    // A touch on the screen where no button stands (the bottom strip's left end).
    void TapScreen(double after = 0.1) {
        h.tap(30, 20);
        h.advance(after);
    }
    // Opens the page of that tab and waits for its pop-in.
    void ShowPage(const char* tab) {
        ASSERT_TRUE(Tap(tab, 0.8)) << tab;
    }
    // Opens an offer's detail panel and presses its buy button.
    void Buy(const std::string& offer) {
        ASSERT_TRUE(Tap(offer, 0.3)) << offer;
        ASSERT_TRUE(Shop()->IsDetailOpen) << offer;
        ASSERT_TRUE(Tap("DetailBuyButton", 0.5));
    }
    std::string Text(eng::Label* label) { return label ? label->getString() : "(none)"; }
    // The screen takes presses: nothing holds it, the back button is back and the bar is live.
    bool ButtonsLive() {
        Shops* s = Shop();
        return !s->Kit.Lock.IsHeld() && s->BackButton->isVisible() && s->BackButton->isEnabled() &&
               s->Kit.Bar.EnergyButton->isEnabled() && s->Kit.Bar.CoinsButton->isEnabled();
    }

    harness::Harness h;
};

}  // namespace shoptest
