/*
 * Runs a whole engine without a screen, under a test's control. The constructor builds the engine,
 * redirects its notices, gives it the scripted host and puts the headless backend on top. From
 * then on a test queues input and runs frames, and the input helpers mostly do both in one call.
 * ScriptedHost records what the game asks of it and hands out the planned rewards from its tick.
 */
#include "support/Harness.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/NodeNames.h"
#include "engine/base/Notices.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/Store.h"
#include "engine/backends/headless/HeadlessBackend.h"

namespace harness {

// ---- ScriptedHost

void ScriptedHost::deliverOnFrame(uint64_t frame, const std::string& video, int amount) {
    // Entries need no order, since tick looks through the whole list. A frame already past is
    // delivered at the next tick.
    deliveries_.push_back({frame, video, amount});
}

bool ScriptedHost::isVideoRequest() {
    record(time_, "isVideoRequest");
    return ready_;
}

bool ScriptedHost::isComplete() {
    record(time_, "isComplete");
    return complete_;
}

void ScriptedHost::showInterstitial() { record(time_, "showInterstitial"); }

void ScriptedHost::showRewardedVideo(const std::string& video) { record(time_, "showVideo", video); }

void ScriptedHost::openVideoChannel() { record(time_, "openVideoChannel"); }

void ScriptedHost::tick(double gameTime) {
    // The recorded calls are stamped with this value, so one made before the tick of a frame
    // carries the time of the tick before.
    time_ = gameTime;
    eng::Engine* e = eng::Engine::current();
    if (!e) return;
    const uint64_t frame = e->director().frameNumber();
    // Due entries leave the list before any is delivered, because a reward handler may lead to
    // another deliverOnFrame, which would upset the iteration. With entries for frames 5, 9 and 5,
    // the tick of frame 5 delivers the two 5s in the order they were added and keeps the 9.
    std::vector<Delivery> due;
    for (auto it = deliveries_.begin(); it != deliveries_.end();) {
        if (it->frame <= frame) {
            due.push_back(*it);
            it = deliveries_.erase(it);
        } else {
            ++it;
        }
    }
    for (const Delivery& d : due) deliver(d.video, d.amount);
}

// ---- Harness

Harness::Harness() : Harness(Options{}) {}

Harness::Harness(const Options& options) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "tarvolin-harness-XXXXXX").string();
    // mkdtemp writes the unique name over the Xs in place, so it needs the string's own writable
    // buffer.
    if (char* made = ::mkdtemp(tmpl.data())) tempRoot_ = made;
    dataDir_ = options.dataDir.empty() ? tempRoot_ + "/data/" : options.dataDir;
    assetsDir_ = options.assetsDir;
    if (assetsDir_.empty()) {
        assetsDir_ = tempRoot_ + "/assets/";
        std::error_code ec;
        std::filesystem::create_directories(assetsDir_, ec);
    }

    eng::Engine::Config config;
    config.frameSize = options.frameSize;
    config.dataDir = dataDir_;
    config.assetsDir = assetsDir_;
    config.seed = options.seed;
    config.clock = options.clock;
    config.verbose = options.verbose;
    // When false, the caller can put files into the data folder first and open the store itself,
    // as SavedFolder::Start does.
    config.openStore = options.openStore;
    engine_ = std::make_unique<eng::Engine>(config);
    // The sink keeps a pointer to this harness, which is therefore neither copied nor moved.
    // Notices given while the engine is being constructed come before the sink is set and are not
    // in notices_.
    engine_->notices().setSink([this](const std::string& line) { notices_.push_back(line); });
    auto host = std::make_unique<ScriptedHost>();
    // The engine takes ownership below; this plain pointer is valid only as long as the engine
    // keeps that host.
    host_ = host.get();
    engine_->setHost(std::move(host));
    backend_ = std::make_unique<eng::HeadlessBackend>(*engine_, options.fps);
}

Harness::~Harness() {
    // The backend refers to the engine, so it finishes and goes first. The folder is removed last,
    // once the engine that used its files is gone.
    backend_->finish();
    backend_.reset();
    engine_.reset();
    if (!tempRoot_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(tempRoot_, ec);
    }
}

