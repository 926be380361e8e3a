// The map detail panel that a map node opens (the stage, its mission, the energy it costs, the
// three difficulties and the reward preview) and the fight it starts.
#include "engine/Engine.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Store.h"
#include "engine/ui/MenuItemImage.h"
#include "kit/ScreenId.h"
#include "screens/map/Maps.h"
#include "save/PurchaseUnit.h"
#include "save/StoredKeys.h"

namespace {

constexpr const char* kYellow = "fonts/YellowFont.fnt";
constexpr const char* kGreen = "fonts/GreenFont.fnt";
constexpr const char* kPlainLevel = "MenuBt.png";
constexpr const char* kChosenLevel = "MenuBtClick.png";

// All three states get the same picture, so pressing or disabling a button never changes its look.
// The picture alone tells a chosen difficulty from a plain one, and a hero slot keeps its card
// while disabled.
void SetPictures(eng::MenuItemImage* button, const std::string& picture) {
    button->setNormalImage(picture);
    button->setDisabledImage(picture);
    button->setSelectedImage(picture);
}

std::string Times(int n) { return "x" + std::to_string(n); }

}  // namespace

// ---------------------------------------------------------------- taps on the nodes

void Maps::MapClick(int node) {
    // Nodes are numbered from 1 in the click handlers and from 0 everywhere else, so Map11Click
    // arrives as 11 and becomes index 10.
    MapIndex = node - 1;
    EffectBtClick(MapButtons[MapIndex], false);
    // A node without a row holds an empty optional in ListSagaMap, so this check has to come
    // before the row is read below.
    if (!HasNode(MapIndex)) return;
    // "Yes" in MapUnlock means the map is still locked and "No" means it can be played, the
    // reverse of what the field name suggests.
    if (ListSagaMap[MapIndex]->MapUnlock == "Yes") {
        const MapRules::Lines lines = MapRules::LockedMap(SagaIndex, MapIndex);
        Kit.Message.Text1->setString(lines.First);
        Kit.Message.Text2->setString(lines.Second);
        IsInfoMessage = true;
        IsRewardMessage = false;
        ShowMessage(true);
        Kit.PlayEffect("Warning.mp3");
        return;
    }
    Kit.PlayEffect(ScreenKit::kClickSound);
    ChangeDetailMap();
}

// The saga's first map decides before the countdown does: while it is locked, the player is told
// to unlock it even if the event games are open. The panel opens only when that row says "No" and
// IsEventOpen is set.
void Maps::MapEventClick() {
    MapIndex = kEventNode;
    EffectBtClick(MapButtons[kEventNode], true);
    const DataMap* gate = GateMap();
    if (!gate || !HasNode(kEventNode)) return;
    if (gate->MapUnlock == "Yes") {
        Notify("Unlock First Map In Saga To Open Event Games.", 0.9f);
    } else if (IsEventOpen && gate->MapUnlock == "No") {
        Kit.PlayEffect(ScreenKit::kClickSound);
        ChangeDetailMap();
    } else {
        Notify("Event Game Is Not Open Right Now.", 0.8f);
    }
}

void Maps::Notify(const std::string& text, float scaleX) {
    Kit.PlayEffect("Notify.mp3");
    Kit.Notify.Tell(scaleX, text);
}

// ---------------------------------------------------------------- filling and opening the panel

