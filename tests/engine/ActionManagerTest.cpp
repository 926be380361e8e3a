// When actions, updates and animation clocks run: start frames, entering the scene, pausing,
// stopping, removal, and call-backs that remove their own node.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/Scene.h"
#include "engine/Scheduler.h"
#include "engine/input/TouchListener.h"
#include "EngineTestNodes.h"
#include "support/Harness.h"

using namespace eng;
using enginetest::Log;
using enginetest::LoggingNode;

namespace {

// Gives each test an engine of its own with an empty scene already running and its first frame
// done, so a test can add nodes and step frames of a chosen length at once.
class ActionManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        h.runScene(scene);
        h.frame();  // the first frame (dt 0)
    }
    // Call-backs record this number, which lets a test say in which frame something ran and not
    // only that it ran.
    uint64_t frameNo() { return h.director().frameNumber(); }
    // Members are destroyed in reverse order, so the log has to stay declared before the harness.
    Log log;  // outlives the engine: nodes still log while it shuts down
    harness::Harness h;
    Scene* scene = nullptr;
};

TEST_F(ActionManagerTest, AnActionStartedInAFrameFirstStepsInTheNext) {
    std::vector<uint64_t> steps;
    LoggingNode* starter = LoggingNode::create(&log, "starter");
    scene->addChild(starter);
    starter->scheduleUpdate();
    Node* target = Node::create();
    scene->addChild(target);
    uint64_t startedIn = 0;
    // Runs inside a frame, which is the case under test. The guard lets it start one action only,
    // though the update comes every frame.
    starter->onUpdate = [&](float) {
        if (startedIn) return;
        startedIn = frameNo();
        // Repeating an instant action forever steps it once per frame, so each entry is one frame
        // in which the action ran.
        target->runAction(RepeatForever::create(CallFunc::create([&] { steps.push_back(frameNo()); })));
    };
    h.frame();
    ASSERT_NE(startedIn, 0u);
    EXPECT_TRUE(steps.empty());
    h.frame();
    ASSERT_EQ(steps.size(), 1u);
    // Started in frame F, the action has its first step in F + 1, not later in F itself.
    EXPECT_EQ(steps[0], startedIn + 1);

    // Started between frames: the next frame.
    Node* other = Node::create();
    scene->addChild(other);
    uint64_t at = 0;
    other->runAction(CallFunc::create([&] { at = frameNo(); }));
    const uint64_t before = frameNo();
    h.frame();
    EXPECT_EQ(at, before + 1);
}

TEST_F(ActionManagerTest, ActionsStartedByACallBackWaitForTheNextFrame) {
    Node* n = Node::create();
    scene->addChild(n);
    // Hides the fixture's log: this one holds frame numbers.
    std::vector<uint64_t> log;
    n->runAction(CallFunc::create([&] {
        log.push_back(frameNo());
        // Added while the manager is stepping this very node's actions. If the new action joined
        // the running pass, both numbers would be equal.
        n->runAction(CallFunc::create([&] { log.push_back(frameNo()); }));
    }));
    h.frame();
    h.frame();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1], log[0] + 1);
}

TEST_F(ActionManagerTest, ActionsWaitUntilTheirNodeEnters) {
    // Held here because the node has no parent until the update below adds it.
    RefPtr<Node> n = Node::create();
    n->runAction(MoveBy::create(1, {60, 0}));
    h.advance(1.0);
    // The second that passed is the action's whole length, yet the node has not moved and the
    // action is still there: time outside the scene does not count.
    EXPECT_EQ(n->getPositionX(), 0);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);

    // Added during frame M (in an update): the first step comes in frame M+1.
    LoggingNode* adder = LoggingNode::create(&log, "adder");
    scene->addChild(adder);
    adder->scheduleUpdate();
    uint64_t addedIn = 0;
    adder->onUpdate = [&](float) {
        if (addedIn) return;
        addedIn = frameNo();
        scene->addChild(n);
    };
    h.frame();
    ASSERT_NE(addedIn, 0u);
    EXPECT_EQ(n->getPositionX(), 0);
    h.frame(0.5f);
    // Half of the 1 second action, so half of 60. Anything more would mean that time from before
    // the node entered had been counted.
    EXPECT_FLOAT_EQ(n->getPositionX(), 30);
}

