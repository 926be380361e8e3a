#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/actions/Actions.h"
#include "engine/input/KeyListener.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/NodeNames.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Store.h"
#include "engine/ui/MenuItemImage.h"
#include "KitTesting.h"
#include "kit/ScreenId.h"
#include "save/AdmobHelper.h"
#include "save/StoredKeys.h"
#include "support/Harness.h"

namespace {

using kittest::KitLayer;
using kittest::Screen;
using Kind = MessageBox::Kind;

class KitTest : public ::testing::Test {
protected:
    KitLayer* Open(Screen kind, const std::string& energy = "10;0") {
        AdmobHelper::InstallRewardHandlers();
        h.store().setBool(kUserMusic, true);
        kittest::StoreEnergy(h, energy);
        h.runScene(KitLayer::createScene(kind));
        h.frame();
        h.advance(0.5);  // the top bar has come in
        return Layer();
    }
    KitLayer* Layer() {
        eng::Scene* s = h.scene();
        if (!s) return nullptr;
        for (eng::Node* child : s->getChildren())
            if (auto* l = dynamic_cast<KitLayer*>(child)) return l;
        return nullptr;
    }
    template <class T>
    bool Running() {
        eng::Scene* s = h.scene();
        return s && !s->getChildren().empty() && dynamic_cast<T*>(s->getChildren().front());
    }
    int FullPips(const TopBar& bar) {
        int n = 0;
        for (const auto& pip : bar.EnergyPips) n += pip->getImage() == "EnergyIcon.png";
        return n;
    }
    int VideoShows() {
        int n = 0;
        for (const auto& c : h.hostCalls()) n += c.op == "showVideo" && c.video == "energy";
        return n;
    }
    bool ButtonsLive(KitLayer* l) {
        for (eng::MenuItemImage* b : l->Buttons)
            if (!b->isEnabled()) return false;
        return true;
    }
    bool ButtonsDead(KitLayer* l) {
        for (eng::MenuItemImage* b : l->Buttons)
            if (b->isEnabled()) return false;
        return true;
    }
    // Opens the popup from the top bar and watches the energy video.
    void Watch(KitLayer* l) {
        ASSERT_TRUE(h.tapNode(l->Kit.Bar.EnergyButton->getName()));
        h.advance(0.2);
        ASSERT_TRUE(l->Kit.Popup.WatchButton->isVisible());
        ASSERT_TRUE(h.tapNode(l->Kit.Popup.WatchButton->getName()));
    }

