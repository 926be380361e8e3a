// Widget buttons: their touch events, looks and images, cancelled touches, and layouts that never
// claim.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "WidgetFixture.h"

using namespace eng;
using widgettest::Log;
using Type = Widget::TouchEventType;

namespace {

const char* typeName(Type t) {
    switch (t) {
    case Type::Began: return "began";
    case Type::Moved: return "moved";
    case Type::Ended: return "ended";
    case Type::Cancelled: return "cancelled";
    }
    // No default label above, so a compiler that checks enum switches can report a new event type;
    // a value outside the four ends here.
    return "?";
}

class ButtonTest : public widgettest::WidgetFixture {
protected:
    // A 100 x 100 button centred at (x, y) that logs "<name>:<event>".
    Button* button(Node* parent, float x, float y, const std::string& name) {
        Button* b = Button::create("n.png", "p.png");
        b->setName(name);
        b->setPosition(x, y);
        // The listener captures its own button as a plain pointer: a counted reference held there
        // would let the button keep itself alive. The name is copied, because the parameter is
        // gone by the time a touch arrives.
        b->addTouchEventListener([this, name, b](Ref* sender, Type t) {
            EXPECT_EQ(sender, b);
            log.push_back(name + ":" + typeName(t));
        });
        parent->addChild(b);
        return b;
    }
};

TEST_F(ButtonTest, EventsOfATouch) {
    struct Case {
        const char* name;
        std::vector<Vec2> moves;
        Vec2 release;
        bool cancelBySystem;
        Log expected;
    };
    // The button spans 150 to 250 on both axes, so 210 is inside and 400 outside. Moves are
    // reported in both places; the end depends on where the finger is at the release, so going out
    // and coming back still gives "ended".
    const std::vector<Case> cases = {
        {"tap", {}, {200, 200}, false, {"b:began", "b:ended"}},
        {"move inside", {{210, 210}}, {210, 210}, false, {"b:began", "b:moved", "b:ended"}},
        {"released outside", {{400, 200}}, {400, 200}, false, {"b:began", "b:moved", "b:cancelled"}},
        {"out and back", {{400, 200}, {200, 200}}, {200, 200}, false, {"b:began", "b:moved", "b:moved", "b:ended"}},
        {"cancelled by the system", {}, {200, 200}, true, {"b:began", "b:cancelled"}},
    };
    // One button serves all the cases, so each touch must also leave it ready to claim the next.
    button(layer, 200, 200, "b");
    for (const Case& c : cases) {
        log.clear();
        h.down(0, 200, 200);
        for (Vec2 p : c.moves) h.move(0, p.x, p.y);
        // The system's cancel comes at a point inside the button, so its position cannot be what
        // makes the result "cancelled".
        if (c.cancelBySystem) h.cancel(0, c.release.x, c.release.y);
        else h.up(0, c.release.x, c.release.y);
        EXPECT_EQ(log, c.expected) << c.name;
    }
}

TEST_F(ButtonTest, ASystemCancelIsCancelledForTheButtonAndEndedForALayerListenerInFront) {
    Layer* front = Layer::create();
    scene->addChild(front, 5);
    // In front and not swallowing, the pad hears the touch first and still lets it reach the
    // button.
    TouchListener* pad = listenOn(front, "pad", /*swallow=*/false);
    // Set only so that a call would show in the log: the expected list has "pad:ended" and no
    // "pad:cancelled".
    pad->onTouchCancelled = [this](Touch*) { log.push_back("pad:cancelled"); };
    button(layer, 200, 200, "b");
    h.down(0, 200, 200);
    h.cancel(0, 200, 200);
    EXPECT_EQ(log, (Log{"pad:began", "b:began", "pad:ended", "b:cancelled"}));
}

TEST_F(ButtonTest, WhenItDoesNotClaimTheTouchFallsThrough) {
    struct Case {
        const char* name;
        std::function<void(Button*)> setUp;
    };
    const std::vector<Case> cases = {
        {"disabled", [](Button* b) { b->setEnabled(false); }},
        {"not touch-enabled", [](Button* b) { b->setTouchEnabled(false); }},
        {"hidden", [](Button* b) { b->setVisible(false); }},
        {"zero scale", [](Button* b) { b->setScale(0); }},
        {"paused", [](Button* b) { b->pause(); }},
    };
    // Listens behind the buttons, so a touch that a button refuses shows up as the layer's.
    listenOn(layer, "layer");
    for (const Case& c : cases) {
        log.clear();
        Button* b = button(layer, 200, 200, "b");
        c.setUp(b);
        h.tap(200, 200);
        EXPECT_EQ(log, (Log{"layer:began", "layer:ended"})) << c.name;
        // Without this the next case would have two buttons at the same spot.
        b->removeFromParent();
    }
    // Transparent still claims.
    log.clear();
    Button* b = button(layer, 200, 200, "b");
    b->setOpacity(0);
    h.tap(200, 200);
    EXPECT_EQ(log, (Log{"b:began", "b:ended"}));
}

TEST_F(ButtonTest, DisabledDuringTheTouchEndsAsCancelled) {
    Button* b = button(layer, 200, 200, "b");
    h.down(0, 200, 200);
    b->setEnabled(false);
    // Released inside the button, where an enabled one would report "ended".
    h.up(0, 200, 200);
    EXPECT_EQ(log, (Log{"b:began", "b:cancelled"}));
}

TEST_F(ButtonTest, ClickListenerRunsOnEndedOnly) {
    Button* b = button(layer, 200, 200, "b");
    int clicks = 0;
    b->addClickEventListener([&clicks](Ref*) { ++clicks; });
    h.tap(200, 200);
    h.down(0, 200, 200);
    // Lifted outside, this second touch is cancelled and leaves the count at 1.
    h.up(0, 400, 400);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, LooksAndRunTimeImageChanges) {
    writeAsset("sizes.json", R"({"big.png": [300, 120]})");
    Button* b = button(layer, 200, 200, "b");
    EXPECT_EQ(b->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(b->getShownImage(), "n.png");
    h.down(0, 200, 200);
    EXPECT_EQ(b->getShownImage(), "p.png");
    // Sliding off brings back the normal look while the touch is still down.
    h.move(0, 400, 400);
    EXPECT_EQ(b->getShownImage(), "n.png");
    h.up(0, 400, 400);

    // No disabled image: the normal one shows.
    b->setEnabled(false);
    EXPECT_EQ(b->getShownImage(), "n.png");
    b->loadTextureDisabled("off.png");
    EXPECT_EQ(b->getShownImage(), "off.png");
    // A disabled button would not claim the tap at the end of this test.
    b->setEnabled(true);

    // A new normal image gives a new content size and hit area.
    b->loadTextures("big.png", "big.png");
    EXPECT_EQ(b->getContentSize(), Size(300, 120));
    // Loading without a disabled image also drops the "off.png" set above.
    EXPECT_EQ(b->getDisabledImage(), "");
    log.clear();
    // At 300 wide the button reaches from 50 to 350, so 340 hits it; the old image ended at 250.
    h.tap(200 + 140, 200);
    EXPECT_EQ(log, (Log{"b:began", "b:ended"}));
}

TEST_F(ButtonTest, FollowsOneTouchAtATime) {
    listenOn(layer, "layer");
    button(layer, 200, 200, "b");
    h.down(1, 200, 200);
    // Inside the button too, but that one is busy with touch 1, so touch 2 falls through to the
    // layer.
    h.down(2, 210, 200);
    h.up(2, 210, 200);
    h.up(1, 200, 200);
    EXPECT_EQ(log, (Log{"b:began", "layer:began", "layer:ended", "b:ended"}));
}

TEST_F(ButtonTest, LeavingTheSceneDuringATouchSendsNothingMore) {
    Button* b = button(layer, 200, 200, "b");
    h.down(0, 200, 200);
    // Leaving the parent may drop the last reference, and the button is still used below.
    b->retain();
    b->removeFromParent();
    h.up(0, 200, 200);
    EXPECT_EQ(log, (Log{"b:began"}));
    EXPECT_FALSE(b->isHighlighted());
    // Back in the scene it claims again.
    layer->addChild(b);
    // Given back only once the layer holds the button again.
    b->release();
    log.clear();
    h.tap(200, 200);
    EXPECT_EQ(log, (Log{"b:began", "b:ended"}));
}

TEST_F(ButtonTest, LayoutNeverClaims) {
    listenOn(layer, "layer");
    Layout* cell = Layout::create(Size(300, 300));
    layer->addChild(cell);
    EXPECT_EQ(cell->getAnchorPoint(), Vec2(0, 0));
    // Even with touch enabled and the tap inside its 300 x 300 area, the layout lets the touch
    // through.
    cell->setTouchEnabled(true);
    h.tap(100, 100);
    EXPECT_EQ(log, (Log{"layer:began", "layer:ended"}));

    // A disabled layout blocks the buttons inside it.
    log.clear();
    // The button itself stays enabled; disabling the cell around it is enough to stop it claiming.
    button(cell, 150, 150, "b");
    cell->setEnabled(false);
    h.tap(150, 150);
    EXPECT_EQ(log, (Log{"layer:began", "layer:ended"}));
}

}  // namespace