eng::Director& Harness::director() { return engine_->director(); }
eng::Store& Harness::store() { return engine_->store(); }
const std::vector<eng::Audio::Call>& Harness::sounds() { return engine_->audio().calls(); }

bool Harness::runApplication(eng::Application& app) { return backend_->launch(app); }

void Harness::runScene(eng::Scene* scene) {
    director().runWithScene(scene);
}

eng::Scene* Harness::scene() { return director().getRunningScene(); }

eng::Node* Harness::find(const std::string& name) {
    eng::Scene* s = scene();
    return s ? s->findByName(name) : nullptr;
}

void Harness::advance(double seconds) { backend_->runFor(seconds); }
bool Harness::frame() { return backend_->frame(); }
bool Harness::frame(float dt) { return backend_->frame(dt); }

void Harness::setClock(const eng::LocalTime& t) { engine_->clock().set(t); }
void Harness::advanceClock(double seconds) { engine_->clock().advance(seconds); }
eng::LocalTime Harness::now() { return engine_->clock().now(); }

void Harness::background() { backend_->background(); }
void Harness::foreground() { backend_->foreground(); }

void Harness::queueTouch(eng::EventDispatcher::TouchPhase phase, int id, float x, float y) {
    engine_->events().queueTouch(phase, id, {x, y});
}

void Harness::down(int id, float x, float y) {
    queueTouch(eng::EventDispatcher::TouchPhase::Began, id, x, y);
    frame();
}

void Harness::move(int id, float x, float y) {
    queueTouch(eng::EventDispatcher::TouchPhase::Moved, id, x, y);
    frame();
}

void Harness::up(int id, float x, float y) {
    queueTouch(eng::EventDispatcher::TouchPhase::Ended, id, x, y);
    frame();
}

void Harness::cancel(int id, float x, float y) {
    queueTouch(eng::EventDispatcher::TouchPhase::Cancelled, id, x, y);
    frame();
}

// Takes two frames and uses finger 0.
void Harness::tap(float x, float y) {
    down(0, x, y);
    up(0, x, y);
}

bool Harness::tapNode(const std::string& name) {
    eng::Node* node = eng::NodeNames::findShown(scene(), name);
    if (!node) return false;
    // The point is taken once, so the lift lands where the press did even if the node moves in
    // between.
    const eng::Vec2 at = eng::NodeNames::tapPoint(*node);
    tap(at.x, at.y);
    return true;
}

bool Harness::tapNodesApart(const std::vector<std::string>& names, int framesApart) {
    using Phase = eng::EventDispatcher::TouchPhase;
    const size_t gap = static_cast<size_t>(std::max(1, framesApart));
    std::vector<eng::Vec2> at(names.size());
    // The last finger comes down in frame (n - 1) * gap and needs one more frame to lift. Three
    // names at gap 2 give 2 * 2 + 2 = 6 frames: presses in 0, 2 and 4, lifts in 1, 3 and 5.
    const size_t frames = names.empty() ? 0 : (names.size() - 1) * gap + 2;
    for (size_t f = 0; f < frames; ++f) {
        // Finger i comes down in frame i * gap and lifts in the next one.
        if (f >= 1 && (f - 1) % gap == 0 && (f - 1) / gap < names.size()) {
            const size_t i = (f - 1) / gap;
            queueTouch(Phase::Ended, static_cast<int>(i) + 1, at[i].x, at[i].y);
        }
        if (f % gap == 0 && f / gap < names.size()) {
            const size_t i = f / gap;
            // Looked up only at its turn, so a name may belong to a node that an earlier tap
            // brings up.
            eng::Node* node = eng::NodeNames::findShown(scene(), names[i]);
            if (!node) return false;
            at[i] = eng::NodeNames::tapPoint(*node);
            queueTouch(Phase::Began, static_cast<int>(i) + 1, at[i].x, at[i].y);
        }
        frame();
    }
    return true;
}

void Harness::key(int code) {
    engine_->events().queueKeyRelease(code);
    frame();
}

}  // namespace harness
