#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Engine.h"
#include "engine/platform/Files.h"
#include "save/Database.h"

namespace {

// The first run's database work on a new install: open a db.db that does not exist yet, the five
// create-and-seed calls, close. One transaction, written to disk.
void BM_FirstRunSeed(benchmark::State& state) {
    char tmpl[] = "/tmp/tarvolin-seed-XXXXXX";
    const std::string root = mkdtemp(tmpl);
    eng::Engine::Config config;
    config.dataDir = root + "/data";
    config.openStore = false;
    eng::Engine engine(config);
    Database* db = Database::sharedDB();
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string dir = root + "/" + std::to_string(run++);
        engine.files().setWritablePath(dir);
        state.ResumeTiming();

        if (db->OpenDBWithFileName("db.db")) {
            db->CreateDataMap();
            db->CreateDataHero();
            db->CreateDataItem();
            db->CreateDataSkill();
            db->CreateData2Player();
            db->CloseDB();
        }

        state.PauseTiming();
        std::filesystem::remove_all(dir);
        state.ResumeTiming();
    }
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_FirstRunSeed)->Unit(benchmark::kMillisecond);

}  // namespace
