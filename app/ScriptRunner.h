#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/Script.h"
#include "engine/base/Geometry.h"

namespace eng {
class Engine;
}

namespace app {

// What a script asks of the backend that runs the frames.
class ScriptTarget {
public:
    virtual ~ScriptTarget() = default;
    // The application's background handler and the store's flush; no frame runs until foreground.
    virtual void background() = 0;
    // The foreground handler runs just before the next frame's input.
    virtual void foreground() = 0;
    // A PNG of the frame as it stands; false with the reason.
    virtual bool screenshot(const std::string& file, std::string& error) = 0;
    // The run ends before the next frame.
    virtual void quit() = 0;
};

// Plays a parsed script into a running engine. The backend calls beforeFrame() before each frame
// (its per-frame hook); commands whose time has come run there, so the input they queue is
// dispatched in that frame's input phase. Points are scaled from the 1334 x 768 design frame to the
// frame size.
//
// The run's time is the game time of the frames plus the time spent in the background: between
// `background` and `foreground` no frame runs, and skipBackground() moves the time and the local
// clock on to the next command.
//
// Gestures: `tap` is down in one frame and up in the next; `hold X Y D` goes up in the first frame
// at least D seconds after the down; `drag` moves once a frame along the straight line, reaching the
// end point at D and going up there in the same frame. Each gesture has its own touch id, above the
// ids `down`/`move`/`up` may use.
class ScriptRunner {
public:
    // `tolerance`: a command runs in the frame that starts within this much of its time (half a
    // step). With `gapInHook` (the window, whose loop offers no hook while in the background) the
    // whole background span is carried out inside beforeFrame().
    ScriptRunner(std::vector<ScriptCommand> commands, std::string fileName, eng::Engine& engine, ScriptTarget& target,
                 double tolerance, bool gapInHook = false);

    // Asked before each command and gesture step: once it says so, the commands and gestures due
    // in this call wait (the run is being stopped). None by default.
    void setInterruption(std::function<bool()> interrupted) { interrupted_ = std::move(interrupted); }

    void beforeFrame();
    // In the background: moves the run's time and the local clock on to the next command (or to
    // `until` when none is due before it) and runs what is then due. False when nothing more came
    // before `until`.
    bool skipBackground(double until);

    double now() const;
    bool inBackground() const { return background_; }
    bool quitRequested() const { return quit_; }
    // Every command has run and no gesture is in flight.
    bool finished() const { return next_ >= commands_.size() && gestures_.empty(); }
    // Commands that could not do their work (no such node, a file that could not be written).
    int failures() const { return failures_; }

    // A design point (1334 x 768 frame) in frame pixels.
    static eng::Vec2 toFrame(float x, float y, eng::Size frame);

private:
    struct Gesture {
        ScriptCommand::Kind kind;
        int id;
        eng::Vec2 from, to;  // frame pixels
        double start;
        double duration;
        uint64_t startCall;  // the beforeFrame call that sent the down
    };

    void runDue();
    void run(const ScriptCommand& c);
    void advanceGestures();
    void fail(const ScriptCommand& c, const std::string& what);
    bool interrupted() const { return interrupted_ && interrupted_(); }
    void touch(int phase, int id, eng::Vec2 p);
    eng::Vec2 point(float x, float y) const;

    std::vector<ScriptCommand> commands_;
    std::string file_;
    eng::Engine& engine_;
    ScriptTarget& target_;
    double tolerance_;
    bool gapInHook_;
    size_t next_ = 0;
    double backgroundTime_ = 0;  // time spent in the background so far
    bool background_ = false;
    bool quit_ = false;
    int failures_ = 0;
    int nextGestureId_ = kMaxScriptTouchId + 1;
    uint64_t calls_ = 0;
    std::vector<Gesture> gestures_;
    std::function<bool()> interrupted_;
};

}  // namespace app
