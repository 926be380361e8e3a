// Touches in reverse draw order, swallowing and falling through, cancels, paused nodes, several
// fingers, keys, and scroll views taking over a touch a descendant claimed.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/input/KeyListener.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/NodeNames.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/TreeDump.h"
#include "engine/input/TouchListener.h"
#include "EngineTestNodes.h"
#include "support/Harness.h"

using namespace eng;
using enginetest::Log;
using Phase = EventDispatcher::TouchPhase;

namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        h.runScene(scene);
        h.frame();
    }
    // A listener on `node` that logs "<name>:<event>" and answers `claim` to began.
    TouchListener* listen(Node* node, const std::string& name, bool claim, bool swallow, bool withCancel = false) {
        TouchListener* l = TouchListener::create();
        l->setSwallowTouches(swallow);
        l->onTouchBegan = [this, name, claim](Touch*) {
            log.push_back(name + ":began");
            return claim;
        };
        l->onTouchMoved = [this, name](Touch*) { log.push_back(name + ":moved"); };
        l->onTouchEnded = [this, name](Touch*) { log.push_back(name + ":ended"); };
        if (withCancel) l->onTouchCancelled = [this, name](Touch*) { log.push_back(name + ":cancelled"); };
        h.engine().events().addTouchListener(l, node);
        return l;
    }
    Node* add(Node* parent, int z, const std::string& name) {
        Node* n = Node::create();
        n->setName(name);
        parent->addChild(n, z);
        return n;
    }
    Log log;
    harness::Harness h;
    Scene* scene = nullptr;
};

TEST_F(InputTest, TouchesAreOfferedInReverseDrawOrder) {
    Node* back = add(scene, 0, "back");
    Node* front = add(scene, 2, "front");
    Node* middle = add(scene, 1, "middle");
    Node* under = add(front, -1, "under");  // drawn before its parent
    Node* over = add(front, 0, "over");
    Node* sameZLater = add(scene, 0, "sameZLater");
    for (Node* n : {back, front, middle, under, over, sameZLater}) listen(n, n->getName(), false, true);
    h.tap(10, 10);
    EXPECT_EQ(log, (Log{"over:began", "front:began", "under:began", "middle:began", "sameZLater:began", "back:began"}));

    // A new z puts the node after its siblings of that z, as if just added.
    log.clear();
    back->setLocalZOrder(1);
    h.tap(10, 10);
    EXPECT_EQ(log, (Log{"over:began", "front:began", "under:began", "back:began", "middle:began", "sameZLater:began"}));
}

