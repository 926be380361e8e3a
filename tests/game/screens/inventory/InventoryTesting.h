#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/nodes/Label.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/PageView.h"
#include "screens/inventory/Inventory.h"
#include "save/StoredKeys.h"
#include "tests/game/screens/hero/HeroScreen.h"

namespace invtest {

// An inventory over a seeded database (the hero screen's fixture: the same rows and store). The
// test changes the rows first, then opens the screen and lets its opening run.
class InventoryScreen : public herotest::HeroScreen {
public:
    Inventory* OpenInventory(int idCraft = 0) {
        h.store().setInteger(kUserIdCraft, idCraft);
        h.runScene(Inventory::createScene());
        h.frame();
        h.advance(1.6);  // the opening is over
        return Inv();
    }
    Inventory* Inv() {
        eng::Scene* s = h.scene();
        if (!s) return nullptr;
        for (eng::Node* child : s->getChildren())
            if (auto* screen = dynamic_cast<Inventory*>(child)) return screen;
        return nullptr;
    }
    // The IDs the grid shows, in grid order.
    std::vector<int> GridIds() {
        std::vector<int> ids;
        for (const DataItem& item : Inv()->ListItemSort) ids.push_back(item.ID);
        return ids;
    }
    int GridIndex(int id) {
        const std::vector<int> ids = GridIds();
        for (size_t i = 0; i < ids.size(); ++i)
            if (ids[i] == id) return static_cast<int>(i);
        return -1;
    }
    // A tap on the grid slot that holds this item; false when the grid does not show it.
    bool TapItem(int id) {
        const int index = GridIndex(id);
        if (index < 0) return false;
        return Tap("ListItemBox[" + std::to_string(index) + "]", 0.4);
    }
    // The visible selection marks' grid indices.
    std::vector<int> ShownMarks() {
        std::vector<int> shown;
        const auto& marks = Inv()->ListItemMark;
        for (size_t i = 0; i < marks.size(); ++i)
            if (marks[i]->isVisible()) shown.push_back(static_cast<int>(i));
        return shown;
    }
    // Every button of the screen that its lock governs, with its name, shown or not.
    std::vector<std::pair<std::string, const eng::MenuItemImage*>> ScreenButtons() {
        Inventory* m = Inv();
        std::vector<std::pair<std::string, const eng::MenuItemImage*>> all{
            {"BackBt", m->BackBt},         {"UpgradeBt", m->UpgradeBt},   {"CraftBt", m->CraftBt},
            {"CraftStartBt", m->CraftStartBt}, {"SellBt", m->SellBt},     {"BackSellBt", m->BackSellBt}};
        for (const Inventory::Tab& tab : m->Tabs()) all.emplace_back(tab.Type, tab.Button);
        for (eng::MenuItemImage* b : m->Kit.Bar.Buttons()) all.emplace_back(b->getName(), b);
        return all;
    }
    // The names of the buttons that would take a press now.
    std::vector<std::string> LiveButtons() {
        std::vector<std::string> live;
        for (const auto& [name, button] : ScreenButtons())
            if (Live(button)) live.push_back(name);
        if (Inv()->PageItem->isVisible() && Inv()->PageItem->isEnabled()) live.push_back("PageItem");
        return live;
    }
};

}  // namespace invtest
