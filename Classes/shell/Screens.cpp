/*
 * Keeps screen names and their scene factories in one fixed table, which both the lookup and the
 * name list walk in order, so a new row reaches both.
 */
#include "shell/Screens.h"

#include "fight/GamePlay.h"
#include "screens/HomeMenu.h"
#include "shell/FirstLoad.h"

const std::vector<Screens::Entry>& Screens::All() {
    static const std::vector<Entry> table{
        {"FirstLoad", [] { return FirstLoad::createScene(); }},
        {"GamePlay", &GamePlay::createScene},
        {"HomeMenu", &HomeMenu::createScene},
    };
    return table;
}

Screens::Factory Screens::Find(const std::string& name) {
    for (const Entry& e : All())
        if (name == e.name) return e.createScene;
    // No exact, case-sensitive match: test the result before calling it.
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