void Maps::ChangeDetailMap() {
    // This comes first because it enables and repaints all three difficulty buttons. The branches
    // below then mark Easy as chosen, and the event branch disables the row again.
    ResetLevelButton(true);
    if (Kit.Popup.IsOpen()) ShowAddShop(false);
    if (MapIndex < kEventNode) {
        const DataMap& r = *ListSagaMap[MapIndex];
        // The panel starts on Easy. The level must be set before ChangeDropMap runs below, since
        // the reward preview is worked out from GameLevel.
        GameLevel = 1;
        ModeGame = r.Quest;
        // GameLevel, ModeGame and LastMap change only in memory here. They reach the store when
        // BattleBtClick has a fight to pay for, so merely looking at a map leaves the stored
        // values alone.
        LastMap = r.ID;
        const MapRules::Stage stage = MapRules::StoryStage(MapRules::SagaIndexOf(r.SagaName), MapIndex);
        StageLabel->setString(stage.Label);
        EnergyCost = stage.EnergyCost;
        SetScale(StageLabel, stage.LabelScaleX, 0.85f);
        EnergyCostLabel->setString(Times(EnergyCost));
        DetailStars->setImage("Map" + std::to_string(r.MapStar) + "Star.png");
        ChangeDropMap();
        // A quest without texts leaves the three labels as they were.
        if (const auto quest = MapRules::QuestText(r.Quest)) {
            MissionLabel->setString(quest->Mission1);
            MissionLabel2->setString(quest->Mission2);
            HeroNeedLabel->setString(quest->HeroNeed);
        }
        const bool locked = r.MapUnlock != "No";
        // One prefix names both pictures: the boss map, once open, gives BossMap.png for the panel
        // and BossMapSelect.png for the marker. A locked boss map still counts as locked, because
        // that test comes first.
        const char* kind = locked ? "LockMap" : (MapIndex == MapRules::kBossPosition ? "BossMap" : "DoneMap");
        DetailMapPicture->setImage(std::string(kind) + ".png");
        MapMarker->setImage(std::string(kind) + "Select.png");
        Place(DetailMapPicture, -290, 55);
        // The marker is a single node moved from map to map. Its endless blink is stopped before a
        // new one starts, or each panel opened would add another blink on top.
        MapMarker->stopAllActions();
        MapMarker->setPosition(MapButtons[MapIndex]->getPosition());
        MapMarker->setVisible(true);
        MapMarker->runAction(eng::RepeatForever::create(eng::Sequence::create(
            eng::FadeIn::create(0.2), eng::DelayTime::create(0.3), eng::FadeOut::create(0.1))));
        SetPictures(EasyButton, kChosenLevel);
        EasyLabel->setBMFontFilePath(kYellow);
        // The warning marks the difficulty the map's stars open next.
        DifficultyWarning->setOpacity(r.MapStar == 1 || r.MapStar == 2 ? 255 : 0);
        // One star puts the warning at -281 and two stars at -168. With none or three it keeps
        // opacity 0, which ShowDetailContents reads as the sign to leave it hidden.
        if (r.MapStar == 1 || r.MapStar == 2) Place(DifficultyWarning, r.MapStar == 1 ? -281 : -168, 225);
    } else {
        const MapRules::Saga& saga = MapRules::SagaAt(SagaIndex);
        // An event has no difficulty to choose, so the row is disabled here, GameLevel is fixed at
        // 1 below, and ShowDetailContents hides the buttons and their labels.
        for (eng::MenuItemImage* b : {EasyButton.get(), NormalButton.get(), HardButton.get()}) b->setEnabled(false);
        ModeGame = saga.EventMode;
        DetailMapPicture->setImage(saga.EventPicture);
        MissionLabel->setString(saga.EventMission1);
        MissionLabel2->setString(saga.EventMission2);
        HeroNeedLabel->setString("");
        StageLabel->setString("EVENT SHOWS");
        EnergyCost = MapRules::kEventCost;
        GameLevel = 1;
        SetScale(StageLabel, MapRules::kWordStageScaleX, 0.85f);
        // The saga's boss map stands in for the event as the last map. Once stored, it lets
        // ChooseSaga find the same saga on the next visit, as that works from LastMap alone.
        LastMap = ListSagaMap[MapRules::kBossPosition]->ID;
        EnergyCostLabel->setString(Times(EnergyCost));
        // The stars are hidden by opacity because ShowDetailNodes makes them visible with the rest
        // of the panel's middle. The close sets them back to 255 for the next story map.
        DetailStars->setOpacity(0);
        ChangeDropEvent();
        Place(DetailMapPicture, -290, 40);
        SetPictures(EasyButton, kChosenLevel);
        EasyLabel->setBMFontFilePath(kYellow);
    }
    PaintHeroSlots();
    // If the panel is already up, only its contents change and the opening animation is not played
    // again.
    if (!IsDetailOpen) ShowDetailMap(true);
}