    harness::Harness h;
};

// ---------------------------------------------------------------- press effect

TEST_F(KitTest, PressEffectEndsInTheStateAskedOverItsHandlerButNotOverALaterEnable) {
    KitLayer* l = Open(Screen::Map);
    eng::MenuItemImage* b = l->Buttons[0];
    l->Kit.EffectBtClick(b, false);
    b->setEnabled(true);  // the handler's next step enables a row of buttons, this one among them
    h.advance(0.3);
    EXPECT_FALSE(b->isEnabled());
    // Enabled again in a later frame while the effect runs (its panel shown again, the screen
    // given back), it stays enabled.
    l->Kit.EffectBtClick(b, false);
    h.advance(0.1);
    b->setEnabled(true);
    h.advance(0.2);
    EXPECT_TRUE(b->isEnabled());
    // Enabled by its own handler and then again by a later one (the next tab or difficulty
    // pressed), the frame after or within the squeeze, it stays enabled: the later one said last.
    for (int frames : {1, 5}) {
        l->Kit.EffectBtClick(b, false);
        b->setEnabled(true);
        for (int f = 0; f < frames; ++f) h.frame();
        b->setEnabled(true);
        h.advance(0.3);
        EXPECT_TRUE(b->isEnabled()) << frames;
    }

    // Pressed again while it is still squeezed (some step gave it back its press on the way), the
    // button squeezes about the size it rests at and ends there: a quick double tap never leaves it
    // smaller for good.
    const float rest = b->getScaleX();
    l->Kit.EffectBtClick(b, true);
    h.frame(0.05f);
    EXPECT_NEAR(b->getScaleX(), 0.9f * rest, 1e-4);
    l->Kit.EffectBtClick(b, true);
    h.frame(0.05f);
    EXPECT_NEAR(b->getScaleX(), 0.9f * rest, 1e-4);
    h.advance(0.3);
    EXPECT_NEAR(b->getScaleX(), rest, 1e-4);
    EXPECT_TRUE(b->isEnabled());
    // Pressed after its squeeze is over, it squeezes about the size it has then.
    b->setScale(0.5f);
    l->Kit.EffectBtClick(b, true);
    h.advance(0.3);
    EXPECT_NEAR(b->getScaleX(), 0.5f, 1e-4);
}

TEST_F(KitTest, PressEffectLeavesAHeldButtonToTheLock) {
    KitLayer* l = Open(Screen::Hero);
    eng::MenuItemImage* b = l->Buttons[1];
    l->Kit.EffectBtClick(b, true);
    l->Kit.Lock.Take("ChestReveal");  // the handler opens something that holds the screen
    h.advance(0.3);
    EXPECT_FALSE(b->isEnabled());
    l->Kit.Lock.Release("ChestReveal");
    EXPECT_TRUE(b->isEnabled());
}

// ---------------------------------------------------------------- the lock's holds

TEST_F(KitTest, EachOwnerReleasesOnlyItsOwnHold) {
    KitLayer* l = Open(Screen::Home);
    ButtonLock& lock = l->Kit.Lock;
    bool lockedSkill = true;  // this button's own rule keeps it disabled
    lock.Add(l->Buttons[5], [&]() -> std::optional<bool> { return !lockedSkill; });
    lock.Settle();
    EXPECT_FALSE(l->Buttons[5]->isEnabled());

    l->Kit.ShowMessage(true, Kind::Question);  // a box opens over a chest reveal
    lock.Take("ChestReveal");
    EXPECT_TRUE(ButtonsDead(l));
    l->Kit.ShowMessage(false);  // the box's close frees nothing the reveal holds
    h.advance(0.1);
    EXPECT_TRUE(ButtonsDead(l));
    lock.Release("Tutorial");  // a hold never taken: nothing changes
    EXPECT_TRUE(ButtonsDead(l));
    lock.Release("ChestReveal");
    EXPECT_TRUE(l->Buttons[0]->isEnabled());
    EXPECT_FALSE(l->Buttons[5]->isEnabled());
    lockedSkill = false;
    lock.Take("Tutorial");
    lock.Take("Tutorial");  // the same hold twice is one hold
    lock.Release("Tutorial");
    EXPECT_TRUE(ButtonsLive(l));

    // A step that disables a button directly while the screen is held keeps that wish.
    lock.Take("Tutorial");
    lock.Set(l->Buttons[2], false);
    lock.Set(l->Buttons[3], true);
    EXPECT_FALSE(l->Buttons[3]->isEnabled());
    lock.Release("Tutorial");
    EXPECT_FALSE(l->Buttons[2]->isEnabled());
    EXPECT_TRUE(l->Buttons[3]->isEnabled());
}

TEST_F(KitTest, HiddenButtonsThatFollowVisibilityKeepTheirState) {
    KitLayer* l = Open(Screen::Hero);
    ButtonLock other;
    eng::MenuItemImage* hidden = l->Buttons[8];
    other.Add(hidden, ButtonLock::WhileVisible(hidden));
    hidden->setVisible(false);
    other.Take("Panel");
    EXPECT_TRUE(hidden->isEnabled());
    hidden->setVisible(true);
    other.Settle();  // a panel showed it while the screen is held
    EXPECT_FALSE(hidden->isEnabled());
    other.Release("Panel");
    EXPECT_TRUE(hidden->isEnabled());
}

// A button still coming in takes no press, whatever enables it meanwhile, and is given back as
// soon as its entrance is over: when it ends, or when something cuts it short. One outside the
// lock gets back the state it had.
TEST_F(KitTest, AButtonComingInIsGivenBackWhenItsEntranceEndsOrIsCut) {
    KitLayer* l = Open(Screen::Hero);
    ButtonLock& lock = l->Kit.Lock;
    eng::MenuItemImage* fading = l->Buttons[0];
    eng::MenuItemImage* cut = l->Buttons[1];
    eng::MenuItemImage* outside = l->Buttons[2];
    lock.Remove(outside);
    for (eng::MenuItemImage* b : {fading, cut, outside}) {
        b->setOpacity(0);
        lock.ComeIn(b, b->runAction(eng::FadeIn::create(0.3)));
    }
    lock.Set(fading, true);  // a step that enables it on the way
    lock.Take("Panel");
    lock.Release("Panel");  // a hold that comes and goes
    h.advance(0.1);
    for (eng::MenuItemImage* b : {fading, cut, outside}) EXPECT_FALSE(b->isEnabled()) << b->getName();
    ASSERT_TRUE(h.tapNode(fading->getName()));
    EXPECT_TRUE(l->Pressed.empty());

    cut->stopAllActions();
    h.frame();
    EXPECT_TRUE(cut->isEnabled());
    EXPECT_FALSE(fading->isEnabled());
    h.advance(0.3);
    EXPECT_EQ(fading->getOpacity(), 255);
    EXPECT_TRUE(fading->isEnabled());
    EXPECT_TRUE(outside->isEnabled());
    EXPECT_FALSE(lock.IsComingIn(fading));
}

// A button whose entrance a later step brings (an opening, a saga change) takes no press while it
// waits, shown or not: it takes presses once the entrance handed over then is over, not when the
// wait ends; one whose wait hands it none is given back when the wait is over.
TEST_F(KitTest, AButtonWaitingForItsEntranceTakesPressesOnceItIsIn) {
    KitLayer* l = Open(Screen::Hero);
    ButtonLock& lock = l->Kit.Lock;
    eng::MenuItemImage* later = l->Buttons[0];
    eng::MenuItemImage* none = l->Buttons[1];
    later->setOpacity(0);
    eng::Action* wait = l->runAction(eng::Sequence::create(
        eng::DelayTime::create(0.3), eng::CallFunc::create([&lock, later] {
            lock.ComeIn(later, later->runAction(eng::FadeIn::create(0.3)));
        }),
        eng::DelayTime::create(0.6)));
    for (eng::MenuItemImage* b : {later, none}) lock.ComeInAfter(b, wait);
    lock.Settle();  // a step that gives the screen back on the way
    h.advance(0.2);
    EXPECT_FALSE(later->isEnabled());
    ASSERT_TRUE(h.tapNode(later->getName()));
    EXPECT_TRUE(l->Pressed.empty());
    h.advance(0.5);  // 0.7 s: its fade has ended, its wait has not
    EXPECT_EQ(later->getOpacity(), 255);
    EXPECT_TRUE(later->isEnabled());
    EXPECT_FALSE(none->isEnabled());
    h.advance(0.3);
    EXPECT_TRUE(none->isEnabled());
}

// Taken out of the lock and added back while it still comes in, a button keeps waiting for its
// entrance.
TEST_F(KitTest, AButtonAddedBackWhileItComesInWaitsForItsEntrance) {
    KitLayer* l = Open(Screen::Hero);
    ButtonLock& lock = l->Kit.Lock;
    eng::MenuItemImage* b = l->Buttons[0];
    b->setOpacity(0);
    lock.ComeIn(b, b->runAction(eng::FadeIn::create(0.3)));
    h.frame();
    lock.Remove(b);
    lock.Add(b);
    lock.Set(b, true);
    h.advance(0.1);
    EXPECT_FALSE(b->isEnabled());
    ASSERT_TRUE(h.tapNode(b->getName()));
    EXPECT_TRUE(l->Pressed.empty());
    h.advance(0.3);
    EXPECT_EQ(b->getOpacity(), 255);
    EXPECT_TRUE(b->isEnabled());
}

// ---------------------------------------------------------------- top bar on the timekeeping

TEST_F(KitTest, TopBarShowsTheEnergyHeld) {
    struct Case {
        const char* stored;
        int pips;
        const char* label;
    };
    const Case cases[] = {
        {"0;3600", 0, "Full In : 60:00"},
        {"1;3240", 1, "Full In : 54:00"},
        {"10;0", 10, "Full (10)"},
        {"12;0", 10, "Full (12)"},  // video energy above the cap still shows ten pips
    };
    for (const Case& c : cases) {
        KitLayer* l = Open(Screen::Map, c.stored);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(FullPips(l->Kit.Bar), c.pips) << c.stored;
        EXPECT_EQ(l->Kit.Popup.TimeLabel->getString(), c.label) << c.stored;
    }
    // The refill moves the pips on the screen's second.
    KitLayer* l = Open(Screen::Shop, "9;2");
    EXPECT_EQ(FullPips(l->Kit.Bar), 9);
    h.advance(2.1);
    EXPECT_EQ(FullPips(l->Kit.Bar), 10);
    EXPECT_EQ(l->Kit.Popup.TimeLabel->getString(), "Full (10)");
}

// ---------------------------------------------------------------- add-energy popup

TEST_F(KitTest, PopupOpensFromTheBarAndClosesOnATouchOutside) {
    KitLayer* l = Open(Screen::Home);
    AddEnergyPopup& popup = l->Kit.Popup;
    ASSERT_TRUE(h.tapNode("EnergyBarButton"));
    EXPECT_TRUE(popup.IsOpen());
    EXPECT_FALSE(popup.WatchButton->isVisible());  // the contents come when it has grown
    h.advance(0.2);
    EXPECT_TRUE(popup.WatchButton->isVisible() && popup.WatchButton->isEnabled());
    EXPECT_TRUE(popup.TimeLabel->isVisible());
    EXPECT_TRUE(ButtonsLive(l));  // the rest of the screen stays usable

    const eng::Rect box = popup.Back->getBoundingBox();
    h.tap(box.minX() + box.size.width / 2, box.maxY() - 2);  // inside its panel
    EXPECT_TRUE(popup.IsOpen());
    h.tap(40, 700);  // outside
    EXPECT_FALSE(popup.IsOpen());
    EXPECT_FALSE(popup.WatchButton->isVisible() || popup.WatchButton->isEnabled());
    h.advance(0.1);
    EXPECT_FALSE(popup.Back->isVisible());
}

TEST_F(KitTest, PopupBuyOpensTheShopsEnergyOffer) {
    KitLayer* l = Open(Screen::Map);
    ASSERT_TRUE(h.tapNode("EnergyBarButton"));
    h.advance(0.2);
    ASSERT_TRUE(h.tapNode("BuyEnergyButton"));
    EXPECT_FALSE(l->Kit.Popup.IsOpen());
    h.advance(0.3);
    EXPECT_NE(Layer(), nullptr);
    h.advance(0.2);
    EXPECT_TRUE(Running<Shops>());
    EXPECT_EQ(h.store().getInteger(kUserShopMode), 3);
}

TEST_F(KitTest, EnergyVideoHoldsTheScreenUntilItsRewardMessageCloses) {
    KitLayer* l = Open(Screen::Map, "4;2160");
    h.host().setReady(true);
    Watch(l);
    EXPECT_EQ(VideoShows(), 1);
    EXPECT_TRUE(ButtonsDead(l));
    EXPECT_FALSE(l->Kit.Bar.EnergyButton->isEnabled());  // the map's bar is under its lock
    h.host().deliverOnFrame(h.director().frameNumber() + 60, "energy", 2);
    h.advance(0.9);
    EXPECT_FALSE(l->Kit.Message.IsOpen());
    EXPECT_TRUE(ButtonsDead(l));
    h.advance(0.3);
    ASSERT_TRUE(l->Kit.Message.IsOpen());
    EXPECT_EQ(l->Kit.Message.Shown(), Kind::Reward);
    EXPECT_EQ(l->Timers.Energy, 6);
    h.advance(0.2);
    EXPECT_EQ(l->Kit.Message.Title->getString(), "Reward Videos");
    EXPECT_TRUE(ButtonsDead(l));
    ASSERT_TRUE(h.tapNode("OkButton"));
    EXPECT_TRUE(ButtonsLive(l));
    EXPECT_FALSE(l->Kit.Lock.IsHeld());
}

TEST_F(KitTest, NoScreenIsLeftLockedWhenTheVideoBringsNothing) {
    // Not ready: the home screen does not even ask for it; the map asks and gets nothing.
    {
        KitLayer* l = Open(Screen::Home);
        h.host().setReady(false);
        Watch(l);
        EXPECT_EQ(VideoShows(), 0);
        EXPECT_TRUE(ButtonsLive(l));
    }
    {
        KitLayer* l = Open(Screen::Map);
        Watch(l);
        EXPECT_EQ(VideoShows(), 1);
        EXPECT_TRUE(ButtonsLive(l));
    }
    // The video ends without a reward.
    h.host().setReady(true);
    {
        KitLayer* l = Open(Screen::Hero);
        h.host().setComplete(false);
        Watch(l);
        h.advance(1.0);
        EXPECT_TRUE(ButtonsDead(l));
        h.host().setComplete(true);
        h.frame();
        h.frame();
        EXPECT_TRUE(ButtonsLive(l));
        EXPECT_FALSE(l->Kit.Message.IsOpen());
    }
    // The host never says a word.
    {
        KitLayer* l = Open(Screen::Inventory);
        h.host().setComplete(false);
        Watch(l);
        h.advance(ScreenKit::kVideoWait - 0.2);
        EXPECT_TRUE(ButtonsDead(l));
        h.advance(0.4);
        EXPECT_TRUE(ButtonsLive(l));
    }
}

// An energy video whose reward could not be kept is not shown: on every screen with the popup
// the banner says why at once and nothing is held; a store that saves again shows it.
TEST_F(KitTest, AnEnergyVideoWhoseRewardCannotBeKeptIsRefusedBeforeItStarts) {
    h.host().setReady(true);
    for (Screen kind : {Screen::Home, Screen::Map, Screen::Hero, Screen::Inventory, Screen::Shop}) {
        SCOPED_TRACE(static_cast<int>(kind));
        if (!h.store().canSave()) {
            ASSERT_TRUE(h.store().open(h.prefsPath()));
        }
        KitLayer* l = Open(kind);
        h.store().close();
        Watch(l);
        h.frame();
        EXPECT_EQ(VideoShows(), 0);
        EXPECT_TRUE(ButtonsLive(l));
        EXPECT_FALSE(l->Kit.Lock.IsHeld());
        EXPECT_TRUE(l->Kit.Notify.Label->isVisible());
        EXPECT_EQ(l->Kit.Notify.Label->getString(),
                  "The reward cannot be kept now: the settings cannot be saved: the settings file is not open.");
    }
    ASSERT_TRUE(h.store().open(h.prefsPath()));
    KitLayer* l = Open(Screen::Hero);
    Watch(l);
    EXPECT_EQ(VideoShows(), 1);
    EXPECT_TRUE(ButtonsDead(l));
}

// ---------------------------------------------------------------- message box

TEST_F(KitTest, AQuestionAfterARewardMessageIsAQuestionAgain) {
    KitLayer* l = Open(Screen::Shop);
    ScreenKit& kit = l->Kit;
    kit.ShowMessage(true, Kind::Reward);
    h.advance(0.2);
    ASSERT_TRUE(h.tapNode("OkButton"));
    h.advance(0.1);
    kit.Message.Text1->setString("Not Enough Gems");
    kit.ShowMessage(true, Kind::Question);
    h.advance(0.2);
    EXPECT_EQ(kit.Message.Title->getString(), "Message");
    EXPECT_TRUE(kit.Message.Cancel->isVisible());
    EXPECT_FALSE(kit.Message.Amount->isVisible());
    EXPECT_NEAR(kit.Message.Title->getPositionY(), 384 + 175, 0.01);

    // Opened again while open, in another kind, nothing of the question stays.
    kit.ShowMessage(true, Kind::Reward);
    h.advance(0.2);
    EXPECT_FALSE(kit.Message.Cancel->isVisible());
    EXPECT_FALSE(kit.Message.Text1->isVisible());
    EXPECT_TRUE(kit.Message.Box->isVisible());
    EXPECT_NEAR(kit.Message.Ok->getPositionX(), 667, 0.01);
    EXPECT_TRUE(kit.Lock.IsHeld());
}

TEST_F(KitTest, MapInformationHasOneOkAndTheCloseCross) {
    KitLayer* l = Open(Screen::Map);
    ScreenKit& kit = l->Kit;
    kit.ShowMessage(true, Kind::Info);
    h.advance(0.2);
    EXPECT_NEAR(kit.Message.Box->getScaleX(), 1.058f, 1e-3);
    EXPECT_NEAR(kit.Message.Ok->getPositionX(), 667, 0.01);
    EXPECT_FALSE(kit.Message.Cancel->isVisible());
    EXPECT_TRUE(kit.Message.CloseButton->isVisible());
    kit.ShowMessage(false);
    h.advance(0.1);
    kit.ShowMessage(true, Kind::Question);
    h.advance(0.2);
    EXPECT_NEAR(kit.Message.Ok->getPositionX(), 667 + 110, 0.01);
    EXPECT_NEAR(kit.Message.OkLabel->getPositionY(), 384 - 73, 0.01);
}

TEST_F(KitTest, ResultBoxGivesTheScreenBackOnlyOnceItHasGone) {
    KitLayer* l = Open(Screen::Result);
    l->Kit.ShowMessage(true, Kind::Question);
    h.advance(0.2);
    EXPECT_TRUE(ButtonsDead(l));
    ASSERT_TRUE(h.tapNode("MessageCloseButton"));
    EXPECT_TRUE(ButtonsDead(l));
    h.advance(0.1);
    EXPECT_TRUE(ButtonsLive(l));
    EXPECT_FALSE(l->Kit.Message.Shade->isVisible());
}

// ---------------------------------------------------------------- leaving

// From the request for the next screen on, the screen takes no tap, not even in the rest of that
// frame's input; when the next screen cannot be made (a factory that makes none, or throws), the
// screen runs on and takes taps again.
TEST_F(KitTest, ALeavingScreenTakesNoTapUnlessTheNextCannotBeMade) {
    using Phase = eng::EventDispatcher::TouchPhase;
    for (bool throws : {false, true}) {
        SCOPED_TRACE(throws ? "a factory that throws" : "a factory that makes no scene");
        KitLayer* l = Open(Screen::Map);
        l->Buttons[0]->setCallback([throws] {
            LeaveForScene([throws]() -> eng::Scene* {
                if (throws) throw std::runtime_error("out of memory");
                return nullptr;
            });
        });
        ASSERT_TRUE(h.tapNode("EnergyBarButton"));
        h.advance(0.2);
        ASSERT_TRUE(l->Kit.Popup.IsOpen());
        const eng::Vec2 leave = eng::NodeNames::tapPoint(*l->Buttons[0]);
        h.down(1, leave.x, leave.y);
        // Released together with a touch outside the popup, which would close it.
        h.queueTouch(Phase::Ended, 1, leave.x, leave.y);
        h.queueTouch(Phase::Began, 2, 40, 700);
        h.frame();
        h.up(2, 40, 700);
        EXPECT_TRUE(l->Kit.Popup.IsOpen());
        ASSERT_EQ(Layer(), l);
        ASSERT_FALSE(h.notices().empty());
        EXPECT_NE(h.notices().back().find("the next scene could not be made"), std::string::npos);
        h.tap(40, 700);
        EXPECT_FALSE(l->Kit.Popup.IsOpen());
        ASSERT_TRUE(h.tapNode("Buttons[1]"));
        EXPECT_EQ(l->Pressed, (std::vector<int>{1}));
    }
}

// A screen that leaves through an exit animation takes no tap from its start (the back key
// neither); should its wait be dropped, it takes taps again, and otherwise it leaves.
TEST_F(KitTest, AScreenLeavingAfterAWaitTakesNoTapMeanwhile) {
    KitLayer* l = Open(Screen::Map);
    l->Buttons[0]->setCallback([l] { LeaveAfter(l, 0.4, [] { GoToScreen(ScreenId::Home); }); });
    ASSERT_TRUE(h.tapNode("Buttons[0]"));
    ASSERT_TRUE(h.tapNode("Buttons[1]"));
    h.key(eng::KeyListener::kBackKey);  // the map's back key leads home at once
    h.advance(0.1);
    EXPECT_TRUE(l->Pressed.empty());
    ASSERT_EQ(Layer(), l);
    l->stopAllActions();  // the wait dropped
    h.frame();
    ASSERT_TRUE(h.tapNode("Buttons[1]"));
    h.advance(0.5);
    EXPECT_EQ(l->Pressed, (std::vector<int>{1}));
    ASSERT_EQ(Layer(), l);
    ASSERT_TRUE(h.tapNode("Buttons[0]"));
    h.advance(0.5);
    EXPECT_TRUE(Running<HomeMenu>());
}

TEST_F(KitTest, OpenShopPageStoresThePageAndLeaves) {
    KitLayer* l = Open(Screen::Inventory);
    l->Kit.OpenShopPage(6);
    h.frame();
    EXPECT_TRUE(Running<Shops>());
    EXPECT_EQ(h.store().getInteger(kUserShopMode), 6);
}

}  // namespace
