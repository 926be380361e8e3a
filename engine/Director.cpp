/*
 * Runs the game frame by frame and swaps the scene being shown. A request to change scenes is only
 * stored as a factory; phase 5 of a frame makes the new scene, takes the old one down and lets the
 * new one enter. Each frame leads the engine's services through numbered phases in a fixed order,
 * with the frame number and game time advanced before the first.
 */
#include "engine/Director.h"

#include <exception>
#include <string>

#include "engine/actions/ActionManager.h"
#include "engine/nodes/Canvas.h"
#include "engine/Engine.h"
#include "engine/input/EventDispatcher.h"
#include "engine/base/Notices.h"
#include "engine/base/Turn.h"
#include "engine/platform/Host.h"
#include "engine/platform/Resources.h"
#include "engine/nodes/Scene.h"
#include "engine/Scheduler.h"
#include "engine/platform/Store.h"

namespace eng {

Director* Director::getInstance() { return &Engine::get().director(); }

Director::Director(Size frameSize) : frameSize_(frameSize) {}

Director::~Director() { shutdown(); }

// The waiting factory is dropped first, so it never runs. A second call finds no running scene and
// does nothing, which matters because the engine calls this before the destructor does.
void Director::shutdown() {
    pending_ = nullptr;
    if (RefPtr<Scene> old = running_) {
        if (old->isRunning()) old->onExit();
        old->cleanup();
        old->removeAllChildren();
        running_.reset();
    }
}

uint64_t Director::currentFrame() {
    Engine* e = Engine::current();
    return e ? e->director().frameNumber() : 0;
}

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (running_) {
        // The capture holds a reference, so the scene survives until phase 5 calls the factory.
        replaceScene([next = RefPtr<Scene>(scene)] { return next.get(); });
        return;
    }
    running_ = scene;
    scene->onEnter();
}

void Director::replaceScene(SceneFactory factory) {
    if (!factory || pending_) return;
    pending_ = std::move(factory);
}

RefPtr<Scene> Director::makePendingScene() {
    // Taken out first: whatever the factory asks for waits for the next frame.
    SceneFactory factory = std::move(pending_);
    // A moved-from std::function has an unspecified state; clearing it lets replaceScene accept a
    // new request.
    pending_ = nullptr;
    std::string why;
    try {
        if (RefPtr<Scene> next = factory()) return next;
        why = "no scene was made";
    } catch (const std::exception& e) {
        why = e.what();
    } catch (...) {
        why = "an unknown error";
    }
    Engine::get().notices().notice("the next scene could not be made (" + why + "); the running one stays");
    return nullptr;
}

void Director::applyReplacement() {
    if (!pending_) return;
    // Made before the old scene is touched, so a failed factory leaves that scene intact.
    RefPtr<Scene> next = makePendingScene();
    if (!next) return;
    if (RefPtr<Scene> old = running_) {
        if (old->isRunning()) old->onExit();
        old->cleanup();
        old->removeAllChildren();
    }
    running_ = next;
    next->onEnter();
}

void Director::purgeCachedData() {
    if (Engine* e = Engine::current()) e->resources().purge();
}

void Director::dropUnusedFrames() {}

void Director::runFrame(float dt, Canvas* canvas) {
    Engine& e = Engine::get();
    ++frame_;
    gameTime_ += dt;
    e.host().frameStarted(gameTime_);
    enterPhase(1);
    if (beforeInput_) {
        // Moved out before the call, so a handler that registers another one has it run next
        // frame.
        auto fn = std::move(beforeInput_);
        beforeInput_ = nullptr;
        fn();
    }
    e.events().dispatchQueued();  // a turn for each event
    enterPhase(2);
    e.actions().update(dt);
    enterPhase(3);
    e.scheduler().update(dt);
    enterPhase(4);
    e.runPosted(gameTime_);
    enterPhase(5);
    // Comes before the flush, so values stored by exit and entry handlers are covered by it in the
    // same frame.
    applyReplacement();
    enterPhase(6);
    e.store().flush();
    enterPhase(7);
    if (canvas && animating_) drawScene(*canvas);
    enterPhase(0);
    AutoreleasePool::instance().drain();
}

void Director::enterPhase(int phase) {
    phase_ = phase;
    Turn::next();
}

void Director::drawScene(Canvas& canvas) {
    if (running_) running_->visit(canvas, Affine{});
}

}  // namespace eng
