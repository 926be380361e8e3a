#pragma once

#include <string>

#include "engine/nodes/Scene.h"
#include "engine/platform/Store.h"
#include "fight/GamePlay.h"
#include "save/Database.h"
#include "save/StoredKeys.h"
#include "support/Harness.h"

// What the fight benchmarks share: the hand-off keys of a fight, stored as the map screen leaves
// them (with the database made and seeded, as after the first run), and the fight of a scene.
class FightBench {
public:
    static void StoreFight(harness::Harness& h, int mode, int map, int level, const std::string& hero = "Lee") {
        eng::Store& store = h.store();
        store.setInteger(kUserModeGame, mode);
        store.setInteger(kUserLastMap, map);
        store.setInteger(kUserGameLevel, level);
        store.setString(kUserLastHero, hero);
        store.setInteger(kUserTutorial, 0);
        store.setBool(kUserMusic, true);
        Database* db = Database::sharedDB();
        if (db->OpenDBWithFileName("db.db")) db->CloseDB();
    }

    // A fight of `map` at `level` (a story fight of mode 1 unless `mode` says another), opened and
    // run in until it is released; nullptr when no fight with a hero opened.
    static GamePlay* OpenReleased(harness::Harness& h, int map, int level, int mode = 1) {
        StoreFight(h, mode, map, level);
        h.runScene(GamePlay::createScene());
        h.frame();
        GamePlay* fight = FightOf(h.scene());
        if (!fight || fight->Heroes.empty()) return nullptr;
        for (int i = 0; i < 600 && fight->IsHoldGame; ++i) h.frame();
        return fight;
    }

    static GamePlay* FightOf(eng::Scene* scene) {
        if (!scene) return nullptr;
        for (eng::Node* child : scene->getChildren())
            if (auto* fight = dynamic_cast<GamePlay*>(child)) return fight;
        return nullptr;
    }
};
