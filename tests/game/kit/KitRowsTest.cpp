/*
 * Checks one shared screen kit against a table with a row of expected values for each of six
 * screens. Each test runs once per row: SetUp opens a small layer of that screen's kind, and the
 * test drives the kit and compares positions, scales, locks, sounds and timings with the row.
 * Positions in the table are design units from the centre and are turned into frame pixels before
 * comparing. Animations are stepped with frames of exact length, so the order and length of those
 * steps matter.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Store.h"
#include "engine/ui/MenuItemImage.h"
#include "KitTesting.h"
#include "start/GameApplication.h"
#include "save/StoredKeys.h"
#include "support/Harness.h"

// Every screen's row of values, checked against the kit on a small screen of its own: each case is
// what that screen's Parts give, written out here again.

namespace {

using kittest::KitLayer;
using kittest::Screen;
using Kind = MessageBox::Kind;

// The frame of 2001 by 1152 pixels is 1334 by 768 design units times 1.5.
constexpr float kUnit = 1.5f;  // frame pixels per design unit in these tests
const eng::Vec2 kCentre{2001 / 2.0f, 1152 / 2.0f};

struct Pt {
    float x, y;
};

// The rows below fill this by position, so a field added or moved here needs the same change in
// each row.
struct Row {
    Screen kind;
    const char* name;
    // press effect
    float d1, f1, d2, f3;
    // message box
    const char* shade;  // nullptr: the screen's own dimmer
    const char* box;
    const char* close;
    const char* amount;  // nullptr: no reward line
    Pt ok, okLabel, title;
    // Kept apart from okLabel because closing can leave the label elsewhere: on Map it goes from
    // -73 to -75.
    Pt okLabelAfterClose;
    int boxZ, okLabelZ, cancelLabelZ;
    // Scales in design terms, to be multiplied by kUnit: 1.058 becomes 1.587 in the frame.
    float restQuestion, restReward;
    bool lockedWhileOpen, lockedWhileShrinking;
    bool boxShownAfterClose;
    const char* cancelSound;
    const char* closeSound;
    // notify banner
    float notifyTime, from, to;
    int barOpacity, labelOpacity;
    int notifyZ;
    // top bar (stripName nullptr: none)
    const char* stripName;
    const char* stripImage;
    Pt stripHome;
    int stripZ;
    const char* firstPip;
    Pt firstPipHome;
    int pipZ;
    const char* coinsLabel;  // nullptr: no currencies
    Pt coinsLabelHome;
    int coinsLabelZ;
    const char* gemsButton;  // nullptr: none
    const char* energyButton;
    // Independent of popupButtonsLocked: on Map the lock reaches the bar's button but not the
    // popup's, and on Home it is the other way round.
    bool barLocked;
    // add-energy popup
    const char* popupBack;
    Pt popupBackAt;
    int popupBackZ;
    const char* watchLabel;
    Pt watchLabelAt;
    int watchLabelZ;
    bool popupButtonsLocked;
    // back key: the scene class it opens, "quit", or nullptr for no back key
    const char* backKey;
};

const Row kRows[] = {
    {Screen::Result, "Result", 0.05f, 0.9f, 0.10f, 0.95f,
     "MessageShade", "MessageBox", "MessageCloseButton", nullptr, {110, -72}, {110, -73}, {0, 175}, {110, -73},
     1010, 1110, 1110, 1.05f, 1.05f, true, true, false, nullptr, nullptr,
     2.0f, -50, 45, 220, 220, 1200,
     nullptr, nullptr, {0, 0}, 0, nullptr, {0, 0}, 0, nullptr, {0, 0}, 0, nullptr, nullptr, false,
     nullptr, {0, 0}, 0, nullptr, {0, 0}, 0, false,
     nullptr},
    {Screen::Home, "Home", 0.05f, 0.9f, 0.12f, 0.95f,
     nullptr, "MessageBox", "CloseButton", "MessageAmount", {110, -74}, {110, -76}, {0, 173}, {110, -76},
     1010, 1110, 1110, 1.058f, 0.828f, true, false, true, "BtBack.mp3", "BtBack.mp3",
     2.5f, -50, 45, 200, 220, 1200,
     "TopBarStrip", "BgBar.png", {0, 348}, 0, "EnergyIcons[0]", {-216, 356}, 20, "CoinsLabel", {380, 350}, 20,
     nullptr, "EnergyBarButton", false,
     "AddShopPanel", {0, 220}, 1000, "WatchEnergyCount", {-110, 170}, 1100, true,
     "quit"},
    {Screen::Map, "Map", 0.05f, 0.9f, 0.10f, 0.95f,
     "MessageShade", "MessageBox", "MessageCloseButton", "RewardPlusLabel", {110, -72}, {110, -73}, {0, 175},
     {110, -75}, 1010, 1110, 1110, 1.058f, 0.828f, true, false, false, "BtBack.mp3", "BtClose.mp3",
     2.0f, -50, 45, 220, 220, 1200,
     "TopBarStrip", "BarTopMoney.png", {0, 352}, 20, "EnergyIcons[0]", {363, 356}, 40, nullptr, {0, 0}, 0,
     nullptr, "EnergyBarButton", true,
     "AddShopBack", {340, 220}, 200, "WatchEnergyLabel", {230, 170}, 600, false,
     "HomeMenu"},
    {Screen::Hero, "Hero", 0.05f, 0.9f, 0.12f, 0.95f,
     "PopupDim", "MessageBox", "CloseButton", "MessageAmount", {110, -72}, {110, -73}, {0, 175}, {110, -75},
     200, 300, 1000, 1.058f, 0.828f, true, true, false, "BtBack.mp3", "BtClose.mp3",
     2.0f, -90, 40, 220, 220, 1000,
     "TopBarBg", "BarTopMoney.png", {0, 352}, 0, "EnergyPips[0]", {-216, 356}, 30, "CoinsLabel", {380, 350}, 30,
     "AddGemsButton", "AddEnergyButton", true,
     "AddShopPanel", {0, 220}, 10, "WatchEnergyCount", {-110, 170}, 30, true,
     "HomeMenu"},
    {Screen::Inventory, "Inventory", 0.05f, 0.9f, 0.12f, 0.95f,
     "MessageShade", "BgMessage", "CloseButton", "RewardAmountLabel", {110, -72}, {110, -75}, {0, 172},
     {110, -75}, 200, 300, 1000, 1.058f, 0.828f, false, false, false, "BtBack.mp3", "BtClose.mp3",
     2.0f, -50, 45, 220, 220, 1000,
     "BarTop", "BarTopMoney.png", {0, 352}, 100, "ListEnergy[0]", {-216, 356}, 310, "CoinLabel", {380, 350}, 310,
     "AddGemsBt", "AddEnergyBt", false,
     "BgAddShop", {0, 220}, 200, "VideoEnergyLabel", {-110, 170}, 310, false,
     "HomeMenu"},
    {Screen::Shop, "Shop", 0.05f, 0.95f, 0.12f, 0.98f,
     "PopupDimmer", "MessageBg", "MessageCloseButton", "MessageAmountLabel", {110, -72}, {110, -73}, {0, 175},
     {110, -75}, 1010, 1110, 1110, 1.058f, 0.828f, true, false, false, "BtBack.mp3", "BtClose.mp3",
     2.0f, -50, 45, 220, 220, 1200,
     "TopBarBg", "BarTopMoney.png", {0, 352}, 1, "EnergyPips[0]", {-216, 356}, 20, "TopCoinsLabel", {380, 350}, 20,
     nullptr, "AddEnergyButton", true,
     "AddShopBg", {0, 220}, 1000, "WatchEnergyLabel", {-110, 170}, 1100, false,
     "HomeMenu"},
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of Row. Without it
// a failing case would be printed as raw bytes.
void PrintTo(const Row& r, std::ostream* os) { *os << r.name; }

// For example {110, -72} becomes (1000.5 + 165, 576 - 108) = (1165.5, 468).
eng::Vec2 At(Pt design) { return {kCentre.x + design.x * kUnit, kCentre.y + design.y * kUnit}; }

// A macro, so that a failure reports the line of the caller. A braced Pt passed to it needs
// parentheses around it, because the preprocessor would split it at the comma.
#define EXPECT_AT(node, design)                                             \
    do {                                                                    \
        const eng::Vec2 want = At(design);                                  \
        EXPECT_NEAR((node)->getPosition().x, want.x, 0.01f) << (node)->getName(); \
        EXPECT_NEAR((node)->getPosition().y, want.y, 0.01f) << (node)->getName(); \
    } while (0)

class KitRowsTest : public ::testing::TestWithParam<Row> {
protected:
    void SetUp() override {
        h.store().setBool(kUserMusic, true);
        kittest::StoreEnergy(h, "10;0");
        h.runScene(KitLayer::createScene(GetParam().kind));
        layer = shelltestLayer();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use layer
        // without checking it.
        ASSERT_NE(layer, nullptr);
        h.frame();
        h.advance(0.5);  // the top bar has come in
    }
    // Searches the current scene afresh, which lets the back key test see whether the layer is
    // still there; the stored pointer could not tell.
    KitLayer* shelltestLayer() {
        for (eng::Node* child : h.scene()->getChildren())
            if (auto* l = dynamic_cast<KitLayer*>(child)) return l;
        return nullptr;
    }
    // Frames of exactly these lengths: each ends one step of an effect that started before them.
    void Steps(std::initializer_list<float> dts) {
        for (float dt : dts) h.frame(dt);
    }
    std::vector<std::string> Effects() {
        std::vector<std::string> out;
        for (const auto& c : h.sounds())
            if (c.op == "playEffect") out.push_back(c.file);
        return out;
    }
    // Reports a missing node but still returns null, so callers assert before they use the result.
    eng::Node* Named(const char* name) {
        eng::Node* n = h.find(name);
        EXPECT_NE(n, nullptr) << name;
        return n;
    }

    harness::Harness h{[] {
        harness::Harness::Options o;
        o.frameSize = {2001, 1152};
        return o;
    }()};
    KitLayer* layer = nullptr;
};

TEST_P(KitRowsTest, PressEffectStepsAndTheStateItLeaves) {
    const Row& r = GetParam();
    eng::MenuItemImage* b = layer->Buttons[0];
    const float sx = b->getScaleX(), sy = b->getScaleY();
    b->setScale(sx * 1.2f, sy);  // different across and up scales show the first step's rule
    layer->Kit.EffectBtClick(b, true);
    EXPECT_FALSE(b->isEnabled());
    Steps({r.d1});
    // The first step multiplies the row's factor by the scale at the press: with 0.9 and the 1.2
    // set above, 1.08 times the original.
    EXPECT_NEAR(b->getScaleX(), r.f1 * 1.2f * sx, 1e-4);
    EXPECT_NEAR(b->getScaleY(), r.f1 * 1.2f * sx, 1e-4);  // the across scale on both axes
    Steps({r.d2});
    EXPECT_NEAR(b->getScaleX(), 1.05f * 1.2f * sx, 1e-4);
    // From the second step on each axis works from its own scale, so up and across differ again.
    EXPECT_NEAR(b->getScaleY(), 1.05f * sy, 1e-4);
    Steps({0.05f});
    EXPECT_NEAR(b->getScaleY(), r.f3 * sy, 1e-4);
    // The button stays disabled until the last step ends, so a second press cannot start from a
    // scale that is still changing.
    EXPECT_FALSE(b->isEnabled());
    Steps({0.02f});
    EXPECT_FLOAT_EQ(b->getScaleX(), 1.2f * sx);
    EXPECT_FLOAT_EQ(b->getScaleY(), sy);
    EXPECT_TRUE(b->isEnabled());
    // The last two steps take 0.05 and 0.02 seconds on each screen, hence 0.07; for Result the
    // total is 0.05 + 0.10 + 0.07 = 0.22.
    EXPECT_NEAR(layer->Kit.Row().Press.Total(), r.d1 + r.d2 + 0.07f, 1e-6);
}

TEST_P(KitRowsTest, MessageBoxLayoutPopAndLock) {
    const Row& r = GetParam();
    ScreenKit& kit = layer->Kit;
    MessageBox& box = kit.Message;
    EXPECT_EQ(box.Box->getName(), r.box);
    EXPECT_EQ(box.CloseButton->getName(), r.close);
    EXPECT_EQ(box.Box->getLocalZOrder(), r.boxZ);
    EXPECT_EQ(box.OkLabel->getLocalZOrder(), r.okLabelZ);
    EXPECT_EQ(box.CancelLabel->getLocalZOrder(), r.cancelLabelZ);
    if (r.shade) {
        EXPECT_EQ(box.Shade->getName(), r.shade);
    } else {
        EXPECT_EQ(box.Shade.get(), nullptr);  // the screen's own dimmer is handed over
    }
    if (r.amount) {
        ASSERT_TRUE(box.Amount);
        EXPECT_EQ(box.Amount->getName(), r.amount);
    } else {
        EXPECT_FALSE(box.Amount);
    }
    EXPECT_FALSE(box.Box->isVisible());

    kit.ShowMessage(true, Kind::Question);
    EXPECT_EQ(kit.Lock.IsHeld(), r.lockedWhileOpen);
    // An ordinary button of the screen stands for what the lock covers. Inventory is the one row
    // that leaves it enabled under an open box.
    EXPECT_EQ(layer->Buttons[3]->isEnabled(), !r.lockedWhileOpen);
    // One frame for each of the three steps of the pop, after which the box is at its resting
    // scale.
    Steps({0.07f, 0.03f, 0.02f});
    EXPECT_NEAR(box.Box->getScaleX(), r.restQuestion * kUnit, 1e-3);
    EXPECT_AT(box.Ok, r.ok);
    EXPECT_AT(box.OkLabel, r.okLabel);
    EXPECT_AT(box.Title, r.title);
    EXPECT_TRUE(box.Cancel->isVisible() && box.Cancel->isEnabled());
    EXPECT_TRUE(box.Text1->isVisible());

    // Cancel: the row's sound, the box goes.
    ASSERT_TRUE(h.tapNode("CancelButton"));
    // Read while the box is still shrinking: Result and Hero hold the lock until it is gone, the
    // others let go at the tap.
    EXPECT_EQ(kit.Lock.IsHeld(), r.lockedWhileShrinking);
    EXPECT_FALSE(box.Cancel->isVisible());
    EXPECT_AT(box.OkLabel, r.okLabelAfterClose);
    h.advance(0.1);
    EXPECT_FALSE(kit.Lock.IsHeld());
    EXPECT_TRUE(layer->Buttons[3]->isEnabled());
    // The box may end hidden or at scale 0, but not visible at any size. The next check tells
    // which: only Home leaves it visible.
    EXPECT_FALSE(box.Box->isVisible() && box.Box->getScaleX() > 0);
    EXPECT_EQ(box.Box->isVisible(), r.boxShownAfterClose);
    // The whole list is compared, so an effect played by opening the box would fail here too.
    EXPECT_EQ(Effects(), r.cancelSound ? std::vector<std::string>{r.cancelSound} : std::vector<std::string>{});

    // The close cross plays its own sound.
    h.sounds();
    kit.ShowMessage(true, Kind::Question);
    h.advance(0.2);
    // Counted just before the tap, so that only the sound of the cross is measured.
    const size_t before = Effects().size();
    ASSERT_TRUE(h.tapNode(r.close));
    const auto effects = Effects();
    if (r.closeSound) {
        ASSERT_EQ(effects.size(), before + 1);
        EXPECT_EQ(effects.back(), r.closeSound);
    } else {
        EXPECT_EQ(effects.size(), before);
    }
    h.advance(0.1);

    // Result has no reward line, so its part of the test ends here.
    if (!r.amount) return;
    // A reward message pops smaller, with its single OK under the amount.
    kit.ShowMessage(true, Kind::Reward);
    Steps({0.07f, 0.03f, 0.02f});
    EXPECT_NEAR(box.Box->getScaleX(), r.restReward * kUnit, 1e-3);
    EXPECT_AT(box.Ok, (Pt{0, -50}));
    EXPECT_AT(box.Title, (Pt{0, 143}));
    EXPECT_EQ(box.Title->getString(), "Reward Videos");
    EXPECT_TRUE(box.Amount->isVisible());
    EXPECT_FALSE(box.Cancel->isVisible());
}

TEST_P(KitRowsTest, NotifyBannerRisesAndHidesAfterTheScreensTime) {
    const Row& r = GetParam();
    NotifyBanner& n = layer->Kit.Notify;
    EXPECT_EQ(n.Bar->getLocalZOrder(), r.notifyZ);
    EXPECT_EQ(n.Label->getOpacity(), 0);
    // Set to another font first, so that the grey font found at the end proves that hiding resets
    // it.
    n.Label->setBMFontFilePath("fonts/GreenFont.fnt");
    layer->Kit.ShowNotify(true);
    EXPECT_AT(n.Bar, (Pt{0, r.from}));
    Steps({0.25f});
    EXPECT_AT(n.Bar, (Pt{0, r.to}));
    EXPECT_AT(n.Label, (Pt{0, r.to}));
    EXPECT_EQ(n.Bar->getOpacity(), r.barOpacity);
    EXPECT_EQ(n.Label->getOpacity(), r.labelOpacity);
    // Still up a little before the screen's time, falling after it.
    h.advance(r.notifyTime - 0.25 - 0.1);
    EXPECT_EQ(n.Label->getOpacity(), r.labelOpacity);
    // The rest of the time, two frames of slack and 0.2 s for the banner to fade.
    h.advance(0.1 + 2.0 / 60 + 0.2);
    EXPECT_EQ(n.Label->getOpacity(), 0);
    EXPECT_AT(n.Label, (Pt{0, 90}));
    EXPECT_EQ(n.Label->getBMFontFilePath(), "fonts/GrayFont.fnt");
}

TEST_P(KitRowsTest, TopBarAndPopupLayout) {
    const Row& r = GetParam();
    ScreenKit& kit = layer->Kit;
    // A row without a strip has no popup either, and nothing further to compare.
    if (!r.stripName) {
        EXPECT_FALSE(kit.Bar.Strip);
        EXPECT_FALSE(kit.Popup.Back);
        return;
    }
    eng::Node* strip = Named(r.stripName);
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(static_cast<eng::Sprite*>(strip)->getImage(), r.stripImage);
    EXPECT_AT(strip, r.stripHome);
    EXPECT_EQ(strip->getLocalZOrder(), r.stripZ);
    eng::Node* pip = Named(r.firstPip);
    ASSERT_NE(pip, nullptr);
    EXPECT_AT(pip, r.firstPipHome);
    EXPECT_EQ(pip->getLocalZOrder(), r.pipZ);
    // Ten pips have nine gaps of 22 design units: 9 * 22 * 1.5 = 297 pixels from first to last.
    EXPECT_NEAR(kit.Bar.EnergyPips[9]->getPositionX() - pip->getPositionX(), 9 * 22 * kUnit, 0.01);
    if (r.coinsLabel) {
        eng::Node* coins = Named(r.coinsLabel);
        ASSERT_NE(coins, nullptr);
        EXPECT_AT(coins, r.coinsLabelHome);
        EXPECT_EQ(coins->getLocalZOrder(), r.coinsLabelZ);
        EXPECT_EQ(static_cast<eng::Label*>(coins)->getString(), "567");
    } else {
        EXPECT_FALSE(kit.Bar.CoinsLabel);
        EXPECT_FALSE(kit.Bar.CoinsButton);
    }
    EXPECT_EQ(kit.Bar.GemsButton ? kit.Bar.GemsButton->getName() : std::string(),
              r.gemsButton ? r.gemsButton : "");
    ASSERT_TRUE(kit.Bar.EnergyButton);
    EXPECT_EQ(kit.Bar.EnergyButton->getName(), r.energyButton);

    // The bar's buttons under the screen's lock, or not.
    kit.Lock.Take("test");
    EXPECT_EQ(!kit.Bar.EnergyButton->isEnabled(), r.barLocked);
    kit.Lock.Release("test");
    EXPECT_TRUE(kit.Bar.EnergyButton->isEnabled());

    eng::Node* back = Named(r.popupBack);
    ASSERT_NE(back, nullptr);
    EXPECT_AT(back, r.popupBackAt);
    EXPECT_EQ(back->getLocalZOrder(), r.popupBackZ);
    eng::Node* watch = Named(r.watchLabel);
    ASSERT_NE(watch, nullptr);
    EXPECT_AT(watch, r.watchLabelAt);
    EXPECT_EQ(watch->getLocalZOrder(), r.watchLabelZ);

    // The popup is opened first, so that its button is enabled and a disabled one below can only
    // come from the lock.
    kit.ShowAddShop(true);
    h.advance(0.2);
    EXPECT_TRUE(kit.Popup.WatchButton->isEnabled());
    kit.Lock.Take("test");
    EXPECT_EQ(!kit.Popup.WatchButton->isEnabled(), r.popupButtonsLocked);
    kit.Lock.Release("test");
}

TEST_P(KitRowsTest, BackKey) {
    const Row& r = GetParam();
    h.key(7);  // another key does nothing
    h.frame();
    EXPECT_NE(shelltestLayer(), nullptr);
    // Code 6 is the back key; 7, sent above, must leave the layer running.
    h.key(6);
    h.frame();
    if (!r.backKey) {
        EXPECT_NE(shelltestLayer(), nullptr);
        EXPECT_FALSE(h.director().isEnding());
    } else if (std::string(r.backKey) == "quit") {
        EXPECT_TRUE(h.director().isEnding());
    } else {
        ASSERT_NE(h.scene(), nullptr);
        // Any text but "quit" ends up here and is checked against HomeMenu alone, so a row that
        // opens another scene needs a branch of its own.
        EXPECT_NE(dynamic_cast<HomeMenu*>(h.scene()->getChildren().front()), nullptr);
    }
}

// The screen's name becomes part of the test's name, so names have to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(EveryScreen, KitRowsTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

}  // namespace
