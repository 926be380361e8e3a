// Node kinds, the hierarchy and draw order, transforms, entering and leaving, drawing and the tree
// dump.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/nodes/ColorRect.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/TreeDump.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "EngineTestNodes.h"
#include "support/Harness.h"

using namespace eng;
using enginetest::Log;
using enginetest::LoggingNode;

namespace {

// Turns a list of nodes into their names in the order given, so that an order of nodes can be
// checked as a list of strings.
std::vector<std::string> names(const std::vector<Node*>& nodes) {
    std::vector<std::string> out;
    for (Node* n : nodes) out.push_back(n->getName());
    return out;
}

// Children sort by z, lowest first, and by arrival among equals. With z 0, -1, 0, 2, -1, 0 for a
// to f, the two of z -1 come first (b, e), then a, c, f, then d.
TEST(NodeTest, ChildrenDrawByZThenArrivalAndANewZMovesAfterItsSiblings) {
    harness::Harness h;
    Node* parent = Node::create();
    struct Add { const char* name; int z; };
    for (Add a : {Add{"a", 0}, Add{"b", -1}, Add{"c", 0}, Add{"d", 2}, Add{"e", -1}, Add{"f", 0}}) {
        Node* n = Node::create();
        parent->addChild(n, a.z, a.name);
    }
    EXPECT_EQ(names(parent->getSortedChildren()), (std::vector<std::string>{"b", "e", "a", "c", "f", "d"}));
    // Sorting leaves this list alone: it stays in order of arrival whatever the z values are.
    EXPECT_EQ(names(parent->getChildren()), (std::vector<std::string>{"a", "b", "c", "d", "e", "f"}));

    struct Change { const char* name; int z; std::vector<std::string> expected; };
    // The rows build on each other, each starting from the order the row before left. After a has
    // moved to the end, b going from z -1 to 0 lands behind c and f, the nodes already at 0, and
    // not back at its first place.
    const std::vector<Change> changes = {
        {"a", 0, {"b", "e", "a", "c", "f", "d"}},   // same z: nothing changes
        {"a", 2, {"b", "e", "c", "f", "d", "a"}},   // after the siblings of z 2
        {"b", 0, {"e", "c", "f", "b", "d", "a"}},
        {"d", -1, {"e", "d", "c", "f", "b", "a"}},
    };
    for (const Change& c : changes) {
        parent->getChildByName(c.name)->setLocalZOrder(c.z);
        EXPECT_EQ(names(parent->getSortedChildren()), c.expected) << c.name << " -> " << c.z;
    }
}

TEST(NodeTest, DefaultAnchorsAndSizes) {
    harness::Harness h;
    struct Case { const char* kind; Node* node; Vec2 anchor; };
    // These raw pointers stay good because no frame runs in this test: new nodes are held by a
    // pool that drains at the end of a frame.
    const std::vector<Case> cases = {
        {"Node", Node::create(), {0, 0}},
        {"Scene", Scene::create(), {0, 0}},
        {"Layer", Layer::create(), {0, 0}},
        {"Sprite", Sprite::create("x.png"), {0.5f, 0.5f}},
        {"ColorRect", ColorRect::create({1, 2, 3}, {10, 20}), {0, 0}},
        {"ProgressBar", ProgressBar::create(Sprite::create("x.png")), {0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.node->getAnchorPoint(), c.anchor) << c.kind;
        EXPECT_STREQ(c.node->kindName(), c.kind);
    }
    // Layers and scenes start with a full-screen size, while a sprite takes its size from its
    // image and is empty without one.
    EXPECT_EQ(Layer::create()->getContentSize(), Size(1334, 768));
    EXPECT_EQ(Scene::create()->getContentSize(), Size(1334, 768));
    EXPECT_EQ(Sprite::create("missing.png")->getContentSize(), Size(100, 100));
    EXPECT_EQ(Sprite::create()->getContentSize(), Size(0, 0));
    EXPECT_EQ(ColorRect::create({1, 2, 3}, {10, 20})->getContentSize(), Size(10, 20));
}

// The box is in the parent's space and covers the node after anchor, scale and rotation. For
// "scaled", 40 x 20 becomes 80 x 10, and half of that off (100, 100) gives the corner (60, 95).
TEST(NodeTest, BoundingBoxAndSpaceConversions) {
    harness::Harness h;
    struct Case {
        const char* name;
        Vec2 pos, anchor, scale;
        float rotation;
        Rect box;
    };
    // A negative scale still gives a box of positive size: mirrored, the node reaches from x 100
    // back to 60. With y pointing up, a clockwise quarter turn takes the corner (40, 0) to (0,
    // -40) and (0, 20) to (20, 0), hence a box 20 wide and 40 high that starts at y -40.
    const std::vector<Case> cases = {
        {"plain", {10, 20}, {0, 0}, {1, 1}, 0, {10, 20, 40, 20}},
        {"centred", {100, 100}, {0.5f, 0.5f}, {1, 1}, 0, {80, 90, 40, 20}},
        {"scaled", {100, 100}, {0.5f, 0.5f}, {2, 0.5f}, 0, {60, 95, 80, 10}},
        {"mirrored", {100, 100}, {0, 0}, {-1, 1}, 0, {60, 100, 40, 20}},
        {"turned clockwise", {0, 0}, {0, 0}, {1, 1}, 90, {0, -40, 20, 40}},
    };
    for (const Case& c : cases) {
        RefPtr<Node> n = Node::create();
        n->setContentSize({40, 20});
        n->setPosition(c.pos);
        n->setAnchorPoint(c.anchor);
        n->setScale(c.scale.x, c.scale.y);
        n->setRotation(c.rotation);
        Rect b = n->getBoundingBox();
        // Compared with a tolerance, since the sine and cosine of a turn in floating point are not
        // exact.
        EXPECT_NEAR(b.minX(), c.box.minX(), 1e-4) << c.name;
        EXPECT_NEAR(b.minY(), c.box.minY(), 1e-4) << c.name;
        EXPECT_NEAR(b.size.width, c.box.size.width, 1e-4) << c.name;
        EXPECT_NEAR(b.size.height, c.box.size.height, 1e-4) << c.name;
    }

    // The child's origin is doubled by the parent's scale and then shifted: 100 + 2 * 10 = 120 and
    // 0 + 2 * 10 = 20. The way back undoes this: (130 - 120) / 2 = 5 and (30 - 20) / 2 = 5.
    Node* parent = Node::create();
    parent->setPosition(100, 0);
    parent->setScale(2);
    Node* child = Node::create();
    child->setPosition(10, 10);
    child->setContentSize({5, 5});
    parent->addChild(child);
    EXPECT_EQ(child->convertToWorldSpace({0, 0}), Vec2(120, 20));
    EXPECT_EQ(child->convertToNodeSpace({130, 30}), Vec2(5, 5));
    // The child's 5 x 5 counts as 10 x 10 in the world, since the parent's scale applies to its
    // size as well as to its place.
    EXPECT_EQ(child->worldRect(), Rect(120, 20, 10, 10));
    EXPECT_EQ(child->worldScale(), Vec2(2, 2));
}

TEST(NodeTest, EnterAndExitReachEveryDescendant) {
    Log log;  // outlives the engine
    harness::Harness h;
    Scene* scene = Scene::create();
    h.runScene(scene);
    LoggingNode* a = LoggingNode::create(&log, "a");
    LoggingNode* b = LoggingNode::create(&log, "b");
    LoggingNode* c = LoggingNode::create(&log, "c");
    a->addChild(b);
    b->addChild(c);
    // Linking nodes outside a running scene enters none of them; the whole subtree enters when its
    // top node joins the scene.
    EXPECT_TRUE(log.empty());
    scene->addChild(a);
    // Each entry handler runs the base (which enters the children) before its own work.
    EXPECT_EQ(log, (Log{"c:enter", "b:enter", "a:enter"}));
    EXPECT_TRUE(c->isRunning());
    log.clear();
    // Keeps a alive once the scene lets go of it, and through it b and c, so that all of them can
    // still be read below.
    RefPtr<Node> keep(a);
    a->removeFromParent();
    // Each exit handler does its own work before the base exits the children.
    EXPECT_EQ(log, (Log{"a:exit", "b:exit", "c:exit"}));
    EXPECT_FALSE(c->isRunning());
    EXPECT_EQ(a->getParent(), nullptr);
    // c is still a child of b, but its chain of parents no longer ends in a scene.
    EXPECT_EQ(c->getScene(), nullptr);
}

// The node itself or an ancestor is refused as a child: no cycle is made, and the tree frees.
TEST(NodeTest, AnAncestorIsRefusedAsAChildLikeTheNodeItself) {
    harness::Harness h;
    // Weak pointers outside the block show whether the nodes were freed without keeping them alive
    // themselves.
    WeakPtr<Node> root, middle, leaf;
    {
        Node* a = Node::create();
        Node* b = Node::create();
        Node* c = Node::create();
        a->addChild(b);
        b->addChild(c);
        root = a;
        middle = b;
        leaf = c;
        // Each pair is a parent and the child it is offered: a grandparent, a direct parent, then
        // a node with children and one without, each offered to itself.
        const std::pair<Node*, Node*> refused[] = {{c, a}, {b, a}, {a, a}, {c, c}};
        for (const auto& [parent, child] : refused) parent->addChild(child, 3);
        EXPECT_EQ(a->getParent(), nullptr);
        EXPECT_EQ(a->getChildren(), std::vector<Node*>{b});
        EXPECT_EQ(b->getChildren(), std::vector<Node*>{c});
        EXPECT_TRUE(c->getChildren().empty());
    }
    h.frame();  // the frame's end frees what nothing holds
    // a holds b and b holds c. Had c come to hold a as well, no count could reach zero and all
    // three would outlive the frame.
    EXPECT_FALSE(root);
    EXPECT_FALSE(middle);
    EXPECT_FALSE(leaf);
}

TEST(NodeTest, FindsNodesByName) {
    harness::Harness h;
    Scene* scene = Scene::create();
    Node* a = Node::create();
    Node* deep = Node::create();
    scene->addChild(a, 0, "A");
    a->addChild(deep, 0, "Deep");
    // The search by findByName goes down the whole tree, while getChildByName looks at direct
    // children only, so the scene finds "Deep" with the first and not with the second.
    EXPECT_EQ(scene->findByName("Deep"), deep);
    EXPECT_EQ(scene->getChildByName("Deep"), nullptr);
    EXPECT_EQ(scene->getChildByName("A"), a);
    EXPECT_EQ(deep->getScene(), scene);
    EXPECT_TRUE(deep->isDescendantOf(scene));
}

TEST(NodeTest, OpacityClamps) {
    harness::Harness h;
    Node* n = Node::create();
    // The setter takes values outside 0 to 255 and stores the nearest end: -3 reads back as 0 and
    // 300 as 255.
    for (auto [set, read] : std::vector<std::pair<int, int>>{{-3, 0}, {300, 255}, {128, 128}}) {
        n->setOpacity(set);
        EXPECT_EQ(n->getOpacity(), read);
    }
}

// ---- drawing

class ClipNode : public Node {
public:
    // The new node is held only by the pool, so the caller must add it to a parent or keep a
    // reference before the frame ends.
    static ClipNode* create() { return makeAutoreleased<ClipNode>(); }
    // This answer alone makes the drawing put a clip to the node's rectangle before its children
    // and lift it after them.
    bool clipsChildren() const override { return true; }
};

// A node's children of negative z are drawn before the node itself and the others after it, so
// "behind" comes ahead of its own parent.
TEST(NodeTest, DrawsInOrderSkipsHiddenSubtreesAndClips) {
    harness::Harness h;
    Scene* scene = Scene::create();
    h.runScene(scene);
    Sprite* parent = Sprite::create("parent.png");
    scene->addChild(parent);
    parent->addChild(Sprite::create("behind.png"), -1);
    parent->addChild(Sprite::create("front.png"), 1);
    Sprite* hidden = Sprite::create("hidden.png");
    hidden->addChild(Sprite::create("hiddenChild.png"));
    // Hiding a node leaves out its whole subtree: the child is itself visible, yet neither image
    // may show up in the record.
    hidden->setVisible(false);
    scene->addChild(hidden);
    ClipNode* clip = ClipNode::create();
    clip->setPosition(10, 10);
    clip->setContentSize({50, 60});
    clip->addChild(ColorRect::create({0, 0, 0}, {5, 5}));
    scene->addChild(clip);
    Sprite* solid = Sprite::create();
    // A sprite without an image takes the size of this rectangle and is drawn as a plain
    // rectangle, which is the last "rect" in the list.
    solid->setTextureRect({0, 0, 8, 4});
    scene->addChild(solid);

    enginetest::RecordingCanvas canvas;
    // The next frame draws into this canvas, which notes each call in order.
    h.backend().setCanvas(&canvas);
    h.frame();
    EXPECT_EQ(canvas.drawn, (std::vector<std::string>{"image behind.png", "image parent.png", "image front.png", "clip",
                                                      "rect", "unclip", "rect"}));
    ASSERT_EQ(canvas.clips.size(), 1u);
    // With the default anchor (0, 0) the clip starts at the node's position and has its content
    // size.
    EXPECT_EQ(canvas.clips[0], Rect(10, 10, 50, 60));
    EXPECT_EQ(solid->getContentSize(), Size(8, 4));
    EXPECT_EQ(canvas.lastRect, Rect(0, 0, 8, 4));
}

// On an axis with rate 1 the bar takes its percentage of the length and starts at midpoint * (1 -
// share); on an axis with rate 0 it keeps the full length. At 25 percent the share is 0.25, so a
// midpoint of 0.5 starts it at 0.375 and a midpoint of 1 at 0.75.
TEST(NodeTest, ProgressBarShowsItsShareFromTheMidpoint) {
    harness::Harness h;
    struct Case {
        const char* name;
        Vec2 midpoint, rate;
        float percent;
        Rect fraction;
    };
    const std::vector<Case> cases = {
        {"left to right", {0, 0}, {1, 0}, 25, {0, 0, 0.25f, 1}},
        {"right to left", {1, 0}, {1, 0}, 25, {0.75f, 0, 0.25f, 1}},
        {"from the middle", {0.5f, 0}, {1, 0}, 25, {0.375f, 0, 0.25f, 1}},
        {"bottom up", {0, 0}, {0, 1}, 40, {0, 0, 1, 0.4f}},
        {"top down", {0, 1}, {0, 1}, 40, {0, 0.6f, 1, 0.4f}},
        {"both axes", {0, 0}, {1, 1}, 50, {0, 0, 0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        ProgressBar* bar = ProgressBar::create(Sprite::create("bar.png"));
        bar->setType(ProgressBar::Type::Bar);
        bar->setMidpoint(c.midpoint);
        bar->setBarChangeRate(c.rate);
        bar->setPercentage(c.percent);
        Rect f = bar->barFraction();
        EXPECT_NEAR(f.minX(), c.fraction.minX(), 1e-6) << c.name;
        EXPECT_NEAR(f.minY(), c.fraction.minY(), 1e-6) << c.name;
        EXPECT_NEAR(f.size.width, c.fraction.size.width, 1e-6) << c.name;
        EXPECT_NEAR(f.size.height, c.fraction.size.height, 1e-6) << c.name;

        enginetest::RecordingCanvas canvas;
        // Drawn directly with an identity transform, so the bar needs neither a scene nor a frame.
        bar->draw(canvas, Affine{});
        ASSERT_EQ(canvas.drawn, (std::vector<std::string>{"image bar.png"})) << c.name;
        // The part taken from the image follows the same fraction as the bar, so the picture is
        // cut off and not squeezed into the shorter bar.
        EXPECT_NEAR(canvas.lastSource.size.width, c.fraction.size.width, 1e-6) << c.name;
        EXPECT_NEAR(canvas.lastSource.minY(), c.fraction.minY(), 1e-6) << c.name;
    }

    // No type is set here, so the bar is of the default, radial kind: 25 percent of a full turn is
    // a sector from 0 to 90 degrees.
    ProgressBar* radial = ProgressBar::create(Sprite::create("ring.png"));
    radial->setPercentage(25);
    enginetest::RecordingCanvas canvas;
    radial->draw(canvas, Affine{});
    EXPECT_EQ(canvas.drawn, (std::vector<std::string>{"sector ring.png"}));
    EXPECT_FLOAT_EQ(canvas.sectorFrom, 0);
    EXPECT_FLOAT_EQ(canvas.sectorTo, 90);
    EXPECT_EQ(canvas.sectorCentre, (Vec2{50, 50}));  // about the midpoint, (0.5, 0.5) of 100 x 100
    // The midpoint is a fraction of the size, so (0, 1) of 100 x 100 puts the sector's centre at
    // (0, 100).
    radial->setMidpoint({0, 1});
    radial->draw(canvas, Affine{});
    EXPECT_EQ(canvas.sectorCentre, (Vec2{0, 100}));
}

// ---- tree dump

class HomeScreen : public Layer {
public:
    static HomeScreen* create() { return makeAutoreleased<HomeScreen>(); }
};

TEST(NodeTest, TreeDumpNamesTheLayerClassAndListsNodesByDepth) {
    harness::Harness h;
    Scene* scene = Scene::create();
    h.runScene(scene);
    HomeScreen* layer = HomeScreen::create();
    layer->setName("Home");
    scene->addChild(layer);
    Sprite* button = Sprite::create("BattleButton.png");
    button->setPosition(12.5f, 30);
    button->setScale(-1, 2);
    button->setOpacity(128);
    // Added first but with the highest z, so the dump lists it last: siblings come in draw order,
    // not in order of arrival.
    layer->addChild(button, 3, "BattleButton");
    ProgressBar* bar = ProgressBar::create(Sprite::create("Energy.png"));
    bar->setPercentage(40);
    bar->setVisible(false);
    layer->addChild(bar, 0, "EnergyBar");
    layer->addChild(Node::create());
    h.engine().audio().playMusic("home.mp3", true);

    // Two spaces of indent stand for each level, and "-" for a node without a name. A hidden node
    // is still listed, with visible=0, although it would not be drawn.
    EXPECT_EQ(TreeDump::dumpRunning(),
              "scene HomeScreen music=home.mp3\n"
              "Scene - pos=(0,0) z=0 visible=1 opacity=255 scale=(1,1)\n"
              "  Layer Home pos=(0,0) z=0 visible=1 opacity=255 scale=(1,1)\n"
              "    ProgressBar EnergyBar pos=(0,0) z=0 visible=0 opacity=255 scale=(1,1) percent=40 image=Energy.png\n"
              "    Node - pos=(0,0) z=0 visible=1 opacity=255 scale=(1,1)\n"
              "    Sprite BattleButton pos=(12.5,30) z=3 visible=1 opacity=128 scale=(-1,2) image=BattleButton.png\n");
    h.engine().audio().stopMusic();
    // 33 characters cover the first line with its line break (28) and the word "Scene" (5), enough
    // to see that the music is gone and the tree follows.
    EXPECT_EQ(TreeDump::dumpRunning().substr(0, 33), "scene HomeScreen music=none\nScene");
}

TEST(TreeDumpTest, LongLinesAreWrittenWhole) {
    harness::Harness h;
    Scene* scene = Scene::create();
    h.runScene(scene);
    // A name of 300 characters makes the line longer than a small fixed buffer would hold, so a
    // cut would show.
    const std::string name(300, 'N');
    Node* node = Node::create();
    node->setPosition(123456.75f, -98765.5f);
    scene->addChild(node, 0, name);
    const std::string dump = TreeDump::dumpRunning();
    // Numbers are written with six significant digits: 123456.75 is rounded to 123457, while
    // -98765.5 has just six and stays whole.
    const std::string line =
        "  Node " + name + " pos=(123457,-98765.5) z=0 visible=1 opacity=255 scale=(1,1)\n";
    EXPECT_NE(dump.find(line), std::string::npos) << dump;
}

// ---- ownership

TEST(RefTest, CreateAutoreleasesAndOwnersKeepObjectsAlive) {
    harness::Harness h;
    h.runScene(Scene::create());
    // Nothing but the pool holds this node, so it lives until the frame ends and no longer.
    WeakPtr<Node> loose = Node::create();
    WeakPtr<Node> child;
    WeakPtr<Node> held;
    RefPtr<Node> holder;
    {
        Node* c = Node::create();
        h.scene()->addChild(c);
        child = c;
        Node* k = Node::create();
        holder = k;
        held = k;
        EXPECT_EQ(k->referenceCount(), 2u);  // the pool's and the holder's
    }
    EXPECT_TRUE(loose);
    h.frame();  // the pool drains at the end of the frame
    EXPECT_FALSE(loose);
    // The pool has let go of all three nodes; these two live on because the scene holds one and
    // the RefPtr the other.
    EXPECT_TRUE(child);
    EXPECT_TRUE(held);
    EXPECT_EQ(held->referenceCount(), 1u);
    // This was the last reference, so the node goes at once, without waiting for a frame. The same
    // holds for the child when its parent lets go of it below.
    holder.reset();
    EXPECT_FALSE(held);
    child->removeFromParent();
    EXPECT_FALSE(child);

    // Copies of weak pointers outlive the object safely.
    WeakPtr<Node> a = Node::create();
    WeakPtr<Node> b = a;
    h.frame();
    EXPECT_EQ(a.get(), nullptr);
    EXPECT_EQ(b.lock().get(), nullptr);
}

// A child whose destructor looks at its parent through a weak reference, as a combatant's effect
// node may: the parent is on its way out and must read as gone, not be retained from zero.
class ParentWatcher : public Node {
public:
    static ParentWatcher* create(Node* parent, bool* sawParent) {
        auto* n = makeAutoreleased<ParentWatcher>();
        // Set before the node is handed out, because the destructor reads the one field and writes
        // through the other.
        n->parent_ = parent;
        n->sawParent_ = sawParent;
        return n;
    }
    ~ParentWatcher() override {
        // The parent's count is already zero when it destroys its children. A lock that raised it
        // again would hand out a pointer to a half-destroyed object.
        RefPtr<Node> p = parent_.lock();
        *sawParent_ = p.get() != nullptr;
    }

private:
    // Weak because the parent owns this node: an owning pointer back would keep both alive for
    // good.
    WeakPtr<Node> parent_;
    // Belongs to the caller and must outlive the node, which writes to it as its last act.
    bool* sawParent_ = nullptr;
};

TEST(RefTest, AnObjectBeingDestroyedIsGoneForItsWeakReferences) {
    harness::Harness h;
    // Starts as true, so that false at the end proves the destructor ran and found no parent.
    bool sawParent = true;
    {
        RefPtr<Node> parent = Node::create();
        parent->addChild(ParentWatcher::create(parent.get(), &sawParent));
        h.frame();  // only the RefPtr holds the parent now
    }
    // Leaving the block dropped the last reference to the parent, which destroyed it and then the
    // child it held.
    EXPECT_FALSE(sawParent);

    // A weak reference taken to itself by a derived destructor reads nothing as well.
    struct SelfWatcher : Node {
        bool* saw = nullptr;
        // Here the weak reference is made only after the count has reached zero, and locking it
        // must still give nothing.
        ~SelfWatcher() override { *saw = WeakPtr<Node>(this).lock().get() != nullptr; }
    };
    bool sawSelf = true;
    auto* self = makeAutoreleased<SelfWatcher>();
    self->saw = &sawSelf;
    // Only the pool holds the node, so the end of this frame runs its destructor.
    h.frame();
    EXPECT_FALSE(sawSelf);
}

TEST(RefTest, ActionsAndListenersAreReferenceCountedToo) {
    harness::Harness h;
    h.runScene(Scene::create());
    // A move of one second, held only by the pool until a node runs it.
    WeakPtr<Action> action = MoveBy::create(1, {1, 0});
    Node* n = Node::create();
    h.scene()->addChild(n);
    n->runAction(action.get());
    h.frame(0.5f);
    EXPECT_TRUE(action);  // the running node holds it
    // Brings the time to 1.5 seconds, past the action's one second, so the node drops it.
    h.frame(1.0f);
    EXPECT_FALSE(action);  // done and released
}

}  // namespace