TEST_F(ActionManagerTest, ANodeAddedDuringInputStepsFromTheNextFrame) {
    RefPtr<Node> n = Node::create();
    n->runAction(MoveBy::create(1, {60, 0}));
    Layer* layer = Layer::create();
    scene->addChild(layer);
    TouchListener* l = TouchListener::create();
    // The node is added while the queued touch is delivered, which happens inside the next frame.
    l->onTouchBegan = [&](Touch*) {
        scene->addChild(n);
        return true;
    };
    h.engine().events().addTouchListener(l, layer);
    h.queueTouch(EventDispatcher::TouchPhase::Began, 1, 10, 10);
    h.frame(0.5f);
    EXPECT_TRUE(n->isRunning());
    // That frame was 0.5 s long, but the node entered during it and gets none of its time; the
    // next 0.5 s moves it to 30.
    EXPECT_EQ(n->getPositionX(), 0);
    h.frame(0.5f);
    EXPECT_FLOAT_EQ(n->getPositionX(), 30);
}

// Both nodes move 100 in 1 second, so each 0.25 s frame that counts adds 25. The child, whose
// position is relative to its parent, shows that a pause does not spread down the tree.
TEST_F(ActionManagerTest, PauseFreezesOnlyTheNodesOwnActionsAndUpdate) {
    LoggingNode* parent = LoggingNode::create(&log, "parent");
    Node* child = Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    parent->scheduleUpdate();
    parent->runAction(MoveBy::create(1, {100, 0}));
    child->runAction(MoveBy::create(1, {100, 0}));
    h.frame(0.25f);
    parent->pause();
    parent->pause();  // a flag, not counted
    log.clear();
    h.frame(0.25f);
    // The parent stays at the 25 of the first frame, while the child has had two frames and stands
    // at 50.
    EXPECT_FLOAT_EQ(parent->getPositionX(), 25);
    EXPECT_FLOAT_EQ(child->getPositionX(), 50);
    EXPECT_TRUE(log.empty());

    // An action started while paused waits for the resume too.
    int fired = 0;
    parent->runAction(CallFunc::create([&] { ++fired; }));
    h.frame(0.25f);
    EXPECT_EQ(fired, 0);

    // One resume undoes both pauses above.
    parent->resume();
    h.frame(0.25f);
    EXPECT_FLOAT_EQ(parent->getPositionX(), 50);  // continues where it stopped
    EXPECT_EQ(fired, 1);
    // The log was cleared when the pause began, so the single entry also proves that the paused
    // frames brought no update.
    EXPECT_EQ(log, Log{"parent:update"});
}

// A pause holds a node's actions and its update. Stopping all actions lifts it for actions started
// afterwards, but not for the update, and the node still reports itself paused.
TEST_F(ActionManagerTest, AfterStopAllActionsOnAPausedNodeNewActionsRunAtOnce) {
    LoggingNode* n = LoggingNode::create(&log, "n");
    scene->addChild(n);
    n->scheduleUpdate();
    int old = 0, fresh = 0;
    n->runAction(Sequence::create(DelayTime::create(0.1), CallFunc::create([&] { ++old; })));
    n->pause();
    n->stopAllActions();
    // The 0.5 s frame below is longer than the delay, so one frame is enough to tell a waiting
    // action from a running one.
    n->runAction(Sequence::create(DelayTime::create(0.1), CallFunc::create([&] { ++fresh; })));
    log.clear();
    h.frame(0.5f);
    EXPECT_EQ(old, 0);
    EXPECT_EQ(fresh, 1);
    EXPECT_TRUE(log.empty());  // its update stays paused
    EXPECT_TRUE(n->isPaused());

    // After a resume and a new pause, actions wait again.
    n->resume();
    // The exception ends with the resume: a new pause holds new actions again.
    n->pause();
    int later = 0;
    n->runAction(CallFunc::create([&] { ++later; }));
    h.frame(0.5f);
    EXPECT_EQ(later, 0);
}

