#pragma once

#include "engine/base/Geometry.h"
#include "kit/PopInEffect.h"
#include "kit/TimerScreen.h"

// What each menu screen's copy of the shared screen pieces does differently, as data: one row a
// screen (result, home, map, hero, inventory, shop). The pieces themselves are written once.

// One node of a kit layout.
struct KitPlace {
    const char* Name = nullptr;  // the member's name on the screen; nullptr: the screen has none
    eng::Vec2 At;                // design offset from the visible centre
    eng::Vec2 Scale{1, 1};       // design scale
    int Z = 0;                   // on the layer (buttons draw at their menu's z)
};

// The press effect: squeeze to FirstFactor of the across scale (both axes) in FirstTime, to 1.05
// in SecondTime, to ThirdFactor in 0.05 s and back in 0.02 s.
struct PressRow {
    static constexpr float kSecondFactor = 1.05f;
    static constexpr float kThirdTime = 0.05f;
    static constexpr float kLastTime = 0.02f;
    float FirstTime = 0.05f;
    float FirstFactor = 0.9f;
    float SecondTime = 0.12f;
    float ThirdFactor = 0.95f;
    bool TapFirst = false;  // the haptic tap before the button's actions stop (home)
    float Total() const { return FirstTime + SecondTime + kThirdTime + kLastTime; }
};

// The message box.
struct MessageRow {
    // Who holds the screen's buttons while the box is up.
    enum class Hold {
        None,              // nothing: the box leaves the screen's buttons as they are
        UntilCloseStarts,  // from the opening until the close begins
        UntilClosed,       // from the opening until the box has shrunk away
    };
    KitPlace Shade;  // Name nullptr: the screen hands its own dimmer over
    int ShadeOpacity = 120;
    KitPlace Box, Title, Text1, Text2;
    KitPlace Amount, Icon;  // the reward line; Name nullptr on a screen without reward messages
    const char* AmountText = "+1";
    const char* IconImage = "EnergyIcon.png";
    KitPlace Ok, Cancel, Close, OkLabel, CancelLabel;
    // Where a close puts the box's nodes back for the next question.
    eng::Vec2 TitleHome, Text1Home, Text2Home, OkHome, CancelHome, CloseHome, OkLabelHome, CancelLabelHome;
    bool QuestionAtBuild = false;  // a question puts OK, Cancel and their captions where they were built (map)
    PopScales Large;  // questions and information
    PopScales Small;  // reward messages
    Hold Lock = Hold::UntilCloseStarts;
    bool HidesBoxWhenClosed = true;     // false: the box stays shown at scale 0 (home)
    const char* CancelSound = nullptr;  // nullptr: no sound
    const char* CloseSound = nullptr;
};

// The notify banner: shown, it rises from From to To (design y from the centre) in 0.25 s to the
// opacities Bar and Label; hidden, it falls to y 90 in 0.2 s. It hides itself after the screen's
// TimerScreen notify limit.
struct NotifyRow {
    static constexpr float kHideY = 90;
    KitPlace Bar, Label;
    const char* LabelText = "Text Message Text Message Text Message ";
    float From = -50;
    float To = 45;
    int BarOpacity = 220;
    int LabelOpacity = 220;
};

// The top bar: the energy pips with the add-energy button and, on all but the map screen, the gem
// and coin counts with their add buttons. Every node is built Rise design units above its final
// place, except the strip, which has a place of its own.
struct TopBarRow {
    enum class Entrance {
        FadeThenSlide,  // the strip fades in and then slides home; the rest fades in (map, shop)
        SlideDown,      // everything slides down by Rise; the buttons fade in (hero, inventory)
        ByScreen,       // the screen's own entrance brings the bar in (home)
    };
    const char* StripImage = "BarTopMoney.png";
    KitPlace Strip;
    eng::Vec2 StripHome;
    bool StripTransparent = true;
    const char* PipsName = nullptr;  // list name: PipsName[0] .. PipsName[9]
    eng::Vec2 FirstPip;              // final place of pip 0; the others follow 22 to the right
    int PipZ = 0;
    bool Currencies = true;
    KitPlace GemsIcon, GemsLabel, CoinsIcon, CoinsLabel;  // on screens with currencies
    KitPlace EnergyButton, GemsButton, CoinsButton;       // GemsButton.Name nullptr: none
    float Rise = 0;
    bool NodesTransparent = true;  // pips, icons and labels built at opacity 0
    Entrance ComeIn = Entrance::FadeThenSlide;
    bool LocksButtons = false;  // the bar's buttons are in the screen's button lock
    static constexpr float kPipStep = 22;
    static constexpr float kPipScale = 0.6f;
};

// The add-energy popup.
struct AddEnergyRow {
    static constexpr float kBuyDelay = 0.4f;  // the press, then the shop
    KitPlace Back, Arrow, Clock, Time, Buy, Watch, WatchIcon, WatchLabel, BuyIcon, BuyLabel;
    bool ShowsShade = false;     // the message box's shade stands behind the popup (inventory, shop)
    bool ExtraTap = false;       // the opening and the two offers add a haptic tap (home)
    bool AsksReadiness = false;  // the energy video is asked for only when one is ready (home)
    bool BuyOpensShop = true;    // the energy offer of the shop 0.4 s after the press; false: the screen's own
    bool LocksButtons = false;   // the two offers are in the screen's button lock while shown
};

struct KitRow {
    using Screen = TimerScreen::Screen;
    enum class BackKey { None, Home, Quit };

    Screen Kind = Screen::Result;
    const char* ClassName = "";
    PressRow Press;
    MessageRow Message;
    NotifyRow Notify;
    bool HasTopBar = true;
    TopBarRow Bar;
    AddEnergyRow Popup;
    BackKey Back = BackKey::Home;
    const char* TutorialKey = "";  // the banner rule's tutorial step

    static const KitRow& For(Screen screen);
};
