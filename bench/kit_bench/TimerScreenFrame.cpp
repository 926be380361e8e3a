#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/platform/Audio.h"
#include "engine/nodes/Label.h"
#include "engine/base/Ref.h"
#include "engine/nodes/Sprite.h"
#include "engine/base/LocalClock.h"
#include "engine/platform/Store.h"
#include "kit/DesignLayout.h"
#include "kit/EnergyDisplay.h"
#include "save/StoredKeys.h"
#include "save/StoredTimers.h"
#include "kit/TimerScreen.h"

namespace {

// One frame of the map screen's timers (every countdown running, the event time saved each frame)
// followed by the store's end-of-frame flush to its file. range(0) is the frame time in ms: at
// 16 ms a step and a new stamp come once a second; at 1000 ms every frame steps and flushes.
void BM_TimerScreenFrame(benchmark::State& state) {
    const float dt = static_cast<float>(state.range(0)) / 1000.0f;
    const auto dir = std::filesystem::temp_directory_path() / ("tarvolin_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        eng::Store store;
        store.open((dir / "prefs.db").string());
        eng::Audio audio;
        eng::LocalClock clock(eng::LocalTime{2024, 3, 10, 12, 0, 0});
        store.setString(kUserEnergy, "2;3000");
        store.setString(kUserChest, "BronzeChest,GoldChest,NoChest,NoChest,NoChest;1,3,0,0,0;False,False,False,False,False;1;90000");
        store.setString(kUserFreeChest, "7000;0");
        store.setFloat(kEventTime, 90000);
        store.setString(kUserLogTimeChest, StoredTimers::CurrentTime(clock.now()));
        store.flush();

        StoredTimers timers(store, clock);
        TimerScreen screen(TimerScreen::Screen::Map, timers, store, audio);
        EnergyDisplay::Pips pips{};
        for (auto& pip : pips) pip = eng::Sprite::create("EnergyEmpty.png");
        eng::Label* label = eng::Label::createWithBMFont("fonts/YellowFont.fnt", "");
        EnergyDisplay display(pips, eng::Sprite::create("ClockBox.png"), label, screen.Layout(),
                              DesignLayout({0, 0}, {1334, 768}));
        eng::AutoreleasePool::instance().drain();  // the display holds its nodes
        screen.Display = &display;
        std::string eventText;
        screen.hooks.ShowEventTime = [&](const std::string& t) { eventText = t; };
        screen.CheckLogChest();
        store.flush();

        for (auto _ : state) {
            if (timers.TimeFullEnergy == 0) {  // keep the refill counting
                timers.Energy = 0;
                timers.TimeFullEnergy = StoredTimers::kMaxEnergyCountdown;
            }
            clock.advance(dt);
            screen.Update(dt);
            store.flush();
        }
        benchmark::DoNotOptimize(label->getString());
        store.close();
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_TimerScreenFrame)->Arg(16)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
