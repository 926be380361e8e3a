// Page views: pages side by side, snapping to the nearest page, the current page, starting again
// at page 0, and clipping.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PageView.h"
#include "WidgetFixture.h"

using namespace eng;
using widgettest::Log;
using Type = Widget::TouchEventType;

namespace {

// Builds page views on the fixture's layer and drives them with touches and frames. The view
// covers x 100 to 600 and y 100 to 400 on the screen.
class PageViewTest : public widgettest::WidgetFixture {
protected:
    // A page view of 500 x 300 at (100, 100) with `n` pages of its size.
    PageView* pages(int n) {
        PageView* p = PageView::create();
        p->setContentSize({500, 300});
        p->setPosition(100, 100);
        p->setScrollDuration(0.5f);
        layer->addChild(p);
        addPages(p, n);
        return p;
    }
    void addPages(PageView* p, int n) {
        for (int i = 0; i < n; ++i) p->addPage(Layout::create({500, 300}));
    }
    // Falls as the pages advance: with page k showing, the container stands at -500 * k.
    float x(PageView* p) { return p->getInnerContainerPosition().x; }
    // At the harness's default step, 30 frames last the scroll duration of 0.5 seconds and 15
    // bring a scroll half way.
    void frames(int n) {
        for (int i = 0; i < n; ++i) h.frame();
    }
    void drag(float fromX, float toX) {
        h.down(0, fromX, 250);
        h.move(0, toX, 250);
        h.up(0, toX, 250);
    }
};

TEST_F(PageViewTest, PagesSideBySideEachTheViewsSize) {
    PageView* p = pages(3);
    EXPECT_EQ(p->getDirection(), ScrollView::Direction::Horizontal);
    EXPECT_EQ(p->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(p->getInnerContainerSize(), Size(1500, 300));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(p->getItem(i)->getPosition(), Vec2(500.0f * i, 0)) << i;
    EXPECT_EQ(p->getCurrentPageIndex(), 0);
    // A page of another size sits in the middle of its slot.
    Layout* small = Layout::create({100, 100});
    // The fourth slot starts at 1500. The page is centred in it by (500 - 100) / 2 = 200 across
    // and (300 - 100) / 2 = 100 up.
    p->addPage(small);
    EXPECT_EQ(small->getPosition(), Vec2(1500 + 200, 100));
}

TEST_F(PageViewTest, AReleasedDragScrollsToTheNearestPageWithinTheScrollDuration) {
    struct Case {
        const char* name;
        float dragBy;
        int page;
    };
    // The border lies at half a page, 250: a drag by -200 falls back and one by -260 goes on.
    // There is no page before page 0, so the last drag returns to it.
    const std::vector<Case> cases = {
        {"a little: back to page 0", -200, 0},
        {"past the middle: page 1", -260, 1},
        {"towards the start from page 0", 200, 0},
    };
    for (const Case& c : cases) {
        PageView* p = pages(3);
        drag(400, 400 + c.dragBy);
        const float released = x(p);
        EXPECT_EQ(p->getCurrentPageIndex(), c.page) << c.name;
        frames(15);
        // The scroll runs evenly from where the finger let go: released at -260 and bound for
        // -500, it stands at -380 half way.
        EXPECT_NEAR(x(p), (released + -500.0f * c.page) / 2, 0.01f) << c.name;
        frames(15);
        EXPECT_FLOAT_EQ(x(p), -500.0f * c.page) << c.name;
        EXPECT_FALSE(p->isScrolling()) << c.name;
        // Takes the view away so that the next case's view, at the same place, gets the touches
        // alone.
        p->removeFromParent();
    }
}

TEST_F(PageViewTest, ScrollingToAPageAndSettingTheCurrentOne) {
    PageView* p = pages(4);
    p->setCurrentPageIndex(2);
    // Setting the index moves the container at once, with no frame needed, unlike scrollToPage.
    EXPECT_EQ(x(p), -1000);
    EXPECT_EQ(p->getCurrentPageIndex(), 2);
    p->scrollToPage(0);
    EXPECT_EQ(p->getCurrentPageIndex(), 0);  // where it is going
    frames(30);
    EXPECT_EQ(x(p), 0);
    p->scrollToPage(9);  // no such page
    p->scrollToItem(12, {0.5f, 0.5f}, {0.5f, 0.5f}, 0);
    frames(30);
    EXPECT_EQ(x(p), 0);
}

TEST_F(PageViewTest, AfterAllPagesAreRemovedNewOnesShowFromPage0) {
    PageView* p = pages(3);
    p->setCurrentPageIndex(2);
    p->removeAllPages();
    // -1 stands for "no page", and the container shrinks back to the view's own size.
    EXPECT_EQ(p->getCurrentPageIndex(), -1);
    EXPECT_EQ(p->getInnerContainerSize(), Size(500, 300));
    addPages(p, 2);
    EXPECT_EQ(x(p), 0);
    EXPECT_EQ(p->getCurrentPageIndex(), 0);

    // Also when the pages are removed in the middle of a page scroll.
    p->scrollToPage(1);
    // Stops a third of the way to page 1. The 30 frames after the new pages arrive would let a
    // leftover scroll finish and move them.
    frames(10);
    p->removeAllPages();
    addPages(p, 3);
    frames(30);
    EXPECT_EQ(x(p), 0);
    EXPECT_EQ(p->getCurrentPageIndex(), 0);
}

TEST_F(PageViewTest, EmptyPageViewAskedToScrollDoesNothing) {
    PageView* p = pages(0);
    p->scrollToItem(12, {0.5f, 0.5f}, {0.5f, 0.5f}, 0);
    p->scrollToPage(0);
    frames(5);
    EXPECT_EQ(x(p), 0);
    EXPECT_EQ(p->getCurrentPageIndex(), -1);
}

TEST_F(PageViewTest, OnlyTheShownPageCanBeTapped) {
    PageView* p = pages(2);
    Log taps;
    for (int i = 0; i < 2; ++i) {
        Button* b = Button::create("n.png");
        b->setPosition(250, 150);  // the page's centre: (350, 250) on the screen for page 0
        // `i` is copied because the listener runs after the loop has ended; `taps` outlives the
        // taps and is shared.
        b->addTouchEventListener([&taps, i](Ref*, Type t) {
            if (t == Type::Ended) taps.push_back("page" + std::to_string(i));
        });
        p->getItem(i)->addChild(b);
    }
    listenOn(layer, "layer");
    // Page 1 starts 500 to the right, so its button is at 100 + 500 + 250 = 850, beyond the view's
    // edge at 600. The layer behind gets this tap instead.
    h.tap(850, 250);  // where page 1's button is, outside the view
    h.tap(350, 250);
    EXPECT_EQ(taps, (Log{"page0"}));
    EXPECT_EQ(log, (Log{"layer:began", "layer:ended"}));
    // Shifts the container by -500, which brings page 1's button to the same screen point, (350,
    // 250).
    p->setCurrentPageIndex(1);
    h.tap(350, 250);
    EXPECT_EQ(taps, (Log{"page0", "page1"}));
}

TEST_F(PageViewTest, DraggingFromAButtonOnAPageTurnsThePage) {
    PageView* p = pages(2);
    Log events;
    Button* b = Button::create("n.png");
    b->setPosition(250, 150);
    b->addTouchEventListener([&events](Ref*, Type t) { events.push_back(std::to_string(static_cast<int>(t))); });
    p->getItem(0)->addChild(b);
    h.down(0, 350, 250);
    h.move(0, 50, 250);  // 300 px left: taken over, past the middle
    h.up(0, 50, 250);
    // Once the view takes the touch over, the button gets a cancel in place of an end, so a page
    // turn never counts as a click.
    EXPECT_EQ(events, (Log{"0", "3"}));  // began, cancelled
    frames(30);
    EXPECT_EQ(p->getCurrentPageIndex(), 1);
    EXPECT_FLOAT_EQ(x(p), -500);
}

}  // namespace