TEST_F(InputTest, SwallowingClaimKeepsTheTouchFalseFallsThrough) {
    struct Case {
        const char* name;
        bool frontClaims, frontSwallows;
        Log expected;
    };
    const std::vector<Case> cases = {
        {"front swallows", true, true, {"front:began", "front:moved", "front:ended"}},
        {"front declines", false, true, {"front:began", "back:began", "back:moved", "back:ended"}},
        {"front shares", true, false,
         {"front:began", "back:began", "front:moved", "back:moved", "front:ended", "back:ended"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Layer* layer = Layer::create();
        scene->addChild(layer);
        Node* back = add(layer, 0, "back");
        Node* front = add(layer, 1, "front");
        listen(back, "back", true, true);
        listen(front, "front", c.frontClaims, c.frontSwallows);
        log.clear();
        h.down(1, 5, 5);
        h.move(1, 6, 6);
        h.up(1, 6, 6);
        EXPECT_EQ(log, c.expected);
        layer->removeFromParent();
    }
}

// A move pad is always released: a touch the system cancels reaches the game's own listeners as
// ended, whether or not they have a cancel handler (menus and widgets see it as cancelled).
TEST_F(InputTest, ASystemCancelledTouchReachesLayerListenersAsEnded) {
    Node* back = add(scene, 0, "back");
    Node* pad = add(scene, 1, "pad");
    listen(back, "back", true, false);
    listen(pad, "pad", true, false, /*withCancel=*/true);
    h.down(3, 1, 1);
    h.cancel(3, 1, 1);
    EXPECT_EQ(log, (Log{"pad:began", "back:began", "pad:ended", "back:ended"}));
    EXPECT_EQ(h.engine().events().touchesInFlight(), 0u);
}

TEST_F(InputTest, APausedNodesListenersTakeNoPart) {
    Node* back = add(scene, 0, "back");
    Node* front = add(scene, 1, "front");
    listen(back, "back", true, true);
    listen(front, "front", true, true);
    front->pause();
    h.tap(1, 1);
    EXPECT_EQ(log, (Log{"back:began", "back:ended"}));

    // Paused during a touch it had claimed: the rest does not reach it.
    front->resume();
    log.clear();
    h.down(1, 1, 1);
    front->pause();
    h.up(1, 1, 1);
    EXPECT_EQ(log, (Log{"front:began"}));
}

// A node whose input is closed takes none, nor does anything under it: touches pass on as if its
// listeners were not there, the touches they hold reach them no more, keys skip them; its actions
// and updates run on. Opened again, it takes input again, the rest of a touch it held included.
TEST_F(InputTest, AClosedNodeAndEverythingUnderItTakeNoInput) {
    EventDispatcher& events = h.engine().events();
    Node* back = add(scene, 0, "back");
    Node* screen = add(scene, 1, "screen");
    Node* panel = add(screen, 0, "panel");
    listen(back, "back", true, true);
    listen(panel, "panel", true, true);
    KeyListener* key = KeyListener::create();
    key->onKeyReleased = [this](int code) { log.push_back("panel:key" + std::to_string(code)); };
    events.addKeyListener(key, panel);
    int steps = 0;
    panel->runAction(RepeatForever::create(CallFunc::create([&steps] { ++steps; })));

    EventDispatcher::closeInput(screen);
    EXPECT_TRUE(EventDispatcher::isInputClosed(panel));
    EXPECT_FALSE(EventDispatcher::isInputClosed(back));
    h.tap(1, 1);
    h.key(KeyListener::kBackKey);
    EXPECT_EQ(log, (Log{"back:began", "back:ended"}));
    EXPECT_GT(steps, 0);  // its actions go on

    EventDispatcher::openInput(screen);
    log.clear();
    h.down(1, 1, 1);
    EventDispatcher::closeInput(screen);  // closed while it holds a touch
    h.move(1, 5, 5);
    EventDispatcher::openInput(screen);
    h.up(1, 5, 5);
    h.key(KeyListener::kBackKey);
    EXPECT_EQ(log, (Log{"panel:began", "panel:ended", "panel:key6"}));
}

TEST_F(InputTest, DisabledListenersAreSkipped) {
    Node* back = add(scene, 0, "back");
    Node* front = add(scene, 1, "front");
    listen(back, "back", true, true);
    listen(front, "front", true, true)->setEnabled(false);
    h.tap(1, 1);
    EXPECT_EQ(log, (Log{"back:began", "back:ended"}));
}

TEST_F(InputTest, SeveralTouchesAreDispatchedEachOnItsOwn) {
    Node* left = add(scene, 0, "left");
    Node* right = add(scene, 1, "right");
    left->setContentSize({100, 100});
    right->setContentSize({100, 100});
    right->setPosition(200, 0);
    for (Node* n : {left, right}) {
        TouchListener* l = TouchListener::create();
        l->setSwallowTouches(true);
        std::string name = n->getName();
        l->onTouchBegan = [this, n, name](Touch* t) {
            if (!n->hitTest(t->getLocation())) return false;
            log.push_back(name + ":began" + std::to_string(t->id));
            return true;
        };
        l->onTouchMoved = [this, name](Touch* t) { log.push_back(name + ":moved" + std::to_string(t->id)); };
        l->onTouchEnded = [this, name](Touch* t) { log.push_back(name + ":ended" + std::to_string(t->id)); };
        h.engine().events().addTouchListener(l, n);
    }
    h.queueTouch(Phase::Began, 1, 50, 50);
    h.queueTouch(Phase::Began, 2, 250, 50);
    h.queueTouch(Phase::Moved, 2, 260, 50);
    h.queueTouch(Phase::Moved, 1, 60, 50);
    h.queueTouch(Phase::Ended, 1, 60, 50);
    h.frame();
    EXPECT_EQ(h.engine().events().touchesInFlight(), 1u);
    // A touch that is down can be read where its last move left it; an ended one is gone.
    const Touch* down = h.engine().events().activeTouch(2);
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(down->getLocation(), (Vec2{260, 50}));
    EXPECT_EQ(h.engine().events().activeTouch(1), nullptr);
    h.up(2, 260, 50);
    EXPECT_EQ(h.engine().events().activeTouch(2), nullptr);
    EXPECT_EQ(log, (Log{"left:began1", "right:began2", "right:moved2", "left:moved1", "left:ended1", "right:ended2"}));
}

TEST_F(InputTest, TouchLocationsAreInSceneCoordinates) {
    Node* n = add(scene, 0, "n");
    n->setPosition(100, 50);
    n->setScale(2);
    Vec2 local;
    TouchListener* l = TouchListener::create();
    l->onTouchBegan = [&](Touch* t) {
        local = n->convertToNodeSpace(t->getLocation());
        return true;
    };
    h.engine().events().addTouchListener(l, n);
    h.tap(120, 70);
    EXPECT_FLOAT_EQ(local.x, 10);
    EXPECT_FLOAT_EQ(local.y, 10);
}

TEST_F(InputTest, ListenersGoWhenTheirNodeLeavesTheScene) {
    Node* n = add(scene, 0, "n");
    TouchListener* l = listen(n, "n", true, true);
    KeyListener* k = KeyListener::create();
    h.engine().events().addKeyListener(k, n);
    RefPtr<Node> keep(n);
    n->removeFromParentAndCleanup(false);
    EXPECT_FALSE(l->isRegistered());
    EXPECT_FALSE(k->isRegistered());
    scene->addChild(n);
    h.tap(1, 1);
    EXPECT_TRUE(log.empty());

    // The game removes one.
    TouchListener* again = listen(n, "n", true, true);
    h.engine().events().removeListener(again);
    h.tap(1, 1);
    EXPECT_TRUE(log.empty());
}

// A node's slot goes with its last listener, however that goes (removed by the game, or with the
// node leaving the scene), and the next node to register takes it: a screen whose nodes each take
// a listener and give it back, again and again, keeps one slot of each kind, not one a node.
TEST_F(InputTest, ANodesSlotIsFreedWithItsLastListenerAndTakenAgain) {
    EventDispatcher& events = h.engine().events();
    auto slots = [&events] {
        return std::vector<size_t>{events.touchSlots().inUse, events.touchSlots().made, events.keySlots().inUse,
                                   events.keySlots().made};
    };
    Node* a = add(scene, 0, "a");
    TouchListener* a1 = listen(a, "a1", false, false);
    TouchListener* a2 = listen(a, "a2", false, false);
    KeyListener* key = KeyListener::create();
    events.addKeyListener(key, a);
    EXPECT_EQ(slots(), (std::vector<size_t>{1, 1, 1, 1}));
    events.removeListener(a1);
    EXPECT_EQ(slots(), (std::vector<size_t>{1, 1, 1, 1}));  // a2 still holds it
    events.removeListener(a2);
    events.removeListener(key);
    EXPECT_EQ(slots(), (std::vector<size_t>{0, 1, 0, 1}));

    for (int i = 0; i < 1000; ++i) {
        Node* n = add(scene, 1, "n");
        TouchListener* t = listen(n, "n", false, false);
        KeyListener* k = KeyListener::create();
        events.addKeyListener(k, n);
        EXPECT_EQ(slots(), (std::vector<size_t>{1, 1, 1, 1})) << "node " << i;
        if (i % 2 == 0) {
            events.removeListener(t);
            events.removeListener(k);
        } else {
            n->removeFromParent();
        }
        ASSERT_EQ(slots(), (std::vector<size_t>{0, 1, 0, 1})) << "node " << i;
    }
    // `a`, which gave its slot back, takes part again in its own place with a new listener.
    Node* b = add(scene, 2, "b");
    listen(b, "b", false, false);
    listen(a, "a3", false, false);
    EXPECT_EQ(slots(), (std::vector<size_t>{2, 2, 0, 1}));
    log.clear();
    h.tap(1, 1);
    EXPECT_EQ(log, (Log{"b:began", "a3:began"}));
}

TEST_F(InputTest, ListenerOfANodeNotYetInTheSceneWaitsForIt) {
    RefPtr<Node> n = Node::create();
    listen(n, "n", true, true);
    h.tap(1, 1);
    EXPECT_TRUE(log.empty());
    scene->addChild(n);
    h.tap(1, 1);
    EXPECT_EQ(log, (Log{"n:began", "n:ended"}));
}

TEST_F(InputTest, KeyReleasesReachEveryKeyListenerOfRunningUnpausedNodes) {
    Node* a = add(scene, 0, "a");
    Node* b = add(scene, 1, "b");
    Node* paused = add(scene, 2, "paused");
    RefPtr<Node> outside = Node::create();
    for (Node* n : {a, b, paused, outside.get()}) {
        KeyListener* k = KeyListener::create();
        std::string name = n->getName().empty() ? "outside" : n->getName();
        k->onKeyReleased = [this, name](int code) { log.push_back(name + ":" + std::to_string(code)); };
        h.engine().events().addKeyListener(k, n);
    }
    paused->pause();
    h.key(KeyListener::kBackKey);
    EXPECT_EQ(log, (Log{"b:6", "a:6"}));  // front-most first
}

// A popup and the screen under it both handling back: the popup hears it first, in the order
// touches use, whatever order the listeners were registered in.
TEST_F(InputTest, KeyReleasesGoFrontMostFirstLikeTouches) {
    Node* screen = add(scene, 0, "screen");
    Node* popup = add(scene, 5, "popup");
    Node* underScreen = add(screen, -1, "underScreen");
    Node* onScreen = add(screen, 1, "onScreen");
    for (Node* n : {screen, underScreen, onScreen, popup}) {
        for (const char* which : {"1", "2"}) {
            KeyListener* k = KeyListener::create();
            std::string name = n->getName() + which;
            k->onKeyReleased = [this, name](int) { log.push_back(name); };
            h.engine().events().addKeyListener(k, n);
        }
    }
    h.key(KeyListener::kBackKey);
    EXPECT_EQ(log, (Log{"popup1", "popup2", "onScreen1", "onScreen2", "screen1", "screen2", "underScreen1",
                        "underScreen2"}));
}

// Listeners of one node keep their registration order, registered among other nodes' and after
// one of them is removed; a node put back in the scene after leaving takes part with new ones.
TEST_F(InputTest, ANodesListenersKeepTheirRegistrationOrder) {
    Node* a = add(scene, 0, "a");
    Node* b = add(scene, 1, "b");
    listen(a, "a1", false, false);
    listen(b, "b1", false, false);
    TouchListener* a2 = listen(a, "a2", false, false);
    listen(b, "b2", false, false);
    listen(a, "a3", false, false);
    h.tap(1, 1);
    EXPECT_EQ(log, (Log{"b1:began", "b2:began", "a1:began", "a2:began", "a3:began"}));
    h.engine().events().removeListener(a2);
    listen(a, "a4", false, false);
    log.clear();
    h.tap(1, 1);
    EXPECT_EQ(log, (Log{"b1:began", "b2:began", "a1:began", "a3:began", "a4:began"}));
    EXPECT_EQ(h.engine().events().touchListenerCount(), 5u);

    // `a` leaves the scene with its listeners, a new node registers one meanwhile, and `a`, put
    // back, takes part with the listeners it gets now alone, in their order and in its own place.
    const RefPtr<Node> keep(a);
    a->removeFromParent();
    EXPECT_EQ(h.engine().events().touchListenerCount(), 2u);
    Node* c = add(scene, 2, "c");
    listen(c, "c1", false, false);
    scene->addChild(a, 0);
    listen(a, "a5", false, false);
    listen(a, "a6", false, false);
    log.clear();
    h.tap(1, 1);
    EXPECT_EQ(log, (Log{"c1:began", "b1:began", "b2:began", "a5:began", "a6:began"}));
    EXPECT_EQ(h.engine().events().touchListenerCount(), 5u);
}

// Removing nodes costs their own listeners only: taking 2,000 buttons away while 30,000 other
// nodes hold listeners takes about as long as with no others. The two are timed in turn, seven
// times each, and the best of each compared, so the machine's load falls on both alike (under a
// loaded machine they stayed within 2.6 times); finding each node removed by a look through every
// node that holds listeners made the first 13 times as long.
TEST_F(InputTest, RemovingManyNodesCostsTheirOwnListenersOnly) {
    EventDispatcher& events = h.engine().events();
    Node* others = add(scene, 0, "others");
    std::vector<Node*> bystanders;
    for (int i = 0; i < 30000; ++i) bystanders.push_back(add(others, 0, "other"));
    std::vector<TouchListener*> touches;
    std::vector<KeyListener*> keys;
    auto removal = [&]() {
        Node* holder = add(scene, 0, "holder");
        for (int i = 0; i < 2000; ++i) {
            Node* n = add(holder, 0, "n");
            events.addTouchListener(TouchListener::create(), n);
            events.addKeyListener(KeyListener::create(), n);
        }
        const size_t left = events.touchListenerCount() - 2000;
        const auto start = std::chrono::steady_clock::now();
        holder->removeFromParent();
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_EQ(events.touchListenerCount(), left);
        EXPECT_EQ(events.keyListenerCount(), left);
        h.frame();  // frees them
        return took;
    };
    double alone = 1e9, crowded = 1e9;
    for (int run = 0; run < 7; ++run) {
        alone = std::min(alone, removal());
        for (Node* n : bystanders) {
            touches.push_back(TouchListener::create());
            keys.push_back(KeyListener::create());
            events.addTouchListener(touches.back(), n);
            events.addKeyListener(keys.back(), n);
        }
        crowded = std::min(crowded, removal());
        for (TouchListener* l : touches) events.removeListener(l);
        for (KeyListener* l : keys) events.removeListener(l);
        touches.clear();
        keys.clear();
        h.frame();
    }
    EXPECT_LT(crowded, alone * 5) << alone << " s alone, " << crowded << " s among 30,000 others";
}

// ---- scroll views taking over touches

class ViewNode : public Node {
public:
    static ViewNode* create() { return makeAutoreleased<ViewNode>(); }
    bool interceptsDescendantTouches() const override { return intercepts; }
    bool intercepts = true;
};

class InterceptTest : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        view = ViewNode::create();
        view->setName("view");
        scene->addChild(view, 1);
        Node* content = add(view, 0, "content");
        entry = add(content, 0, "entry");
        viewListener = listen(view, "view", true, true, true);
        viewListener->onIntercept = [this](Touch* t) {
            log.push_back("view:intercept");
            interceptStart = t->getStartLocation();
            return acceptIntercept;
        };
        listen(entry, "entry", true, true, /*withCancel=*/true);
    }
    ViewNode* view = nullptr;
    Node* entry = nullptr;
    TouchListener* viewListener = nullptr;
    bool acceptIntercept = true;
    Vec2 interceptStart;
};

