// The home panel coming in and going out, the buttons that lead to the other screens, the sound
// and channel buttons, and the marks on the mission, shop and reward buttons. Places here are
// design offsets from the visible centre.
#include "engine/Engine.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Store.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "kit/ScreenId.h"
#include "screens/home/HomeMenu.h"
#include "save/AdmobHelper.h"
#include "save/StoredKeys.h"

namespace {

// The time that ShowHome(true) gives the background before SlideIn starts the buttons and the
// shelf, so the pieces arrive over a picture that is already in place.
constexpr double kBackgroundIn = 0.5;
constexpr double kSlide = 0.2;
constexpr double kFastSlide = 0.1;
// Counted from the start of SlideIn, and it must outlast the longest move there, the 0.3 scaling
// of the story and mission buttons. With kBackgroundIn it puts FinishComingIn 0.9 after
// ShowHome(true).
constexpr double kFinishWait = 0.4;
// Close to no time: the ripple jumps back to its small, opaque start between two rounds instead of
// shrinking visibly.
constexpr double kRippleReset = 0.001;
constexpr double kRippleGrow = 1.2;
constexpr float kShelfDrop = 400;

// The slots stand 170 apart around the centre: slot 0 at -340, slot 1 at -170, slot 2 at 0. The
// way in and the way out both use it, so a slot's column stays the same.
float SlotX(int slot) { return -340.0f + 170.0f * static_cast<float>(slot); }

}  // namespace

// ---------------------------------------------------------------- coming in

