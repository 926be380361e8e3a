#include "start/Screens.h"

#include "fight/GamePlay.h"
#include "screens/loading/ChangeScene.h"
#include "screens/result/EndGame.h"
#include "screens/home/HomeMenu.h"
#include "screens/inventory/Inventory.h"
#include "screens/map/Maps.h"
#include "screens/hero/SelectMenu.h"
#include "screens/shop/Shops.h"
#include "start/FirstLoad.h"

const std::vector<Screens::Entry>& Screens::All() {
    static const std::vector<Entry> table{
        {"FirstLoad", [] { return FirstLoad::createScene(); }},
        // Opened from the command line, the loading screen leads into the fight.
        {"ChangeScene", [] { return ChangeScene::createScene(false); }},
        {"GamePlay", &GamePlay::createScene},
        {"EndGame", &EndGame::createScene},
        {"HomeMenu", &HomeMenu::createScene},
        {"Maps", &Maps::createScene},
        {"SelectMenu", &SelectMenu::createScene},
        {"Inventory", &Inventory::createScene},
        {"Shops", &Shops::createScene},
    };
    return table;
}

Screens::Factory Screens::Find(const std::string& name) {
    for (const Entry& e : All())
        if (name == e.name) return e.createScene;
    return nullptr;
}

std::string Screens::NameList() {
    std::string list;
    for (const Entry& e : All()) {
        if (!list.empty()) list += ", ";
        list += e.name;
    }
    return list;
}