TEST_F(ActionManagerTest, StopAllActionsDropsPendingCallBacks) {
    Node* n = Node::create();
    scene->addChild(n);
    int fired = 0;
    n->runAction(Sequence::create(DelayTime::create(1), CallFunc::create([&] { ++fired; })));
    n->runAction(RepeatForever::create(CallFunc::create([&] { ++fired; })));
    // A frame without time: the repeating action fires once, while the delayed one still has its
    // full second to wait.
    h.frame(0.0f);
    EXPECT_EQ(fired, 1);
    n->stopAllActions();
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    // Twice the delay, so a sequence that had survived the stop would certainly have fired.
    h.frame(2.0f);
    EXPECT_EQ(fired, 1);

    // stopAction takes one action only.
    Action* a = n->runAction(Sequence::create(DelayTime::create(1), CallFunc::create([&] { fired += 10; })));
    n->runAction(Sequence::create(DelayTime::create(1), CallFunc::create([&] { fired += 100; })));
    n->stopAction(a);
    h.frame(1.0f);
    EXPECT_EQ(fired, 101);
}

TEST_F(ActionManagerTest, ACallBackMayRemoveItsOwnNodeOrAnAncestor) {
    struct Case { const char* name; bool removeAncestor; };
    for (Case c : {Case{"own node", false}, Case{"ancestor", true}}) {
        SCOPED_TRACE(c.name);
        Node* parent = Node::create();
        Node* n = Node::create();
        parent->addChild(n);
        scene->addChild(parent);
        // Weak pointers keep nothing alive, so they show whether the nodes were really freed.
        WeakPtr<Node> weak(n), weakParent(parent);
        bool aliveDuringCall = false, restRan = false, siblingRan = false;
        n->runAction(Sequence::create(CallFunc::create([&] {
                                          if (c.removeAncestor) parent->removeFromParent();
                                          else n->removeFromParent();
                                          // The node is out of the scene and its actions are gone
                                          // already, but it must stay alive until its own
                                          // call-back returns. Otherwise the rest of this
                                          // call-back would work on freed memory.
                                          aliveDuringCall = weak.get() != nullptr && n->getNumberOfRunningActions() == 0;
                                      }),
                                      CallFunc::create([&] { restRan = true; })));
        n->runAction(CallFunc::create([&] { siblingRan = true; }));
        h.frame();
        EXPECT_TRUE(aliveDuringCall);
        EXPECT_FALSE(restRan);
        EXPECT_FALSE(siblingRan);  // removal stopped it at once
        // In both cases the scene's tree was all that held the nodes, so they are gone by the end
        // of the frame. When only the node itself was removed, its parent stays in the scene.
        EXPECT_FALSE(weak);        // freed once nothing holds it
        if (c.removeAncestor) {
            EXPECT_FALSE(weakParent);
        }
    }
}

TEST_F(ActionManagerTest, ACallBackStoppingItsOwnNodeEndsItsSequence) {
    Node* n = Node::create();
    scene->addChild(n);
    std::vector<std::string> log;
    n->runAction(Sequence::create(CallFunc::create([&] {
                                      // Stops the sequence that is running this call-back, then
                                      // starts a new action on the same node. The stop must end
                                      // the old sequence before "rest" without touching the new
                                      // action, which waits for the next frame like any action
                                      // started by a call-back.
                                      n->stopAllActions();
                                      n->runAction(CallFunc::create([&] { log.push_back("new"); }));
                                      log.push_back("stop");
                                  }),
                                  CallFunc::create([&] { log.push_back("rest"); })));
    h.frame();
    EXPECT_EQ(log, (std::vector<std::string>{"stop"}));
    h.frame();
    EXPECT_EQ(log, (std::vector<std::string>{"stop", "new"}));
}

