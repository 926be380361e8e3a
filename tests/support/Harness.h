#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Audio.h"
#include "engine/Engine.h"
#include "engine/input/EventDispatcher.h"
#include "engine/base/Geometry.h"
#include "engine/platform/Host.h"
#include "engine/base/LocalClock.h"

namespace eng {
class Application;
class Director;
class HeadlessBackend;
class Node;
class Scene;
class Store;
}  // namespace eng

namespace harness {

// A host whose answers the test sets: video readiness, completion, and rewards delivered on a
// chosen frame (in that frame's phase 4, through the reward handler the game set). Every call is
// recorded with its game time.
class ScriptedHost : public eng::Host {
public:
    void setReady(bool ready) { ready_ = ready; }
    void setComplete(bool complete) { complete_ = complete; }
    // Delivers `amount` for `video` in phase 4 of frame `frame` (the director's frame number).
    void deliverOnFrame(uint64_t frame, const std::string& video, int amount);

    bool isVideoRequest() override;
    bool isComplete() override;
    void showInterstitial() override;
    void showRewardedVideo(const std::string& video) override;
    void openVideoChannel() override;
    void tick(double gameTime) override;

private:
    struct Delivery {
        uint64_t frame;
        std::string video;
        int amount;
    };
    bool ready_ = true;
    bool complete_ = false;
    double time_ = 0;
    std::vector<Delivery> deliveries_;
};

// One engine in a temporary writable folder (removed at the end), with a fixed seed and clock, the
// headless backend and the scripted host.
class Harness {
public:
    struct Options {
        eng::Size frameSize{1334, 768};
        uint32_t seed = 12345;
        eng::LocalTime clock{2024, 3, 1, 12, 0, 0};
        int fps = 60;
        std::string assetsDir;  // empty: an empty "assets" folder inside the temporary folder
        bool openStore = true;
        bool verbose = false;
        // The writable folder to use (ending in '/'), kept when the harness goes; empty: a
        // temporary one, removed with it.
        std::string dataDir;
    };

    Harness();
    explicit Harness(const Options& options);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    eng::Engine& engine() { return *engine_; }
    eng::HeadlessBackend& backend() { return *backend_; }
    eng::Director& director();
    ScriptedHost& host() { return *host_; }
    eng::Store& store();

    // The writable folder (ends in '/'), the game database and the store file in it.
    const std::string& dataDir() const { return dataDir_; }
    std::string dbPath() const { return dataDir_ + "db.db"; }
    std::string prefsPath() const { return dataDir_ + "prefs.db"; }
    const std::string& assetsDir() const { return assetsDir_; }

    const std::vector<eng::Audio::Call>& sounds();
    const std::vector<eng::Host::Call>& hostCalls() const { return host_->calls(); }
    // Notices the engine gave (captured, not printed).
    const std::vector<std::string>& notices() const { return notices_; }

    // Launches an application (context attributes, then launching finished).
    bool runApplication(eng::Application& app);
    // Runs a scene: the first one enters at once; later ones replace the running one in phase 5 of
    // the next frame.
    void runScene(eng::Scene* scene);
    eng::Scene* scene();
    // A node of the running scene by name (depth-first), or nullptr.
    eng::Node* find(const std::string& name);

    // Frames until game time moved on by `seconds`.
    void advance(double seconds);
    // One frame of the standard step (dt 0 for the first after start or foreground).
    bool frame();
    // One frame of a chosen dt.
    bool frame(float dt);

    void setClock(const eng::LocalTime& t);
    void advanceClock(double seconds);
    eng::LocalTime now();

    void background();
    void foreground();

    // A touch down and up at a point, one frame each.
    void tap(float x, float y);
    // Taps the centre of the named node's world rectangle, as a script's tap-node does: the first
    // shown node of that name in the dump's order (a bare list name finds its members too, see
    // NodeNames); false when there is none.
    bool tapNode(const std::string& name);
    // Taps the named nodes one after another, as tapNode does, each press `framesApart` frames
    // after the one before (a tap's down and up are a frame apart, so at 1 the next finger comes
    // down in the frame the last one lifts); false, at once, when a node is not there at its turn.
    bool tapNodesApart(const std::vector<std::string>& names, int framesApart);
    // One touch phase, then one frame.
    void down(int id, float x, float y);
    void move(int id, float x, float y);
    void up(int id, float x, float y);
    void cancel(int id, float x, float y);
    // Queues a touch phase without running a frame (several in one frame).
    void queueTouch(eng::EventDispatcher::TouchPhase phase, int id, float x, float y);
    // A key release (6 is the back key), then one frame.
    void key(int code);

private:
    std::string dataDir_;
    std::string assetsDir_;
    std::string tempRoot_;
    std::vector<std::string> notices_;
    ScriptedHost* host_ = nullptr;
    std::unique_ptr<eng::Engine> engine_;
    std::unique_ptr<eng::HeadlessBackend> backend_;
};

}  // namespace harness