// Each slot's button shows its hero's card.
void Maps::PaintHeroSlots() {
    eng::MenuItemImage* slots[2] = {Hero1Button, Hero2Button};
    // An empty slot is skipped and keeps the picture its button already has.
    for (int s = 0; s < 2; ++s)
        if (Team(s) != kNoHero) SetPictures(slots[s], "Card" + GetHeroByName(Team(s)).HeroName + ".png");
}

// Opening runs in a chain: the shade darkens, the back pops in, and only then do the contents
// appear. Closing goes the other way: the contents vanish at once, the back fades, and the end of
// that fade gives the screen its buttons back.
void Maps::ShowDetailMap(bool show) {
    using namespace eng;
    // A close overtaking an opening drops what the opening had still to show.
    DetailShade->stopAllActions();
    DetailBack->stopAllActions();
    if (show) {
        // Held from the opening until the panel has gone, so nothing under it takes a press,
        // whatever arrives meanwhile (nodes still fading in are enabled by their arrival).
        Kit.Lock.Take(kDetailHold);
        DetailShade->setVisible(true);
        // Set at the start of the animation and not at its end, so a ChangeDetailMap during the
        // opening does not start a second one.
        IsDetailOpen = true;
        DetailShade->runAction(Sequence::create(FadeTo::create(0.05, 150), CallFunc::create([this] {
            DetailBack->setVisible(true);
            CloseButton->setVisible(false);
            // The back grows past its final size to 1.1, dips to 0.9 and settles at 1, in 0.25
            // seconds altogether. The contents wait for the last step, so they never show over a
            // back that is still changing size.
            DetailBack->runAction(Sequence::create(Spawn::create(FadeIn::create(0.1), ScaleTo(0.1, 1.1f, 1.35f)),
                                                   ScaleTo(0.05, 0.9f, 1.1f), ScaleTo(0.1, 1, 1.25f),
                                                   CallFunc::create([this] { ShowDetailContents(); })));
        })));
        return;
    }
    IsDetailOpen = false;
    // The hero panel may be standing in place of the panel's middle, so it is hidden as well,
    // whichever of the two is showing.
    SetHeroPanel(false);
    ShowDetailNodes(false);
    SetRewardOpacity(0);
    FirstWinLabel2->stopAllActions();
    // The warning belongs to none of the node groups hidden above, so it has to be hidden and its
    // endless pulse stopped separately.
    if (DifficultyWarning->isVisible()) {
        DifficultyWarning->setVisible(false);
        DifficultyWarning->stopAllActions();
        DifficultyWarning->setOpacity(0);
    }
    // The hold is released only after the 0.1 second fade, so a press cannot reach the map while
    // the panel is still visible. The back is then scaled to nothing, ready to grow again at the
    // next opening.
    DetailBack->runAction(Sequence::create(FadeOut::create(0.1), CallFunc::create([this] {
        SetScreenButtons(true);
        Kit.Lock.Release(kDetailHold);
        CloseButton->setVisible(true);
        DetailStars->setOpacity(255);
        DetailBack->setVisible(false);
        SetScale(DetailBack, 0, 0);
        DetailShade->setOpacity(0);
        DetailShade->setVisible(false);
    })));
}

