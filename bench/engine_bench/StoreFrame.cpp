#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/platform/Store.h"

namespace {

// One menu-screen frame: the timer strings are saved every frame, each with a new value, and the
// frame's changes are flushed in one transaction.
void BM_StoreFrame(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / "tarvolin-bench-XXXXXX").string();
    if (!::mkdtemp(dir.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    {
        eng::Store store;
        if (!store.open(dir + "/prefs.db")) {
            state.SkipWithError("cannot open the store");
            return;
        }
        for (int i = 0; i < 200; ++i) store.setInteger("kSetting" + std::to_string(i), i);  // a lived-in save
        store.flush();
        const std::string keys[4] = {"kUserTimeEnergy", "kUserTimeChest", "kUserTimeFreeChest", "kEventTime"};
        long frame = 0;
        for (auto _ : state) {
            ++frame;
            for (int k = 0; k < 4; ++k)
                store.setString(keys[k], std::to_string(frame % 24) + ":" + std::to_string(frame % 60) + ":" +
                                             std::to_string(k) + ",26:12:2026");
            store.flush();
        }
        state.SetItemsProcessed(state.iterations());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StoreFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