TEST_F(InterceptTest, TheViewTakesOverOnceTheTouchMovesMoreThanTenPixels) {
    h.down(1, 100, 100);
    h.move(1, 105, 100);   // 5 px: still the entry's
    h.move(1, 110, 100);   // exactly 10 px: still the entry's
    h.move(1, 100, 111);   // 11 px from the start
    h.move(1, 100, 140);
    h.up(1, 100, 140);
    EXPECT_EQ(log, (Log{"entry:began", "entry:moved", "entry:moved", "view:intercept", "entry:cancelled", "view:moved",
                        "view:moved", "view:ended"}));
    EXPECT_EQ(interceptStart, Vec2(100, 100));
}

TEST_F(InterceptTest, TheViewMayDeclineAndNonViewsNeverTakeOver) {
    acceptIntercept = false;
    h.down(1, 100, 100);
    h.move(1, 130, 100);
    h.up(1, 130, 100);
    EXPECT_EQ(log, (Log{"entry:began", "view:intercept", "entry:moved", "entry:ended"}));

    log.clear();
    acceptIntercept = true;
    view->intercepts = false;
    h.down(1, 100, 100);
    h.move(1, 130, 100);
    h.up(1, 130, 100);
    EXPECT_EQ(log, (Log{"entry:began", "entry:moved", "entry:ended"}));
}