// The end of the panel's pop: its contents and buttons, and the pulses that run while it is open.
void Maps::ShowDetailContents() {
    using namespace eng;
    // ShowDetailNodes(true) leaves the difficulty row alone, because only a story map has one. The
    // row is therefore shown or hidden separately below.
    ShowDetailNodes(true);
    SetRewardOpacity(255);
    const bool story = MapIndex < kEventNode;
    SetVisible(LevelNodes(), story);
    // The opacity ChangeDetailMap chose serves as the flag here, so it must be read before the
    // pulse starts changing it.
    if (story && DifficultyWarning->getOpacity() != 0) {
        DifficultyWarning->setVisible(true);
        DifficultyWarning->stopAllActions();
        DifficultyWarning->runAction(RepeatForever::create(
            Sequence::create(Spawn::create(FadeTo::create(0.1, 180), ScaleTo(0.1, 0.5f)), DelayTime::create(0.3),
                             Spawn::create(FadeOut::create(0.3), ScaleTo(0.3, 0.45f)))));
    }
    ChangeLabel2->stopAllActions();
    ChangeLabel2->runAction(RepeatForever::create(Sequence::create(Spawn::create(FadeTo::create(1, 150), ScaleTo(1, 0.51f)),
                                                                   Spawn::create(FadeOut::create(0.2), ScaleTo(0.2, 0.5f)))));
    FirstWinLabel2->stopAllActions();
    // ChangeDropMap or ChangeDropEvent has already decided whether this tag is visible, so it
    // pulses only when there is a first-win reward to point at.
    if (FirstWinLabel2->isVisible()) FirstWinLabel2->runAction(Pulse(0.55f, 0.45f, 0.45f, 1.2));
    BattleGlow->stopAllActions();
    BattleGlow->runAction(Pulse(1.05f, 1.2f, 1.3f, 1.2));
}

// The panel's own nodes and buttons (not the reward preview), shown and enabled, or hidden,
// disabled and still (the difficulty row too).
void Maps::ShowDetailNodes(bool show) {
    SetVisible(PanelMiddle(), show);
    SetVisible({DetailInfo1, HeroesBack, HeroesCaption, BattleGlow, ChangeLabel1, ChangeLabel2}, show);
    // The answer depends on ModeGame, so ChangeDetailMap must have set it before the panel's nodes
    // are shown. In a mode for one hero the second slot stays hidden and disabled.
    const bool twoHeroes = MapRules::NeedsTwoHeroes(ModeGame);
    for (eng::MenuItemImage* b : {CloseDetailButton.get(), BattleButton.get(), Hero1Button.get(),
                                  ChangeHeroButton.get(), Hero2Button.get()}) {
        const bool on = show && (b != Hero2Button.get() || twoHeroes);
        b->setVisible(on);
        b->setEnabled(on);
    }
    if (show) return;
    SetVisible(LevelNodes(), false);
    for (eng::MenuItemImage* b : {EasyButton.get(), NormalButton.get(), HardButton.get()}) b->setEnabled(false);
    BattleGlow->stopAllActions();
    ChangeLabel1->stopAllActions();
    ChangeLabel2->stopAllActions();
}

// The preview is faded by opacity so that visibility stays free to say which rewards this map has.
// Making every node visible here would bring back icons that ChangeDropMap or ChangeDropEvent had
// hidden.
void Maps::SetRewardOpacity(int opacity) {
    for (eng::Node* n : RewardNodes()) n->setOpacity(opacity);
}

Maps::Nodes Maps::PanelMiddle() const {
    return {DetailInfo2,    DetailInfo3,  DetailMapPicture, DetailStars,     StageCaption,
            StageLabel,     MissionCaption, MissionLabel,   MissionLabel2,   RequireCaption,
            NeedLabel,      EnergyCostIcon, EnergyCostLabel, HeroNeedLabel,  RewardCaption};
}

Maps::Nodes Maps::RewardNodes() const {
    return {RewardCoinsIcon,  RewardCardIcon,  RewardGemsIcon,  RewardGemsIcon2, RewardCoinsLabel,
            RewardCardLabel,  RewardGemsLabel, RewardGemsLabel2, FirstWinLabel,  FirstWinLabel2};
}

Maps::Nodes Maps::LevelNodes() const {
    return {EasyButton, NormalButton, HardButton, EasyLabel, NormalLabel, HardLabel};
}

void Maps::SetVisible(const Nodes& nodes, bool visible) {
    for (eng::Node* n : nodes) n->setVisible(visible);
}

void Maps::CloseDetailClick() {
    // ShowDetailNodes(true) enables this button again at the next opening.
    EffectBtClick(CloseDetailButton, false);
    ShowDetailMap(false);
    Kit.PlayEffect("BtBack.mp3");
}

// ---------------------------------------------------------------- difficulties

