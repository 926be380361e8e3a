// A tap (touch down, then up, each dispatched as the input phase of a frame would) through a
// running screen-like tree: a layer with its own swallowing listener, panels of sprites and
// labels, and two menus holding 50 image items between them. The tap lands on the item the menu
// tries last, and fires it. Reported time is per tap (two dispatches).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/input/EventDispatcher.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Layer.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/input/TouchListener.h"

#include "BenchEngine.h"

namespace {

void BM_TouchDispatch(benchmark::State& state) {
    {
        BenchEngine bench("touch");
        eng::Engine& engine = bench.engine();
        eng::Director& director = engine.director();
        eng::Scene* scene = eng::Scene::create();
        eng::Layer* layer = eng::Layer::create();
        scene->addChild(layer);
        director.runWithScene(scene);

        eng::TouchListener* screen = eng::TouchListener::create();
        screen->setSwallowTouches(true);
        screen->onTouchBegan = [](eng::Touch*) { return true; };
        screen->onTouchEnded = [](eng::Touch*) {};
        engine.events().addTouchListener(screen, layer);

        const int total = static_cast<int>(state.range(0));
        constexpr int kItems = 50;
        int nodes = 2;  // scene and layer
        int fired = 0;
        eng::Menu* menus[2] = {eng::Menu::create(), eng::Menu::create()};
        layer->addChild(menus[0], 20);
        layer->addChild(menus[1], 150);
        nodes += 2;
        for (int i = 0; i < kItems; ++i) {
            auto* item = eng::MenuItemImage::create("Bt.png", "Bt.png", [&fired] { ++fired; });
            item->setPosition(40.0f + 25.0f * static_cast<float>(i % 50), 40.0f + 12.0f * static_cast<float>(i % 7));
            item->setScale(0.2f);
            menus[i < 40 ? 0 : 1]->addChild(item);
            ++nodes;
        }
        // Panels of ten sprites and labels each, at various depths and z-orders.
        for (int p = 0; nodes < total; ++p) {
            eng::Sprite* panel = eng::Sprite::create("Panel.png");
            panel->setPosition(static_cast<float>(p * 37 % 1334), static_cast<float>(p * 53 % 768));
            layer->addChild(panel, p % 5);
            ++nodes;
            for (int k = 0; k < 9 && nodes < total; ++k, ++nodes) {
                eng::Node* child = (k % 3 == 0) ? static_cast<eng::Node*>(eng::Label::create("123"))
                                                : eng::Sprite::create("Icon.png");
                panel->addChild(child, k % 2);
            }
        }
        director.runFrame(0);

        // The item drawn first in the back menu is the one tried last.
        const eng::Vec2 at = menus[0]->getSortedChildren().front()->getPosition();
        eng::EventDispatcher& events = engine.events();
        for (auto _ : state) {
            events.queueTouch(eng::EventDispatcher::TouchPhase::Began, 0, at);
            events.dispatchQueued();
            events.queueTouch(eng::EventDispatcher::TouchPhase::Ended, 0, at);
            events.dispatchQueued();
        }
        if (fired != static_cast<int>(state.iterations())) state.SkipWithError("the item did not fire on every tap");
        state.counters["nodes"] = nodes;
    }
}
BENCHMARK(BM_TouchDispatch)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
