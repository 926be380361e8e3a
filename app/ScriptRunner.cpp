/*
 * Plays script commands into the engine as queued touches, key releases and clock moves, and hands
 * the rest to the target. Each beforeFrame() call first advances the gestures begun in earlier
 * calls, then runs the commands that have come due, so a finished gesture's up is queued ahead of
 * a new command's down in the same frame. next_ only moves forward through commands_, which relies
 * on their times never going back. Commands and gestures are both measured by now(), to which
 * skipBackground() adds the spans without frames. Once quit_ is set, later calls do nothing.
 */
#include "app/ScriptRunner.h"

#include <algorithm>

#include "app/Echo.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/KeyListener.h"
#include "engine/base/LocalClock.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/NodeNames.h"
#include "engine/base/Notices.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/TreeDump.h"

namespace app {

namespace {
using Kind = ScriptCommand::Kind;
using Phase = eng::EventDispatcher::TouchPhase;
constexpr float kDesignWidth = 1334.0f;
constexpr float kDesignHeight = 768.0f;
// Stands for "no limit": skipBackground() does not advance the clock to it, so a background with
// no command left leaves the time where it was.
constexpr double kForever = 1e300;
}  // namespace

// Takes over the commands and the file name, but keeps only references to the engine and the
// target, so both must outlive the runner.
ScriptRunner::ScriptRunner(std::vector<ScriptCommand> commands, std::string fileName, eng::Engine& engine,
                           ScriptTarget& target, double tolerance, bool gapInHook)
    : commands_(std::move(commands)),
      file_(std::move(fileName)),
      engine_(engine),
      target_(target),
      tolerance_(tolerance),
      gapInHook_(gapInHook) {}

// Each axis scales on its own: in a 2668 x 1536 frame the point 667, 384 becomes 1334, 768.
eng::Vec2 ScriptRunner::toFrame(float x, float y, eng::Size frame) {
    return {x * frame.width / kDesignWidth, y * frame.height / kDesignHeight};
}

eng::Vec2 ScriptRunner::point(float x, float y) const {
    return toFrame(x, y, engine_.director().getVisibleSize());
}

double ScriptRunner::now() const { return engine_.director().gameTime() + backgroundTime_; }

void ScriptRunner::touch(int phase, int id, eng::Vec2 p) {
    engine_.events().queueTouch(static_cast<Phase>(phase), id, p);
}

// A failed command still counts as run; the script goes on with the next one.
void ScriptRunner::fail(const ScriptCommand& c, const std::string& what) {
    ++failures_;
    engine_.notices().notice(file_ + ":" + std::to_string(c.line) + ": " + what);
}

void ScriptRunner::beforeFrame() {
    if (quit_) return;
    ++calls_;
    advanceGestures();
    runDue();
    if (gapInHook_) {
        // No hook runs while the window is in the background, so the span passes here at once.
        while (background_ && !quit_ && skipBackground(kForever)) {
        }
    }
}

// With the background entered at 5 and the next command at 65, the clock and backgroundTime_ both
// gain 60, so now() reads 65 and runDue() finds the command due. With nothing due by a finite
// `until`, the time still moves on to `until` before false is returned.
bool ScriptRunner::skipBackground(double until) {
    if (!background_ || quit_) return false;
    const double t = now();
    double target = until;
    bool due = next_ < commands_.size() && commands_[next_].time <= until;
    if (due) target = commands_[next_].time;
    if (target > t && target < kForever) {
        engine_.clock().advance(target - t);
        backgroundTime_ += target - t;
    }
    if (!due) return false;
    runDue();
    return true;
}

void ScriptRunner::runDue() {
    // The list is in time order, so the first command not yet due ends the search. With a
    // tolerance of 1/120 s, a command at 1.005 runs in the frame that starts at 1.0.
    while (!quit_ && next_ < commands_.size() && commands_[next_].time <= now() + tolerance_ && !interrupted()) {
        const ScriptCommand& c = commands_[next_++];
        run(c);
        // Headless, the frame this hook runs for must not run now; the run's loop takes the rest
        // (a foreground due at once included, so the frame after it has dt 0).
        if (c.kind == Kind::Background && !gapInHook_) break;
    }
}

void ScriptRunner::run(const ScriptCommand& c) {
    eng::Director& director = engine_.director();
    switch (c.kind) {
    case Kind::Tap:
    case Kind::Hold:
    case Kind::Drag: {
        // The start is now(), not the command's own time, so the duration counts from the frame
        // that queued the down. calls_ keeps the gesture from advancing before the next
        // beforeFrame().
        Gesture g{c.kind, nextGestureId_++, point(c.x, c.y), point(c.x, c.y), now(), c.duration, calls_};
        if (c.kind == Kind::Drag) g.to = point(c.x2, c.y2);
        touch(static_cast<int>(Phase::Began), g.id, g.from);
        gestures_.push_back(g);
        break;
    }
    case Kind::TapNode: {
        eng::Scene* scene = director.getRunningScene();
        eng::Node* node = eng::NodeNames::findShown(scene, c.text);
        // The command gives up before any down is queued, so no gesture is left waiting for its
        // up.
        if (!node) {
            fail(c, eng::NodeNames::anyNamed(scene, c.text)
                        ? "tap-node: no shown node named " + Echo::quoted(c.text) + " (only hidden ones) in the running scene"
                        : "tap-node: no node named " + Echo::quoted(c.text) + " in the running scene");
            break;
        }
        // Goes to the touch as it is, without the scaling that point() gives a script's
        // coordinates.
        const eng::Vec2 centre = eng::NodeNames::tapPoint(*node);
        Gesture g{Kind::Tap, nextGestureId_++, centre, centre, now(), 0, calls_};
        touch(static_cast<int>(Phase::Began), g.id, centre);
        gestures_.push_back(g);
        break;
    }
    case Kind::Down:
        touch(static_cast<int>(Phase::Began), c.id, point(c.x, c.y));
        break;
    case Kind::Move:
        touch(static_cast<int>(Phase::Moved), c.id, point(c.x, c.y));
        break;
    case Kind::Up:
        touch(static_cast<int>(Phase::Ended), c.id, point(c.x, c.y));
        break;
    case Kind::KeyBack:
        engine_.events().queueKeyRelease(eng::KeyListener::kBackKey);
        break;
    case Kind::Background:
        background_ = true;
        target_.background();
        break;
    case Kind::Foreground:
        background_ = false;
        target_.foreground();
        break;
    case Kind::Clock:
        // Moves the local clock alone. backgroundTime_ stays as it is, unlike in skipBackground(),
        // so later commands do not come due any sooner.
        engine_.clock().advance(c.seconds);
        break;
    case Kind::DumpTree: {
        std::string why;
        if (!eng::TreeDump::writeFile(c.text, eng::TreeDump::dumpRunning(), &why))
            fail(c, "dump-tree: cannot write " + c.text + " (" + why + ")");
        break;
    }
    case Kind::Screenshot: {
        std::string error;
        if (!target_.screenshot(c.text, error)) fail(c, "screenshot: " + error);
        break;
    }
    case Kind::Quit:
        quit_ = true;
        target_.quit();
        break;
    }
}

void ScriptRunner::advanceGestures() {
    const double t = now();
    // Finished gestures drop out in one pass, the rest keeping their order: N taps at one moment
    // cost N, not N * N.
    size_t kept = 0;
    size_t i = 0;
    for (; i < gestures_.size() && !interrupted(); ++i) {
        const Gesture& g = gestures_[i];
        bool done = false;
        if (g.startCall < calls_) {  // never in the frame that sent the down
            if (g.kind == Kind::Tap) {
                touch(static_cast<int>(Phase::Ended), g.id, g.from);
                done = true;
            } else if (g.kind == Kind::Hold) {
                // now() includes background time, so a hold that spans a long background can end
                // in the first frame after it.
                if (t + tolerance_ >= g.start + g.duration) {
                    touch(static_cast<int>(Phase::Ended), g.id, g.from);
                    done = true;
                }
            } else {
                // A drag of 1 s from x 100 to x 300 that began at 2.0 has f = 0.25 at 2.25 and
                // moves to x 150. A zero duration goes straight to the end instead of dividing by
                // zero.
                double f = g.duration > 0 ? (t - g.start) / g.duration : 1.0;
                // Within the tolerance of the end, f snaps to 1 so that the last move lands
                // exactly on the end point and the up follows in this frame.
                if (t + tolerance_ >= g.start + g.duration) f = 1.0;
                f = std::clamp(f, 0.0, 1.0);
                eng::Vec2 p = g.from + (g.to - g.from) * static_cast<float>(f);
                touch(static_cast<int>(Phase::Moved), g.id, p);
                if (f >= 1.0) {
                    touch(static_cast<int>(Phase::Ended), g.id, g.to);
                    done = true;
                }
            }
        }
        // kept never passes i, so this write cannot overwrite a gesture that is still to be
        // visited.
        if (!done) gestures_[kept++] = g;
    }
    // Those an interruption left unvisited stay as they are.
    for (; i < gestures_.size(); ++i) gestures_[kept++] = gestures_[i];
    gestures_.erase(gestures_.begin() + static_cast<std::ptrdiff_t>(kept), gestures_.end());
}

}  // namespace app