void HomeMenu::ShowHome(bool show) {
    using namespace eng;
    // An open popup is closed in both directions, before any home piece starts to move.
    if (Kit.Popup.IsOpen()) ShowAddShop(false);
    if (show) {
        // The whole entrance hangs on this one sequence on the background: SlideIn at 0.5 and
        // FinishComingIn at 0.9. Stopping the background's actions before then would leave the
        // home half in, without marks or bar buttons.
        HomeBackground->runAction(Sequence::create(
            Spawn::create(FadeIn::create(kBackgroundIn),
                          ScaleTo::create(kBackgroundIn, design_.ScaleX(1), design_.ScaleY(1))),
            CallFunc::create([this] { SlideIn(); }), DelayTime::create(kFinishWait),
            CallFunc::create([this] { FinishComingIn(); })));
        // The wait of 0.3 and the fade of 0.2 end at 0.5, together with the background's own fade.
        HomePanel->runAction(Sequence::create(DelayTime::create(0.3), FadeIn::create(0.2)));
        return;
    }

    // From here on the home goes out. Marks and the reward ripple are hidden at once and their
    // endless actions stopped, because a ripple left running would get a second one on top at the
    // next entrance.
    ShowMarks(false);
    RewardFreeLabel->setVisible(false);
    RewardFreeRipple->setVisible(false);
    RewardFreeRipple->stopAllActions();
    // Whatever still runs on the chest pictures is stopped before they get their move below. Two
    // actions setting the same node's place or scale would work against each other.
    for (Node* n : {static_cast<Node*>(FreeChestSprite), static_cast<Node*>(FreeChestSprite2),
                    static_cast<Node*>(VictoryChestSprite)})
        n->stopAllActions();
    for (auto& p : ChestSprites) p->stopAllActions();
    // The bar buttons go at once, without a fade, and are disabled too, so a press cannot start
    // another action while the home leaves. FinishComingIn asks the kit to fade them in again.
    for (MenuItemImage* b : Kit.Bar.Buttons()) {
        b->setVisible(false);
        b->setEnabled(false);
    }
    for (Node* n : {static_cast<Node*>(Kit.Bar.GemsIcon), static_cast<Node*>(Kit.Bar.GemsLabel),
                    static_cast<Node*>(Kit.Bar.CoinsIcon), static_cast<Node*>(Kit.Bar.CoinsLabel)})
        n->runAction(FadeOut::create(kSlide));
    for (auto& pip : Kit.Bar.EnergyPips) pip->runAction(FadeOut::create(kSlide));

    auto moveTo = [this](double t, float dx, float dy) { return MoveTo::create(t, design_.FromCentre(dx, dy)); };
    // The side buttons keep their height and go 260 units outward, from 590 to 850 on either side.
    // The resting places are in SlideIn, so a changed height has to be changed in both.
    HeroesButton->runAction(Spawn::create(FadeOut::create(kSlide), moveTo(kSlide, 850, 240)));
    // The other side buttons keep their opacity on the way out.
    ItemsButton->runAction(Spawn::create(FadeIn::create(kSlide), moveTo(kSlide, 850, 90)));
    ShopButton->runAction(Spawn::create(FadeIn::create(kSlide), moveTo(kSlide, 850, -60)));
    RewardButton->runAction(Spawn::create(FadeIn::create(kSlide), moveTo(kSlide, -850, 240)));
    ChannelButton->runAction(Spawn::create(FadeIn::create(kSlide), moveTo(kSlide, -850, 90)));
    VolumeButton->runAction(Spawn::create(FadeIn::create(kSlide), moveTo(kSlide, -850, -60)));
    // These two shrink where they stand. The fade takes half the time of the scaling, so they are
    // transparent at half size.
    for (MenuItemImage* b : {StoryButton.get(), MissionButton.get()})
        b->runAction(Spawn::create(FadeOut::create(kFastSlide), ScaleTo::create(kSlide, 0.0f)));
    Kit.Bar.Strip->runAction(Spawn::create(FadeOut::create(kSlide), moveTo(kFastSlide, 0, 550)));
    BannerBack->runAction(Spawn::create(FadeOut::create(kFastSlide), moveTo(kFastSlide, 0, -550)));
    ChestBoxBack->runAction(Spawn::create(FadeOut::create(kSlide), moveTo(kFastSlide, 0, -630)));

    // The shelf's parts go 400 units down, without fading.
    auto drop = [this](Node* n) {
        // The drop starts from where the node is now, not from a fixed place, so it suits labels
        // and clocks whose resting place is set elsewhere. The fixed places below carry the same
        // 400 units in their numbers, such as -229 in SlideIn against -629 here.
        const Vec2 p = n->getPosition();
        n->runAction(MoveTo::create(kSlide, {p.x, p.y - kShelfDrop * design_.UnitY()}));
    };
    auto dropTo = [&](Node* n, float dx, float dy) { n->runAction(moveTo(kSlide, dx, dy)); };
    dropTo(VictoryBoxShade, -540, -629);
    dropTo(VictoryChestSprite, -545, -615);
    dropTo(VictoryTitleBar, -540, -683);
    // The bars stand 37 apart from -614, which puts bar 2 at -614 + 74 = -540, the middle of the
    // title bar.
    for (size_t i = 0; i < VictoryBars.size(); ++i) dropTo(VictoryBars[i], -614 + 37.0f * i, -683);
    dropTo(FreeBoxShade, 540, -630);
    dropTo(FreeChestSprite, 520, -610);
    dropTo(FreeChestSprite2, 530, -610);
    for (int i = 0; i < kSlots; ++i) {
        dropTo(ChestSprites[i], SlotX(i) - 12, -612);
        dropTo(ChestTitleBars[i], SlotX(i), -683);
        drop(ChestTimeLabels[i]);
        drop(ChestLevelLabels[i]);
        drop(ChestClocks[i]);
    }
    dropTo(FreeClock, 482, -682);
    dropTo(FreeTimeLabel, 550, -687);
    dropTo(VictoryClock, -593, -682);
    dropTo(VictoryOpenLabel, -525, -687);
    auto fadeDown = [&](MenuItemImage* b, float dx) {
        b->runAction(Spawn::create(FadeOut::create(kSlide), moveTo(kSlide, dx, -630)));
    };
    fadeDown(VictoryBoxButton, -540);
    fadeDown(FreeBoxButton, 540);
    for (int i = 0; i < kSlots; ++i) fadeDown(ChestSlotButtons[i], SlotX(i));
    // The background goes on growing to five times its size for 2 seconds, long after the pieces
    // have left at 0.2.
    HomeBackground->runAction(Spawn::create(FadeOut::create(2), ScaleTo::create(2, design_.ScaleX(5), design_.ScaleY(5))));
    HomePanel->runAction(FadeOut::create(kFastSlide));
    // The banner is taken down only for a player who is shown ads and is not in the chest
    // tutorial.
    if (Engine::get().store().getBool(kUserShowAd) && TutChest == 0) AdmobHelper::hideBannerBotAd();
}

