#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/nodes/Label.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/Store.h"
#include "engine/ui/MenuItemImage.h"
#include "screens/home/HomeMenu.h"
#include "save/AdmobHelper.h"
#include "save/Database.h"
#include "save/StoredKeys.h"
#include "save/StoredTimers.h"
#include "support/Harness.h"

namespace hometest {

inline constexpr const char* kAllEmpty = "NoChest,NoChest,NoChest,NoChest,NoChest;0,0,0,0,0;False,False,False,False,False;6;0";

// A home screen over a seeded database, with the stored chests given and the panel in.
class HomeScreen {
public:
    void Open(const std::string& chests, const std::string& freeChests = "7200;0", int gems = 100, int wins = 0) {
        AdmobHelper::InstallRewardHandlers();
        eng::Store& store = h.store();
        store.setBool(kUserMusic, true);
        store.setInteger(kUserTutChest, TutorialStep);
        store.setInteger(kUserGems, gems);
        store.setInteger(kUserCoins, 1000);
        store.setInteger(kUserWinChest, wins);
        store.setString(kUserEnergy, "10;0");
        store.setString(kUserChest, chests);
        store.setString(kUserFreeChest, freeChests);
        store.setString(kUserLogTimeChest, StoredTimers::CurrentTime(h.now()));
        Database* db = Database::sharedDB();
        ASSERT_TRUE(db->OpenDBWithFileName("db.db"));
        db->CloseDB();
        h.runScene(HomeMenu::createScene());
        h.frame();
        h.advance(1.3);  // the panel is in (the bar's buttons last, at 1.2 s) and the chests are drawn
    }
    HomeMenu* Home() {
        eng::Scene* s = h.scene();
        return s && !s->getChildren().empty() ? dynamic_cast<HomeMenu*>(s->getChildren().front()) : nullptr;
    }
    std::string Text(eng::Label* label) { return label ? label->getString() : "(none)"; }
    // A tap on empty screen space, which only the screen's own touch handler hears.
    void TapScreen() {
        h.tap(667, 460);
        h.advance(0.5);
    }
    bool Tap(const std::string& node) {
        const bool found = h.tapNode(node);
        h.advance(0.4);
        return found;
    }
    // Taps through a reveal until it has ended; the number of taps.
    int FinishReveal() {
        int taps = 0;
        while (Home()->IsOpeningChest && taps < 20) {
            TapScreen();
            h.advance(1.5);
            ++taps;
        }
        h.advance(0.5);
        return taps;
    }
    bool ButtonsLive() { return Home()->StoryButton->isEnabled() && Home()->ChestSlotButtons[1]->isEnabled(); }
    int StoredHeroCards() {
        int total = 0;
        Database* db = Database::sharedDB();
        if (!db->OpenDBWithFileName("db.db")) return -1;
        for (const DataHero& hero : db->GetDataHero()) total += hero.HeroNumber;
        db->CloseDB();
        return total;
    }
    size_t StoredItems() {
        Database* db = Database::sharedDB();
        if (!db->OpenDBWithFileName("db.db")) return 0;
        const size_t n = db->GetDataItem().size();
        db->CloseDB();
        return n;
    }

    // Every hero at this level (the player level), written before the screen opens.
    void SetLevel(int level) {
        Database* db = Database::sharedDB();
        ASSERT_TRUE(db->OpenDBWithFileName("db.db"));
        db->Execute("UPDATE DataHeros SET HeroLv = " + std::to_string(level));
        db->CloseDB();
    }
    // The database file's header asks for a newer writer, so SQLite only reads it (and the game
    // cannot open it); MakeDatabaseWritable puts the header back.
    void MakeDatabaseReadOnly() { SetWriteVersion(3); }
    void MakeDatabaseWritable() { SetWriteVersion(writeVersion_); }
    DataHero StoredHero(const std::string& name) {
        Database* db = Database::sharedDB();
        DataHero found;
        if (!db->OpenDBWithFileName("db.db")) return found;
        for (const DataHero& hero : db->GetDataHero())
            if (hero.HeroName == name) found = hero;
        db->CloseDB();
        return found;
    }

    int TutorialStep = 0;  // kUserTutChest when the screen opens
    harness::Harness h;

private:
    void SetWriteVersion(char version) {
        std::string bytes;
        {
            std::ifstream in(h.dbPath(), std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        ASSERT_GT(bytes.size(), 18u);
        if (version == 3 && bytes[18] != 3) writeVersion_ = bytes[18];
        bytes[18] = version;
        std::ofstream(h.dbPath(), std::ios::binary) << bytes;
    }
    char writeVersion_ = 1;
};

}  // namespace hometest
