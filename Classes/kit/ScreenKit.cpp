/*
 * Joins a screen's message box, notify banner, top bar, energy popup and timers into one set of
 * behaviours. The Create calls fill each handler the screen left empty with the kit's own click,
 * which squeezes the button and then opens, closes or leaves something. Lock is shared by the box,
 * the popup, the bar, the presses and the video holds. Create the parts before BindTimers, which
 * reads their nodes, and call Update each frame so that entrances, timers and video holds move on.
 */
#include "kit/ScreenKit.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/actions/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/KeyListener.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Layer.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Store.h"
#include "engine/ui/MenuItemImage.h"
#include "kit/EnergyDisplay.h"
#include "kit/PressEffect.h"
#include "kit/ScreenId.h"
#include "save/AdmobHelper.h"
#include "save/StoredKeys.h"

namespace {

// An empty function counts as not given, so a screen overrides only the clicks it cares about.
std::function<void()> Or(const std::function<void()>& given, std::function<void()> fallback) {
    return given ? given : fallback;
}

}  // namespace

ScreenKit::ScreenKit(eng::Layer* layer, Screen screen) : ScreenKit(layer, screen, Routes{}) {}

ScreenKit::ScreenKit(eng::Layer* layer, Screen screen, Routes routes)
    : Message(KitRow::For(screen).Message, Lock),
      Notify(KitRow::For(screen).Notify),
      Bar(KitRow::For(screen).Bar),
      Popup(KitRow::For(screen).Popup, Lock),
      row_(KitRow::For(screen)),
      layer_(layer),
      routes_(std::move(routes)),
      design_(DesignLayout::Current()) {
    // Read once at construction: a later change in the store does not reach SoundOn through this
    // code. With no engine running it keeps its initial value.
    if (eng::Engine* engine = eng::Engine::current()) SoundOn = engine->store().getBool(kUserMusic);
}

ScreenKit::~ScreenKit() = default;

// ---------------------------------------------------------------- press effect and sounds

void ScreenKit::EffectBtClick(eng::MenuItemImage* button, bool enable) {
    // The squeeze ends some frames later and reads Lock through this pointer, so the kit must live
    // as long as its buttons' actions run.
    PressEffect::Run(button, enable, row_.Press, &Lock);
}

void ScreenKit::PlayEffect(const char* file) const {
    if (SoundOn && file) eng::Engine::get().audio().playEffect(file);
}

// ---------------------------------------------------------------- message box and notify banner

void ScreenKit::CreateMessage(eng::Menu* menu, const MessageHandlers& handlers, eng::Node* shade) {
    MessageBox::Handlers h;
    h.Ok = Or(handlers.Ok, [this] { EffectBtClick(Message.Ok, false); ShowMessage(false); });
    h.Cancel = Or(handlers.Cancel, [this] { CancelMessClick(); });
    h.Close = Or(handlers.Close, [this] { CloseMessClick(); });
    Message.Create(layer_, menu, h, shade, design_);
    Notify.Create(layer_, design_);
    // Set here and again in CreateAddEnergyPopup, so the popup gets the message's shade whichever
    // of the two is created first.
    Popup.Shade = Message.Shade;
}

// The kind matters only for opening; closing goes by the kind the box last showed.
void ScreenKit::ShowMessage(bool show, MessageBox::Kind kind) {
    if (show) {
        Message.Open(kind);
        return;
    }
    // A closed energy reward message lets the next video's reward be taken (the map takes one a
    // visit).
    if (Timers && Message.Shown() == MessageBox::Kind::Reward && row_.Kind != Screen::Map)
        Timers->EnergyRewardTaken = false;
    Message.Close();
    // Runs on every closing call, whether a click or a timer hook asked for it, and without a test
    // that the box was open.
    if (OnMessageClosing) OnMessageClosing();
}

void ScreenKit::CancelMessClick() {
    EffectBtClick(Message.Cancel, false);
    // A row may have no sound for this button: PlayEffect skips a null file.
    PlayEffect(Message.Row().CancelSound);
    ShowMessage(false);
}

void ScreenKit::CloseMessClick() {
    EffectBtClick(Message.CloseButton, false);
    PlayEffect(Message.Row().CloseSound);
    ShowMessage(false);
}

// ---------------------------------------------------------------- top bar and add-energy popup

void ScreenKit::CreateTopBar(eng::Menu* menu, int gems, int coins, const TopBar::Handlers& handlers) {
    TopBar::Handlers h;
    h.Energy = Or(handlers.Energy, [this] { AddEnergyClick(); });
    h.Gems = Or(handlers.Gems, [this] { AddGemsClick(); });
    h.Coins = Or(handlers.Coins, [this] { AddCoinsClick(); });
    Bar.Create(layer_, menu, gems, coins, h, design_);
    if (row_.Bar.LocksButtons)
        for (eng::MenuItemImage* b : Bar.Buttons()) Lock.Add(b, ButtonLock::WhileVisible(b));
}

