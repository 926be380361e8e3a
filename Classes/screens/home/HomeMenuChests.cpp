// The five chest slots and their unlocks, the chest detail popup with its three buttons, the
// victory and free chest boxes, and the timekeeping's hooks that redraw them. Places here are
// design offsets from the visible centre.
#include "engine/Engine.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Store.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "kit/ChestReveal.h"
#include "kit/PopInEffect.h"
#include "rules/ChestRules.h"
#include "screens/home/HomeMenu.h"
#include "save/AdmobHelper.h"
#include "save/PurchaseUnit.h"
#include "save/StoredKeys.h"

namespace {

// Draws the home screen's chests from the state kept in Timers and WinChest, and turns taps into
// openings, unlocks and payments. A tap on a slot fills ChestDetail, then opens a ready chest at
// once or toggles the popup, whose layout follows the unlock state. The popup's buttons change
// Timers and the gems, and the slot and popup are then redrawn from them. Timekeeping reaches the
// same redraw methods through hooks. IsDetailShown must be set before ShowDetailChest is called,
// and SetPostionDetail must run before ChangeChestDetail fills a newly opened popup.
constexpr const char* kYellow = "fonts/YellowFont.fnt";
constexpr const char* kGray = "fonts/GrayFont.fnt";
constexpr const char* kGreen = "fonts/GreenFont.fnt";
constexpr const char* kSelectSound = "SelectChest.mp3";
// The slots' captions and those of the free and victory boxes share this height, so the whole row
// stays on one line.
constexpr float kSlotLabelY = -287;

// The five slots are 170 units apart around the middle: slot 0 is at -340, slot 2 at 0 and slot 4
// at 340.
float SlotX(int slot) { return -340.0f + 170.0f * static_cast<float>(slot); }

// The popup's anchor x for a slot: left of the middle for slots 0 and 1, right for 3 and 4.
float PopupX(int slot) { return slot <= 1 ? -120.0f : slot == 2 ? 0.0f : 120.0f; }

// The normal, pressed and disabled states get the same picture, so a box keeps its look when its
// button is pressed or disabled.
void SetButtonImage(eng::MenuItemImage* button, const std::string& picture) {
    button->setNormalImage(picture);
    button->setSelectedImage(picture);
    button->setDisabledImage(picture);
}

// Run this before a slot is cast to size_t: -1 would turn into a huge index into the slot arrays.
bool ValidSlot(int slot) { return slot >= 0 && slot < StoredTimers::kSlots; }

}  // namespace

// ---------------------------------------------------------------- timekeeping

void HomeMenu::BindTimers() {
    Kit.BindTimers(Timekeeping);
    TimerScreen::Hooks& h = Timekeeping.hooks;
    // The countdown of a slot that is not drawn yet may end too: the entrance draws it from the
    // stored state, so the unlock is never lost.
    h.ChestShown = [this](int slot) { return !PanelIn || ChestClocks[static_cast<size_t>(slot)]->isVisible(); };
    // One tick feeds two captions: the slot's own, and the popup's when it shows that same slot
    // with its clock visible. A popup open on another slot keeps its text.
    h.ShowChestTime = [this](int slot, const std::string& time) {
        if (!ValidSlot(slot)) return;
        ChestTimeLabels[static_cast<size_t>(slot)]->setString(time);
        if (IsDetailShown && DetailClock->isVisible() && ChestDetail.ChestSlot == slot) DetailTimeLabel->setString(time);
        if (OffersSkip()) PriceSkip();
    };
    // The popup is redrawn whichever slot it shows, since the end of one unlock also changes what
    // the other locked chests offer.
    h.ChestBecameReady = [this](int slot) {
        if (!PanelIn || !ValidSlot(slot)) return;
        ChangeUserChest(slot);
        if (IsDetailShown) {
            // The positions come first because the "Another Unlock" layout moves DetailTimeLabel,
            // and ChangeChestDetail does not move it back for its other layouts.
            SetPostionDetail(ChestDetail.ChestSlot);
            ChangeChestDetail(ChestDetail.ChestSlot);
        }
    };
    h.SpeedUp = [this] {
        using namespace eng;
        // The video's reward is in: the popup it held takes presses again.
        if (Kit.Lock.Holds(kSpeedVideoHold)) {
            Kit.Lock.Release(kSpeedVideoHold);
            // HoldDetail does not look at the lock itself. It gives the presses back to whichever
            // of the skip and open buttons is visible.
            HoldDetail(false);
        }
        // A negative slot means that there is no caption to update, so it is tested before it is
        // used as an index.
        const int slot = Timers.UnlockingSlot();
        const std::string time = CalculatorTime(static_cast<float>(Timers.TimeUnlockChest));
        if (slot >= 0 && PanelIn && ChestClocks[static_cast<size_t>(slot)]->isVisible())
            ChestTimeLabels[static_cast<size_t>(slot)]->setString(time);
        // The skip costs what is left now, from the next press on.
        if (OffersSkip()) PriceSkip();
        // The caption swells to 0.95, changes its text at the largest size, shrinks to 0.65 and
        // settles at 0.75. The text is captured by value because the callback runs after this hook
        // has returned.
        DetailTimeLabel->runAction(Sequence::create(
            ScaleTo::create(0.1, design_.ScaleX(0.95f), design_.ScaleY(0.95f)),
            CallFunc::create([this, time] { DetailTimeLabel->setString(time); }),
            ScaleTo::create(0.3, design_.ScaleX(0.65f), design_.ScaleY(0.65f)),
            ScaleTo::create(0.05, design_.ScaleX(0.75f), design_.ScaleY(0.75f))));
    };
    h.ShowFreeChestTime = [this](const std::string& time) { FreeTimeLabel->setString(time); };
    h.FreeChestArrived = [this] {
        if (PanelIn) ChangeFreeChest();
    };
    // What changed while the game was away is drawn again.
    h.CaughtUp = [this] {
        // Before the panel is in, nothing is redrawn here, as the entrance draws the slots from
        // the stored state.
        if (PanelIn) RedrawChests();
        if (OffersSkip()) {
            // OffersSkip has just confirmed that the popup shows the chest being unlocked, so the
            // running countdown is the right time for its caption.
            DetailTimeLabel->setString(CalculatorTime(static_cast<float>(Timers.TimeUnlockChest)));
            PriceSkip();
        }
    };
    h.ShowRewardVideo = [this](bool show) { ShowRewardVideo(show); };
    // The daily mission check, when its countdown runs out.
    Timekeeping.Countdowns.push_back({0, {}, [this] { CheckRefreshMission(); }});
    // The reward inboxes credit the working copies; the top bar counts them up when the message's
    // OK is pressed.
    h.GemsChanged = [this](int gems) {
        UserGems = gems;
        IsGemReward = true;
    };
    h.CoinsChanged = [this](int coins) {
        UserCoins = coins;
        IsCoinReward = true;
    };
    h.EnergyGranted = [this](int energy) {
        IsEnergyReward = true;
        if (Kit.Message.Amount) Kit.Message.Amount->setString("+" + std::to_string(energy));
    };
}

