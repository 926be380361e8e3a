/*
 * Sets up the hero screen, plays its opening and decides which controls can be pressed. init
 * copies stored settings and database tables into members, builds the children, joins the controls
 * to Kit's lock and binds Timekeeping to Kit before the catch-up. After that, update hands each
 * frame's time to Kit. ButtonRule is the one place that judges a control, from its visibility, the
 * tutorial step and the selected item or skill; both the lock and ShowButton go through it, so a
 * new condition belongs there.
 */
#include "screens/hero/SelectMenu.h"

#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/actions/Actions.h"
#include "engine/base/Ref.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchListener.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/SkeletonData.h"
#include "engine/nodes/SkeletonNode.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/PageView.h"
#include "rules/SkillRules.h"
#include "save/Database.h"
#include "save/StoredKeys.h"

eng::Scene* SelectMenu::createScene() {
    eng::Scene* scene = eng::Scene::create();
    if (SelectMenu* layer = create()) scene->addChild(layer);
    return scene;
}

// A layer whose set-up fails is destroyed and never joins a scene.
SelectMenu* SelectMenu::create() { return eng::makeAutoreleased<SelectMenu>(); }

SelectMenu::SelectMenu()
    : Timekeeping(TimerScreen::Screen::Hero, Timers),
      Kit(this, TimerScreen::Screen::Hero),
      design_(DesignLayout::Current()) {
    // The screen opens on the first hero until the stored name finds another.
    CurrentHero.ID = 1;
    CurrentHero.HeroName = "Lee";
    CurrentHero.HeroStar = 1;
    CurrentHero.HeroLv = 1;
}

SelectMenu::~SelectMenu() = default;

// ---------------------------------------------------------------- set-up

bool SelectMenu::init() {
    using namespace eng;
    if (!Layer::init()) return false;
    setName("SelectMenu");
    const Store& store = Engine::get().store();
    IsMusicOn = store.getBool(kUserMusic);
    LastHero = store.getString(kUserLastHero);
    UserGems = store.getInteger(kUserGems);
    UserCoins = store.getInteger(kUserCoins);
    UserPoints = store.getInteger(kUserPoints);
    UserSkillPoints = store.getInteger(kUserSkillPoints);
    EventTime = store.getFloat(kEventTime);
    TutorialStep = store.getInteger(kUserTutHero);
    Kit.SoundOn = Timekeeping.SoundOn = IsMusicOn;

    Database* db = Database::sharedDB();
    // The tables are read out before the database closes. If it does not open, the lists are not
    // filled here, and an empty hero list makes GetHeroByName keep the constructor's hero.
    if (db->OpenDBWithFileName("db.db")) {
        HeroList = db->GetDataHero();
        ItemList = db->GetDataItem();
        SkillList = db->GetDataSkill();
        db->CloseDB();
    }

    IsHeroMoving = false;
    HeroPointLeft = 0;
    ItemBoxIndex = SkillRowIndex = 0;
    IsResetStat = true;
    AtkPoint = DefPoint = HpPoint = CritPoint = 0;
    GrowAtk = GrowDef = GrowHp = GrowCrit = 0;
    HeroCards.clear();
    HeroListFrames.clear();

    // The order matters: the hero is chosen before the detail panels are filled for him, and the
    // controls must exist before JoinLock, which passes over null buttons without a word.
    GetHeroByName();
    CreateEffect();
    CreateMenu();
    InitHeroes();
    CreateMessage();
    JoinLock();
    BindTimers();
    ChangeDetailHero();
    ChangeItemHero();
    GetSortSkill();
    CheckLogChest();
    if (TutorialStep > 0) CreateTutorial();

    // Nothing takes a press until the opening is over (it is all still coming in).
    Kit.Lock.Take(kOpeningHold);
    // The fade takes 0.3 s and the wait 0.5 s, so the hold goes after about 0.8 s. OpeningSlide's
    // last step, the cards' fade, ends 0.5 s after it starts, just as the hold is released.
    // Stopping RoomBg's actions earlier would keep OpeningDone from running.
    RoomBg->runAction(Sequence::create(FadeIn::create(0.3), CallFunc::create([this] { OpeningSlide(); }),
                                       DelayTime::create(0.5), CallFunc::create([this] { OpeningDone(); })));
    // A locked hero gets the unlock message in place of the item and skill panel; the stat bar
    // comes up either way.
    if (!IsLocked(CurrentHero)) {
        ShowItemSkill(true, 0.9f);
    } else {
        WarningLabel->setString("Need One Hero Card To Unlock.");
        WarningLabel->setBMFontFilePath("fonts/GrayFont.fnt");
        ShowWarnning(true, 0.9f);
    }
    ShowBarStat(true, 0.9f);
    scheduleUpdate();
    return true;
}

