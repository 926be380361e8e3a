// Action kinds: interpolation, end values, long frames, blink, repeats, clones, frame animation and
// progress actions, each in a running scene driven frame by frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "support/Harness.h"

using namespace eng;

namespace {

// gtest builds a new fixture object for each test, so the harness, the scene and the node start
// clean every time and no running action carries over. The fixture holds plain pointers to scene
// and node and never deletes them.
class ActionTest : public ::testing::Test {
protected:
    // The scene is handed to the harness before the node joins it, so the node enters a scene that
    // already runs. An action given to it is then stepped by the next h.frame().
    void SetUp() override {
        scene = Scene::create();
        h.runScene(scene);
        node = Node::create();
        scene->addChild(node);
    }
    harness::Harness h;
    Scene* scene = nullptr;
    Node* node = nullptr;
};

// One row of the interpolation table. The setup puts the node at its starting value, make builds
// the action, and read flattens the animated property into floats, so that one loop can check one,
// two or three components alike.
struct InterpolationCase {
    const char* name;
    std::function<void(Node*)> setup;
    std::function<Action*()> make;
    std::function<std::vector<float>(Node*)> read;
    // Must be shorter than the action's duration: the loop expects the action to be still running
    // after this frame.
    float firstDt;
    std::vector<float> mid;  // after firstDt
    std::vector<float> end;  // exactly, after the whole duration
};

// The readers below fix the order of the components, and the mid and end lists of a row must use
// the same order.
std::vector<float> pos(Node* n) { return {n->getPositionX(), n->getPositionY()}; }
std::vector<float> scl(Node* n) { return {n->getScaleX(), n->getScaleY()}; }
std::vector<float> rot(Node* n) { return {n->getRotation()}; }
// The cast is needed because braces refuse an implicit conversion from an integer to float. The
// value itself stays a whole number, so a truncated opacity can be compared exactly.
std::vector<float> opa(Node* n) { return {static_cast<float>(n->getOpacity())}; }
std::vector<float> col(Node* n) {
    Color3B c = n->getColor();
    return {static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b)};
}