void Maps::ResetLevelButton(bool restyle) {
    // Without restyle the buttons only become pressable again and the current choice keeps its
    // highlight, which is what a refused difficulty needs.
    for (eng::MenuItemImage* b : {EasyButton.get(), NormalButton.get(), HardButton.get()}) {
        b->setEnabled(true);
        if (restyle) SetPictures(b, kPlainLevel);
    }
    if (restyle)
        for (eng::Label* l : {EasyLabel.get(), NormalLabel.get(), HardLabel.get()}) l->setBMFontFilePath(kGreen);
}

void Maps::EasyClick() {
    EffectBtClick(EasyButton, false);
    GameLevel = 1;
    ResetLevelButton(true);
    Kit.PlayEffect(ScreenKit::kClickSound);
    SetPictures(EasyButton, kChosenLevel);
    EasyLabel->setBMFontFilePath(kYellow);
    ChangeDropMap();
}

void Maps::NormalClick() { SelectLevel(2, NormalButton, NormalLabel); }

void Maps::HardClick() { SelectLevel(3, HardButton, HardLabel); }

// Normal needs a star on the map, Hard two. A difficulty refused is not chosen: it takes a press
// again once its squeeze is over.
void Maps::SelectLevel(int level, eng::MenuItemImage* button, eng::Label* label) {
    const bool story = HasNode(MapIndex) && MapIndex < kEventNode;
    // Level 2 needs one star and level 3 needs two. With MapStar at 1, Normal passes (1 < 1 is
    // false) and Hard is refused (1 < 2).
    const bool refused = story && ListSagaMap[MapIndex]->MapStar < level - 1;
    EffectBtClick(button, refused);
    if (!story) return;
    if (refused) {
        ResetLevelButton(false);
        Notify(level == 2 ? "Clear Map With One Star To Unlock." : "Clear Map With Two Star To Unlock.", 0.9f);
        return;
    }
    // All three buttons go back to plain before the chosen one is painted, so no more than one is
    // highlighted. GameLevel is set before ChangeDropMap, which reads it for the new preview.
    ResetLevelButton(true);
    SetPictures(button, kChosenLevel);
    label->setBMFontFilePath(kYellow);
    GameLevel = level;
    ChangeDropMap();
    Kit.PlayEffect(ScreenKit::kClickSound);
}

// ---------------------------------------------------------------- the reward preview

void Maps::ChangeDropMap() {
    // ListSagaMap holds story nodes only, so the event's index must not reach the lookup below.
    if (!HasNode(MapIndex) || MapIndex >= kEventNode) return;
    const DataMap& r = *ListSagaMap[MapIndex];
    SetVisible({RewardCoinsIcon, RewardCardIcon, RewardCardLabel, RewardCoinsLabel}, true);
    FirstWinLabel2->stopAllActions();
    // The size and font are put back first because the boss branch below changes both. Otherwise
    // the look of a boss reward would carry over to the next ordinary map.
    SetScale(RewardGemsIcon, 0.6f, 0.6f);
    RewardGemsLabel->setBMFontFilePath(kYellow);
    const MapRules::Preview p = MapRules::StoryPreview(SagaIndex, GameLevel, MapIndex, r.MapStar);
    FirstWinLabel->setVisible(p.FirstWin);
    FirstWinLabel2->setVisible(p.FirstWin);
    // A boss reward takes two icons: the first turns into card points with their count, and the
    // second shows the chest with its level, such as "Lv.2". Any other reward shows the chest in
    // the first icon and hides the second pair.
    if (p.BossReward) {
        RewardGemsIcon->setImage("CardPoint.png");
        SetScale(RewardGemsIcon, 0.42f, 0.42f);
        RewardGemsIcon2->setImage(p.ChestPicture);
        RewardGemsLabel->setBMFontFilePath(kGreen);
        RewardGemsLabel2->setString("Lv." + std::to_string(p.ChestLevel));
    } else {
        RewardGemsIcon->setImage(p.ChestPicture);
    }
    SetVisible({RewardGemsIcon, RewardGemsLabel}, true);
    SetVisible({RewardGemsIcon2, RewardGemsLabel2}, p.BossReward);
    RewardCardIcon->setImage("CardHero.png");
    RewardCoinsLabel->setString(Times(p.Coins));
    RewardCardLabel->setString(Times(p.Cards));
    RewardGemsLabel->setString(Times(p.Count));
}