// ---------------------------------------------------------------- slots

void HomeMenu::ChangeUserChest(int slot) {
    using namespace eng;
    if (!ValidSlot(slot)) return;
    const size_t s = static_cast<size_t>(slot);
    Sprite* picture = ChestSprites[s];
    Label* time = ChestTimeLabels[s];
    Label* level = ChestLevelLabels[s];
    // A wiggle or pulse may be stopped halfway, with the picture in mid-hop or stretched. Scale
    // and place are therefore set again below, before EffectChest and OpenPulse take the current
    // values as their starting point.
    picture->stopAllActions();
    time->stopAllActions();
    DesignScale(picture, 1, 1);
    DesignScale(time, 0.5f, 0.5f);
    time->setBMFontFilePath(kGray);
    time->setVisible(true);
    const std::string& kind = Timers.ChestNames[s];
    const float x = SlotX(slot);
    // The diamond chest's picture sits 8 units higher than the others.
    Place(picture, x - 12, kind == "DiamondChest" ? -212 : -220);
    // The look is worked out afresh from the name, the ready mark and the running unlock on each
    // call, so a caller changes Timers first and then calls this method.
    const ChestSlotState state =
        ChestRules::SlotState(kind, Timers.ChestReady[s], slot, Timers.ChestUnlocking, Timers.TimeUnlockChest);
    level->setString("Lv." + std::to_string(Timers.ChestLevels[s]));
    switch (state) {
        case ChestSlotState::Empty:
            picture->setVisible(false);
            ChestTitleBars[s]->setVisible(true);
            ChestClocks[s]->setVisible(false);
            time->setString("NO CHEST");
            Place(time, x, kSlotLabelY);
            level->setVisible(false);
            SetButtonImage(ChestSlotButtons[s], "BoxEmptyChest.png");
            break;
        case ChestSlotState::Locked:
            picture->setImage(kind + ".png");
            picture->setVisible(true);
            ChestTitleBars[s]->setVisible(true);
            time->setString("LOCKED");
            Place(time, x, kSlotLabelY);
            level->setBMFontFilePath(kGray);
            level->setVisible(true);
            SetButtonImage(ChestSlotButtons[s], "BoxChest.png");
            break;
        case ChestSlotState::Unlocking:
            picture->setImage(kind + ".png");
            picture->setVisible(true);
            ChestTitleBars[s]->setVisible(true);
            ChestClocks[s]->setVisible(true);
            time->setString(CalculatorTime(static_cast<float>(Timers.TimeUnlockChest)));
            // The time stands 15 units to the right of the other captions while the clock is shown
            // beside it.
            Place(time, x + 15, kSlotLabelY);
            level->setVisible(true);
            SetButtonImage(ChestSlotButtons[s], "BoxChestItem.png");
            break;
        case ChestSlotState::Ready:
            picture->setImage(kind + ".png");
            picture->setVisible(true);
            // This must follow the placing and scaling above, because the wiggle remembers the
            // position and scale that it finds.
            EffectChest(picture);
            ChestTitleBars[s]->setVisible(false);
            ChestClocks[s]->setVisible(false);
            time->setString("OPEN");
            Place(time, x, kSlotLabelY);
            time->setBMFontFilePath(kYellow);
            OpenPulse(time);
            level->setBMFontFilePath(kYellow);
            level->setVisible(true);
            SetButtonImage(ChestSlotButtons[s], "BoxChestFinish.png");
            break;
    }
}