// The stored name picks the hero. A name that is no hero's (or none at all) shows the first hero
// of the table, as he is stored, and becomes the name the screen keeps.
void SelectMenu::GetHeroByName() {
    // Without this check front() below would be called on an empty list, which is undefined.
    if (HeroList.empty()) return;
    for (size_t i = 0; i < HeroList.size(); ++i) {
        // The first match wins if two heroes share a name.
        if (HeroList[i].HeroName == LastHero) {
            HeroIndex = static_cast<int>(i);
            CurrentHero = HeroList[i];
            return;
        }
    }
    HeroIndex = 0;
    CurrentHero = HeroList.front();
    // Only the member changes here; the store keeps its old name.
    LastHero = CurrentHero.HeroName;
}

void SelectMenu::onEnter() {
    using namespace eng;
    Layer::onEnter();
    TouchListener* touches = TouchListener::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](Touch* touch) { return onTouchBegan(touch); };
    touches->onTouchMoved = [](Touch*) {};
    touches->onTouchEnded = [this](Touch* touch) { onTouchEnded(touch); };
    Engine::get().events().addTouchListener(touches, this);
    Kit.BannerRule();
    Kit.ListenForBackKey();
}

void SelectMenu::onExit() {
    // The children go before the purge, so what they alone held is already released. Since init
    // builds them and onEnter does not, a layer that has left would come back empty.
    removeAllChildren();
    eng::Director::getInstance()->purgeCachedData();
    eng::Layer::onExit();
}

void SelectMenu::update(float dt) { Kit.Update(dt); }

void SelectMenu::CheckLogChest() { Timekeeping.CheckLogChest(); }

void SelectMenu::SetEnergy() { Timekeeping.SetEnergy(); }

void SelectMenu::BindTimers() {
    // Kit binds first, so the ShowMessage hook set below stands whatever that call installs.
    Kit.BindTimers(Timekeeping);
    // The energy reward message is the box's one question while it is up.
    Timekeeping.hooks.ShowMessage = [this](bool show) {
        if (show) {
            // Clearing comes before the flag is set, or it could wipe the flag again.
            ClearQuestions();
            IsEnergyReward = true;
        }
        Kit.ShowMessage(show, MessageBox::Kind::Reward);
    };
}

// ---------------------------------------------------------------- the opening

void SelectMenu::OpeningSlide() {
    using namespace eng;
    Kit.ComeIn();
    // MoveTo is this class's helper, which name lookup finds before eng::MoveTo despite the using
    // directive. The numbers are therefore design offsets from the centre, not raw positions.
    BannerBg1->runAction(MoveTo(0.1, 0, -351));
    BannerBg2->runAction(MoveTo(0.1, 0, -351));
    Kit.Lock.ComeIn(BackButton, BackButton->runAction(MoveTo(0.1, 630, 340)));
    // After 0.1 s the button fades to opacity 200 of 255 while it moves, both in 0.2 s. The cards
    // start their own fade only then, at 0.3 s.
    SelectAvatarButton->runAction(Sequence::create(
        DelayTime::create(0.1), Spawn::create(FadeTo::create(0.2, 200), MoveTo(0.2, 0, 270)),
        CallFunc::create([this] {
            for (auto& card : HeroCards) {
                card->setVisible(true);
                card->runAction(FadeIn::create(0.2));
            }
            // JoinLock does not add this button, so it is enabled by hand.
            SelectAvatarButton->setEnabled(true);
        })));
    HeroRunWithPostion(design_.FromCentre(0, -60), 0.05f);
}

void SelectMenu::OpeningDone() {
    // The hold is released first, so SetTutorial runs with the opening over.
    Kit.Lock.Release(kOpeningHold);
    if (TutorialStep > 0) SetTutorial();
}

// ---------------------------------------------------------------- the button lock

void SelectMenu::JoinLock() {
    ButtonLock& lock = Kit.Lock;
    auto join = [this, &lock](eng::MenuItemImage* b) {
        // The rule is a callback, so it reads the state at the moment the lock asks. It captures a
        // raw pointer, so the button must outlive its entry in the lock.
        if (b) lock.Add(b, [this, b] { return ButtonRule(b); });
    };
    join(BackButton);
    for (eng::MenuItemImage* b : Slots()) join(b);
    for (eng::MenuItemImage* b : PlusButtons()) join(b);
    for (eng::MenuItemImage* b : {UpgradeHeroButton.get(), UndoButton.get(), SaveButton.get(),
                                  ItemActionButton.get(), UpgradeSkillButton.get(), UpgradeItemButton.get()})
        join(b);
    for (eng::MenuItemImage* b : {Kit.Popup.WatchButton.get(), Kit.Popup.BuyButton.get()}) join(b);
    for (eng::MenuItemImage* b : Kit.Bar.Buttons()) join(b);
    // The cast gives both entries one type, as the braced list needs. Neither is checked for null,
    // so both lists must exist by now.
    for (eng::ListView* v : {static_cast<eng::ListView*>(ItemPageView.get()), SkillListView.get()})
        lock.Add(v, [this, v] { return ButtonRule(v); });
    join(LevelButton);
}