void Maps::ChangeDropEvent() {
    // The event preview shows coins alone, so everything a story map may have left visible is
    // hidden, both first-win tags included.
    SetVisible({RewardCoinsIcon, RewardCoinsLabel}, true);
    SetVisible({RewardCardIcon, RewardCardLabel, RewardGemsIcon, RewardGemsLabel, RewardGemsIcon2, RewardGemsLabel2,
                FirstWinLabel, FirstWinLabel2},
               false);
    RewardCoinsLabel->setString(Times(MapRules::EventCoins(SagaIndex)));
}

// ---------------------------------------------------------------- the fight start

void Maps::BattleBtClick() {
    EffectBtClick(BattleButton, true);
    // The first slot must be filled in every mode, even when the second one holds a hero. Both
    // hero checks come before the energy check, so the player is not asked to buy energy for a
    // fight that lacks a hero.
    if (Team(0) == kNoHero) {
        Notify("You Must Select Hero To Fight.", 0.9f);
        return;
    }
    if (MapRules::NeedsTwoHeroes(ModeGame) && Team(1) == kNoHero) {
        Notify("You Must Select Two Hero To Fight.", 0.9f);
        return;
    }
    // Energy equal to the cost is enough: with a cost of 5, having 5 starts the fight and 4 brings
    // up this message.
    if (Timers.Energy < EnergyCost) {
        Kit.Message.Text1->setString("Not Enough Energy!");
        Kit.Message.Text2->setString("Buy More Energy?");
        IsInfoMessage = false;
        IsRewardMessage = false;
        ShowMessage(true);
        Kit.PlayEffect("Warning.mp3");
        return;
    }
    // What the fight and the result screen read, in this order, saved at once with the energy
    // paid; the loading screen is made last. A fight whose payment cannot be kept does not start.
    const StoredTimers timers = Timers;
    // These copies, with the timers above, cover each member the callback changes, so a failed
    // save can be undone. LastMap, GameLevel and ModeGame are only written out there and need no
    // copy.
    const int tutEvent = TutEvent;
    const std::string lastHero = LastHero;
    std::string whyNot;
    const bool paid = PurchaseUnit::StoreNow(
        [&](eng::Store& store) {
            if (MapIndex >= kEventNode) {
                // A positive EventTime is what closes the event node, since CaughtUp treats the
                // event as open only at zero or below. Paying for an event fight therefore starts
                // its cooldown.
                Timers.EventTime = static_cast<float>(MapRules::SagaAt(SagaIndex).EventCooldown);
                store.setFloat(kEventTime, Timers.EventTime);
                // The first paid event fight ends the event tutorial for good: the stored 0 keeps
                // the key present, and init raises the tutorial only when the key is missing.
                if (TutEvent > 0) {
                    TutEvent = 0;
                    store.setInteger(kUserTutEvent, 0);
                }
            }
            Timers.SpendEnergy(EnergyCost);  // stores kUserEnergy
            LastHero = Team(0);
            store.setString(kUserLastHero, LastHero);
            store.setInteger(kUserLastMap, LastMap);
            store.setInteger(kUserGameLevel, GameLevel);
            store.setInteger(kUserModeGame, ModeGame);
        },
        whyNot);
    // The members go back to their values from before the attempt, so the screen shows the energy
    // as unspent and the player can try again. The reason from StoreNow becomes part of the
    // notice.
    if (!paid) {
        Timers = timers;
        TutEvent = tutEvent;
        LastHero = lastHero;
        Notify("The fight cannot start now: " + whyNot + ".", 1.1f);
        return;
    }
    Kit.PlayEffect(ScreenKit::kClickSound);
    GoToScreen(ScreenId::LoadingThenFight);
}