// The ready wiggle: a squeeze, a hop of 6 units, back, and a long pause, for ever.
void HomeMenu::EffectChest(eng::Sprite* picture) {
    using namespace eng;
    // Stopping first keeps a second call from running two wiggles on one sprite.
    picture->stopAllActions();
    // The moves use this position as an absolute target. A sprite that is placed elsewhere while
    // it wiggles is pulled back, so stop the wiggle, place the sprite and start it again.
    const Vec2 p = picture->getPosition();
    const float sx = picture->getScaleX(), sy = picture->getScaleY();
    // One round takes 0.15 + 0.01 + 0.1 + 0.07 + 0.05 + 0.01 + 1.2 = 1.59 seconds, of which the
    // last 1.2 are the pause.
    picture->runAction(RepeatForever::create(Sequence::create(
        ScaleTo::create(0.15, 1.15f * sx, sx), ScaleTo::create(0.01, sx, 1.15f * sy),
        MoveTo::create(0.1, {p.x, p.y + 6 * design_.UnitY()}), DelayTime::create(0.07), ScaleTo::create(0.05, sx, sy),
        MoveTo::create(0.01, p), DelayTime::create(1.2))));
}

// The pulse of an "OPEN" caption, from the scale it has now.
void HomeMenu::OpenPulse(eng::Label* label) { ChestReveal::Pulse(label); }

// Sorts a tap by the slot's state: an empty slot closes an open popup, a ready chest opens without
// the popup, and any other chest closes the popup if it is up or else shows it.
void HomeMenu::UserBoxClick(int slot) {
    if (!ValidSlot(slot)) return;
    const size_t s = static_cast<size_t>(slot);
    if (Kit.Popup.IsOpen()) ShowAddShop(false);
    if (Kit.Notify.Label->getOpacity() != 0) ShowNotify(false);
    if (Timers.ChestNames[s] == ChestRules::kNoChest) {
        if (IsDetailShown) {
            // ShowDetailChest reads this flag to choose between opening and closing, so it is
            // cleared first.
            IsDetailShown = false;
            ShowDetailChest(false);
        }
        PlayEffect(ScreenKit::kClickSound);
        return;
    }
    if (TutChest == 0) EffectBtClick(ChestSlotButtons[s], true);
    // This is filled before the branches because SetPostionDetail reads the ChestKey to place the
    // picture.
    ChestDetail = GetChestDetail(slot);
    PlayEffect(kSelectSound);
    if (Timers.ChestReady[s] == ChestRules::kReady) {
        Kit.Lock.Take(kOpeningHold);
        // A tutorial chest already skipped opens at the tap; the step's pointers go with it.
        if (OpenSlotChest(slot) && TutChest == 1 && slot == 0) TutorialChestOpens();
        return;
    }
    // With the popup up, a tap on a different locked slot also just closes it; a second tap is
    // needed to see that chest.
    if (IsDetailShown) {
        IsDetailShown = false;
        ShowDetailChest(false);
        return;
    }
    // The tutorial is told whether this slot's unlock is already running, so it can tell a first
    // tap from a return to the popup.
    if (TutChest == 1 && slot == 0) TutorialSlotTapped(Timers.ChestUnlocking == slot);
    IsDetailShown = true;
    // The order matters: ChangeChestDetail takes the height of OpenChestLabel from here, and may
    // then move DetailTimeLabel away from the place it is given here.
    SetPostionDetail(slot);
    ChangeChestDetail(slot);
}

// Hands OpenChest two steps: one takes the chest out of the slot and writes that to the store, the
// other redraws the slot. The result tells the caller whether the opening went ahead, which the
// tutorial needs.
bool HomeMenu::OpenSlotChest(int slot) {
    return OpenChest([this, slot](eng::Store& store) { TakeChestOut(slot, store); }, [this, slot] { ChangeUserChest(slot); });
}

// The chest leaves its slot; the unlock is over when it was this one's.
void HomeMenu::TakeChestOut(int slot, eng::Store& store) {
    const size_t s = static_cast<size_t>(slot);
    Timers.ChestReady[s] = ChestRules::kNotReady;
    Timers.ChestNames[s] = ChestRules::kNoChest;
    Timers.ReleaseEmptyUnlock();
    // The text is built last, so that the saved line has the emptied slot and the released unlock
    // together.
    store.setString(kUserChest, Timers.ChestText());
}

// ---------------------------------------------------------------- the detail popup

::ChestDetail HomeMenu::GetChestDetail(int slot) {
    // The slot is not checked here; UserBoxClick and ChangeChestDetail have both done so before
    // they call.
    const size_t s = static_cast<size_t>(slot);
    return ChestRules::GetChestDetail(slot, Timers.ChestNames[s], Timers.ChestLevels[s], Draw());
}

float HomeMenu::GetTimeChest(const std::string& kind) { return static_cast<float>(ChestRules::GetTimeChest(kind)); }

