// One frame of a running scene where 2,000 sprites each run a sequence of a move, a scale, a fade
// and a call-back that is far from finishing: the cost of the action phase per frame.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/actions/Actions.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"

#include "BenchEngine.h"

namespace {

void BM_RunningActions(benchmark::State& state) {
    {
        BenchEngine bench("actions");
        eng::Engine& engine = bench.engine();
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
}
BENCHMARK(BM_RunningActions)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