void ScreenKit::CreateAddEnergyPopup(eng::Menu* menu, const AddEnergyPopup::Handlers& handlers) {
    AddEnergyPopup::Handlers h;
    h.Buy = Or(handlers.Buy, [this] { BuyEnergyClick(); });
    h.Watch = Or(handlers.Watch, [this] { WatchEnergyClick(); });
    Popup.Create(layer_, menu, h, design_);
    Popup.Shade = Message.Shade;
}

void ScreenKit::ComeIn(std::function<void()> done) { Bar.ComeIn(Lock, std::move(done)); }

void ScreenKit::ShowBarButtons() { Bar.ShowButtons(Lock); }

void ScreenKit::FadeInBarButtons(double seconds) {
    // Shown first, because a fade changes opacity and would not be seen on a hidden button.
    ShowBarButtons();
    Bar.FadeInButtons(seconds, Lock);
}

void ScreenKit::AddEnergyClick() {
    EffectBtClick(Bar.EnergyButton, true);
    // A second tap on top of the one PressEffect::Run gives for every press.
    if (row_.Popup.ExtraTap) AdmobHelper::TapTic();
    PlayEffect(kClickSound);
    ShowAddShop(true);
}

void ScreenKit::AddCoinsClick() {
    EffectBtClick(Bar.CoinsButton, true);
    PlayEffect(kClickSound);
    OpenShopPage(6);
}

void ScreenKit::AddGemsClick() {
    EffectBtClick(Bar.GemsButton, true);
    PlayEffect(kClickSound);
    // Unlike the coins click, this stores no page, so kUserShopMode keeps whatever was last
    // written.
    GoToScreen(routes_.Shop);
}

void ScreenKit::BuyEnergyClick() {
    using namespace eng;
    EffectBtClick(Popup.BuyButton, false);
    if (row_.Popup.ExtraTap) AdmobHelper::TapTic();
    PlayEffect(kClickSound);
    ShowAddShop(false);
    if (OnBuy) OnBuy();
    // From here the screen takes no taps until the wait ends. The wait runs on layer_, so stopping
    // the layer's actions cancels the move to the shop and gives the taps back.
    if (row_.Popup.BuyOpensShop) LeaveAfter(layer_, AddEnergyRow::kBuyDelay, [this] { OpenShopPage(3); });
}

void ScreenKit::WatchEnergyClick() {
    EffectBtClick(Popup.WatchButton, false);
    if (row_.Popup.ExtraTap) AdmobHelper::TapTic();
    PlayEffect(kClickSound);
    ShowAddShop(false);
    // Its reward message keeps the hold once it is up; its close gives the screen back.
    PlayVideo(AddEnergyPopup::kVideoHold, AdmobHelper::ShowVideoEnergy, row_.Popup.AsksReadiness,
              {[this] { return Message.IsOpen() && Message.Shown() == MessageBox::Kind::Reward; }, {}});
}

// ---------------------------------------------------------------- rewarded videos

bool ScreenKit::AskVideo(bool (*show)(std::string& refusal), bool askFirst) {
    // True comes back only when a video was ready before the call and show accepted it. If none
    // was ready, askFirst gives up silently; without askFirst, show is still called, so its
    // refusal can be displayed, but even an accepted request answers false and PlayVideo takes no
    // hold.
    const bool ready = AdmobHelper::IsVideoRequest();
    if (!ready && askFirst) return false;
    std::string refusal;
    if (!show(refusal)) {
        Refuse(refusal);
        return false;
    }
    return ready;
}

bool ScreenKit::PlayVideo(const char* hold, bool (*show)(std::string& refusal), bool askFirst, VideoWatch watch) {
    if (!AskVideo(show, askFirst)) return false;  // no video comes: the screen is not held
    // One record for each hold: an older one left in the list could run out of time and release
    // the hold under the new video.
    videos_.erase(std::remove_if(videos_.begin(), videos_.end(), [&](const Playing& p) { return p.hold == hold; }),
                  videos_.end());
    Lock.Take(hold);
    // IsComplete may still be true from an earlier video. Remembering it here keeps WatchVideos
    // from taking that old answer as the end of this one; such a video ends only by its reward, a
    // released hold or the time limit.
    videos_.push_back({hold, std::move(watch), 0, AdmobHelper::IsComplete()});
    return true;
}

void ScreenKit::Refuse(const std::string& text) {
    // Before CreateMessage there is no label, and the refusal is dropped without text or sound.
    if (!Notify.Label) return;
    // The width 1.1 stays the banner's asked width for later shows too. The font is given because
    // the label may still have another from an earlier text.
    Notify.Tell(1.1f, text, NotifyBanner::kFont);
    PlayEffect("Notify.mp3");
}