// A control takes part while it is shown; then the tutorial lets through only what its step asks
// for, and the item and skill buttons follow what their panel offers.
std::optional<bool> SelectMenu::ButtonRule(const eng::Node* button) const {
    // No value means the control takes no part, which differs from false, a control that is
    // switched off.
    if (!button->isVisible()) return std::nullopt;
    // The tutorial outranks the panels: at step 3 the skill button is refused here even when its
    // skill could be upgraded.
    if (TutorialStep > 0 && !TutorialAllows(button)) return false;
    if (button == UpgradeSkillButton.get()) return SkillUpgradable();
    // With ItemSelect.ID 0 both item buttons are off. With ID 1 the action button is on, but the
    // upgrade button also needs IsUpgradeItemOn.
    if (button == UpgradeItemButton.get()) return IsUpgradeItemOn && ItemSelect.ID >= 1;
    if (button == ItemActionButton.get()) return ItemSelect.ID >= 1;
    return true;
}

bool SelectMenu::TutorialAllows(const eng::Node* button) const {
    switch (TutorialStep) {
        case 3:
        case 4: return button == LevelButton.get() || button == UpgradeHeroButton.get();
        case 6:
            for (eng::MenuItemImage* b : PlusButtons())
                if (button == b) return true;
            return button == UndoButton.get() || button == SaveButton.get();
        // A running step not listed above, such as 5, refuses every control that asks, the back
        // button included.
        default: return false;
    }
}

bool SelectMenu::SkillUpgradable() const {
    // A pending cost keeps the button off, so the same skill cannot be upgraded again meanwhile.
    return SkillRules::CanUpgradeSkill(SkillSelect) && !IsSkillCostPending && IsShowDetailSkill;
}

void SelectMenu::ApplyRule(eng::MenuItemImage* button) {
    if (!button) return;
    // A hidden button yields no value, and its lock state is left alone.
    if (const std::optional<bool> state = ButtonRule(button)) Kit.Lock.Set(button, *state);
}

void SelectMenu::ShowButton(eng::MenuItemImage* button, bool shown) {
    if (!button) return;
    // Visibility is set before the rule is applied, because ButtonRule gives no answer for a
    // hidden button.
    button->setVisible(shown);
    if (shown) {
        ApplyRule(button);
    } else {
        // Disabled directly, since the rule does not cover hidden buttons.
        button->setEnabled(false);
    }
}

std::array<eng::MenuItemImage*, SelectMenu::kSlots> SelectMenu::Slots() const {
    return {GlovesSlot.get(), HelmsSlot.get(), ArmorSlot.get(), BootsSlot.get(), PantsSlot.get(), RingsSlot.get()};
}

std::array<eng::Label*, SelectMenu::kSlots> SelectMenu::SlotCaptions() const {
    // Same order as Slots, so one index finds both a slot and its caption; change the two
    // together.
    return {GlovesCaption.get(), HelmsCaption.get(), ArmorCaption.get(),
            BootsCaption.get(),  PantsCaption.get(), RingsCaption.get()};
}

std::array<eng::MenuItemImage*, 5> SelectMenu::PlusButtons() const {
    // The first four follow the order of GrowLabels: attack, defence, HP, crit. The fifth has no
    // label there.
    return {UpAtkButton.get(), UpDefButton.get(), UpHpButton.get(), UpCritButton.get(), UpPointButton.get()};
}

std::array<eng::Label*, 4> SelectMenu::GrowLabels() const {
    return {AtkGrowLabel.get(), DefGrowLabel.get(), HpGrowLabel.get(), CritGrowLabel.get()};
}

// ---------------------------------------------------------------- the animations kept

void SelectMenu::setHeroUpAnimate(eng::Animation* animation) {
    // Setting the animation already held changes nothing.
    if (HeroUpAnimate.get() != animation) HeroUpAnimate = animation;
}

void SelectMenu::setSkillUpAnimate(eng::Animation* animation) {
    if (SkillUpAnimate.get() != animation) SkillUpAnimate = animation;
}

// ---------------------------------------------------------------- layout helpers

void SelectMenu::Place(eng::Node* node, float dx, float dy) const { node->setPosition(design_.FromCentre(dx, dy)); }

void SelectMenu::DesignScale(eng::Node* node, float sx, float sy) const { design_.SetScale(node, sx, sy); }

eng::Action* SelectMenu::MoveTo(double seconds, float dx, float dy) const {
    // The offset is turned into a position when the action is made, not when it starts to run.
    return eng::MoveTo::create(seconds, design_.FromCentre(dx, dy));
}

eng::Action* SelectMenu::ScaleTo(double seconds, float sx, float sy) const {
    // Factors pass through the design scale on each axis, so a target of 1 means the design size,
    // not the image's raw size.
    return eng::ScaleTo::create(seconds, design_.ScaleX(sx), design_.ScaleY(sy));
}
