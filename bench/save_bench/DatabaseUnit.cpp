#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/Engine.h"
#include "save/Database.h"

namespace {

// One unit of a screen's work on a finished database: the open with its checks of the file and
// its tables, one read of the maps, the close.
void BM_DatabaseUnit(benchmark::State& state) {
    char tmpl[] = "/tmp/tarvolin-unit-XXXXXX";
    const std::string root = mkdtemp(tmpl);
    eng::Engine::Config config;
    config.dataDir = root;
    config.openStore = false;
    eng::Engine engine(config);
    Database* db = Database::sharedDB();
    if (db->OpenDBWithFileName("db.db")) db->CloseDB();  // made and seeded
    size_t maps = 0;
    for (auto _ : state) {
        if (db->OpenDBWithFileName("db.db")) {
            maps += db->GetDataMap().size();
            db->CloseDB();
        }
    }
    benchmark::DoNotOptimize(maps);
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_DatabaseUnit)->Unit(benchmark::kMicrosecond);

}  // namespace
