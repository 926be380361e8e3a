/*
 * Builds the services the game shares, hands them out by reference and tears them down in a chosen
 * order. The constructor publishes the engine through one global pointer, which the static
 * accessors read and the destructor clears last. Work from other threads enters through a
 * mutex-guarded list, which the director empties on the main thread in phase 4 of each frame.
 */
#include "engine/Engine.h"

#include <cassert>
#include <ctime>

#include "engine/actions/ActionManager.h"
#include "engine/platform/Audio.h"
#include "engine/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/Files.h"
#include "engine/platform/Host.h"
#include "engine/base/LocalClock.h"
#include "engine/base/Notices.h"
#include "engine/platform/NullHost.h"
#include "engine/base/Random.h"
#include "engine/base/Ref.h"
#include "engine/platform/Resources.h"
#include "engine/Scheduler.h"
#include "engine/platform/Store.h"

namespace eng {

namespace {
Engine* g_current = nullptr;
}

Engine::Engine(const Config& config) : config_(config) {
    assert(!g_current && "one engine at a time");
    g_current = this;

    notices_ = std::make_unique<Notices>();
    notices_->setVerbose(config.verbose);

    files_ = std::make_unique<Files>();
    const std::string dataDir = config.dataDir.empty() ? Files::defaultWritablePath() : config.dataDir;
    dataDirOk_ = files_->setWritablePath(dataDir, &dataDirError_);
    files_->setAssetsPath(config.assetsDir);
    files_->setConfigPath(config.configDir);

    store_ = std::make_unique<Store>();
    // The store object exists even when it is not opened here, so store() has something to return
    // in either case.
    if (config.openStore && dataDirOk_) store_->open(files_->writablePath() + "prefs.db");

    clock_ = config.clock ? std::make_unique<LocalClock>(*config.clock) : std::make_unique<LocalClock>();
    // A configured seed is used as given, even 0, since the test is for presence. Without one, the
    // system time is mixed in, so a fixed clock alone does not make the random numbers repeatable.
    uint32_t seed = config.seed ? *config.seed
                                : static_cast<uint32_t>(LocalClock::toSeconds(clock_->now()) ^
                                                        static_cast<int64_t>(std::time(nullptr)));
    random_ = std::make_unique<Random>(seed);

    audio_ = std::make_unique<Audio>();
    // Needs the files and notices made above, as it is handed references to both.
    resources_ = std::make_unique<Resources>(*files_, *notices_);
    host_ = std::make_unique<NullHost>();

    // Made before the action manager and the scheduler, which are both given a reference to its
    // frame counter.
    director_ = std::make_unique<Director>(config.frameSize);
    actions_ = std::make_unique<ActionManager>(director_->frameCounter());
    scheduler_ = std::make_unique<Scheduler>(director_->frameCounter());
    events_ = std::make_unique<EventDispatcher>();
}

Engine::~Engine() {
    // Nodes go first, while the managers they unregister from still exist.
    AutoreleasePool::instance().drain();
    director_->shutdown();
    AutoreleasePool::instance().drain();
    // Flushed after the scene's exit handlers have run, so what they stored is included.
    if (store_) store_->flush();
    director_.reset();
    events_.reset();
    scheduler_.reset();
    actions_.reset();
    AutoreleasePool::instance().drain();
    g_current = nullptr;
}

// Requires a live engine; code that may run without one should test current() for null instead.
Engine& Engine::get() {
    assert(g_current && "no engine");
    return *g_current;
}

Engine* Engine::current() { return g_current; }

Director& Engine::director() { return *director_; }
Scheduler& Engine::scheduler() { return *scheduler_; }
ActionManager& Engine::actions() { return *actions_; }
EventDispatcher& Engine::events() { return *events_; }
Store& Engine::store() { return *store_; }
Audio& Engine::audio() { return *audio_; }
Files& Engine::files() { return *files_; }
Resources& Engine::resources() { return *resources_; }
Notices& Engine::notices() { return *notices_; }
LocalClock& Engine::clock() { return *clock_; }
Random& Engine::random() { return *random_; }
Host& Engine::host() { return *host_; }

void Engine::setHost(std::unique_ptr<Host> host) {
    // Null installs a NullHost, because host() and runPosted dereference the pointer unchecked.
    host_ = host ? std::move(host) : std::make_unique<NullHost>();
}

void Engine::postToMainThread(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(postedMutex_);
    posted_.push_back(std::move(fn));
}

void Engine::runPosted(double gameTime) {
    // The list is swapped out under the lock and run after its release. A call-back can therefore
    // post again without deadlocking on the mutex, and its new entry waits for the next frame.
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(postedMutex_);
        batch.swap(posted_);
    }
    for (auto& fn : batch)
        if (fn) fn();
    host_->tick(gameTime);
    store_->applyQueued();
}

}  // namespace eng