// Everything hangs on the panel's x except the arrow, which points at the slot itself. For slot 4
// the arrow is at 340 and the panel at 120; for slot 0 they are at -340 and -120. ChestDetail must
// already hold the slot's chest.
void HomeMenu::SetPostionDetail(int slot) {
    const float bx = PopupX(slot);
    const bool right = slot >= 3;
    Place(DetailArrow, SlotX(slot), -130);
    Place(DetailPanel, bx, 80);
    Place(DetailInfoBox, bx + (right ? 120 : 140), 83);
    Place(SpeedGemsButton, bx - 140, -65);
    Place(SpeedGemsLabel, bx - 105, -67);
    Place(SpeedGemsIcon, bx - 238, -62);
    Place(SpeedGemsPrice, bx - 220, -68);
    Place(SpeedWatchButton, bx + 140, -65);
    Place(WatchAdsLabel, bx + 150, -55);
    Place(ReduceTimeLabel, bx + 150, -80);
    Place(OpenChestButton, bx, -65);
    Place(OpenChestLabel, bx + 35, -66);
    Place(OpenChestPrice, bx - (right ? 110 : 105), -67);
    Place(OpenChestIcon, bx - (right ? 130 : 127), -60);
    // The diamond chest is drawn 20 units lower and a little flatter than the other kinds.
    if (ChestDetail.ChestKey == "DiamondChest") {
        Place(DetailChestSprite, bx - 170, 105);
        DesignScale(DetailChestSprite, 1.75f, 1.65f);
    } else {
        Place(DetailChestSprite, bx - 165, 125);
        DesignScale(DetailChestSprite, 1.75f, 1.75f);
    }
    Place(DetailClock, bx - 220, 1);
    Place(DetailTimeLabel, bx - 120, -7);
    Place(DetailNameLabel, bx - 260, 220);
    Place(DetailLevelLabel, bx + 265, 220);
    Place(DetailCoinIcon, bx + 35, 162);
    Place(DetailCoinLabel, bx + 60, 156);
    eng::Sprite* icons[] = {DetailCardHero, DetailCardPoint, DetailCardSkill, DetailCardItem};
    eng::Label* labels[] = {DetailCardHeroLabel, DetailCardPointLabel, DetailCardSkillLabel, DetailCardItemLabel};
    // The rows go down in steps of 40 from the coin row at 162, so row 1 has its icon at 122 and
    // row 4 at 2.
    for (int k = 1; k <= 4; ++k) {
        Place(icons[k - 1], bx + 35, 162 - 40.0f * k);
        Place(labels[k - 1], bx + 60, 156 - 40.0f * k);
    }
}

// Row 2, 3 or 4 of the popup shows a card picture and its count.
void HomeMenu::ShowDetailRow(int row, const std::string& picture, const std::string& text) {
    eng::Sprite* icons[] = {DetailCardPoint, DetailCardSkill, DetailCardItem};
    eng::Label* labels[] = {DetailCardPointLabel, DetailCardSkillLabel, DetailCardItemLabel};
    // Row 2 is index 0, because the coins and the hero cards above it have their own fixed
    // widgets. A row outside 2 to 4 would index past the arrays.
    const size_t i = static_cast<size_t>(row - 2);
    icons[i]->setImage(picture);
    icons[i]->setVisible(true);
    labels[i]->setString(text);
    labels[i]->setVisible(true);
}