TEST_F(InterceptTest, ATouchALayerClaimedStaysWithIt) {
    // A layer in front of the view, not under it: the view never takes its touch.
    Layer* layer = Layer::create();
    scene->addChild(layer, 5);
    listen(layer, "layer", true, true);
    h.down(1, 100, 100);
    h.move(1, 150, 100);
    h.up(1, 150, 100);
    EXPECT_EQ(log, (Log{"layer:began", "layer:moved", "layer:ended"}));
}

TEST_F(InterceptTest, ATouchBeginningOnTheViewItselfGoesToTheView) {
    entry->removeFromParent();
    h.down(1, 100, 100);
    h.move(1, 150, 100);
    h.up(1, 150, 100);
    EXPECT_EQ(log, (Log{"view:began", "view:moved", "view:ended"}));
}

// ---- the hit rule widgets share

class GateNode : public Node {
public:
    static GateNode* create() { return makeAutoreleased<GateNode>(); }
    bool clipsChildren() const override { return clips; }
    bool enablesDescendantTouches() const override { return enabled; }
    bool clips = false;
    bool enabled = true;
};

TEST(HitTest, FollowsVisibilityEnablingScaleAndClipping) {
    harness::Harness h;
    Scene* scene = Scene::create();
    h.runScene(scene);
    GateNode* view = GateNode::create();
    view->setContentSize({100, 100});
    view->setPosition(100, 100);
    scene->addChild(view);
    Node* item = Node::create();
    item->setContentSize({40, 40});
    item->setPosition(80, 0);  // reaches out of the view to x = 220
    view->addChild(item);

    struct Case {
        const char* name;
        std::function<void()> setup;
        Vec2 point;
        bool hit;
    };
    const std::vector<Case> cases = {
        {"inside", [] {}, {190, 120}, true},
        {"outside the item", [] {}, {150, 120}, false},
        {"outside the clip", [&] { view->clips = true; }, {210, 120}, false},
        {"inside the clip", [&] { view->clips = true; }, {190, 120}, true},
        {"ancestor hidden", [&] { view->setVisible(false); }, {190, 120}, false},
        {"ancestor disabled", [&] { view->enabled = false; }, {190, 120}, false},
        {"zero scale", [&] { item->setScaleY(0); }, {190, 100}, false},
        {"scaled ancestor", [&] { view->setScale(2); }, {100 + 2 * 95, 100 + 2 * 20}, true},
        {"transparent still hit", [&] { item->setOpacity(0); }, {190, 120}, true},
    };
    for (const Case& c : cases) {
        view->clips = false;
        view->enabled = true;
        view->setVisible(true);
        view->setScale(1);
        item->setScale(1);
        item->setOpacity(255);
        c.setup();
        EXPECT_EQ(item->hitTest(c.point), c.hit) << c.name;
    }
}

}  // namespace