// Brings the pieces from the places where ShowHome(false) left them to their resting places. The
// clocks and the time, level and open labels have no move here, though the way out moves them.
void HomeMenu::SlideIn() {
    using namespace eng;
    auto moveTo = [this](double t, float dx, float dy) { return MoveTo::create(t, design_.FromCentre(dx, dy)); };
    // Hands back the running action, because Kit.Lock.ComeIn takes it together with the button.
    auto fadeMove = [&](Node* n, double fade, double move, float dx, float dy) {
        return n->runAction(Spawn::create(FadeIn::create(fade), moveTo(move, dx, dy)));
    };
    // Each button takes presses once it is in.
    auto buttonIn = [&](MenuItemImage* b, float dx, float dy) {
        Kit.Lock.ComeIn(b, fadeMove(b, kSlide, kSlide, dx, dy));
    };
    buttonIn(HeroesButton, 590, 240);
    buttonIn(ItemsButton, 590, 90);
    buttonIn(ShopButton, 590, -60);
    buttonIn(RewardButton, -590, 240);
    buttonIn(ChannelButton, -590, 90);
    buttonIn(VolumeButton, -590, -60);
    for (MenuItemImage* b : {StoryButton.get(), MissionButton.get()})
        Kit.Lock.ComeIn(b, b->runAction(Spawn::create(FadeIn::create(kSlide),
                                                      ScaleTo::create(0.3, design_.ScaleX(1), design_.ScaleY(1)))));
    fadeMove(Kit.Bar.Strip, kSlide, kFastSlide, 0, 348);
    fadeMove(BannerBack, kFastSlide, kFastSlide, 0, -352);
    fadeMove(ChestBoxBack, kSlide, kFastSlide, 0, -230);
    auto slide = [&](Node* n, float dx, float dy) { n->runAction(moveTo(kSlide, dx, dy)); };
    slide(VictoryBoxShade, -540, -229);
    slide(VictoryChestSprite, -545, -215);
    slide(VictoryTitleBar, -540, -283);
    for (size_t i = 0; i < VictoryBars.size(); ++i) slide(VictoryBars[i], -614 + 37.0f * i, -283);
    slide(FreeBoxShade, 540, -230);
    slide(FreeChestSprite, 520, -210);
    slide(FreeChestSprite2, 530, -210);
    for (int i = 0; i < kSlots; ++i) {
        slide(ChestSprites[i], SlotX(i) - 12, -212);
        slide(ChestTitleBars[i], SlotX(i), -283);
    }
    // The chest buttons go through the lock like the side buttons, while the pictures and bars
    // around them only slide.
    buttonIn(VictoryBoxButton, -540, -230);
    buttonIn(FreeBoxButton, 540, -230);
    for (int i = 0; i < kSlots; ++i) buttonIn(ChestSlotButtons[i], SlotX(i), -230);
}

// Last step of the entrance, run when the moves have ended. The reward ripple may be started here
// without stopping it first, since ShowHome(false) stopped it.
void HomeMenu::FinishComingIn() {
    using namespace eng;
    Kit.FadeInBarButtons(0.3);
    RewardFreeLabel->setVisible(true);
    RewardFreeRipple->setVisible(true);
    RippleEffect(RewardFreeRipple, {0.85f, 0.8f}, {1.1f, 1.05f});
    Kit.Bar.FadeInNodes(0.3);
    PanelIn = true;
    RedrawChests();
    // During the chest tutorial the mission and shop marks are not brought up; the tutorial is set
    // up in their place.
    if (TutChest != 0) SetTutorial();
    else ShowMarks(true);
}

void HomeMenu::RedrawChests() {
    for (int i = 0; i < kSlots; ++i) ChangeUserChest(i);
    ChangeVictoryChest();
    ChangeFreeChest();
}

// ---------------------------------------------------------------- marks

void HomeMenu::RippleEffect(eng::Node* node, float from, float to) { RippleEffect(node, {from, from}, {to, to}); }

// One round is a jump to the start scale at full opacity, then 1.2 seconds of growing while fading
// out. The action repeats until the node's actions are stopped, so callers stop it before starting
// another.
void HomeMenu::RippleEffect(eng::Node* node, eng::Vec2 from, eng::Vec2 to) {
    using namespace eng;
    node->runAction(RepeatForever::create(Sequence::create(
        Spawn::create(ScaleTo::create(kRippleReset, design_.ScaleX(from.x), design_.ScaleY(from.y)),
                      FadeIn::create(kRippleReset)),
        Spawn::create(ScaleTo::create(kRippleGrow, design_.ScaleX(to.x), design_.ScaleY(to.y)),
                      FadeOut::create(kRippleGrow)))));
}