// Picks one of four layouts, tested in this order: ready, no unlock running, this chest unlocking,
// another chest unlocking. It ends in ShowDetailChest, so call it with IsDetailShown set; with the
// flag clear it would close the popup instead.
void HomeMenu::ChangeChestDetail(int slot) {
    if (!ValidSlot(slot)) return;
    const size_t s = static_cast<size_t>(slot);
    ChestDetail = GetChestDetail(slot);
    const ::ChestDetail& d = ChestDetail;
    const float bx = PopupX(slot);
    DetailClock->setVisible(true);
    DetailTimeLabel->setVisible(true);
    DetailChestSprite->stopAllActions();
    DetailChestSprite->setImage(d.ChestKey + ".png");
    DesignScale(DetailTimeLabel, 0.7f, 0.65f);
    DetailTimeLabel->setBMFontFilePath(kYellow);
    // The height is kept as it is and just the x is worked out again, since the captions need
    // different offsets beside or without a price.
    const float labelY = OpenChestLabel->getPositionY();
    bool skipPair = false;
    // Ready is tested first, because a skipped chest also has a countdown of 0 and would otherwise
    // be offered for unlocking again.
    if (Timers.ChestReady[s] == ChestRules::kReady) {
        OpenChestLabel->setString("Open Now");
        OpenChestLabel->setBMFontFilePath(kGreen);
        OpenChestLabel->setPosition({design_.FromCentre(bx + 5, 0).x, labelY});
        EffectChest(DetailChestSprite);
        DetailClock->setVisible(false);
        DetailTimeLabel->setVisible(false);
    } else if (Timers.TimeUnlockChest < 1) {
        OpenChestLabel->setString("Start To Unlock");
        OpenChestLabel->setBMFontFilePath(kGray);
        OpenChestLabel->setPosition({design_.FromCentre(bx, 0).x, labelY});
        // With the flag off, OpenChestClick starts the countdown for this chest instead of
        // charging gems.
        IsOpenWithGems = false;
        DetailTimeLabel->setString(CalculatorTime(static_cast<float>(d.UnlockSeconds)));
        OpenChestPrice->setVisible(false);
        OpenChestIcon->setVisible(false);
    } else if (Timers.ChestUnlocking == slot) {
        DetailTimeLabel->setString(CalculatorTime(static_cast<float>(Timers.TimeUnlockChest)));
        PriceSkip();
        skipPair = true;
    } else {
        DetailClock->setVisible(false);
        // This chest's own countdown has not started, so the price covers its full unlock time and
        // not what is left of the other chest's.
        SkipPrice = ChestRules::GetPassGem(static_cast<float>(d.UnlockSeconds));
        DetailTimeLabel->setString("Another Unlock Is\n Still In Process");
        DetailTimeLabel->setBMFontFilePath(kGray);
        Place(DetailTimeLabel, bx - 140, -4);
        DesignScale(DetailTimeLabel, 0.5f, 0.47f);
        // Makes OpenChestClick charge the SkipPrice set above and open this chest directly, while
        // the other unlock goes on.
        IsOpenWithGems = true;
        OpenChestLabel->setString("Open Now");
        OpenChestPrice->setString(std::to_string(SkipPrice));
        OpenChestPrice->setVisible(true);
        OpenChestIcon->setVisible(true);
    }
    // The button group is chosen by skipPair: true shows the gem skip and the video, false the
    // single open button.
    ShowDetailChest(skipPair);

    DetailNameLabel->setString(d.ChestName);
    DetailLevelLabel->setString("Lv." + std::to_string(Timers.ChestLevels[s]));
    // The popup shows a range: d.Coins is its upper end, and LowestCoins derives the lower end
    // from it.
    DetailCoinLabel->setString(std::to_string(ChestRules::LowestCoins(d.Coins)) + " - " + std::to_string(d.Coins));
    DetailCoinIcon->setVisible(true);
    DetailCardHeroLabel->setString("x" + std::to_string(d.HeroCards));
    DetailCardHero->setVisible(true);
    // The rare cards are counted by the detail's ChestLevel, while the "Lv." line above prints the
    // level stored for the slot.
    const std::string rare = "x" + std::to_string(d.ChestLevel) + " Rare";
    const std::string points = "x" + std::to_string(d.Points) + " Point";
    // The rare cards take the last row used, so they move from row 2 to 3 to 4 as the kinds add
    // points and skills. Unused rows are not hidden here: closing the popup hides them, and a tap
    // on another slot closes it before it can show a new chest.
    if (d.ChestKey == "SilverChest") {
        ShowDetailRow(2, "CardItem.png", rare);
    } else if (d.ChestKey == "GoldChest") {
        ShowDetailRow(2, "CardPoint.png", points);
        ShowDetailRow(3, "CardItem.png", rare);
    } else if (d.ChestKey == "PlatiumChest" || d.ChestKey == "DiamondChest") {
        ShowDetailRow(2, "CardPoint.png", points);
        ShowDetailRow(3, "CardSkill.png", "x" + std::to_string(d.SkillPoints) + " Skill");
        ShowDetailRow(4, "CardItem.png", rare);
    }
}

bool HomeMenu::OffersSkip() const {
    const int slot = ChestDetail.ChestSlot;
    // The slot test keeps the ticks of another chest's unlock from overwriting SkipPrice, which
    // the "Open Now" layout charges. The ready test is needed as well, since ChestUnlocking can go
    // on naming a chest that is already ready. ValidSlot comes before the indexing.
    return IsDetailShown && ValidSlot(slot) && slot == Timers.ChestUnlocking && Timers.TimeUnlockChest >= 1 &&
           Timers.ChestReady[static_cast<size_t>(slot)] != ChestRules::kReady;
}

// The price steps with the time left (a gem a 300 s), so it follows every change of the time
// while the popup offers the skip: the seconds' step, the speed-up video, the catch-up.
void HomeMenu::PriceSkip() {
    SkipPrice = ChestRules::GetPassGem(static_cast<float>(Timers.TimeUnlockChest));
    SpeedGemsPrice->setString(std::to_string(SkipPrice));
}