// ---------------------------------------------------------------- timekeeping

void ScreenKit::BindTimers(TimerScreen& timers) {
    // Both sides keep plain pointers to each other: the hooks call into this kit and Timers is
    // used in Update, so neither may be used after the other is gone.
    Timers = &timers;
    Notify.Countdown = &timers;
    // The first pip tells whether the top bar has been created; without it the timers get no
    // display from here.
    if (row_.HasTopBar && Bar.EnergyPips[0]) {
        display_ = std::make_unique<EnergyDisplay>(Bar.Pips(), Popup.Clock.get(), Popup.TimeLabel.get(),
                                                   timers.Layout(), design_);
        timers.Display = display_.get();
    }
    timers.hooks.ShowNotify = [this](bool show) { ShowNotify(show); };
    timers.hooks.MessageOpen = [this] { return Message.IsOpen(); };
    timers.hooks.Refused = [this](const std::string& text) { Refuse(text); };
    // A false from the timers takes the same closing path as a click, with the reward flag and
    // OnMessageClosing.
    timers.hooks.ShowMessage = [this](bool show) { ShowMessage(show, MessageBox::Kind::Reward); };
    timers.hooks.SetMessageTitle = [this](const std::string& title) {
        if (Message.Title) Message.Title->setString(title);
    };
    timers.hooks.SetMessageAmount = [this](const std::string& amount) {
        if (Message.Amount) Message.Amount->setString(amount);
    };
    timers.hooks.GemsChanged = [this](int gems) { Bar.SetGems(gems); };
    timers.hooks.CoinsChanged = [this](int coins) { Bar.SetCoins(coins); };
}

// Timers go before videos, so a reward message they open in this frame is seen before the same
// video could be judged over without a reward.
void ScreenKit::Update(float dt) {
    Lock.WatchEntrances();
    if (Timers) Timers->Update(dt);
    WatchVideos(dt);
}

// A video keeps its hold until its owner has the reward (and releases the hold itself), or until
// it is clear that no reward comes: the host says the video is over and the owner has not taken
// a reward, or the host has said nothing for kVideoWait seconds.
void ScreenKit::WatchVideos(float dt) {
    for (size_t i = 0; i < videos_.size();) {
        Playing& p = videos_[i];
        // The record goes without a release and without Over: either the hold is already free, or
        // the reward's owner now has it to release.
        if (!Lock.Holds(p.hold) || (p.watch.Rewarded && p.watch.Rewarded())) {
            videos_.erase(videos_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        p.elapsed += dt;
        // Counts only a change from not complete at the show to complete now.
        const bool over = !p.completeAtShow && AdmobHelper::IsComplete();
        if (!over && p.elapsed < kVideoWait) {
            ++i;
            continue;
        }
        // Moved out before the erase, since p refers into the list and Over may start another
        // video, which changes it. The hold is released before Over so that the callback can take
        // it again.
        const Playing done = std::move(p);
        videos_.erase(videos_.begin() + static_cast<std::ptrdiff_t>(i));
        Lock.Release(done.hold);
        if (done.watch.Over) done.watch.Over();
    }
}

// ---------------------------------------------------------------- entry, shop redirect, back key

void ScreenKit::BannerRule(const char* tutorialKey) {
    const eng::Store& store = eng::Engine::get().store();
    // The banner needs both the ad setting on and a stored 0 under the tutorial key.
    if (store.getBool(kUserShowAd) && store.getInteger(tutorialKey) == 0) {
        AdmobHelper::loadBannerBot();
        AdmobHelper::showBannerBotAd();
    }
}

void ScreenKit::OpenShopPage(int page) {
    // Stored before the request, as the shop is built later in the frame. If another scene change
    // is already pending the request is ignored, but the page stays stored.
    eng::Engine::get().store().setInteger(kUserShopMode, page);
    GoToScreen(routes_.Shop);
}

void ScreenKit::BackKeyPressed(int keyCode) {
    if (keyCode != eng::KeyListener::kBackKey) return;
    // The screen's row decides: go home, end the game with a showing banner hidden first, or
    // ignore the key.
    switch (row_.Back) {
        case KitRow::BackKey::Home:
            GoToScreen(routes_.Home);
            break;
        case KitRow::BackKey::Quit:
            if (AdmobHelper::IsAdShowing()) AdmobHelper::hideBannerBotAd();
            eng::Director::getInstance()->end();
            break;
        case KitRow::BackKey::None:
            break;
    }
}

void ScreenKit::ListenForBackKey() {
    eng::KeyListener* listener = eng::KeyListener::create();
    listener->onKeyReleased = [this](int keyCode) { BackKeyPressed(keyCode); };
    // Registered with the layer while the callback uses the kit, so the kit must last as long as
    // the layer listens.
    eng::Engine::get().events().addKeyListener(listener, layer_);
}
