// List views: laying the items out and again on every change, dragging with and without bounce,
// snapping to the centre, scrolling to an item, clipping, claiming and taking over touches.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "EngineTestNodes.h"
#include "WidgetFixture.h"

using namespace eng;
using widgettest::Log;
using Type = Widget::TouchEventType;
using Direction = ScrollView::Direction;

namespace {

constexpr float kNear = 0.01f;

class ListViewTest : public widgettest::WidgetFixture {
protected:
    // A horizontal list at (100, 100) of 600 x 200.
    ListView* list(Direction d = Direction::Horizontal, Size size = {600, 200}) {
        ListView* l = ListView::create();
        l->setDirection(d);
        l->setContentSize(size);
        l->setPosition(100, 100);
        l->setName("List");
        layer->addChild(l);
        return l;
    }
    Layout* cell(ListView* l, Size size) {
        Layout* c = Layout::create(size);
        l->pushBackCustomItem(c);
        return c;
    }
    // `n` cells of 200 x 200.
    void fill(ListView* l, int n) {
        for (int i = 0; i < n; ++i) cell(l, {200, 200})->setName("cell" + std::to_string(i));
    }
    float x(ListView* l) { return l->getInnerContainerPosition().x; }
    float y(ListView* l) { return l->getInnerContainerPosition().y; }
    void frames(int n) {
        for (int i = 0; i < n; ++i) h.frame();
    }
    void drag(float fromX, float toX, float y = 200) {
        h.down(0, fromX, y);
        h.move(0, toX, y);
        h.up(0, toX, y);
    }
};

TEST_F(ListViewTest, HorizontalItemsOneAfterAnotherCentredAcross) {
    ListView* l = list();
    EXPECT_EQ(l->getAnchorPoint(), Vec2(0, 0));
    l->setItemsMargin(10);
    Layout* a = cell(l, {100, 50});
    Layout* b = cell(l, {200, 80});
    Layout* c = cell(l, {150, 200});
    EXPECT_EQ(a->getPosition(), Vec2(0, 75));
    EXPECT_EQ(b->getPosition(), Vec2(110, 60));
    EXPECT_EQ(c->getPosition(), Vec2(320, 0));
    // Shorter than the view: the inner container keeps the view's size.
    EXPECT_EQ(l->getInnerContainerSize(), Size(600, 200));

    // The inner container grows to fit.
    Layout* d = cell(l, {300, 100});
    EXPECT_EQ(d->getPosition(), Vec2(480, 50));
    EXPECT_EQ(l->getInnerContainerSize(), Size(780, 200));

    // An item's box counts, whatever its anchor and scale.
    Layout* e = Layout::create(Size(50, 50));
    e->setAnchorPoint({0.5f, 0.5f});
    e->setScale(2);
    l->pushBackCustomItem(e);
    EXPECT_EQ(e->getPosition(), Vec2(790 + 50, 100));
}

TEST_F(ListViewTest, GravityAcrossTheAxis) {
    struct Case {
        ListView::Gravity gravity;
        Direction direction;
        Vec2 expected;  // of a 100 x 50 item in a 600 x 200 view
    };
    const std::vector<Case> cases = {
        {ListView::Gravity::CenterVertical, Direction::Horizontal, {0, 75}},
        {ListView::Gravity::Top, Direction::Horizontal, {0, 150}},
        {ListView::Gravity::Bottom, Direction::Horizontal, {0, 0}},
        {ListView::Gravity::CenterHorizontal, Direction::Horizontal, {0, 75}},  // other axis: centred
        {ListView::Gravity::Left, Direction::Vertical, {0, 150}},
        {ListView::Gravity::Right, Direction::Vertical, {500, 150}},
        {ListView::Gravity::CenterHorizontal, Direction::Vertical, {250, 150}},
        {ListView::Gravity::Top, Direction::Vertical, {250, 150}},
    };
    for (const Case& c : cases) {
        ListView* l = list(c.direction);
        l->setGravity(c.gravity);
        Layout* a = cell(l, {100, 50});
        EXPECT_EQ(a->getPosition(), c.expected) << static_cast<int>(c.gravity);
        l->removeFromParent();
    }
}

TEST_F(ListViewTest, VerticalItemsFromTheTop) {
    ListView* l = list(Direction::Vertical, {200, 300});
    l->setItemsMargin(10);
    Layout* a = cell(l, {100, 50});
    Layout* b = cell(l, {150, 100});
    EXPECT_EQ(a->getPosition(), Vec2(50, 250));
    EXPECT_EQ(b->getPosition(), Vec2(25, 140));
    EXPECT_EQ(y(l), 0);
    // Longer than the view: the first item's top stays at the view's top.
    cell(l, {200, 200});
    cell(l, {200, 120});
    EXPECT_EQ(l->getInnerContainerSize(), Size(200, 500));
    EXPECT_EQ(y(l), -200);
    EXPECT_FLOAT_EQ(a->convertToWorldSpace({0, 50}).y, 100 + 300);
}

TEST_F(ListViewTest, LaysOutAgainOnEveryChange) {
    struct Case {
        const char* name;
        std::function<void(ListView*)> change;
        std::vector<Vec2> expected;  // positions of the first two cells (100 x 50, 200 x 80)
    };
    const std::vector<Case> cases = {
        {"margin", [](ListView* l) { l->setItemsMargin(20); }, {{0, 75}, {120, 60}}},
        {"size", [](ListView* l) { l->setContentSize({600, 100}); }, {{0, 25}, {100, 10}}},
        {"direction", [](ListView* l) { l->setDirection(Direction::Vertical); }, {{250, 150}, {200, 70}}},
        {"item inserted first", [](ListView* l) { l->insertCustomItem(Layout::create({30, 30}), 0); },
         {{30, 75}, {130, 60}}},
        {"first item removed", [](ListView* l) { l->removeItem(0); }, {{0, 75}, {0, 60}}},
    };
    for (const Case& c : cases) {
        ListView* l = list();
        Layout* a = cell(l, {100, 50});
        Layout* b = cell(l, {200, 80});
        c.change(l);
        if (a->getParent()) {
            EXPECT_EQ(a->getPosition(), c.expected[0]) << c.name;
        }
        EXPECT_EQ(b->getPosition(), c.expected[1]) << c.name;
        l->removeFromParent();
    }
}

TEST_F(ListViewTest, PositionsTheGameGivesItemsAreOverwritten) {
    ListView* l = list();
    Layout* a = cell(l, {100, 50});
    Layout* b = Layout::create({200, 80});
    b->setPosition(777, 3);  // placed before it goes in
    l->pushBackCustomItem(b);
    EXPECT_EQ(b->getPosition(), Vec2(100, 60));
    a->setPosition(500, 500);  // placed after it went in: the next frame lays it out again
    h.frame();
    EXPECT_EQ(a->getPosition(), Vec2(0, 75));
}

TEST_F(ListViewTest, ContentSizesReadBackExactlyAsSet) {
    ListView* l = list();
    l->setContentSize({1300.3f, 180.7f});
    Layout* c = cell(l, {220.9f, 180.3f});
    EXPECT_EQ(l->getContentSize(), Size(1300.3f, 180.7f));
    EXPECT_EQ(c->getContentSize(), Size(220.9f, 180.3f));
    ScrollView* plain = ScrollView::create();
    plain->setContentSize({535, 295});
    plain->setInnerContainerSize({1070, 590});
    EXPECT_EQ(plain->getInnerContainerSize(), Size(1070, 590));
}

TEST_F(ListViewTest, DragScrollsWithinTheEnds) {
    ListView* l = list();
    fill(l, 5);  // 1000 wide in a 600 view: x from -400 to 0
    h.down(0, 400, 200);
    h.move(0, 350, 200);
    EXPECT_EQ(x(l), -50);
    h.move(0, 300, 150);  // only the axis counts
    EXPECT_EQ(x(l), -100);
    h.move(0, -1000, 200);
    EXPECT_EQ(x(l), -400);
    h.move(0, 2000, 200);
    EXPECT_EQ(x(l), 0);
    h.up(0, 2000, 200);
    frames(20);
    EXPECT_EQ(x(l), 0);
}

TEST_F(ListViewTest, BounceGoesAFifthOfTheViewPastAnEndAndBackIn02Seconds) {
    struct Case {
        const char* name;
        float dragBy;
        float limit;  // where the drag stops
        float end;    // where it comes back to
    };
    const std::vector<Case> cases = {
        {"past the start", 500, 120, 0},
        {"past the end", -1500, -520, -400},
        {"a little past the start", 60, 60, 0},
    };
    for (const Case& c : cases) {
        ListView* l = list();
        fill(l, 5);
        l->setBounceEnabled(true);
        h.down(0, 400, 200);
        h.move(0, 400 + c.dragBy, 200);
        EXPECT_FLOAT_EQ(x(l), c.limit) << c.name;
        h.up(0, 400 + c.dragBy, 200);
        EXPECT_FLOAT_EQ(x(l), c.limit) << c.name << ": the return starts in the next frame";
        frames(6);
        EXPECT_NEAR(x(l), (c.limit + c.end) / 2, kNear) << c.name << ": linear";
        frames(5);
        EXPECT_NE(x(l), c.end) << c.name;
        h.frame();
        EXPECT_FLOAT_EQ(x(l), c.end) << c.name;
        l->removeFromParent();
    }
}

TEST_F(ListViewTest, MagneticSnappingCentresTheNearestItemInTheScrollDuration) {
    ListView* l = list();
    fill(l, 5);  // cell i is centred at x = 200 - 200 i
    l->setMagneticType(ListView::MagneticType::Center);
    l->setScrollDuration(0.5f);
    drag(400, 270);  // -130: cell 2 (at -200) is nearer than cell 1 (at 0)
    EXPECT_EQ(x(l), -130);
    frames(15);
    EXPECT_NEAR(x(l), -165, kNear);
    frames(15);
    EXPECT_FLOAT_EQ(x(l), -200);
    EXPECT_EQ(l->getCenterItemIndex(), 2);

    // The first item can be brought to the centre, past the usual start.
    drag(200, 600);
    EXPECT_EQ(x(l), 200);
    frames(30);
    EXPECT_FLOAT_EQ(x(l), 200);
    EXPECT_EQ(l->getCenterItemIndex(), 0);
}

TEST_F(ListViewTest, ScrollToItem) {
    struct Case {
        const char* name;
        bool magnetic;
        int index;
        Vec2 viewPoint, itemPoint;
        float expected;  // from a start of -100
    };
    const Vec2 mid{0.5f, 0.5f};
    const std::vector<Case> cases = {
        {"middle item centred", false, 2, mid, mid, -200},
        {"first centred: clamped to the start", false, 0, mid, mid, 0},
        {"last centred: clamped to the end", false, 4, mid, mid, -400},
        {"first centred under snapping", true, 0, mid, mid, 200},
        {"last centred under snapping", true, 4, mid, mid, -600},
        {"left edges", false, 1, {0, 0.5f}, {0, 0.5f}, -200},
        {"right edge of the view on an item's left edge", false, 4, {1, 0}, {0, 0}, -200},
        {"missing index", false, 5, mid, mid, -100},
        {"negative index", true, -1, mid, mid, -100},
    };
    for (const Case& c : cases) {
        ListView* l = list();
        fill(l, 5);
        if (c.magnetic) l->setMagneticType(ListView::MagneticType::Center);
        l->setInnerContainerPosition({-100, 0});
        l->scrollToItem(c.index, c.viewPoint, c.itemPoint, 0);
        EXPECT_FLOAT_EQ(x(l), c.expected) << c.name << ": at once for 0";
        l->removeFromParent();
    }

    // An empty view does nothing.
    ListView* empty = list();
    empty->scrollToItem(0, mid, mid, 0.3f);
    empty->scrollToItem(12, mid, mid, 0);
    frames(30);
    EXPECT_EQ(x(empty), 0);
    EXPECT_FALSE(empty->isScrolling());
}

TEST_F(ListViewTest, ScrollToItemIsLinearInTime) {
    ListView* l = list();
    fill(l, 5);
    l->scrollToItem(3, {0.5f, 0.5f}, {0.5f, 0.5f}, 0.3f);  // to -400
    EXPECT_EQ(x(l), 0);
    frames(9);
    EXPECT_NEAR(x(l), -200, kNear);
    frames(9);
    EXPECT_FLOAT_EQ(x(l), -400);
    EXPECT_FALSE(l->isScrolling());
}

TEST_F(ListViewTest, VerticalScrollToAnItemsTop) {
    ListView* l = list(Direction::Vertical, {200, 300});
    for (int i = 0; i < 6; ++i) cell(l, {200, 140});  // 840 high: y from -540 (start) to 0
    EXPECT_EQ(y(l), -540);
    // Row 2's top to the middle of the view: its top is at 840 - 280 = 560 in the container.
    l->scrollToItem(2, {0.5f, 0.5f}, {0.5f, 1}, 0);
    EXPECT_FLOAT_EQ(y(l), 150 - 560);
    // Row 0's top to the middle cannot go past the start.
    l->scrollToItem(0, {0.5f, 0.5f}, {0.5f, 1}, 0);
    EXPECT_FLOAT_EQ(y(l), -540);
}

TEST_F(ListViewTest, ScrollAnimationFollowsFrameTimeNotActions) {
    ListView* l = list();
    fill(l, 5);
    l->scrollToItem(3, {0.5f, 0.5f}, {0.5f, 0.5f}, 0.3f);
    l->stopAllActions();
    frames(9);
    EXPECT_NEAR(x(l), -200, kNear);
    l->pause();
    frames(30);
    EXPECT_NEAR(x(l), -200, kNear);
    l->resume();
    frames(9);
    EXPECT_FLOAT_EQ(x(l), -400);
    // Hidden, it scrolls all the same.
    l->setVisible(false);
    l->scrollToItem(0, {0.5f, 0.5f}, {0.5f, 0.5f}, 0.1f);
    frames(6);
    EXPECT_FLOAT_EQ(x(l), 0);
}

TEST_F(ListViewTest, ClaimsEveryTouchThatBeginsInsideIt) {
    struct Case {
        const char* name;
        std::function<void(ListView*)> setUp;
        Vec2 point;
        bool claimed;
    };
    const std::vector<Case> cases = {
        {"empty area inside", [](ListView*) {}, {650, 250}, true},
        {"outside", [](ListView*) {}, {750, 250}, false},
        {"hidden", [](ListView* l) { l->setVisible(false); }, {650, 250}, false},
        {"disabled", [](ListView* l) { l->setEnabled(false); }, {650, 250}, false},
        {"not touch-enabled", [](ListView* l) { l->setTouchEnabled(false); }, {650, 250}, false},
        {"transparent", [](ListView* l) { l->setOpacity(0); }, {650, 250}, true},
    };
    listenOn(layer, "layer");
    for (const Case& c : cases) {
        log.clear();
        ListView* l = list();
        cell(l, {200, 200});
        c.setUp(l);
        h.tap(c.point.x, c.point.y);
        const Log expected = c.claimed ? Log{} : Log{"layer:began", "layer:ended"};
        EXPECT_EQ(log, expected) << c.name;
        l->removeFromParent();
    }
}

TEST_F(ListViewTest, ClipsWhatItHoldsForHitsAndDrawing) {
    listenOn(layer, "layer");
    ListView* l = list();
    fill(l, 5);
    Log taps;
    std::vector<Button*> buttons;
    for (int i = 0; i < 5; ++i) {
        Button* b = Button::create("n.png", "p.png");
        b->setScale(1.5f);  // 150 x 150 at the cell's centre
        b->setPosition(100, 100);
        b->addTouchEventListener([&taps, i](Ref*, Type t) {
            if (t == Type::Ended) taps.push_back("button" + std::to_string(i));
        });
        l->getItem(i)->addChild(b);
        buttons.push_back(b);
    }
    // Button 4 lies at x 875..1025, outside the view (100..700): not hit, and the view does not
    // claim there either.
    h.tap(950, 200);
    EXPECT_TRUE(taps.empty());
    EXPECT_EQ(log, (Log{"layer:began", "layer:ended"}));
    // Scrolled by 50, button 3 spans 625..775: its part inside the view is hit, the rest not.
    l->setInnerContainerPosition({-50, 0});
    h.tap(690, 200);
    h.tap(710, 200);
    EXPECT_EQ(taps, (Log{"button3"}));
    // Scrolled to the end, button 4 can be tapped.
    l->scrollToItem(4, {0.5f, 0.5f}, {0.5f, 0.5f}, 0);
    h.tap(600, 200);
    EXPECT_EQ(taps, (Log{"button3", "button4"}));

    enginetest::RecordingCanvas canvas;
    h.director().drawScene(canvas);
    ASSERT_FALSE(canvas.clips.empty());
    EXPECT_EQ(canvas.clips.front(), Rect(100, 100, 600, 200));
}

TEST_F(ListViewTest, ATouchThatMovesMoreThan10PixelsFromAnEntryIsTakenOver) {
    ListView* l = list();
    fill(l, 5);
    Button* b = Button::create("n.png", "p.png");
    b->setPosition(100, 100);  // centred on cell 0: (200, 200) on the screen
    b->addTouchEventListener([this](Ref*, Type t) {
        const char* names[] = {"began", "moved", "ended", "cancelled"};
        log.push_back(std::string("button:") + names[static_cast<int>(t)]);
    });
    l->getItem(0)->addChild(b);

    h.down(0, 200, 200);
    h.move(0, 195, 200);  // 5 px: the button keeps it, nothing scrolls
    EXPECT_EQ(x(l), 0);
    h.move(0, 185, 200);  // 15 px from where it began: taken over at once
    EXPECT_EQ(log, (Log{"button:began", "button:moved", "button:cancelled"}));
    EXPECT_EQ(x(l), -15);  // the content follows the finger from where the touch began
    h.move(0, 150, 200);
    EXPECT_EQ(x(l), -50);
    h.up(0, 150, 200);
    EXPECT_EQ(log, (Log{"button:began", "button:moved", "button:cancelled"}));

    // A menu item in a cell fires nothing after a take-over; a plain tap still fires it.
    log.clear();
    l->jumpToStart();
    Menu* m = Menu::create();
    m->addChild(MenuItemImage::create("n.png", "s.png", [this] { log.push_back("item:fired"); }));
    m->getChildren()[0]->setPosition(100, 100);
    l->getItem(1)->addChild(m);  // the item is centred at (400, 200)
    h.down(0, 400, 200);
    h.move(0, 380, 200);
    h.up(0, 380, 200);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(x(l), -20);
    l->jumpToStart();
    h.tap(400, 200);
    EXPECT_EQ(log, (Log{"item:fired"}));
}

TEST_F(ListViewTest, RemovingAllItemsGoesBackToTheStart) {
    ListView* l = list();
    fill(l, 5);
    l->scrollToItem(4, {0.5f, 0.5f}, {0.5f, 0.5f}, 0);
    EXPECT_EQ(x(l), -400);
    l->removeAllItems();
    EXPECT_EQ(l->getItemCount(), 0u);
    EXPECT_EQ(l->getInnerContainer()->getChildrenCount(), 0u);
    EXPECT_EQ(l->getInnerContainerSize(), Size(600, 200));
    EXPECT_EQ(x(l), 0);
    fill(l, 2);
    EXPECT_EQ(x(l), 0);
    EXPECT_EQ(l->getItem(1)->getPosition(), Vec2(200, 0));
}

TEST_F(ListViewTest, ScrollBarDrawsOnlyWhenOn) {
    ListView* l = list();
    fill(l, 5);
    enginetest::RecordingCanvas on;
    h.director().drawScene(on);
    l->setScrollBarEnabled(false);
    enginetest::RecordingCanvas off;
    h.director().drawScene(off);
    auto rects = [](const enginetest::RecordingCanvas& c) { return std::count(c.drawn.begin(), c.drawn.end(), "rect"); };
    EXPECT_EQ(rects(on), 1);
    EXPECT_EQ(rects(off), 0);
}

}  // namespace
