#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/input/TouchListener.h"
#include "support/Harness.h"

namespace widgettest {

// What happened, in order.
using Log = std::vector<std::string>;

// A running scene with one full-frame layer, after its first (dt 0) frame. Images are missing, so
// every one is a 100 x 100 placeholder.
class WidgetFixture : public ::testing::Test {
protected:
    void SetUp() override {
        scene = eng::Scene::create();
        layer = eng::Layer::create();
        scene->addChild(layer);
        h.runScene(scene);
        h.frame();
    }

    // A swallowing listener on `node` (a layer) that claims every touch and logs its events as
    // "<name>:<event>"; without onTouchCancelled, so a cancelled touch reaches it as ended.
    eng::TouchListener* listenOn(eng::Node* node, const std::string& name, bool swallow = true) {
        eng::TouchListener* l = eng::TouchListener::create();
        l->setSwallowTouches(swallow);
        l->onTouchBegan = [this, name](eng::Touch*) {
            log.push_back(name + ":began");
            return true;
        };
        l->onTouchMoved = [this, name](eng::Touch*) { log.push_back(name + ":moved"); };
        l->onTouchEnded = [this, name](eng::Touch*) { log.push_back(name + ":ended"); };
        h.engine().events().addTouchListener(l, node);
        return l;
    }

    void writeAsset(const std::string& name, const std::string& text) {
        const std::filesystem::path path = std::filesystem::path(h.assetsDir()) / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    Log log;  // outlives the engine, whose nodes may still write to it on the way out
    harness::Harness h;
    eng::Scene* scene = nullptr;
    eng::Layer* layer = nullptr;
};

}  // namespace widgettest