TEST_F(ActionManagerTest, RemovalStopsActionsUpdatesAndListenersOfTheWholeSubtreeAtOnce) {
    LoggingNode* parent = LoggingNode::create(&log, "parent");
    LoggingNode* child = LoggingNode::create(&log, "child");
    parent->addChild(child);
    scene->addChild(parent);
    // Keeps both nodes alive after the removal, so that their state can be asked for and the
    // parent added again.
    RefPtr<LoggingNode> keepParent(parent), keepChild(child);
    for (LoggingNode* n : {parent, child}) {
        n->scheduleUpdate();
        // The node pointer is captured by value, as the loop variable is gone by the time the
        // call-back runs.
        n->runAction(RepeatForever::create(CallFunc::create([this, n] { log.push_back(n->getName() + ":action"); })));
        TouchListener* l = TouchListener::create();
        l->onTouchBegan = [this, n](Touch*) {
            log.push_back(n->getName() + ":touch");
            return false;
        };
        h.engine().events().addTouchListener(l, n);
    }
    h.frame();
    EXPECT_EQ(std::count(log.begin(), log.end(), "child:action"), 1);

    // Removed by another node's update during a frame: nothing of the subtree runs after that.
    LoggingNode* remover = LoggingNode::create(&log, "remover");
    scene->addChild(remover);
    remover->scheduleUpdate();
    bool removed = false;
    remover->onUpdate = [&](float) {
        if (!removed) parent->removeFromParent();
        removed = true;
    };
    h.frame();
    // What was asked of the parent alone must have reached the child as well.
    EXPECT_EQ(parent->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(parent->isUpdateScheduled());
    EXPECT_FALSE(child->isUpdateScheduled());
    EXPECT_EQ(h.engine().events().touchListenerCount(), 0u);
    // Drops what the removal itself logged, leaving only what happens after the nodes return.
    log.clear();
    scene->addChild(parent);
    // A listener or an action that had survived would add a ":touch" or ":action" entry here.
    h.tap(10, 10);
    h.advance(0.5);
    // They entered again, but what was stopped stays stopped.
    log.erase(std::remove(log.begin(), log.end(), "remover:update"), log.end());
    // Children report entering before their parent.
    EXPECT_EQ(log, (Log{"child:enter", "parent:enter"}));
}

TEST_F(ActionManagerTest, RemovalWithoutCleanupKeepsActionsWaiting) {
    Node* n = Node::create();
    scene->addChild(n);
    RefPtr<Node> keep(n);
    n->runAction(MoveBy::create(1, {100, 0}));
    h.frame(0.5f);
    // Unlike a plain removal, this one leaves the action in place. It stands still while the node
    // is outside: 50 after the first half second, still 50 after the one outside, 100 after the
    // one back in the scene.
    n->removeFromParentAndCleanup(false);
    h.frame(0.5f);
    EXPECT_FLOAT_EQ(n->getPositionX(), 50);
    scene->addChild(n);
    h.frame(0.5f);
    EXPECT_FLOAT_EQ(n->getPositionX(), 100);
}

// ---- animation clocks (skeleton playback)

class ClockNode : public Node {
public:
    // Registers the clock at creation, before the node is in any scene, so the order of these
    // calls is the registration order the tests rely on. The log is kept as a plain pointer and
    // must outlive the node.
    static ClockNode* create(Log* log, const std::string& name) {
        auto* n = makeAutoreleased<ClockNode>();
        n->log_ = log;
        n->setName(name);
        n->registerAnimationClock();
        return n;
    }
    // Notes each call and adds up the time passed in, so a test can check both the order of the
    // clocks and how much time each one got.
    void advanceAnimation(float dt) override {
        log_->push_back(getName() + ":clock");
        total += dt;
    }
    float total = 0;

private:
    Log* log_ = nullptr;
};

TEST_F(ActionManagerTest, AnimationClocksRunAfterTheActionsInRegistrationOrder) {
    // Created in the order b, a but added to the scene in the order a, b, to tell registration
    // order from scene order.
    ClockNode* b = ClockNode::create(&log, "b");
    ClockNode* a = ClockNode::create(&log, "a");
    scene->addChild(a);
    scene->addChild(b);
    a->runAction(RepeatForever::create(CallFunc::create([&] { log.push_back("a:action"); })));
    h.frame(0.0f);  // entered between frames: both run from this frame
    EXPECT_EQ(log, (Log{"a:action", "b:clock", "a:clock"}));

    // Paused: no clock; stopAllActions never stops it; not in the scene: no clock.
    log.clear();
    a->pause();
    b->stopAllActions();
    h.frame(0.5f);
    EXPECT_EQ(log, (Log{"b:clock"}));
    EXPECT_FLOAT_EQ(b->total, 0.5f);
    // The only frame in which this clock ran had no length, so its total is still 0.
    EXPECT_FLOAT_EQ(a->total, 0.0f);

    RefPtr<ClockNode> keep(b);
    b->removeFromParent();
    log.clear();
    h.frame(0.5f);
    // One node is paused and the other outside the scene, so neither a clock nor the repeating
    // action logs anything.
    EXPECT_TRUE(log.empty());
}

TEST_F(ActionManagerTest, AClockNodeThatEntersDuringAFrameStartsInTheNext) {
    RefPtr<ClockNode> c = ClockNode::create(&log, "c");
    // Actions run before the clocks, so the node is already in the scene when this frame's clocks
    // have their turn. Its clock must wait for the next frame all the same.
    scene->runAction(CallFunc::create([&] { scene->addChild(c); }));
    h.frame(0.5f);
    EXPECT_TRUE(c->isRunning());
    EXPECT_TRUE(log.empty());
    h.frame(0.5f);
    EXPECT_EQ(log, (Log{"c:clock"}));
}

// ---- scheduler

TEST_F(ActionManagerTest, UpdatesRunInSchedulingOrderFromTheNextFrame) {
    // Created and added before the other one but scheduled after it: only the scheduling order
    // counts.
    LoggingNode* second = LoggingNode::create(&log, "second");
    LoggingNode* first = LoggingNode::create(&log, "first");
    scene->addChild(second);
    scene->addChild(first);
    first->scheduleUpdate();
    second->scheduleUpdate();
    first->scheduleUpdate();  // already scheduled: keeps its place
    LoggingNode* late = LoggingNode::create(&log, "late");
    scene->addChild(late);
    // Runs on every update of this node, so from the second frame on it also repeats a request
    // that is already in force, which must not add a second update.
    first->onUpdate = [&](float) { late->scheduleUpdate(); };
    log.clear();
    h.frame();
    // The late node was scheduled while this frame's updates were running, so it is missing here
    // and comes last in the next frame.
    EXPECT_EQ(log, (Log{"first:update", "second:update"}));
    log.clear();
    h.frame();
    EXPECT_EQ(log, (Log{"first:update", "second:update", "late:update"}));

    second->unscheduleUpdate();
    log.clear();
    h.frame();
    // Taking out the middle entry leaves the order of the others as it was.
    EXPECT_EQ(log, (Log{"first:update", "late:update"}));
}

TEST_F(ActionManagerTest, ANodeRemovedByAnEarlierUpdateIsSkippedSafely) {
    LoggingNode* killer = LoggingNode::create(&log, "killer");
    LoggingNode* victim = LoggingNode::create(&log, "victim");
    scene->addChild(killer);
    scene->addChild(victim);
    killer->scheduleUpdate();
    victim->scheduleUpdate();
    WeakPtr<LoggingNode> weak(victim);
    // Removes and frees a node whose turn is still to come in the same pass, so the scheduler must
    // not touch it when it gets there.
    killer->onUpdate = [&](float) {
        if (weak) weak->removeFromParent();  // freed right here: only its parent held it
    };
    log.clear();
    h.frame();
    EXPECT_FALSE(weak);
    // The exit is logged by the removal; an update of the victim would stand in this list as well.
    EXPECT_EQ(log, (Log{"killer:update", "victim:exit"}));
    EXPECT_EQ(h.engine().scheduler().scheduledCount(), 1u);
}

TEST_F(ActionManagerTest, DestroyedNodesUnregisterEverything) {
    {
        // This node never enters the scene, so no removal cleans up after it: its action, its
        // update and its listener have to go when it is destroyed.
        RefPtr<Node> n = Node::create();
        n->runAction(MoveBy::create(1, {1, 1}));
        n->scheduleUpdate();
        h.engine().events().addTouchListener(TouchListener::create(), n);
    }
    h.frame();
    EXPECT_EQ(h.engine().actions().runningActionCount(), 0u);
    EXPECT_EQ(h.engine().scheduler().scheduledCount(), 0u);
    EXPECT_EQ(h.engine().events().touchListenerCount(), 0u);
}

}  // namespace
