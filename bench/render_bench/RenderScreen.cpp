// One frame of a real screen drawn by the software renderer that makes the screenshots, with the
// repository's size table, so every stand-in box has its real size: the home screen of a player
// past its tutorial, and a story fight with its first wave in. The game runs a frame between two
// drawings (untimed), so moving fighters and counting labels are drawn as they change.
// BM_RenderScreen draws the whole frame every time (as a screenshot does); BM_WindowFrame is what
// a window's frame costs on the same renderer, where only what changed is drawn again (a still
// frame is shown as it is, pulsing badges drawn again in their own areas). BM_WindowCpu is what a
// real window of the home screen costs the machine on each renderer.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "../engine_bench/BenchEngine.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/backends/sdl/SdlBackend.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/Store.h"
#include "engine/backends/sdl/SdlCanvas.h"
#include "engine/backends/sdl/SdlFramePainter.h"
#include "engine/backends/sdl/SdlOffscreen.h"
#include "fight/GamePlay.h"
#include "screens/home/HomeMenu.h"
#include "save/Database.h"
#include "save/StoredKeys.h"
#include "save/StoredSettings.h"
#include "save/StoredTimers.h"

namespace {

constexpr float kDt = 1.0f / 60;

// A first run's settings and database, its tutorials done.
void StoreSettledPlayer(eng::Engine& engine) {
    eng::Store& store = engine.store();
    StoredSettings::WriteFirstRunDefaults(store, StoredTimers::CurrentTime(engine.clock().now()), 1);
    Database* db = Database::sharedDB();
    if (db->OpenDBWithFileName("db.db")) db->CloseDB();  // made and seeded
    store.setInteger(kUserTutorial, 0);
    store.setInteger(kUserTutorial2, 0);
    store.setInteger(kUserTutChest, 0);
    store.setInteger(kUserTutHero, 0);
}

eng::Scene* OpenHome(eng::Engine&) { return HomeMenu::createScene(); }

eng::Scene* OpenFight(eng::Engine& engine) {
    eng::Store& store = engine.store();
    store.setInteger(kUserModeGame, 1);
    store.setInteger(kUserLastMap, 3);
    store.setInteger(kUserGameLevel, 1);
    store.setString(kUserLastHero, "Lee");
    return GamePlay::createScene();
}

// The screen opened for a settled player, 8 s in (the fight's first wave released).
eng::Director& Settle(BenchEngine& bench, eng::Scene* (*open)(eng::Engine&)) {
    eng::Engine& engine = bench.engine();
    StoreSettledPlayer(engine);
    eng::Director& director = engine.director();
    director.runWithScene(open(engine));
    for (int i = 0; i < 8 * 60; ++i) director.runFrame(kDt);
    return director;
}

void BM_RenderScreen(benchmark::State& state, eng::Scene* (*open)(eng::Engine&)) {
    BenchEngine bench("render-screen", TARVOLIN_SOURCE_ASSETS);
    eng::Engine& engine = bench.engine();
    eng::Director& director = Settle(bench, open);
    eng::SdlOffscreen offscreen(engine.files(), engine.resources());
    offscreen.render(director);  // every picture loaded once
    for (auto _ : state) {
        state.PauseTiming();
        director.runFrame(kDt);
        state.ResumeTiming();
        offscreen.render(director);
        benchmark::DoNotOptimize(offscreen.surface()->pixels);
    }
    if (const char* keep = std::getenv("TARVOLIN_BENCH_PICTURE")) offscreen.savePng(keep);
}
BENCHMARK_CAPTURE(BM_RenderScreen, home, OpenHome)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderScreen, fight, OpenFight)->Unit(benchmark::kMillisecond);

void BM_WindowFrame(benchmark::State& state, eng::Scene* (*open)(eng::Engine&)) {
    BenchEngine bench("window-frame", TARVOLIN_SOURCE_ASSETS);
    eng::Engine& engine = bench.engine();
    eng::Director& director = Settle(bench, open);
    const eng::Size frame = director.getVisibleSize();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(frame.width),
                                                          static_cast<int>(frame.height), 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        eng::SdlCanvas canvas(renderer, engine.files(), engine.resources(), surface);
        eng::SdlFramePainter painter(renderer, canvas);
        painter.paint(director, surface);  // every picture loaded once
        double again = 0, partly = 0;
        for (auto _ : state) {
            state.PauseTiming();
            director.runFrame(kDt);
            state.ResumeTiming();
            const eng::SdlFramePainter::Shown shown = painter.paint(director, surface);
            again += shown == eng::SdlFramePainter::Shown::Again;
            partly += shown == eng::SdlFramePainter::Shown::Partly;
        }
        state.counters["again"] = benchmark::Counter(again, benchmark::Counter::kAvgIterations);
        state.counters["partly"] = benchmark::Counter(partly, benchmark::Counter::kAvgIterations);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
// A fixed run of frames: a frame shown again costs so little that timing it alone would run
// the untimed game for minutes.
BENCHMARK_CAPTURE(BM_WindowFrame, home, OpenHome)->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK_CAPTURE(BM_WindowFrame, fight, OpenFight)->Unit(benchmark::kMillisecond)->Iterations(600);

// What a window of the settled home screen, a still one but for its pulsing badges, costs the
// machine: the cores its process keeps busy (every thread's CPU time, a GL's own included, over
// the wall time) through 300 frames at the window's own pace of 60 a second, on the renderer named.
// The window is SDL's offscreen one (GL through EGL there) unless SDL_VIDEODRIVER names another.
class RunningApp : public eng::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
};

double CpuSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_WindowCpu(benchmark::State& state, const char* renderer) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, renderer);
    constexpr int kWarmUp = 60, kFrames = 300;
    double cores = 0;
    for (auto _ : state) {
        BenchEngine bench("window-cpu", TARVOLIN_SOURCE_ASSETS);
        eng::Director& director = Settle(bench, OpenHome);
        eng::SdlBackend::Options o;
        o.mute = true;
        o.windowSize = director.getVisibleSize();
        int frames = 0;
        double cpu0 = 0, wall0 = 0;
        o.afterFrame = [&](eng::SdlBackend&) {
            if (++frames == kWarmUp) {
                cpu0 = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
                wall0 = CpuSeconds(CLOCK_MONOTONIC);
            }
            if (frames == kWarmUp + kFrames) {
                cores = (CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpu0) / (CpuSeconds(CLOCK_MONOTONIC) - wall0);
                director.end();
            }
        };
        eng::SdlBackend backend(o);
        std::string error;
        SDL_RendererInfo info{};
        if (!backend.open(&error) || SDL_GetRendererInfo(backend.renderer(), &info) != 0 ||
            std::string(info.name) != renderer) {
            state.SkipWithError(("no " + std::string(renderer) + " window: " + error).c_str());
            break;
        }
        RunningApp app;
        backend.run(app);
    }
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    state.counters["cores"] = cores;
}
BENCHMARK_CAPTURE(BM_WindowCpu, home_software, "software")->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(BM_WindowCpu, home_gl, "opengl")->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
