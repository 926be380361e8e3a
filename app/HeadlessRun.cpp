#include "app/HeadlessRun.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <limits>
#include <thread>

#include "app/Screenshot.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/base/Notices.h"
#include "engine/input/EventDispatcher.h"

namespace app {

namespace {

volatile std::sig_atomic_t g_interrupted = 0;

extern "C" void onInterrupt(int) { g_interrupted = 1; }

bool interrupted() { return g_interrupted != 0; }

// Ctrl-C and kill end a headless run like its time running out: the store is flushed and the
// exit outputs are written. A frame under way ends at once too: the input still queued for it is
// dropped.
class InterruptGuard {
public:
    explicit InterruptGuard(eng::EventDispatcher& events) : events_(events) {
        g_interrupted = 0;
        oldInt_ = std::signal(SIGINT, onInterrupt);
        oldTerm_ = std::signal(SIGTERM, onInterrupt);
        events_.setInterruption(interrupted);
    }
    ~InterruptGuard() {
        events_.setInterruption(nullptr);
        std::signal(SIGINT, oldInt_);
        std::signal(SIGTERM, oldTerm_);
    }
    InterruptGuard(const InterruptGuard&) = delete;
    InterruptGuard& operator=(const InterruptGuard&) = delete;

private:
    eng::EventDispatcher& events_;
    void (*oldInt_)(int);
    void (*oldTerm_)(int);
};

}  // namespace

HeadlessRun::HeadlessRun(eng::Engine& engine, eng::Application& app, const RunPlan& plan)
    : engine_(engine), app_(app), plan_(plan), backend_(engine, plan.fps) {
    if (plan_.script)
        runner_ = std::make_unique<ScriptRunner>(plan_.script->commands, plan_.scriptFile, engine_, *this,
                                                 0.5 * backend_.stepDt());
    if (runner_) runner_->setInterruption(interrupted);
    backend_.setFrameHook([this] {
        if (runner_) runner_->beforeFrame();
    });
}

HeadlessRun::~HeadlessRun() = default;

void HeadlessRun::background() { backend_.background(); }
void HeadlessRun::foreground() { backend_.foreground(); }
bool HeadlessRun::screenshot(const std::string& file, std::string& error) { return writeScreenshot(file, error); }
// The frame about to run does not run.
void HeadlessRun::quit() { engine_.director().end(); }

void HeadlessRun::watchScenes() {
    if (auto layer = scenes_.poll(engine_.director())) {
        std::string line = "tarvolin: scene " + *layer;
        if (plan_.announceScenes)
            engine_.notices().notice(line);
        else
            engine_.notices().verbose(line);
    }
}

int HeadlessRun::run() {
    InterruptGuard interrupts(engine_.events());
    eng::Director& director = engine_.director();
    backend_.launch(app_);
    watchScenes();

    const double half = 0.5 * backend_.stepDt();
    const double limit = plan_.seconds ? *plan_.seconds : std::numeric_limits<double>::infinity();
    const auto realStart = std::chrono::steady_clock::now();
    auto now = [&] { return runner_ ? runner_->now() : director.gameTime(); };
    // Paced at real time, the frame that starts at game time t starts t seconds into the run.
    auto waitForRealTime = [&] {
        if (plan_.realtime)
            std::this_thread::sleep_until(realStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                          std::chrono::duration<double>(now())));
    };

    while (!g_interrupted && !backend_.ended()) {
        if (now() >= limit - half) break;
        if (backend_.inBackground()) {
            // Only a script sends a headless run away; it alone can bring it back.
            if (!runner_ || !runner_->skipBackground(limit)) break;
            continue;
        }
        waitForRealTime();
        if (!backend_.frame() && !backend_.inBackground()) break;
        watchScenes();
    }
    // The last frame lasts its whole step too: a run of S seconds takes S seconds.
    if (!g_interrupted) waitForRealTime();
    backend_.finish();
    return runner_ ? runner_->failures() : 0;
}

}  // namespace app