TEST_F(ActionTest, InterpolatesLinearlyAndEndsExactly) {
    // Some rows need working out. JumpTo at 0.25 s is in the middle of its first of two jumps: x
    // is 20 + 40 * 0.25 = 30, y is 10 * 0.25 plus the full height 10, so 12.5. ScaleTo with two
    // factors lasts 2 s, so 0.5 s is a quarter: 1 - 0.25 = 0.75 and 2 + 2 * 0.25 = 2.5. TintBy
    // limits its target before it interpolates: blue 100 + 200 becomes 255, and halfway is 100 +
    // 77.5, cut to 177, where an unlimited target would give 200.
    const std::vector<InterpolationCase> cases = {
        {"MoveTo", [](Node* n) { n->setPosition(0, 0); }, [] { return MoveTo::create(1, {100, -40}); }, pos, 0.25f,
         {25, -10}, {100, -40}},
        {"MoveBy", [](Node* n) { n->setPosition(10, 10); }, [] { return MoveBy::create(1, {40, -20}); }, pos, 0.5f,
         {30, 0}, {50, -10}},
        {"JumpBy", [](Node* n) { n->setPosition(0, 0); }, [] { return JumpBy::create(1, {100, 0}, 50, 1); }, pos, 0.5f,
         {50, 50}, {100, 0}},
        {"JumpTo", [](Node* n) { n->setPosition(20, 0); }, [] { return JumpTo::create(1, {60, 10}, 10, 2); }, pos,
         0.25f, {30, 12.5f}, {60, 10}},
        {"ScaleTo one factor", [](Node* n) { n->setScale(1); }, [] { return ScaleTo::create(1, 3); }, scl, 0.5f, {2, 2},
         {3, 3}},
        {"ScaleTo two factors", [](Node* n) { n->setScale(1, 2); }, [] { return ScaleTo::create(2, 0, 4); }, scl, 0.5f,
         {0.75f, 2.5f}, {0, 4}},
        {"ScaleBy two factors", [](Node* n) { n->setScale(1, 0.5f); }, [] { return ScaleBy::create(1, 2, 4); }, scl,
         0.5f, {1.5f, 1.25f}, {2, 2}},
        {"RotateTo", [](Node* n) { n->setRotation(30); }, [] { return RotateTo::create(1, 90); }, rot, 0.5f, {60}, {90}},
        {"RotateBy", [](Node* n) { n->setRotation(10); }, [] { return RotateBy::create(1, -90); }, rot, 0.25f, {-12.5f},
         {-80}},
        {"FadeTo truncates", [](Node* n) { n->setOpacity(255); }, [] { return FadeTo::create(1, 0); }, opa, 0.5f,
         {127}, {0}},
        {"FadeIn from current", [](Node* n) { n->setOpacity(100); }, [] { return FadeIn::create(1); }, opa, 0.25f,
         {138}, {255}},
        {"FadeOut from current", [](Node* n) { n->setOpacity(200); }, [] { return FadeOut::create(1); }, opa, 0.25f,
         {150}, {0}},
        {"TintTo", [](Node* n) { n->setColor({255, 255, 255}); }, [] { return TintTo::create(1, 0, 100, 200); }, col,
         0.5f, {127, 177, 227}, {0, 100, 200}},
        {"TintBy", [](Node* n) { n->setColor({100, 100, 100}); }, [] { return TintBy::create(1, 50, -50, 200); }, col,
         0.5f, {125, 75, 177}, {150, 50, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row has its own node, so a property changed by one row can't leak into the next.
        // The earlier nodes stay in the scene, but their actions have ended.
        Node* n = Node::create();
        scene->addChild(n);
        c.setup(n);
        Action* a = c.make();
        n->runAction(a);
        // Read while the action is still running; the loop doesn't touch the action again after
        // the frame that ends it.
        const double total = a->duration();
        h.frame(c.firstDt);
        std::vector<float> mid = c.read(n);
        // The loop below indexes the expected list with the size of the read one, so a mismatch
        // has to end the test here. The later loop over end relies on the same reader giving the
        // same count.
        ASSERT_EQ(mid.size(), c.mid.size());
        for (size_t i = 0; i < mid.size(); ++i) EXPECT_NEAR(mid[i], c.mid[i], 1e-3) << "component " << i;
        EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
        // Plays exactly what is left, for instance 2 - 0.5 = 1.5 s for the ScaleTo with two
        // factors. The times in the table are binary fractions, so the two frames add up to the
        // duration without a rounding error.
        h.frame(static_cast<float>(total - c.firstDt));
        std::vector<float> end = c.read(n);
        // Compared with EQ where the middle allowed a tolerance: the last step has to land on the
        // end value itself, not on a sum of small steps that comes close.
        for (size_t i = 0; i < end.size(); ++i) EXPECT_EQ(end[i], c.end[i]) << "component " << i;
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    }
}

// The fraction is dropped, not rounded, whether the fade rises or falls. From 10 to 11 at 0.75 the
// exact value 10.75 reads 10, and from 255 to 0 at 0.5 the exact 127.5 reads 127.
TEST_F(ActionTest, OpacityStepsTruncate) {
    struct Case { int from, to; float t; int expected; };
    const Case cases[] = {{100, 200, 0.25f, 125}, {200, 100, 0.25f, 175}, {0, 255, 0.5f, 127},
                          {255, 0, 0.5f, 127},   {0, 255, 0.75f, 191},  {10, 11, 0.75f, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << "->" << c.to << " at " << c.t);
        Node* n = Node::create();
        scene->addChild(n);
        n->setOpacity(c.from);
        n->runAction(FadeTo::create(1, c.to));
        h.frame(c.t);
        EXPECT_EQ(n->getOpacity(), c.expected);
    }
}

TEST_F(ActionTest, FadesNeverChangeVisibility) {
    node->setVisible(false);
    node->setOpacity(0);
    // The 1 s frame is twice as long as the fade, so this also shows that the overshoot stops at
    // 255. Opacity and visibility are separate: a fully opaque node can stay hidden.
    node->runAction(FadeIn::create(0.5));
    h.frame(1.0f);
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_FALSE(node->isVisible());
}

TEST_F(ActionTest, ToActionReadsItsStartAtItsFirstStep) {
    node->runAction(MoveTo::create(1, {100, 0}));
    node->setPosition(50, 0);  // after the run, before the first step
    // Half of the way from 50 to 100 is 75, so the start is the 50 set after runAction() and not
    // the 0 the node had when the action was handed over.
    h.frame(0.5f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 75);
}

TEST_F(ActionTest, ToActionLastsItsFullDurationWhenStartEqualsEnd) {
    node->setPosition(30, 30);
    int fired = 0;
    // The callback serves as a probe for the end of the move. A move over no distance can't be
    // seen in the position, so only the moment the sequence goes on to its next member tells how
    // long it lasted.
    node->runAction(Sequence::create(MoveTo::create(1, {30, 30}), CallFunc::create([&] { ++fired; })));
    h.frame(0.5f);
    EXPECT_EQ(fired, 0);
    h.frame(0.5f);
    EXPECT_EQ(fired, 1);
}

// With a duration of 0 the share of time passed would be 0 / 0, so the action has to count as
// complete at once, even in a frame that itself lasts 0 s.
TEST_F(ActionTest, ZeroDurationCompletesInItsFirstStep) {
    node->runAction(MoveBy::create(0, {5, 0}));
    h.frame(0.0f);
    EXPECT_EQ(node->getPositionX(), 5);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// Each move adds its own share to wherever the node is, instead of writing start plus progress.
// That is why two moves can run together on one node and why a position set in between isn't
// overwritten.
TEST_F(ActionTest, MovesAddToTheCurrentPositionAndKeepTheGamesChanges) {
    node->setPosition(0, 0);
    node->runAction(MoveBy::create(1, {100, 0}));
    node->runAction(MoveBy::create(1, {0, 50}));
    h.frame(0.5f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 50);
    EXPECT_FLOAT_EQ(node->getPositionY(), 25);
    node->setPositionX(node->getPositionX() + 7);  // the game's own push during the move
    // The second half adds 50 to the pushed position: 50 + 7 + 50 = 107.
    h.frame(0.5f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 107);
    EXPECT_FLOAT_EQ(node->getPositionY(), 50);

    // A move-to takes its delta at its first step and keeps later pushes too.
    Node* other = Node::create();
    scene->addChild(other);
    // The delta is (200, 0), so the move adds nothing to y and the push of 3 is still there at the
    // end.
    other->runAction(MoveTo::create(1, {200, 0}));
    h.frame(0.5f);
    other->setPositionY(other->getPositionY() + 3);
    h.frame(0.5f);
    EXPECT_FLOAT_EQ(other->getPositionX(), 200);
    EXPECT_FLOAT_EQ(other->getPositionY(), 3);
}

TEST_F(ActionTest, LongFrameFiresEveryDueCallBackInOrder) {
    std::vector<std::string> log;
    // The inner lambda copies s, because the reference points at a string that is gone once mark()
    // returns, long before the callback fires. The log is captured by reference so that all
    // callbacks write to the same list.
    auto mark = [&](const std::string& s) { return CallFunc::create([&log, s] { log.push_back(s); }); };
    node->runAction(Sequence::create(DelayTime::create(1), mark("1s"), DelayTime::create(1), mark("2s"),
                                     DelayTime::create(1), mark("3s"), DelayTime::create(1), mark("4s")));
    // The frame covers the callbacks due at 1, 2 and 3 s and leaves 0.5 s in the fourth delay. The
    // next half second therefore completes that delay.
    h.frame(3.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"1s", "2s", "3s"}));
    h.frame(0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"1s", "2s", "3s", "4s"}));
}

