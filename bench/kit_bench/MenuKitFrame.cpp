#include <benchmark/benchmark.h>

#include <vector>

#include "../engine_bench/BenchEngine.h"
#include "engine/Director.h"
#include "engine/base/Ref.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/Store.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "kit/KitNodes.h"
#include "kit/ScreenKit.h"
#include "save/StoredKeys.h"
#include "save/StoredTimers.h"
#include "kit/TimerScreen.h"

namespace {

constexpr int kButtons = 20;

// A menu screen made of the kit: the top bar with its popup, the message box, the notify banner and
// twenty buttons of its own in the lock, its timers ticking every frame.
class KitScreen : public eng::Layer {
public:
    KitScreen() : Kit(this, TimerScreen::Screen::Hero) {}
    bool init() override {
        if (!eng::Layer::init()) return false;
        eng::Menu* top = eng::Menu::create();
        addChild(top, 30);
        eng::Menu* popup = eng::Menu::create();
        addChild(popup, 1100);
        Kit.CreateTopBar(top, 1234, 56789);
        for (int i = 0; i < kButtons; ++i) {
            eng::MenuItemImage* b = KitNodes::Button(top, {"Buttons", {-600.0f + 60 * i, -300}, {0.5f, 0.5f}},
                                                     "BtMessage.png", [] {}, Kit.Design());
            Buttons.push_back(b);
            Kit.Lock.Add(b);
        }
        Kit.CreateAddEnergyPopup(popup);
        Kit.CreateMessage(popup, {});
        Kit.BindTimers(Timekeeping);
        Timekeeping.CheckLogChest();
        Kit.ComeIn();
        scheduleUpdate();
        return true;
    }
    void update(float dt) override { Kit.Update(dt); }

    ScreenKit Kit;
    StoredTimers Timers;
    TimerScreen Timekeeping{TimerScreen::Screen::Hero, Timers};
    std::vector<eng::MenuItemImage*> Buttons;
};

// One frame of that screen with the message box open, the banner up and every button in its
// press effect (each restarted when it would end).
void BM_MenuKitFrame(benchmark::State& state) {
    BenchEngine bench("kit");
    eng::Engine& engine = bench.engine();
    eng::Store& store = engine.store();
    store.setString(kUserEnergy, "4;2000");
    store.setString(kUserLogTimeChest, StoredTimers::CurrentTime(engine.clock().now()));
    eng::Director& director = engine.director();
    eng::Scene* scene = eng::Scene::create();
    auto* screen = eng::makeAutoreleased<KitScreen>();
    scene->addChild(screen);
    director.runWithScene(scene);
    constexpr float dt = 1.0f / 60;
    for (int i = 0; i < 60; ++i) director.runFrame(dt);  // the bar has come in
    screen->Kit.ShowMessage(true, MessageBox::Kind::Question);
    screen->Kit.ShowNotify(true);
    long frame = 0;
    for (auto _ : state) {
        if (frame % 12 == 0)
            for (eng::MenuItemImage* b : screen->Buttons) screen->Kit.EffectBtClick(b, true);
        if (frame % 100 == 0) screen->Kit.ShowNotify(true);
        director.runFrame(dt);
        ++frame;
    }
    state.SetItemsProcessed(state.iterations());
    // What the frames had to run: the twenty press effects, the box and the banner.
    size_t pressing = 0;
    for (eng::MenuItemImage* b : screen->Buttons) pressing += b->getNumberOfRunningActions();
    state.counters["pressing"] = static_cast<double>(pressing);
    state.counters["box open"] = screen->Kit.Message.IsOpen();
}
BENCHMARK(BM_MenuKitFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