// Opens or refills the popup when IsDetailShown is set, and closes it otherwise. The parameter
// matters for opening alone. A popup that is already up comes through here again whenever its
// chest changes state.
void HomeMenu::ShowDetailChest(bool unlockingLayout) {
    using namespace eng;
    std::vector<Node*> skipGroup = {SpeedWatchButton, WatchAdsLabel,  ReduceTimeLabel,
                                    SpeedGemsButton,  SpeedGemsLabel, SpeedGemsIcon, SpeedGemsPrice};
    std::vector<Node*> actionGroup = {OpenChestButton, OpenChestLabel};
    if (IsDetailShown) {
        Kit.Lock.Take(kDetailHold);
        VideoCover->setVisible(true);
        const PopScales pop{{1.03f, 1.03f}, {0.96f, 0.96f}, {1, 1}};
        // The two lists are captured by value, so the callback does not depend on locals that end
        // with this call.
        PopInEffect::Open(DetailPanel, pop, [this, unlockingLayout, skipGroup, actionGroup] {
            const std::vector<Node*>& shown = unlockingLayout ? skipGroup : actionGroup;
            const std::vector<Node*>& hidden = unlockingLayout ? actionGroup : skipGroup;
            for (Node* n : hidden) n->setVisible(false);
            for (Node* n : shown) n->setVisible(true);
            // A popup whose speed-up video plays takes no press until the video is over.
            const bool free = !Kit.Lock.Holds(kSpeedVideoHold);
            SpeedGemsButton->setEnabled(free && unlockingLayout);
            // The tutorial's chest is skipped with gems, for free: its speed-up video stays off.
            SpeedWatchButton->setEnabled(free && unlockingLayout && TutChest != 1);
            OpenChestButton->setEnabled(free && !unlockingLayout);
            // The price and icon belong to the single button's gem layout, so they must not stay
            // behind when the popup turns into the skip pair.
            if (unlockingLayout) {
                OpenChestPrice->setVisible(false);
                OpenChestIcon->setVisible(false);
            }
            // The clock, the time and rows 2 to 4 are left out of this list, because
            // ChangeChestDetail decides for each chest whether they show.
            for (Node* n : {static_cast<Node*>(DetailInfoBox), static_cast<Node*>(DetailChestSprite),
                            static_cast<Node*>(DetailLevelLabel), static_cast<Node*>(DetailNameLabel),
                            static_cast<Node*>(DetailArrow), static_cast<Node*>(DetailCoinIcon),
                            static_cast<Node*>(DetailCoinLabel), static_cast<Node*>(DetailCardHero),
                            static_cast<Node*>(DetailCardHeroLabel)})
                n->setVisible(true);
        }, design_);
        return;
    }
    // Clears the gem mode so that it does not carry over to the next chest; the ready layout does
    // not set this flag itself.
    IsOpenWithGems = false;
    Kit.Lock.Release(kDetailHold);
    // The contents go at once, while the panel and the cover stay until the closing effect calls
    // back below.
    for (Node* n : skipGroup) n->setVisible(false);
    for (Node* n : actionGroup) n->setVisible(false);
    for (Node* n : {static_cast<Node*>(DetailInfoBox), static_cast<Node*>(DetailArrow),
                    static_cast<Node*>(DetailChestSprite), static_cast<Node*>(DetailClock),
                    static_cast<Node*>(DetailTimeLabel), static_cast<Node*>(DetailNameLabel),
                    static_cast<Node*>(DetailLevelLabel), static_cast<Node*>(DetailCoinIcon),
                    static_cast<Node*>(DetailCoinLabel), static_cast<Node*>(DetailCardHero),
                    static_cast<Node*>(DetailCardHeroLabel), static_cast<Node*>(DetailCardPoint),
                    static_cast<Node*>(DetailCardPointLabel), static_cast<Node*>(DetailCardSkill),
                    static_cast<Node*>(DetailCardSkillLabel), static_cast<Node*>(DetailCardItem),
                    static_cast<Node*>(DetailCardItemLabel), static_cast<Node*>(OpenChestPrice),
                    static_cast<Node*>(OpenChestIcon)})
        n->setVisible(false);
    // The buttons are switched off here and not in the callback, so that a press during the
    // closing effect does nothing.
    for (MenuItemImage* b : {SpeedWatchButton.get(), SpeedGemsButton.get(), OpenChestButton.get()}) b->setEnabled(false);
    // The wiggle of a ready chest repeats for ever, so it has to be stopped by hand.
    DetailChestSprite->stopAllActions();
    PopInEffect::Close(DetailPanel, [this] {
        DetailPanel->setVisible(false);
        VideoCover->setVisible(false);
    });
}

// Closes the popup and puts up the gem message in its place. Both payment paths come here before
// they have changed any gems or chest, so there is nothing to undo.
void HomeMenu::GemShortage() {
    IsDetailShown = false;
    IsGemShortage = true;
    ShowDetailChest(false);
    Kit.Message.Text1->setString("Not Enough Gems!");
    Kit.Message.Text2->setString("");
    PlayEffect("Warning.mp3");
    ShowMessage(true);
    // The tutorial's chest stays where it was: its step starts again.
    if (TutChest == 1) SetTutorial();
}

// Ends the running unlock for gems. The new state is put into Timers, saved together with the
// gems, and put back if the save fails; the gem count in memory changes after a successful save.
void HomeMenu::SpeedGemsClick() {
    EffectBtClick(SpeedGemsButton, false);
    if (TutChest == 1) SkipPrice = 0;  // the tutorial's skip is free
    AdmobHelper::TapTic();
    PlayEffect("BuyGem.mp3");
    // The skip acts on the chest whose countdown runs, and does nothing when there is none.
    const int slot = Timers.ChestUnlocking;
    if (!ValidSlot(slot)) return;
    const size_t s = static_cast<size_t>(slot);
    // A chest that is ready already (a speed-up video paid off while the popup still offered the
    // skip) has nothing left to skip: the popup's redraw shows it ready, and nothing is paid.
    if (Timers.ChestReady[s] == ChestRules::kReady) {
        if (TutChest == 1) TutorialSkipped();
        return;
    }
    // Nor does a countdown that is over cost anything to end.
    const int price = Timers.TimeUnlockChest < 1 ? 0 : SkipPrice;
    // A balance equal to the price is enough: 12 gems at a price of 12 leave 0.
    if (UserGems < price) {
        GemShortage();
        return;
    }
    // The gems and the ready chest are saved together.
    const int gems = UserGems - price;
    // ChestText builds the saved line from Timers, so Timers has to change before the save, and
    // the old values are kept for a failure.
    const std::string wasReady = Timers.ChestReady[s];
    const int wasLeft = Timers.TimeUnlockChest;
    Timers.ChestReady[s] = ChestRules::kReady;
    Timers.TimeUnlockChest = 0;
    std::string whyNot;
    const bool paid = PurchaseUnit::StoreNow(
        [&](eng::Store& store) {
            store.setInteger(kUserGems, gems);
            store.setString(kUserChest, Timers.ChestText());
        },
        whyNot);
    if (!paid) {
        // UserGems has not been touched yet, so these two values are all there is to restore.
        Timers.ChestReady[s] = wasReady;
        Timers.TimeUnlockChest = wasLeft;
        Notify(1.1f, "The unlock cannot be skipped now: " + whyNot + ".");
        return;
    }
    UserGems = gems;
    TopBarBump(Kit.Bar.GemsLabel, UserGems);
    ChangeUserChest(slot);
    // The chest is ready now, so this swaps the skip pair for the "Open Now" button.
    ChangeChestDetail(slot);
    if (TutChest == 1) TutorialSkipped();
}