// The mission, shop and "New" marks: shown with their ripples (the mission mark only below 100
// points), or hidden with their ripples stopped.
void HomeMenu::ShowMarks(bool show) {
    // Done for showing as well as hiding: a second ShowMarks(true) then replaces the ripples
    // instead of stacking them.
    for (eng::Node* ripple : {static_cast<eng::Node*>(MissionBadgeRipple), static_cast<eng::Node*>(ShopBadgeRipple),
                              static_cast<eng::Node*>(ShopNewRipple)})
        ripple->stopAllActions();
    if (!show) {
        for (eng::Node* n : {static_cast<eng::Node*>(MissionBadge), static_cast<eng::Node*>(MissionBadgeRipple),
                             static_cast<eng::Node*>(ShopBadge), static_cast<eng::Node*>(ShopBadgeRipple),
                             static_cast<eng::Node*>(ShopNewLabel), static_cast<eng::Node*>(ShopNewRipple)})
            n->setVisible(false);
        return;
    }
    // At 100 this is skipped and the mission badge keeps the visibility it had, so it is
    // ShowMarks(false) that takes it away.
    if (MissionProcess <= 99) {
        MissionBadge->setVisible(true);
        MissionBadgeRipple->setVisible(true);
        RippleEffect(MissionBadgeRipple, 0.55f, 0.85f);
    }
    ShopBadge->setVisible(true);
    ShopBadgeRipple->setVisible(true);
    RippleEffect(ShopBadgeRipple, 0.55f, 0.8f);
    ShopNewLabel->setVisible(true);
    ShopNewRipple->setVisible(true);
    RippleEffect(ShopNewRipple, 0.65f, 0.9f);
}

// ---------------------------------------------------------------- navigation

void HomeMenu::LeaveFor(ScreenId screen, const std::function<void()>& handOff) {
    // The home starts leaving at once and the screen changes after kLeaveDelay. The hand-off is
    // copied into the waiting step, as the caller's function may be gone by then; an empty one is
    // skipped. It runs just before the change, so the next screen finds what it stored.
    ShowHome(false);
    LeaveAfter(this, kLeaveDelay, [screen, handOff] {
        if (handOff) handOff();
        GoToScreen(screen);
    });
}

void HomeMenu::StoryClick() {
    EffectBtClick(StoryButton, false);
    PlayEffect(ScreenKit::kClickSound);
    LeaveFor(ScreenId::Map);
}

void HomeMenu::ItemsClick() {
    EffectBtClick(ItemsButton, false);
    PlayEffect(ScreenKit::kClickSound);
    // A leave that another button started and that still waits is cancelled.
    stopAllActions();
    LeaveFor(ScreenId::Inventory);
}

void HomeMenu::ShopClick() {
    EffectBtClick(ShopButton, false);
    PlayEffect(ScreenKit::kClickSound);
    LeaveFor(ScreenId::Shop);
}

void HomeMenu::AddCoinsClick() {
    EffectBtClick(Kit.Bar.CoinsButton, true);
    AdmobHelper::TapTic();
    PlayEffect(ScreenKit::kClickSound);
    // The mission box counts as open while its close button is visible, and it is closed before
    // the home slides out.
    if (MissionCloseButton->isVisible()) ShowMission(false);
    // The shop mode is written when the wait ends, not at the press, so a leave that is cancelled
    // in between stores nothing.
    LeaveFor(ScreenId::Shop, [] { eng::Engine::get().store().setInteger(kUserShopMode, 6); });
}

// Goes over at once, without the home's way out or a delay, and cancels a leave that still waits
// so that only one screen change happens. In the tutorial the step 3 goes to the store only;
// TutChest keeps its value.
void HomeMenu::HeroesClick() {
    if (TutChest >= 1) eng::Engine::get().store().setInteger(kUserTutChest, 3);
    PlayEffect(ScreenKit::kClickSound);
    EffectBtClick(HeroesButton, false);
    stopAllActions();
    GoToScreen(ScreenId::Hero);
}

// Opens the channel outside the game, so the home stays in place and no leave is started.
void HomeMenu::ScoreClick() {
    EffectBtClick(ChannelButton, true);
    PlayEffect(ScreenKit::kClickSound);
    AdmobHelper::TapTic();
    AdmobHelper::OpenYouTube();
}

void HomeMenu::VolumeClick() {
    using namespace eng;
    EffectBtClick(VolumeButton, true);
    Engine& engine = Engine::get();
    const bool on = !IsMusicOn;
    // Switching on plays the click first, though the sound was off at the press.
    if (on) engine.audio().playEffect(ScreenKit::kClickSound);
    // Three copies of the same switch, kept equal here. Changing one alone would let the home, the
    // kit and the timekeeping disagree on whether sounds play.
    IsMusicOn = Kit.SoundOn = Timekeeping.SoundOn = on;
    engine.store().setBool(kUserMusic, on);
    const char* picture = on ? "VolumeOnBt.png" : "VolumeOffBt.png";
    // The same picture goes to all three button states, so a pressed or disabled button does not
    // show the old setting.
    VolumeButton->setNormalImage(picture);
    VolumeButton->setSelectedImage(picture);
    VolumeButton->setDisabledImage(picture);
    if (on) {
        engine.audio().resumeMusic();
        AdmobHelper::TapTic();
    } else {
        engine.audio().pauseMusic();
    }
}
