// Skeleton nodes: setting and queueing entries on track 0, when their clocks run (phase 2 after
// the actions, in the running scene, not paused), stopAllActions, shared data and the drawing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/platform/Resources.h"
#include "engine/nodes/SkeletonData.h"
#include "engine/nodes/SkeletonNode.h"
#include "engine/nodes/TreeDump.h"
#include "EngineTestNodes.h"
#include "WidgetFixture.h"

using namespace eng;

namespace {

// Lee_Run lasts 0.75 s and Lee_Idle 1.5 s; other names get the default 0.5 s.
const char* kLee = R"({"animations": {"Lee_Run": 0.75, "Lee_Idle": 1.5}})";

// Frame steps of exact binary fractions keep the clocks exact.
constexpr float kStep = 0.25f;

class SkeletonNodeTest : public widgettest::WidgetFixture {
protected:
    // Lee.json has to be written before a test creates its first Lee skeleton, because the 0.75 s
    // and 1.5 s lengths that the tests rely on come from it.
    void SetUp() override {
        WidgetFixture::SetUp();
        writeAsset("Lee.json", kLee);
    }
    // Each call makes a new node and puts it in the layer, so its clock runs with the frames that
    // follow. A test that takes the node out and still needs it must retain it first.
    SkeletonNode* lee() {
        SkeletonNode* s = SkeletonNode::create("Lee");
        layer->addChild(s);
        return s;
    }
    // Runs n frames of 0.25 s each, so frames(2) moves a running clock by 0.5 s.
    void frames(int n) {
        for (int i = 0; i < n; ++i) h.frame(kStep);
    }
};

TEST_F(SkeletonNodeTest, SetAnimationStartsAtZeroEvenWhenItPlaysAndDropsTheQueue) {
    SkeletonNode* s = lee();
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_FALSE(s->hasCurrent());
    s->setAnimation(0, "Lee_Run", true);
    frames(2);
    EXPECT_EQ(s->getCurrentAnimation(), "Lee_Run");
    EXPECT_EQ(s->getCurrentTime(), 0.5f);
    EXPECT_TRUE(s->isCurrentLoop());
    // The delay of 5 s is far beyond the frames run here, so the queue can only be empty below
    // because setAnimation dropped this entry.
    s->addAnimation(0, "Lee_Idle", true, 5);
    // Setting the animation that is already playing is not a no-op: the clock goes from 0.5 back
    // to 0 and the loop flag is replaced.
    s->setAnimation(0, "Lee_Run", false);
    EXPECT_EQ(s->getCurrentTime(), 0);
    EXPECT_FALSE(s->isCurrentLoop());
    EXPECT_TRUE(s->getQueue().empty());
    frames(1);
    EXPECT_EQ(s->getCurrentTime(), kStep);
}

// A positive delay is measured on the clock of the entry before and may cut it short: Run lasts
// 0.75 s but gives way to Hit at 0.5.
TEST_F(SkeletonNodeTest, QueuedEntriesBecomeCurrentWhenTheClockBeforeReachesTheirDelay) {
    SkeletonNode* s = lee();
    s->setAnimation(0, "Lee_Run", false);
    s->addAnimation(0, "Lee_Hit", false, 0.5f);
    // This 0.25 s counts from the start of Hit, not of Run, so Idle is due after the third frame:
    // 0.5 + 0.25 = 0.75 s.
    s->addAnimation(0, "Lee_Idle", true, 0.25f);
    ASSERT_EQ(s->getQueue().size(), 2u);
    EXPECT_EQ(s->getQueue()[0].animation, "Lee_Hit");
    EXPECT_EQ(s->describe(), "anim=Lee_Run loop=0 queue=2");
    frames(1);
    EXPECT_EQ(s->getCurrentAnimation(), "Lee_Run");
    frames(1);  // Run's clock reaches 0.5
    EXPECT_EQ(s->getCurrentAnimation(), "Lee_Hit");
    EXPECT_EQ(s->getCurrentTime(), 0);
    frames(1);
    EXPECT_EQ(s->getCurrentAnimation(), "Lee_Idle");
    EXPECT_TRUE(s->isCurrentLoop());
    EXPECT_EQ(s->describe(), "anim=Lee_Idle loop=1 queue=0");

    // A long frame goes through several entries, the time beyond each delay carried over.
    s->setAnimation(0, "Lee_Run", false);
    s->addAnimation(0, "Lee_Hit", false, 0.5f);
    s->addAnimation(0, "Lee_Idle", false, 0.25f);
    // Of the 1.0 s, 0.5 is used up by Run and 0.25 by Hit, which leaves 0.25 on Idle's clock.
    h.frame(1.0f);
    EXPECT_EQ(s->getCurrentAnimation(), "Lee_Idle");
    EXPECT_EQ(s->getCurrentTime(), 0.25f);
}

TEST_F(SkeletonNodeTest, ADelayOfZeroOrLessCountsFromTheEndOfTheEntryBefore) {
    struct Case {
        const char* name;
        const char* before;
        float delay;
        float resolved;
    };
    // The delay is added to the length of the entry before: 0.75 + 0 = 0.75, 1.5 - 0.5 = 1.0, and
    // 0.5 + 0 for a name not in the file. The last case gives 0.75 - 2 = -1.25, which is already
    // past.
    const std::vector<Case> cases = {
        {"zero after Run", "Lee_Run", 0, 0.75f},
        {"negative after Idle", "Lee_Idle", -0.5f, 1.0f},
        {"zero after an unknown animation", "Lee_Face_Hit_1", 0, SkeletonData::kDefaultDuration},
        {"more negative than the length", "Lee_Run", -2, 0},
    };
    for (const Case& c : cases) {
        SkeletonNode* s = lee();
        s->setAnimation(0, c.before, false);
        s->addAnimation(0, "Lee_Idle", false, c.delay);
        if (c.resolved > 0) {
            ASSERT_EQ(s->getQueue().size(), 1u) << c.name;
            EXPECT_FLOAT_EQ(s->getQueue()[0].delay, c.resolved) << c.name;
        } else {
            // No frame has run since the call, so addAnimation itself must make a due entry
            // current.
            EXPECT_EQ(s->getCurrentAnimation(), "Lee_Idle") << c.name << ": due at once";
        }
        s->removeFromParent();
    }
    // The delay of an entry queued behind another counts from that one's end.
    SkeletonNode* s = lee();
    s->setAnimation(0, "Lee_Hit", false);
    // A delay above zero is taken as it is, so this 1 does not depend on the length of Hit. Idle's
    // 0 below then resolves to Run's 0.75 s, not to Hit's 0.5 s or a sum of the two.
    s->addAnimation(0, "Lee_Run", false, 1);
    s->addAnimation(0, "Lee_Idle", false, 0);
    EXPECT_FLOAT_EQ(s->getQueue()[1].delay, 0.75f);
}

TEST_F(SkeletonNodeTest, AnEntryQueuedOnAnEmptyTrackWaitsItsDelay) {
    SkeletonNode* s = lee();
    // With nothing current there is no clock of an earlier entry to measure, yet the delay still
    // passes frame by frame: two frames of 0.25 s make it due.
    s->addAnimation(0, "Lee_Idle", true, 0.5f);
    EXPECT_FALSE(s->hasCurrent());
    frames(1);
    EXPECT_FALSE(s->hasCurrent());
    frames(1);
    EXPECT_EQ(s->getCurrentAnimation(), "Lee_Idle");
    s->clearTracks();
    // On an empty track there is no earlier entry whose end could be waited for, so a delay of 0
    // starts at once, without a frame.
    s->addAnimation(0, "Lee_Run", false, 0);
    EXPECT_EQ(s->getCurrentAnimation(), "Lee_Run");
}

TEST_F(SkeletonNodeTest, ClocksRunOnlyInTheRunningSceneFromTheFirstFrameThere) {
    SkeletonNode* s = SkeletonNode::create("Lee");
    // No parent holds the node yet, so the test keeps its own reference until addChild has taken
    // over.
    s->retain();
    s->setAnimation(0, "Lee_Run", true);
    s->addAnimation(0, "Lee_Idle", true, 0.25f);
    // Three frames are 0.75 s, well past the queued delay of 0.25, so a clock running outside the
    // scene would have switched to Idle.
    frames(3);
    EXPECT_EQ(s->getCurrentAnimation(), "Lee_Run");
    EXPECT_EQ(s->getCurrentTime(), 0);
    layer->addChild(s);
    s->release();
    frames(1);
    EXPECT_EQ(s->getCurrentAnimation(), "Lee_Idle");
    // Out of the scene, it stops where it is.
    s->retain();
    // The retain has to come before this call, since the layer's reference goes away here and the
    // node is used again afterwards.
    s->removeFromParent();
    frames(2);
    EXPECT_EQ(s->getCurrentTime(), 0);
    layer->addChild(s);
    s->release();
    // The time spent outside is not caught up: the clock goes on from 0 and two frames bring it to
    // 0.5.
    frames(2);
    EXPECT_EQ(s->getCurrentTime(), 0.5f);
}

TEST_F(SkeletonNodeTest, SetDuringAFrameFirstAdvancesInTheNext) {
    SkeletonNode* s = lee();
    // The action phase comes before the clock step of the same frame, so without special care the
    // new entry would already stand at 0.25 when the frame ends. It must still read 0.
    s->runAction(CallFunc::create([s] { s->setAnimation(0, "Lee_Run", false); }));
    frames(1);  // the call-back runs in this frame's action phase
    EXPECT_EQ(s->getCurrentAnimation(), "Lee_Run");
    EXPECT_EQ(s->getCurrentTime(), 0);
    frames(1);
    EXPECT_EQ(s->getCurrentTime(), kStep);
}

TEST_F(SkeletonNodeTest, ClockStepComesAfterTheActionsAndBeforeTheUpdates) {
    auto* watcher = enginetest::LoggingNode::create(&log, "watcher");
    layer->addChild(watcher);
    SkeletonNode* s = lee();
    s->setAnimation(0, "Lee_Run", true);
    // A clock never reads -1 here, so a call-back that did not run makes the checks fail.
    float seenByAction = -1, seenByUpdate = -1;
    watcher->onUpdate = [&](float) { seenByUpdate = s->getCurrentTime(); };
    watcher->scheduleUpdate();
    frames(1);
    // Runs in the second frame. The action still sees the 0.25 left by the first frame, the clock
    // then steps, and the update in that same frame sees 0.5.
    s->runAction(CallFunc::create([&] { seenByAction = s->getCurrentTime(); }));
    frames(1);
    EXPECT_EQ(seenByAction, kStep);
    EXPECT_EQ(seenByUpdate, 2 * kStep);
}

TEST_F(SkeletonNodeTest, PauseFreezesTheTrackAndStopAllActionsLeavesIt) {
    SkeletonNode* s = lee();
    s->setAnimation(0, "Lee_Run", true);
    s->addAnimation(0, "Lee_Idle", true, 0.5f);
    frames(1);
    s->pause();
    // Four frames are 1 s, which would carry a running clock past the queued entry's delay of 0.5.
    frames(4);
    EXPECT_EQ(s->getCurrentAnimation(), "Lee_Run");
    EXPECT_EQ(s->getCurrentTime(), kStep);
    s->resume();
    // Neither the current entry nor the queue is an action, so both survive, and the next frame
    // takes the clock from 0.25 to 0.5, where Idle is due.
    s->stopAllActions();
    frames(1);
    EXPECT_EQ(s->getCurrentAnimation(), "Lee_Idle");
    EXPECT_EQ(s->getQueue().size(), 0u);
}

TEST_F(SkeletonNodeTest, TwoNodesShareOneDataSetAndPlayOnTheirOwn) {
    // The lengths are shared through this pointer, while the track and its clock belong to each
    // node.
    std::shared_ptr<SkeletonData> data = h.engine().resources().skeleton("Lee");
    SkeletonNode* body = SkeletonNode::createWithData(data);
    SkeletonNode* face = SkeletonNode::createWithData(data, {60, 60});
    layer->addChild(body);
    layer->addChild(face);
    EXPECT_EQ(body->getSkeletonData(), face->getSkeletonData());
    EXPECT_EQ(face->getContentSize(), Size(60, 60));
    EXPECT_EQ(body->getContentSize(), SkeletonNode::kDefaultSize);
    body->setAnimation(0, "Lee_Run", true);
    frames(1);
    // Starts one frame after the body, so the clocks must differ: 0.5 against 0.25. The name is
    // not in Lee.json, which gives the face the default length.
    face->setAnimation(0, "Lee_Face_Idle", true);
    frames(1);
    EXPECT_EQ(body->getCurrentTime(), 2 * kStep);
    EXPECT_EQ(face->getCurrentTime(), kStep);
    EXPECT_FLOAT_EQ(body->getCurrentDuration(), 0.75f);
    EXPECT_FLOAT_EQ(face->getCurrentDuration(), SkeletonData::kDefaultDuration);
}

// Notes the skeleton placeholders drawn.
class SkeletonCanvas : public enginetest::RecordingCanvas {
public:
    struct Drawn {
        std::string name, animation;
        Affine transform;
        int opacity;
    };
    std::vector<Drawn> skeletons;
    // Records the call instead of drawing. The unnamed Vec2 is not kept.
    void drawSkeletonPlaceholder(const std::string& name, const std::string& animation, Vec2,
                                 const Affine& transform, int opacity) override {
        skeletons.push_back({name, animation, transform, opacity});
    }
};

TEST_F(SkeletonNodeTest, DrawsWithItsOpacityVisibilityAndMirroring) {
    SkeletonNode* s = lee();
    s->setAnimation(0, "Lee_Run", true);
    s->setOpacity(100);
    // Mirroring shows up as a negative x scale in the transform handed to the canvas, which is the
    // sign checked on transform.a.
    s->setScaleX(-1);
    SkeletonCanvas canvas;
    // No frame has run since setAnimation, so the entry has to be drawable with its clock still at
    // 0.
    h.director().drawScene(canvas);
    ASSERT_EQ(canvas.skeletons.size(), 1u);
    EXPECT_EQ(canvas.skeletons[0].name, "Lee");
    EXPECT_EQ(canvas.skeletons[0].animation, "Lee_Run");
    EXPECT_EQ(canvas.skeletons[0].opacity, 100);
    EXPECT_LT(canvas.skeletons[0].transform.a, 0);
    s->setVisible(false);
    // A fresh canvas, because the first one still holds the skeleton recorded above.
    SkeletonCanvas hidden;
    h.director().drawScene(hidden);
    EXPECT_TRUE(hidden.skeletons.empty());
}

TEST_F(SkeletonNodeTest, TheTreeDumpReadsTheTrack) {
    SkeletonNode* s = lee();
    s->setName("HeroSkeleton");
    // An empty track has no animation name to show and reads as "none".
    EXPECT_EQ(s->describe(), "anim=none loop=0 queue=0");
    s->setAnimation(0, "Lee_Idle", true);
    s->addAnimation(0, "Lee_Run", false, 1);
    const std::string dump = TreeDump::dumpRunning();
    // The node's describe() text closes the line after the general node fields. The newline in the
    // expected text makes sure that nothing follows it.
    EXPECT_NE(dump.find("SkeletonNode HeroSkeleton pos=(0,0) z=0 visible=1 opacity=255 scale=(1,1) "
                        "anim=Lee_Idle loop=1 queue=1\n"),
              std::string::npos)
        << dump;
}

}  // namespace