// The hold set here ends in one of two ways: the SpeedUp hook when the reward is in, or the
// callback passed to PlayVideo when none comes.
void HomeMenu::SpeedWatchClick() {
    EffectBtClick(SpeedWatchButton, false);
    AdmobHelper::TapTic();
    PlayEffect(ScreenKit::kClickSound);
    // The popup is held while the video plays (its skip would pay for time the video is about to
    // give): it stays up and takes no press until the reward is in or no reward comes.
    if (Kit.PlayVideo(kSpeedVideoHold, AdmobHelper::ShowVideoSpeed, true, {{}, [this] { HoldDetail(false); }}))
        HoldDetail(true);
}

// Switches the popup's buttons off, or back on by what is visible. The visible group tells which
// layout is up, so the layout needs no field of its own, and the hidden group's button stays
// disabled.
void HomeMenu::HoldDetail(bool held) {
    if (held) {
        for (eng::MenuItemImage* b : {SpeedWatchButton.get(), SpeedGemsButton.get(), OpenChestButton.get()})
            b->setEnabled(false);
        return;
    }
    // The skip or the open button of the popup's layout takes presses again; the video button
    // waits for the popup's next filling.
    if (!IsDetailShown) return;
    SpeedGemsButton->setEnabled(SpeedGemsButton->isVisible());
    OpenChestButton->setEnabled(OpenChestButton->isVisible());
}

// The single button does three things: it pays SkipPrice and opens, starts the countdown, or opens
// a ready chest. IsOpenWithGems is tested first, because a chest opened for gems is not marked
// ready either.
void HomeMenu::OpenChestClick() {
    const int slot = ChestDetail.ChestSlot;
    if (!ValidSlot(slot)) return;
    const size_t s = static_cast<size_t>(slot);
    if (IsOpenWithGems) {
        // The shortage is dealt with before the opening hold is taken, so this way out leaves no
        // hold behind.
        if (SkipPrice > UserGems) {
            GemShortage();
            return;
        }
        Kit.Lock.Take(kOpeningHold);
        PlayEffect(kSelectSound);
        OpenChest(
            [this, slot](eng::Store& store) {
                // The payment and the chest's removal are written to the same store, so they
                // belong to one save.
                UserGems -= SkipPrice;
                IsOpenWithGems = false;
                store.setInteger(kUserGems, UserGems);
                TakeChestOut(slot, store);
            },
            [this, slot] {
                TopBarBump(Kit.Bar.GemsLabel, UserGems);
                ChangeUserChest(slot);
            });
        return;
    }
    if (Timers.ChestReady[s] != ChestRules::kReady) {
        // Both values are set before the redraws, which read them: the popup then turns to the
        // skip pair and the slot shows its countdown.
        Timers.ChestUnlocking = slot;
        Timers.TimeUnlockChest = ChestDetail.UnlockSeconds;
        ChangeChestDetail(slot);
        ChangeUserChest(slot);
        PlayEffect("UnlockChest.mp3");
        if (TutChest == 1) TutorialUnlockStarted();
        return;
    }
    PlayEffect(kSelectSound);
    Kit.Lock.Take(kOpeningHold);
    const bool opened = OpenSlotChest(slot);
    if (TutChest == 1) {
        // A chest that could not be opened stays in its slot, and the step starts again with it.
        if (opened) TutorialChestOpens();
        else SetTutorial();
    }
}

// ---------------------------------------------------------------- the boxes

void HomeMenu::FreeBoxClick() {
    if (Kit.Popup.IsOpen()) ShowAddShop(false);
    if (Timers.FreeChests < 1) {
        EffectBtClick(FreeBoxButton, true);
        PlayEffect("Notify.mp3");
        Notify(0.8f, "Free Chest Avaliable Every 2 Hours.");
        return;
    }
    EffectBtClick(FreeBoxButton, false);
    PlayEffect(kSelectSound);
    Kit.Lock.Take(kOpeningHold);
    // The free chest is built into the same ChestDetail that the popup uses, and its key names the
    // picture set on the next line.
    ChestRules::MakeFreeChest(ChestDetail, PlayerLevel, ListDataMap);
    RewardChest->setImage(ChestDetail.ChestKey + ".png");
    OpenChest(
        [this](eng::Store& store) {
            // The count from before the opening is the one tested. A box with more than
            // kMaxFreeChests is still full after one chest goes, so its countdown stays stopped; a
            // countdown already running is left alone.
            const int waiting = Timers.FreeChests;
            Timers.FreeChests = waiting - 1;
            // The countdown, stopped while the box was full, starts again.
            if (waiting <= StoredTimers::kMaxFreeChests && Timers.TimeFreeChest == 0)
                Timers.TimeFreeChest = StoredTimers::kFreeChestSeconds;
            // Built after the changes above, so that the count and the countdown are saved as they
            // now stand.
            store.setString(kUserFreeChest, Timers.FreeChestText());
        },
        [this] { ChangeFreeChest(); });
}