// Each action gets the whole frame before the next one is stepped; time isn't sliced across
// actions. The sequence started first logs first, though its callback is due at 3 s and the
// other's at 1 s. Code that depends on order between two actions has to start them in that order.
TEST_F(ActionTest, LongFrameRunsActionsInStartOrderNotDueOrder) {
    std::vector<std::string> log;
    node->runAction(Sequence::create(DelayTime::create(3), CallFunc::create([&] { log.push_back("late"); })));
    node->runAction(Sequence::create(DelayTime::create(1), CallFunc::create([&] { log.push_back("early"); })));
    h.frame(3.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"late", "early"}));
}

TEST_F(ActionTest, LeftoverTimeCarriesIntoTheNextStep) {
    node->runAction(Sequence::create(DelayTime::create(1), MoveBy::create(1, {100, 0})));
    // The delay uses 1 s of the frame and the move gets the other 0.5 s at once, which is half of
    // 100. Without the carry, a sequence would fall behind by a little at each member.
    h.frame(1.5f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 50);
}

TEST_F(ActionTest, SpawnLastsAsLongAsItsLongestMember) {
    int fired = 0;
    // Members of 1, 2 and 0.5 s make a spawn of 2 s, the longest of them and not the sum.
    Spawn* spawn = Spawn::create(MoveBy::create(1, {10, 0}), FadeTo::create(2, 0), DelayTime::create(0.5));
    EXPECT_DOUBLE_EQ(spawn->duration(), 2.0);
    node->runAction(Sequence::create(spawn, CallFunc::create([&] { ++fired; })));
    // The move has ended at 10 and waits; the sequence can't go on while the fade still has half a
    // second to run.
    h.frame(1.5f);
    EXPECT_EQ(fired, 0);
    EXPECT_FLOAT_EQ(node->getPositionX(), 10);
    h.frame(0.25f);
    EXPECT_EQ(fired, 0);
    // This frame brings the total to 1.5 + 0.25 + 0.25 = 2 s. The spawn ends and the callback
    // after it fires within the same frame.
    h.frame(0.25f);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(node->getOpacity(), 0);
}

