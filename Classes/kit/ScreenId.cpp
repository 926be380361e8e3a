#include "kit/ScreenId.h"

#include <memory>
#include <utility>

#include "engine/Director.h"
#include "engine/actions/Actions.h"
#include "engine/base/RefPtr.h"
#include "engine/input/EventDispatcher.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"

namespace {

// A screen on its way out takes no taps; it gets them back should it stay after all: when no scene
// comes of the next screen's factory (the director keeps the running one), or when the wait before
// its leave goes before it asked.
class LeavingScreen {
public:
    LeavingScreen() : screen_(eng::Director::getInstance()->getRunningScene()) {
        eng::EventDispatcher::closeInput(screen_.get());
    }
    ~LeavingScreen() {
        if (!gone_) eng::EventDispatcher::openInput(screen_.get());
    }
    LeavingScreen(const LeavingScreen&) = delete;
    LeavingScreen& operator=(const LeavingScreen&) = delete;
    void Gone() { gone_ = true; }

private:
    eng::WeakPtr<eng::Scene> screen_;
    bool gone_ = false;
};

}  // namespace

void GoToScreen(ScreenId screen) {
    LeaveForScene([screen] { return BuildScreen(screen); });
}

void LeaveForScene(eng::Director::SceneFactory next) {
    eng::Director* director = eng::Director::getInstance();
    if (director->hasPendingScene()) return;  // the first request of a frame is the one carried out
    auto leaving = std::make_shared<LeavingScreen>();
    director->replaceScene([next = std::move(next), leaving]() -> eng::Scene* {
        eng::Scene* scene = next();
        if (scene) leaving->Gone();
        return scene;
    });
}

eng::Action* LeaveAfter(eng::Node* runner, double seconds, std::function<void()> leave) {
    using namespace eng;
    auto leaving = std::make_shared<LeavingScreen>();
    return runner->runAction(Sequence::create(DelayTime::create(seconds), CallFunc::create([leaving, leave] {
                                                  leaving->Gone();  // the leave's own request gives its taps back if it fails
                                                  if (leave) leave();
                                              })));
}