void HomeMenu::VictoryBoxClick() {
    if (Kit.Popup.IsOpen()) ShowAddShop(false);
    if (WinChest < ChestRules::kVictoryWins) {
        EffectBtClick(VictoryBoxButton, true);
        // The 5 is written out in the text, so a change to kVictoryWins needs a change here too.
        Notify(0.9f, "Win 5 games to open this chest.");
        PlayEffect("Notify.mp3");
        return;
    }
    PlayEffect(kSelectSound);
    EffectBtClick(VictoryBoxButton, false);
    Kit.Lock.Take(kOpeningHold);
    ChestRules::MakeVictoryChest(ChestDetail, PlayerLevel);
    RewardChest->setImage(ChestDetail.ChestKey + ".png");
    OpenChest(
        [this](eng::Store& store) {
            // The count starts again from zero, and wins beyond the goal are not carried over.
            WinChest = 0;
            store.setInteger(kUserWinChest, 0);
        },
        [this] { ChangeVictoryChest(); });
}

// First resets the box to its waiting look, with the clock and shade on and the second chest
// hidden, and then either stops there with the countdown or changes it to the open look.
void HomeMenu::ChangeFreeChest() {
    FreeTimeLabel->setVisible(true);
    FreeChestSprite->setVisible(true);
    FreeChestSprite2->setVisible(false);
    FreeTimeLabel->stopAllActions();
    DesignScale(FreeTimeLabel, 0.5f, 0.5f);
    Place(FreeTimeLabel, 550, kSlotLabelY);
    FreeTimeLabel->setBMFontFilePath(kGray);
    FreeChestSprite->stopAllActions();
    FreeChestSprite2->stopAllActions();
    DesignScale(FreeChestSprite, 1, 1);
    DesignScale(FreeChestSprite2, 1, 1);
    Place(FreeChestSprite, 525, -215);
    FreeClock->setVisible(true);
    FreeBoxShade->setVisible(true);
    if (Timers.FreeChests == 0 && Timers.TimeFreeChest >= 1) {
        FreeTimeLabel->setString(CalculatorTime(static_cast<float>(Timers.TimeFreeChest)));
        return;
    }
    FreeClock->setVisible(false);
    FreeBoxShade->setVisible(false);
    FreeTimeLabel->setString("OPEN");
    Place(FreeTimeLabel, 540, kSlotLabelY);
    FreeTimeLabel->setBMFontFilePath(kYellow);
    OpenPulse(FreeTimeLabel);
    // Two pictures, 20 units apart, stand for any count from 2 up. Both are placed before their
    // wiggles start, since EffectChest keeps the position it finds.
    if (Timers.FreeChests >= 2) {
        Place(FreeChestSprite, 515, -215);
        Place(FreeChestSprite2, 535, -215);
        FreeChestSprite2->setVisible(true);
        EffectChest(FreeChestSprite2);
    }
    EffectChest(FreeChestSprite);
}

// Sets the look for a goal not yet reached, then replaces it once WinChest reaches kVictoryWins.
// Starting from the full reset lets the same method draw the box again after the chest has been
// opened.
void HomeMenu::ChangeVictoryChest() {
    SetButtonImage(VictoryBoxButton, "BoxMission.png");
    Place(VictoryOpenLabel, -527, kSlotLabelY);
    VictoryTitleBar->setVisible(true);
    VictoryTitleBar->setOpacity(170);
    VictoryChestSprite->stopAllActions();
    VictoryOpenLabel->stopAllActions();
    VictoryBoxShade->setVisible(false);
    VictoryClock->setVisible(false);
    VictoryOpenLabel->setVisible(false);
    for (auto& bar : VictoryBars) bar->setVisible(true);
    if (WinChest >= ChestRules::kVictoryWins) {
        for (auto& bar : VictoryBars) bar->setVisible(false);
        VictoryTitleBar->setVisible(false);
        VictoryOpenLabel->setString("OPEN");
        Place(VictoryOpenLabel, -540, kSlotLabelY);
        VictoryOpenLabel->setVisible(true);
        // The scale is set back before the pulse starts, because the pulse works from the current
        // scale and an earlier one may have been stopped midway.
        DesignScale(VictoryOpenLabel, 0.5f, 0.5f);
        OpenPulse(VictoryOpenLabel);
        SetButtonImage(VictoryBoxButton, "BoxMissionFinish.png");
        DesignScale(VictoryChestSprite, 1, 1);
        EffectChest(VictoryChestSprite);
        return;
    }
    // With WinChest at 3, bars 0, 1 and 2 get BarP.png and the ones after them BarE.png.
    for (size_t i = 0; i < VictoryBars.size(); ++i)
        VictoryBars[i]->setImage(static_cast<int>(i) < WinChest ? "BarP.png" : "BarE.png");
}