TEST_F(ActionTest, BlinkHidesTheFirstHalfOfEachSliceAndRestores) {
    struct Step { float dt; bool visible; };
    // Blink 2 times over 1 s: slices of 0.5 s, hidden for the first 0.25 s of each.
    const Step steps[] = {{0.125f, false}, {0.25f, true}, {0.25f, false}, {0.25f, true}};
    node->runAction(Blink::create(1, 2));
    // The frames stop at 0.125, 0.375, 0.625 and 0.875 s, the middle of each quarter second, so
    // that no check sits on the boundary between hidden and shown.
    for (const Step& s : steps) {
        h.frame(s.dt);
        EXPECT_EQ(node->isVisible(), s.visible);
    }
    h.frame(0.125f);  // the end: the visibility of the first step comes back
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    // A node hidden at the blink's first step is hidden again at its end.
    node->setVisible(false);
    node->runAction(Blink::create(1, 2));
    // At 0.375 s the blink is in the shown half of its first slice, so it shows even a node that
    // was hidden when it began.
    h.frame(0.375f);
    EXPECT_TRUE(node->isVisible());
    h.frame(1.0f);
    EXPECT_FALSE(node->isVisible());
}

TEST_F(ActionTest, BlinkStoppedRestoresVisibilityAndSetVisibleHoldsUntilTheNextStep) {
    node->runAction(Blink::create(1, 2));
    h.frame(0.125f);
    ASSERT_FALSE(node->isVisible());
    node->setVisible(true);
    EXPECT_TRUE(node->isVisible());
    // A frame of 0 s leaves the blink at 0.125 s, still in the hidden half, yet the step writes
    // the visibility again and overrides setVisible(true).
    h.frame(0.0f);
    EXPECT_FALSE(node->isVisible());  // the blink's next step decides again
    // Stopping in a hidden half must not leave the node invisible: the blink puts the visibility
    // back on a stop as it does at its normal end.
    node->stopAllActions();
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionTest, RepeatRunsEveryRepetitionALongFrameCovers) {
    int count = 0;
    node->runAction(Repeat::create(Sequence::create(DelayTime::create(0.5), CallFunc::create([&] { ++count; })), 3));
    // Three repetitions need 1.5 s. The frame runs them all, and the remaining 8.5 s don't start a
    // fourth.
    h.frame(10.0f);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// A body without duration uses up none of the frame's time, so catching up as a timed body does
// would never finish. It runs once in each frame, whether the frame lasts 0, 0.1 or 5 s.
TEST_F(ActionTest, RepeatForeverOfAZeroSecondBodyRunsOncePerFrame) {
    int count = 0;
    node->runAction(RepeatForever::create(CallFunc::create([&] { ++count; })));
    h.frame(0.1f);
    h.frame(5.0f);
    h.frame(0.0f);
    EXPECT_EQ(count, 3);
}

TEST_F(ActionTest, RepeatForeverOfATimedBodyCatchesUpInALongFrame) {
    int count = 0;
    node->runAction(RepeatForever::create(Sequence::create(DelayTime::create(1), CallFunc::create([&] { ++count; }))));
    // The body completes at 1, 2 and 3 s, and the 0.5 s left over counts towards the fourth round,
    // which the next half second completes.
    h.frame(3.5f);
    EXPECT_EQ(count, 3);
    h.frame(0.5f);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

// An action holds the progress of its run, so one object can't serve two runs at a time. The first
// run uses the kept object itself; a run asked for while it is busy gets a clone, which is why
// callers must use the pointer runAction() returns if they need the running one.
TEST_F(ActionTest, AKeptActionIsClonedPerRun) {
    // The RefPtr keeps a reference for the whole test, so the action outlives its first run and
    // can be started again below.
    RefPtr<Action> kept = Sequence::create(MoveBy::create(1, {100, 0}), MoveBy::create(1, {0, 10}));
    Node* other = Node::create();
    scene->addChild(other);
    Action* first = node->runAction(kept);
    h.frame(0.5f);
    Action* second = other->runAction(kept);  // still running on the first node
    EXPECT_EQ(first, kept.get());
    EXPECT_NE(second, kept.get());
    // The first node has now had 2.5 s and the second 2 s. Both have completed the 2 s sequence,
    // so the clone started from the beginning and not from the half second already played.
    h.frame(2.0f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
    EXPECT_FLOAT_EQ(node->getPositionY(), 10);
    EXPECT_FLOAT_EQ(other->getPositionX(), 100);
    EXPECT_FLOAT_EQ(other->getPositionY(), 10);

    // Finished, it runs again from the start.
    node->runAction(kept);
    // The move adds another 100 to the 100 from the first run, so the finished action has started
    // over.
    h.frame(2.0f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 200);

    // A member already used by one sequence is copied into another.
    RefPtr<Action> move = MoveBy::create(1, {1, 0});
    RefPtr<Action> a = Sequence::create(move.get());
    RefPtr<Action> b = Spawn::create(move.get());
    Node* third = Node::create();
    scene->addChild(third);
    third->runAction(a);
    third->runAction(b);
    // The copies in a and b each move the node by 1, so it ends at 2.
    h.frame(1.0f);
    EXPECT_FLOAT_EQ(third->getPositionX(), 2);
}

// Starting the action changes nothing by itself. The first step runs Hide and Place even when it
// lasts 0 s, then stops at the delay; Show follows once that full second has passed.
TEST_F(ActionTest, InstantStepsAtTheStartOfASequenceWaitForTheFirstStep) {
    node->setVisible(true);
    node->runAction(Sequence::create(Hide::create(), Place::create({7, 8}), DelayTime::create(1), Show::create()));
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getPositionX(), 0);
    h.frame(0.0f);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Vec2(7, 8));
    h.frame(1.0f);
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionTest, CallFuncCanReceiveItsNode) {
    Node* seen = nullptr;
    node->runAction(CallFunc::create([&](Node* n) { seen = n; }));
    h.frame(0.0f);
    EXPECT_EQ(seen, node);
}

// Stepping doesn't depend on whether anything of the node would be drawn, so game logic tied to
// actions goes on for a node that can't be seen.
TEST_F(ActionTest, HiddenTransparentAndZeroScaleNodesRunTheirActions) {
    node->setVisible(false);
    node->setOpacity(0);
    node->setScale(0);
    node->runAction(MoveBy::create(1, {10, 0}));
    h.frame(1.0f);
    EXPECT_EQ(node->getPositionX(), 10);
}

// ---- frame animation

std::string pngHeader(uint32_t w, uint32_t h) {
    // Builds just the start of a PNG, enough to carry an image size: the signature and an IHDR
    // chunk, without any pixel data.
    std::string s = "\x89PNG\r\n\x1a\n";
    // The length is given explicitly because the literal contains zero bytes, which would
    // otherwise end the string at its first character. 0x0d is 13, the number of data bytes in the
    // chunk.
    s += std::string("\0\0\0\x0d", 4) + "IHDR";
    // PNG stores numbers with the highest byte first, so a width of 10 is written as 0, 0, 0,
    // 0x0a.
    for (uint32_t v : {w, h})
        for (int i = 3; i >= 0; --i) s += static_cast<char>((v >> (8 * i)) & 0xff);
    // With the 4 bytes of width and the 4 of height, these 5 complete the 13 announced above.
    s += std::string("\x08\x06\0\0\0", 5);
    // Fills the four bytes of the chunk's checksum with zeros; no checksum is computed.
    s += std::string(4, '\0');
    return s;
}

void writeFile(const std::string& path, const std::string& bytes) {
    // Binary mode matters: a text mode that turns line feeds into CR LF would alter the signature.
    FILE* f = std::fopen(path.c_str(), "wb");
    // A failed assertion returns from this helper only. It marks the test as failed, but the
    // calling test goes on.
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

TEST_F(ActionTest, AnimateSetsEachImageWhenItsTimeComesAndTheSizeFollows) {
    // The files differ in size (10x20, 11x21 and 12x22), so the sprite's width alone tells which
    // image it has taken its size from.
    for (int k = 0; k < 3; ++k) writeFile(h.assetsDir() + "Punch0" + std::to_string(k) + ".png", pngHeader(10 + k, 20 + k));
    Sprite* sprite = Sprite::create("Other.png");
    scene->addChild(sprite);
    RefPtr<Animation> anim = Animation::create({"Punch00.png", "Punch01.png", "Punch02.png"}, 0.25f);
    EXPECT_DOUBLE_EQ(Animate::create(anim)->duration(), 0.75);
    sprite->runAction(Animate::create(anim));
    EXPECT_EQ(sprite->getImage(), "Other.png");
    struct Step { float dt; const char* image; float width; bool running; };
    // The frames reach 0, 0.125, 0.25, 0.5, 0.75 and 1.75 s. An image changes exactly when its
    // 0.25 s slot begins, and the last one stays after the animation has ended instead of giving
    // way to Other.png.
    const Step steps[] = {{0.0f, "Punch00.png", 10, true}, {0.125f, "Punch00.png", 10, true},
                          {0.125f, "Punch01.png", 11, true}, {0.25f, "Punch02.png", 12, true},
                          {0.25f, "Punch02.png", 12, false}, {1.0f, "Punch02.png", 12, false}};
    for (const Step& s : steps) {
        h.frame(s.dt);
        EXPECT_EQ(sprite->getImage(), s.image);
        EXPECT_EQ(sprite->getContentSize().width, s.width);
        EXPECT_EQ(sprite->getNumberOfRunningActions(), s.running ? 1u : 0u);
    }

    // A stop leaves the image showing; the next run starts again at image 0.
    sprite->runAction(Animate::create(anim));
    h.frame(0.0f);
    // 0.3 s is past the 0.25 s mark, so the stop comes while the second image shows.
    h.frame(0.3f);
    sprite->stopAllActions();
    EXPECT_EQ(sprite->getImage(), "Punch01.png");
    sprite->runAction(Animate::create(anim));
    h.frame(0.0f);
    EXPECT_EQ(sprite->getImage(), "Punch00.png");
}

// ---- progress

TEST_F(ActionTest, ProgressPercentageClampsAndTakesEffectAtOnce) {
    struct Case { float set, read; };
    const Case cases[] = {{-5, 0}, {150, 100}, {42.5f, 42.5f}, {0, 0}, {100, 100}};
    // The bar never joins a scene and no frame is played, so the limited value read back comes
    // from the setter alone.
    ProgressBar* bar = ProgressBar::create(Sprite::create("Bar.png"));
    for (const Case& c : cases) {
        bar->setPercentage(c.set);
        EXPECT_EQ(bar->getPercentage(), c.read) << c.set;
    }
}

TEST_F(ActionTest, ProgressActionsStartedInOneFrameStartFromTheSameValue) {
    ProgressBar* bar = ProgressBar::create(Sprite::create("Bar.png"));
    scene->addChild(bar);
    bar->setPercentage(50);
    bar->runAction(ProgressTo::create(1, 100));
    bar->runAction(ProgressTo::create(1, 0));
    EXPECT_EQ(bar->getPercentage(), 50);  // nothing before the first step
    // The first action writes 50 + 50 * 0.5 = 75, then the second writes 50 - 50 * 0.5 = 25.
    // Progress actions write an absolute value, unlike moves, so the one stepped last decides what
    // the bar shows.
    h.frame(0.5f);
    // The second starts from 50 (not from the first's 75) and writes last.
    EXPECT_FLOAT_EQ(bar->getPercentage(), 25);
    h.frame(0.5f);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 0);

    bar->setPercentage(30);
    bar->runAction(ProgressFromTo::create(1, 10, 90));
    EXPECT_EQ(bar->getPercentage(), 30);
    // The bar's own 30 plays no part: the action goes from 10 to 90 and is at 10 + 80 * 0.5 = 50.
    h.frame(0.5f);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 50);
    h.frame(2.0f);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 90);

    // A progress-to reads the value the game set since.
    bar->runAction(ProgressTo::create(1, 100));
    bar->setPercentage(0);
    // Halfway from 0 to 100 gives 50. A start from the 90 the last action left would give 95.
    h.frame(0.5f);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 50);
}

