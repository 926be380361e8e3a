#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/LocalClock.h"

namespace eng {

class ActionManager;
class Audio;
class Director;
class EventDispatcher;
class Files;
class Host;
class Notices;
class Random;
class Resources;
class Scheduler;
class Store;

// One running engine: every service the game reaches through the usual getInstance() calls.
// Tests and the program make one, use it, and destroy it; there is at most one at a time.
class Engine {
public:
    struct Config {
        Size frameSize{1334, 768};
        std::string dataDir;               // writable folder (created when missing)
        std::string assetsDir;             // assets folder (may be missing)
        std::string configDir;             // the controls' folder (made when written); dataDir when empty
        std::optional<uint32_t> seed;      // random seed; from the clock when absent
        std::optional<LocalTime> clock;    // fixed local clock start; the system clock when absent
        bool verbose = false;
        bool openStore = true;             // open dataDir/prefs.db
    };

    explicit Engine(const Config& config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& get();
    static Engine* current();

    const Config& config() const { return config_; }
    Director& director();
    Scheduler& scheduler();
    ActionManager& actions();
    EventDispatcher& events();
    Store& store();
    Audio& audio();
    Files& files();
    Resources& resources();
    Notices& notices();
    LocalClock& clock();
    Random& random();
    Host& host();
    void setHost(std::unique_ptr<Host> host);

    // Thread-safe: runs `fn` on the main thread in phase 4 of the next frame.
    void postToMainThread(std::function<void()> fn);
    // Phase 4: the posted call-backs, the host's tick and the store's queued writes.
    void runPosted(double gameTime);

    // False when the writable folder could not be made (the error says which and why).
    bool dataDirOk() const { return dataDirOk_; }
    const std::string& dataDirError() const { return dataDirError_; }

private:
    Config config_;
    std::unique_ptr<Notices> notices_;
    std::unique_ptr<Files> files_;
    std::unique_ptr<Store> store_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<LocalClock> clock_;
    std::unique_ptr<Random> random_;
    std::unique_ptr<Host> host_;
    std::unique_ptr<ActionManager> actions_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<EventDispatcher> events_;
    std::unique_ptr<Director> director_;
    std::mutex postedMutex_;
    std::vector<std::function<void()>> posted_;
    bool dataDirOk_ = true;
    std::string dataDirError_;
};

}  // namespace eng
