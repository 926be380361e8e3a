// Image menus: who can be hit, when an item fires, how it looks, cancelled touches and priority
// against a layer's listener behind.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Menu.h"
#include "engine/platform/Resources.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/nodes/Sprite.h"
#include "WidgetFixture.h"

using namespace eng;
using widgettest::Log;
using Phase = EventDispatcher::TouchPhase;

namespace {

class MenuTest : public widgettest::WidgetFixture {
protected:
    // An item of 100 x 100 (placeholder images) centred at (x, y) in a menu on `parent`.
    MenuItemImage* item(Menu* menu, float x, float y, const std::string& name) {
        auto* i = MenuItemImage::create("n.png", "s.png", "d.png", [this, name] { log.push_back(name + ":fired"); });
        i->setName(name);
        i->setPosition(x, y);
        menu->addChild(i);
        return i;
    }
    Menu* menuOn(Node* parent, int z = 0) {
        Menu* m = Menu::create();
        parent->addChild(m, z);
        return m;
    }
};

TEST_F(MenuTest, MenuStandsAtTheOriginAndItemsFollowTheirNormalImage) {
    Menu* m = menuOn(layer);
    EXPECT_EQ(m->getPosition(), Vec2(0, 0));
    EXPECT_EQ(m->getAnchorPoint(), Vec2(0, 0));
    MenuItemImage* a = item(m, 200, 200, "a");
    EXPECT_EQ(a->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(a->getContentSize(), Size(100, 100));
    writeAsset("sizes.json", R"({"wide.png": [240, 60]})");
    h.engine().resources().purge();
    a->setNormalImage("wide.png");
    EXPECT_EQ(a->getContentSize(), Size(240, 60));
    a->setSelectedImage("other.png");  // only the normal image sizes the item
    EXPECT_EQ(a->getContentSize(), Size(240, 60));
    // The hit area follows: 120 right of the centre is inside now, 40 above is not.
    h.tap(200 + 115, 200);
    h.tap(200, 200 + 40);
    EXPECT_EQ(log, (Log{"a:fired"}));
}

// The common hit rule, one case a row: item at (200, 200), 100 x 100, in a menu in the layer.
TEST_F(MenuTest, HitRule) {
    struct Case {
        const char* name;
        std::function<void(Layer*, Menu*, MenuItemImage*)> setUp;
        Vec2 point;
        bool fires;
    };
    const std::vector<Case> cases = {
        {"plain", [](Layer*, Menu*, MenuItemImage*) {}, {200, 200}, true},
        {"edge of the box", [](Layer*, Menu*, MenuItemImage*) {}, {249, 249}, true},
        {"outside the box", [](Layer*, Menu*, MenuItemImage*) {}, {251, 200}, false},
        {"item hidden", [](Layer*, Menu*, MenuItemImage* i) { i->setVisible(false); }, {200, 200}, false},
        {"menu hidden", [](Layer*, Menu* m, MenuItemImage*) { m->setVisible(false); }, {200, 200}, false},
        {"layer hidden", [](Layer* l, Menu*, MenuItemImage*) { l->setVisible(false); }, {200, 200}, false},
        {"item disabled", [](Layer*, Menu*, MenuItemImage* i) { i->setEnabled(false); }, {200, 200}, false},
        {"menu disabled", [](Layer*, Menu* m, MenuItemImage*) { m->setEnabled(false); }, {200, 200}, false},
        {"item scale 0", [](Layer*, Menu*, MenuItemImage* i) { i->setScale(0); }, {200, 200}, false},
        {"item y scale 0", [](Layer*, Menu*, MenuItemImage* i) { i->setScaleY(0); }, {200, 200}, false},
        {"menu x scale 0", [](Layer*, Menu* m, MenuItemImage*) { m->setScaleX(0); }, {0, 0}, false},
        {"item transparent", [](Layer*, Menu*, MenuItemImage* i) { i->setOpacity(0); }, {200, 200}, true},
        {"menu transparent", [](Layer*, Menu* m, MenuItemImage*) { m->setOpacity(0); }, {200, 200}, true},
        {"scale counts: 0.5, 30 off", [](Layer*, Menu*, MenuItemImage* i) { i->setScale(0.5f); }, {230, 200}, false},
        {"scale counts: 2, 90 off", [](Layer*, Menu*, MenuItemImage* i) { i->setScale(2); }, {290, 200}, true},
        {"mirrored item", [](Layer*, Menu*, MenuItemImage* i) { i->setScaleX(-1); }, {240, 200}, true},
        {"menu moved", [](Layer*, Menu* m, MenuItemImage*) { m->setPosition(300, 0); }, {500, 200}, true},
    };
    for (const Case& c : cases) {
        log.clear();
        Layer* l = Layer::create();
        scene->addChild(l);
        Menu* m = menuOn(l);
        MenuItemImage* i = item(m, 200, 200, "item");
        c.setUp(l, m, i);
        h.tap(c.point.x, c.point.y);
        EXPECT_EQ(log, c.fires ? Log{"item:fired"} : Log{}) << c.name;
        l->removeFromParent();
    }
}

TEST_F(MenuTest, AWidgetAboveThatIsDisabledBlocksItsItems) {
    Layout* cell = Layout::create(Size(400, 400));
    layer->addChild(cell);
    Menu* m = menuOn(cell);
    item(m, 200, 200, "a");
    cell->setEnabled(false);
    h.tap(200, 200);
    EXPECT_TRUE(log.empty());
    cell->setEnabled(true);
    h.tap(200, 200);
    EXPECT_EQ(log, (Log{"a:fired"}));
}

TEST_F(MenuTest, FiresOnlyWhenReleasedOverTheItemItBeganOn) {
    struct Case {
        const char* name;
        std::vector<Vec2> moves;
        Vec2 release;
        Log expected;
    };
    const std::vector<Case> cases = {
        {"tap", {}, {200, 200}, {"a:fired"}},
        {"released outside", {{400, 400}}, {400, 400}, {}},
        {"out and back in", {{400, 400}, {210, 210}}, {210, 210}, {"a:fired"}},
        {"released over another item", {{500, 200}}, {500, 200}, {}},
    };
    Menu* m = menuOn(layer);
    item(m, 200, 200, "a");
    item(m, 500, 200, "b");
    for (const Case& c : cases) {
        log.clear();
        h.down(0, 200, 200);
        for (Vec2 p : c.moves) h.move(0, p.x, p.y);
        h.up(0, c.release.x, c.release.y);
        EXPECT_EQ(log, c.expected) << c.name;
    }
}

TEST_F(MenuTest, ChangesDuringTheTouchDecideAtRelease) {
    struct Case {
        const char* name;
        std::function<void(Menu*, MenuItemImage*)> change;
        bool fires;
    };
    const std::vector<Case> cases = {
        {"nothing", [](Menu*, MenuItemImage*) {}, true},
        {"item hidden", [](Menu*, MenuItemImage* i) { i->setVisible(false); }, false},
        {"item disabled", [](Menu*, MenuItemImage* i) { i->setEnabled(false); }, false},
        {"menu disabled", [](Menu* m, MenuItemImage*) { m->setEnabled(false); }, false},
        {"item removed", [](Menu*, MenuItemImage* i) { i->removeFromParent(); }, false},
        {"item made transparent", [](Menu*, MenuItemImage* i) { i->setOpacity(0); }, true},
    };
    for (const Case& c : cases) {
        log.clear();
        Menu* m = menuOn(layer);
        MenuItemImage* i = item(m, 200, 200, "a");
        h.down(0, 200, 200);
        c.change(m, i);
        h.up(0, 200, 200);
        EXPECT_EQ(log, c.fires ? Log{"a:fired"} : Log{}) << c.name;
        m->removeFromParent();
    }
}

TEST_F(MenuTest, PressedItemShowsItsSelectedImageWhileTheTouchIsOverIt) {
    Menu* m = menuOn(layer);
    MenuItemImage* a = item(m, 200, 200, "a");
    EXPECT_EQ(a->getShownImage(), "n.png");
    h.down(0, 200, 200);
    EXPECT_EQ(a->getShownImage(), "s.png");
    h.move(0, 400, 400);
    EXPECT_EQ(a->getShownImage(), "n.png");
    h.move(0, 220, 200);
    EXPECT_EQ(a->getShownImage(), "s.png");
    h.up(0, 220, 200);
    EXPECT_EQ(a->getShownImage(), "n.png");
}

TEST_F(MenuTest, DisabledItemShowsItsDisabledImageOrElseItsNormalOne) {
    Menu* m = menuOn(layer);
    MenuItemImage* a = item(m, 200, 200, "a");
    a->setEnabled(false);
    EXPECT_EQ(a->getShownImage(), "d.png");
    a->setDisabledImage("");
    EXPECT_EQ(a->getShownImage(), "n.png");
    // Images given as sprites, as a screen does when it swaps a slot's pictures.
    a->setNormalImage(Sprite::create("SlotItems.png"));
    a->setDisabledImage(Sprite::create("SlotItemsOff.png"));
    EXPECT_EQ(a->getShownImage(), "SlotItemsOff.png");
    a->setEnabled(true);
    EXPECT_EQ(a->getShownImage(), "SlotItems.png");
    EXPECT_EQ(a->describe(), "image=SlotItems.png");
}

TEST_F(MenuTest, CancelledTouchFiresNothingButReachesALayerListenerAsEnded) {
    // A non-swallowing layer listener in front sees the touch too.
    Layer* front = Layer::create();
    scene->addChild(front, 5);
    listenOn(front, "front", false);
    Menu* m = menuOn(layer);
    MenuItemImage* a = item(m, 200, 200, "a");
    h.down(0, 200, 200);
    EXPECT_TRUE(a->isSelected());
    h.cancel(0, 200, 200);
    EXPECT_EQ(log, (Log{"front:began", "front:ended"}));
    EXPECT_FALSE(a->isSelected());
    // The menu is free for the next touch.
    log.clear();
    h.tap(200, 200);
    EXPECT_EQ(log, (Log{"front:began", "front:ended", "a:fired"}));
}

TEST_F(MenuTest, PriorityAgainstALayerListener) {
    // The layer's own listener sits behind its children: the menu in it is offered touches first
    // and swallows those on its items; a touch elsewhere goes on to the layer.
    listenOn(layer, "layer");
    Menu* m = menuOn(layer);
    item(m, 200, 200, "a");
    h.tap(200, 200);
    EXPECT_EQ(log, (Log{"a:fired"}));
    log.clear();
    h.tap(600, 600);
    EXPECT_EQ(log, (Log{"layer:began", "layer:ended"}));

    // A swallowing listener of a layer in front takes the touch before the menu behind it.
    log.clear();
    Layer* front = Layer::create();
    scene->addChild(front, 5);
    listenOn(front, "front");
    h.tap(200, 200);
    EXPECT_EQ(log, (Log{"front:began", "front:ended"}));
}

TEST_F(MenuTest, FollowsOneTouchAtATime) {
    listenOn(layer, "layer");
    Menu* m = menuOn(layer);
    item(m, 200, 200, "a");
    item(m, 500, 200, "b");
    h.down(1, 200, 200);
    h.down(2, 500, 200);  // falls through to the layer
    h.up(2, 500, 200);
    h.up(1, 200, 200);
    EXPECT_EQ(log, (Log{"layer:began", "layer:ended", "a:fired"}));
}

TEST_F(MenuTest, FrontMostItemWins) {
    Menu* m = menuOn(layer);
    item(m, 200, 200, "back");
    MenuItemImage* front = item(m, 220, 200, "front");
    h.tap(210, 200);
    EXPECT_EQ(log, (Log{"front:fired"}));
    log.clear();
    front->setLocalZOrder(-1);
    h.tap(210, 200);
    EXPECT_EQ(log, (Log{"back:fired"}));
}

TEST_F(MenuTest, HandlerMayRemoveItsOwnMenu) {
    Menu* m = menuOn(layer);
    MenuItemImage* a = item(m, 200, 200, "a");
    a->setCallback([this, m] {
        log.push_back("a:fired");
        m->removeFromParent();
    });
    h.tap(200, 200);
    h.frame();
    EXPECT_EQ(log, (Log{"a:fired"}));
    EXPECT_EQ(layer->getChildrenCount(), 0u);
}

TEST_F(MenuTest, APausedMenuLetsTheTouchPass) {
    listenOn(layer, "layer");
    Menu* m = menuOn(layer);
    item(m, 200, 200, "a");
    m->pause();
    h.tap(200, 200);
    EXPECT_EQ(log, (Log{"layer:began", "layer:ended"}));
}

// A menu under closed input fires nothing, also for a touch that began on it before the input
// closed; its end lets the menu go, so once the input opens again the next tap fires.
TEST_F(MenuTest, AMenuUnderClosedInputFiresNothingAndIsFreeOnceItOpens) {
    listenOn(layer, "layer");
    Menu* m = menuOn(layer, 1);
    item(m, 200, 200, "a");
    EventDispatcher::closeInput(layer);
    h.tap(200, 200);
    h.down(1, 200, 200);
    EventDispatcher::openInput(layer);
    h.up(1, 200, 200);  // began while closed: nobody holds it
    EXPECT_EQ(log, (Log{}));
    h.down(1, 200, 200);
    EventDispatcher::closeInput(layer);
    h.up(1, 200, 200);
    EventDispatcher::openInput(layer);
    EXPECT_EQ(log, (Log{}));
    h.tap(200, 200);
    EXPECT_EQ(log, (Log{"a:fired"}));
}

// An item knows the turn it was last enabled in: each input event is a turn of its own, so two
// items' handlers that fire in one frame enable in different turns, and a later phase (an
// action's call-back) in another again; what one handler does counts as one turn.
TEST_F(MenuTest, AnItemKnowsTheTurnItWasLastEnabledIn) {
    Menu* m = menuOn(layer);
    MenuItemImage* a = item(m, 200, 200, "a");
    MenuItemImage* b = item(menuOn(layer), 500, 200, "b");  // a menu follows one touch at a time
    MenuItemImage* target = item(m, 800, 200, "target");
    std::vector<uint64_t> turns;
    auto enableTarget = [&turns, target] {
        target->setEnabled(false);
        target->setEnabled(true);
        turns.push_back(target->enabledInTurn());
        target->setEnabled(true);  // enabled already: still this handler's turn
        EXPECT_EQ(target->enabledInTurn(), turns.back());
    };
    a->setCallback(enableTarget);
    b->setCallback(enableTarget);
    auto& events = h.engine().events();
    events.queueTouch(Phase::Began, 1, {200, 200});
    events.queueTouch(Phase::Began, 2, {500, 200});
    h.frame();
    events.queueTouch(Phase::Ended, 1, {200, 200});
    events.queueTouch(Phase::Ended, 2, {500, 200});
    h.frame();
    ASSERT_EQ(turns.size(), 2u);
    EXPECT_NE(turns[0], turns[1]);
    EXPECT_EQ(target->enabledInTurn(), turns[1]);
    const uint64_t handlerTurn = turns[1];
    target->runAction(CallFunc::create([target] { target->setEnabled(true); }));
    h.frame();
    EXPECT_GT(target->enabledInTurn(), handlerTurn);
    const uint64_t actionTurn = target->enabledInTurn();
    target->setEnabled(false);  // disabling leaves the turn of the last enable
    EXPECT_EQ(target->enabledInTurn(), actionTurn);
    h.frame();
    target->setEnabled(true);  // between frames: a turn of its own
    EXPECT_GT(target->enabledInTurn(), actionTurn);
}

}  // namespace
