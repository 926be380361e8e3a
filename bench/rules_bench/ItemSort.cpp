#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "rules/ItemRules.h"

namespace {

// A large inventory as a player's table would hold it: every star, colour and slot, a fifth of
// the items worn, in table order (the order they were won), with a few unlisted rows.
std::vector<DataItem> Inventory(int count) {
    eng::Random random(20240611u);
    const auto& colours = ItemRules::Colours();
    const auto& slots = ItemRules::Slots();
    std::vector<DataItem> items;
    items.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        DataItem item = ItemRules::NewItem(colours[static_cast<size_t>(random.rangeInt(0, 3))], random.rangeInt(1, 7),
                                           slots[static_cast<size_t>(random.rangeInt(0, 5))]);
        item.ID = i + 1;
        item.UpLv = random.rangeInt(0, 10);
        if (random.rangeInt(0, 4) == 0) item.HeroUsed = "Lee";
        if (i % 97 == 0) item.ItemStar = 0;
        items.push_back(item);
    }
    return items;
}

// Sorting 500 items into the order every item list shows.
void BM_ItemSort(benchmark::State& state) {
    const std::vector<DataItem> items = Inventory(500);
    for (auto _ : state) {
        std::vector<DataItem> sorted = ItemRules::ItemSortOrder(items);
        benchmark::DoNotOptimize(sorted.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ItemSort)->Unit(benchmark::kMicrosecond);

// The inventory's list of one tab: one slot, the equipped items first.
void BM_ItemSortOneTab(benchmark::State& state) {
    const std::vector<DataItem> items = Inventory(500);
    for (auto _ : state) {
        std::vector<DataItem> sorted = ItemRules::EquippedFirst(
            ItemRules::ItemSortOrder(items, [](const DataItem& item) { return item.ItemType == "Boots"; }));
        benchmark::DoNotOptimize(sorted.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ItemSortOneTab)->Unit(benchmark::kMicrosecond);

}  // namespace
