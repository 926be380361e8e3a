#include "start/Screens.h"

#include "fight/GamePlay.h"
#include "kit/ScreenId.h"
#include "screens/loading/ChangeScene.h"
#include "screens/result/EndGame.h"
#include "screens/home/HomeMenu.h"
#include "screens/inventory/Inventory.h"
#include "screens/map/Maps.h"
#include "screens/hero/SelectMenu.h"
#include "screens/shop/Shops.h"
#include "start/FirstLoad.h"

// Declared low (kit/ScreenId.h), where the screens and the fight ask for one another by identifier;
// built here, where every screen class is known.
eng::Scene* BuildScreen(ScreenId screen) {
    switch (screen) {
        case ScreenId::LoadingThenFight: return ChangeScene::createScene(false);
        case ScreenId::LoadingThenResult: return ChangeScene::createScene(true);
        case ScreenId::Fight: return GamePlay::createScene();
        case ScreenId::Result: return EndGame::createScene();
        case ScreenId::Home: return HomeMenu::createScene();
        case ScreenId::Map: return Maps::createScene();
        case ScreenId::Hero: return SelectMenu::createScene();
        case ScreenId::Inventory: return Inventory::createScene();
        case ScreenId::Shop: return Shops::createScene();
    }
    return nullptr;
}

namespace {

// A table entry's factory: the screen the game asks for by that identifier.
template <ScreenId screen>
eng::Scene* Build() {
    return BuildScreen(screen);
}

}  // namespace

const std::vector<Screens::Entry>& Screens::All() {
    static const std::vector<Entry> table{
        {"FirstLoad", [] { return FirstLoad::createScene(); }},
        // Opened from the command line, the loading screen leads into the fight.
        {"ChangeScene", &Build<ScreenId::LoadingThenFight>},
        {"GamePlay", &Build<ScreenId::Fight>},
        {"EndGame", &Build<ScreenId::Result>},
        {"HomeMenu", &Build<ScreenId::Home>},
        {"Maps", &Build<ScreenId::Map>},
        {"SelectMenu", &Build<ScreenId::Hero>},
        {"Inventory", &Build<ScreenId::Inventory>},
        {"Shops", &Build<ScreenId::Shop>},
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