namespace {

TEST_F(InputTest, TapNodeTapsTheCentreOfTheNamedNode) {
    Sprite* button = Sprite::create("Button.png");  // 100 x 100 placeholder
    button->setPosition(400, 300);
    button->setScale(0.5f);
    scene->addChild(button, 0, "BattleButton");
    Vec2 at;
    TouchListener* l = TouchListener::create();
    l->onTouchBegan = [&](Touch* t) {
        at = t->getLocation();
        return button->hitTest(t->getLocation());
    };
    l->onTouchEnded = [&](Touch*) { log.push_back("pressed"); };
    h.engine().events().addTouchListener(l, button);
    EXPECT_TRUE(h.tapNode("BattleButton"));
    EXPECT_EQ(at, Vec2(400, 300));
    EXPECT_EQ(log, (Log{"pressed"}));
    EXPECT_FALSE(h.tapNode("NoSuchNode"));
}

TEST(NodeNamesTest, ABareNameAnswersForItselfAndForAListsMembers) {
    struct Case {
        const char* node;
        const char* wanted;
        bool matches;
    };
    const Case cases[] = {
        {"BattleButton", "BattleButton", true}, {"MapButtons[3]", "MapButtons[3]", true},
        {"MapButtons[3]", "MapButtons", true},  {"MapButtons[12]", "MapButtons", true},
        {"MapButtons[3]", "MapButtons[4]", false}, {"MapButtons[3]", "Map", false},
        {"MapButtons[]", "MapButtons", false},  {"MapButtons[x]", "MapButtons", false},
        {"MapButtonsX", "MapButtons", false},   {"MapButtons", "MapButtons[0]", false},
        {"", "", true},                          {"[0]", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NodeNames::matches(c.node, c.wanted), c.matches) << c.node << " / " << c.wanted;
    EXPECT_EQ(NodeNames::indexed("MapButtons", 3), "MapButtons[3]");
}

// tap-node, the harness and the tree dump agree: the first node of that name the dump lists among
// the shown ones.
TEST_F(InputTest, TapNodeTapsTheFirstShownNodeOfThatNameInTheDumpsOrder) {
    Log hits;
    auto button = [&](Node* parent, const std::string& name, float x, int z) {
        Sprite* s = Sprite::create("Slot.png");  // 100 x 100
        s->setPosition(x, 300);
        parent->addChild(s, z, name);
        TouchListener* l = TouchListener::create();
        l->setSwallowTouches(true);
        l->onTouchBegan = [s](Touch* t) { return s->hitTest(t->getLocation()); };
        l->onTouchEnded = [&hits, name, x](Touch*) { hits.push_back(name + "@" + std::to_string(int(x))); };
        h.engine().events().addTouchListener(l, s);
        return s;
    };
    button(scene, "Twin", 100, 5);  // added first, but drawn (and dumped) after the next one
    button(scene, "Twin", 300, 0);
    button(scene, "MapButtons[0]", 500, 0)->setVisible(false);
    Node* hiddenParent = add(scene, 0, "Box");
    hiddenParent->setVisible(false);
    button(hiddenParent, "MapButtons[1]", 700, 0);
    button(scene, "MapButtons[2]", 900, 0);

    EXPECT_TRUE(h.tapNode("Twin"));
    EXPECT_TRUE(h.tapNode("MapButtons"));     // [0] is hidden, [1] under a hidden parent
    EXPECT_TRUE(h.tapNode("MapButtons[2]"));
    EXPECT_FALSE(h.tapNode("MapButtons[0]"));  // only a hidden one
    EXPECT_EQ(hits, (Log{"Twin@300", "MapButtons[2]@900", "MapButtons[2]@900"}));
    const std::string dump = TreeDump::dumpRunning();
    EXPECT_LT(dump.find("Twin pos=(300"), dump.find("Twin pos=(100"));
}

}  // namespace
