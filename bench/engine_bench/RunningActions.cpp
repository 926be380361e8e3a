// One frame of a running scene where 2,000 sprites each run a sequence of a move, a scale, a fade
// and a call-back that is far from finishing: the cost of the action phase per frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/Notices.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

namespace {

void BM_RunningActions(benchmark::State& state) {
    const std::string dir = (std::filesystem::temp_directory_path() / "tarvolin-bench-actions/").string();
    {
        eng::Engine::Config config;
        config.dataDir = dir;
        config.seed = 1;
        config.clock = eng::LocalTime{2024, 1, 1, 0, 0, 0};
        config.openStore = false;
        eng::Engine engine(config);
        engine.notices().setSink([](const std::string&) {});
        eng::Director& director = engine.director();
        eng::Scene* scene = eng::Scene::create();
        director.runWithScene(scene);
        int calls = 0;
        const int count = static_cast<int>(state.range(0));
        for (int i = 0; i < count; ++i) {
            eng::Sprite* s = eng::Sprite::create("Enemy.png");
            s->setPosition(static_cast<float>(i % 1334), static_cast<float>(i % 768));
            scene->addChild(s);
            // Long enough that no frame of the benchmark finishes it.
            s->runAction(eng::Sequence::create(eng::MoveBy::create(1e6, {100, 0}), eng::ScaleTo::create(10, 2),
                                               eng::FadeTo::create(10, 0), eng::CallFunc::create([&calls] { ++calls; })));
        }
        director.runFrame(0);
        for (auto _ : state) director.runFrame(1.0f / 60);
        benchmark::DoNotOptimize(calls);
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_RunningActions)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
