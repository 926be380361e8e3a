#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/AddEnergyPopup.h"
#include "kit/ButtonLock.h"
#include "kit/DesignLayout.h"
#include "kit/KitRow.h"
#include "kit/MessageBox.h"
#include "kit/NotifyBanner.h"
#include "kit/ScreenId.h"
#include "kit/TopBar.h"
#include "kit/TimerScreen.h"

namespace eng {
class Layer;
class Menu;
class MenuItemImage;
class Node;
}  // namespace eng
class EnergyDisplay;

// The pieces every menu screen shares, written once: the press effect, the message box with its
// pop-in, the notify banner, the banner rule, the shop redirect, the top bar, the add-energy popup,
// the back key and the screen's button lock. A screen owns one, made with its kind (which picks
// its row of values, KitRow) and the screens it leads to (home and the shop unless it says
// otherwise), and keeps its own method names as one-line calls of these.
class ScreenKit {
public:
    using Screen = TimerScreen::Screen;
    struct Routes {
        ScreenId Home = ScreenId::Home;  // the back key's way out
        ScreenId Shop = ScreenId::Shop;  // OpenShopPage
    };
    // How long a video's hold waits for word from the host before the screen is given back
    // (seconds of game time).
    static constexpr float kVideoWait = 10;
    static constexpr const char* kClickSound = "BtClick.wav";

    ScreenKit(eng::Layer* layer, Screen screen, Routes routes);
    ScreenKit(eng::Layer* layer, Screen screen);  // the default routes
    ~ScreenKit();
    ScreenKit(const ScreenKit&) = delete;
    ScreenKit& operator=(const ScreenKit&) = delete;

    const KitRow& Row() const { return row_; }
    eng::Layer* Layer() const { return layer_; }
    const DesignLayout& Design() const { return design_; }

    // ---- press effect and sounds
    void EffectBtClick(eng::MenuItemImage* button, bool enable);
    void PlayEffect(const char* file) const;

    // ---- message box and notify banner (a screen's CreateMessage); empty handlers: the kit's
    struct MessageHandlers {
        std::function<void()> Ok, Cancel, Close;
    };
    void CreateMessage(eng::Menu* menu, const MessageHandlers& handlers, eng::Node* shade = nullptr);
    void ShowMessage(bool show, MessageBox::Kind kind = MessageBox::Kind::Question);
    void CancelMessClick();
    void CloseMessClick();
    // The screen's own steps as its message box starts to close, whatever closes it.
    std::function<void()> OnMessageClosing;
    void ShowNotify(bool show) { Notify.Show(show); }

    // ---- top bar and add-energy popup; empty handlers: the kit's
    void CreateTopBar(eng::Menu* menu, int gems, int coins, const TopBar::Handlers& handlers = {});
    void CreateAddEnergyPopup(eng::Menu* menu, const AddEnergyPopup::Handlers& handlers = {});
    void ComeIn(std::function<void()> done = {});  // the top bar's entrance of the row
    void ShowBarButtons();  // shown, and enabled unless the lock holds them
    // For a screen that brings the bar in itself: the buttons show and fade in, each taking
    // presses once it is in.
    void FadeInBarButtons(double seconds);
    void AddEnergyClick();
    void AddCoinsClick();  // the points page of the shop
    void AddGemsClick();   // the shop
    void BuyEnergyClick();
    void WatchEnergyClick();
    void ShowAddShop(bool show) { Popup.Show(show); }
    // The screen's own step of the energy offer (home: its panel leaves; shop: its energy offer).
    std::function<void()> OnBuy;

    // ---- rewarded videos
    // Asks the host for a video through `show` (the host bridge's call) under the lock's `hold`.
    // A video whose reward could not be kept is not shown, and the banner says why. One the host
    // plays holds the screen's buttons until its owner releases the hold as the reward comes in,
    // or until it is clear that none comes: the host says the video is over with no reward taken,
    // or it has said nothing for kVideoWait seconds; then the hold goes and `over` runs. With
    // `askFirst` only a video the host reports ready is asked for; without, the host is asked
    // all the same (and shows nothing). Answers whether a video plays.
    struct VideoWatch {
        std::function<bool()> Rewarded;  // the reward is in and its owner keeps the hold now
        std::function<void()> Over;
    };
    bool PlayVideo(const char* hold, bool (*show)(std::string& refusal), bool askFirst, VideoWatch watch = {});
    // The same without a hold: the screen stays free while the video plays.
    bool AskVideo(bool (*show)(std::string& refusal), bool askFirst);
    // The banner's line (and its sound) of a reward that cannot be kept.
    void Refuse(const std::string& text);

    // ---- timekeeping: the energy display on the bar and the popup, the notify countdown and the
    // energy reward message; then Update once a frame in the screen's per-frame update.
    void BindTimers(TimerScreen& timers);
    void Update(float dt);

    // ---- entry, shop redirect, back key
    // The bottom banner when adverts are on and the tutorial step under `tutorialKey` is 0.
    static void BannerRule(const char* tutorialKey);
    void BannerRule() const { BannerRule(row_.TutorialKey); }
    // Stores the page in kUserShopMode and lets the shop replace the running scene.
    void OpenShopPage(int page);
    void BackKeyPressed(int keyCode);
    // Registers the back key on the screen's layer (its entry handler).
    void ListenForBackKey();

    bool SoundOn = false;  // kUserMusic at set-up
    ButtonLock Lock;
    MessageBox Message;
    NotifyBanner Notify;
    TopBar Bar;
    AddEnergyPopup Popup;
    TimerScreen* Timers = nullptr;

private:
    void WatchVideos(float dt);

    const KitRow& row_;
    eng::Layer* layer_;
    Routes routes_;
    DesignLayout design_;
    std::unique_ptr<EnergyDisplay> display_;
    struct Playing {
        std::string hold;
        VideoWatch watch;
        float elapsed = 0;
        bool completeAtShow = false;
    };
    std::vector<Playing> videos_;
};