// One progress-to after another in a sequence starts where the first one left the bar, in the
// frame the first one ends as in any later one; a whole run in one long frame ends the same way.
TEST_F(ActionTest, AProgressToFollowingAnotherStartsFromTheBarsValueThen) {
    ProgressBar* bar = ProgressBar::create(Sprite::create("Bar.png"));
    scene->addChild(bar);
    bar->runAction(Sequence::create(ProgressTo::create(1, 50), ProgressTo::create(1, 100)));
    std::vector<float> read;
    for (int i = 0; i < 4; ++i) {
        h.frame(0.5f);
        read.push_back(bar->getPercentage());
    }
    EXPECT_EQ(read, (std::vector<float>{25, 50, 75, 100}));

    bar->setPercentage(0);
    bar->runAction(Sequence::create(ProgressTo::create(1, 50), ProgressTo::create(1, 100)));
    // The first member ends at 50 after 1 s and the second has 0.5 s left: 50 + 50 * 0.5 = 75. The
    // second must read what the first wrote within this same frame; from the 0 before the frame it
    // would reach only 50.
    h.frame(1.5f);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 75);

    // Started beside another progress action that already runs, a sequence's first progress-to
    // still starts from the value before this frame's steps.
    bar->setPercentage(0);
    bar->runAction(ProgressTo::create(2, 100));
    h.frame(0.5f);  // 25
    bar->runAction(Sequence::create(ProgressTo::create(1, 0), ProgressTo::create(1, 100)));
    h.frame(0.5f);  // the first goes on to 50; the sequence starts from 25, not 50
    // Halfway from 25 to 0. A start from the 50 written in this frame would give 25 here.
    EXPECT_FLOAT_EQ(bar->getPercentage(), 12.5f);
}

TEST_F(ActionTest, ProgressToClampsOutOfRangeTargets) {
    ProgressBar* bar = ProgressBar::create(Sprite::create("Bar.png"));
    scene->addChild(bar);
    // The percentage ends at exactly 100 and not at 140, so a caller may pass a target beyond the
    // range.
    bar->runAction(ProgressTo::create(1, 140));
    h.frame(1.0f);
    EXPECT_EQ(bar->getPercentage(), 100);
}

}  // namespace
