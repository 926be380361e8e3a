/*
 * Runs the item screen, where one page list and one detail panel serve seven tabs and the craft
 * mode. Set-up copies the player's values from the store and the heroes and items from the
 * database, builds the nodes, then picks the first list and item. A timed opening brings the
 * panels in, and IsOpened marks when the tabs and the sell button may work. ButtonRule alone
 * decides whether a control is live; the lock, ApplyRule, ShowButton and Press all ask it. Code
 * that changes a state the rule reads must therefore apply the rule again to the controls
 * concerned.
 */
#include "screens/inventory/Inventory.h"

#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/actions/Actions.h"
#include "engine/base/Random.h"
#include "engine/base/Ref.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchListener.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/PageView.h"
#include "kit/ScreenId.h"
#include "rules/ItemRules.h"
#include "save/AdmobHelper.h"
#include "save/Database.h"
#include "save/StoredKeys.h"

eng::Scene* Inventory::createScene() {
    eng::Scene* scene = eng::Scene::create();
    // A failed set-up gives null, and the scene is then returned without a layer.
    if (Inventory* layer = create()) scene->addChild(layer);
    return scene;
}

// A layer whose set-up fails is destroyed and never joins a scene.
Inventory* Inventory::create() { return eng::makeAutoreleased<Inventory>(); }

// Draw wraps the engine's random source in a plain function of two bounds and asks the engine anew
// at each call. The members are initialised in the order the class declares them, whatever the
// order of this list.
Inventory::Inventory()
    : Draw([](int lo, int hi) { return eng::Engine::get().random().rangeInt(lo, hi); }),
      Timekeeping(TimerScreen::Screen::Inventory, Timers),
      Kit(this, TimerScreen::Screen::Inventory),
      design_(DesignLayout::Current()) {}

Inventory::~Inventory() = default;

// ---------------------------------------------------------------- set-up

bool Inventory::init() {
    using namespace eng;
    if (!Layer::init()) return false;
    setName("Inventory");
    const Store& store = Engine::get().store();
    IsMusicOn = store.getBool(kUserMusic);
    NameHero = store.getString(kUserLastHero);
    Gems = store.getInteger(kUserGems);
    Coins = store.getInteger(kUserCoins);
    TimeEvent = store.getFloat(kEventTime);
    IdCraft = store.getInteger(kUserIdCraft);
    Kit.SoundOn = Timekeeping.SoundOn = IsMusicOn;

    Database* db = Database::sharedDB();
    // The database is open just long enough to fill the two lists. If it does not open, the lists
    // are left as they are and the screen is still built.
    if (db->OpenDBWithFileName("db.db")) {
        ListHero = db->GetDataHero();
        ListItem = db->GetDataItem();
        db->CloseDB();
    }
    ListSellId.clear();
    CostCraft = CostUpgrade = 0;
    IsConfirmUpgrade = false;
    IdItemCraft = IdItemMaterial = 0;
    IsTabAll = true;

    // The buttons must exist before JoinLock: it skips missing buttons, which would then have no
    // rule, and it takes PageItem without a check.
    CreateBackground();
    CreateMenu();
    CreateMessage();
    JoinLock();
    Kit.BindTimers(Timekeeping);
    // The energy reward message is the box's one kind of message besides the coin question.
    Timekeeping.hooks.ShowMessage = [this](bool show) {
        IsEnergyReward = show;
        Kit.ShowMessage(show, MessageBox::Kind::Reward);
    };
    CheckLogChest();

    // Handed over by the hero screen: that item, on its slot's tab. An ID no longer there gives the
    // default item, a pair of gloves, so the gloves tab opens and its first item is selected.
    bool tabOpened = false;
    // Zero means that no item was handed over. Otherwise the item's type picks the tab, so a pair
    // with type "Boots" opens the Boots tab.
    if (IdCraft != 0) {
        ItemSelect = GetItemById(IdCraft);
        for (const Tab& tab : Tabs()) {
            if (ItemSelect.ItemType == tab.Type) {
                TabClick(tab);
                tabOpened = true;
            }
        }
    }
    // Reached without a hand-off, or when no tab has the item's type. List first, then detail, in
    // the same order as when craft mode ends.
    if (!tabOpened) {
        GetSortItem("All");
        ChangeListItem();
        ChangeDetailItem(ItemSelect);
    }

    // The top bar comes in at 0.3 s, the panels start at 0.45 s and OpeningButtons runs at 0.75 s.
    // The action is kept because the lock ties the buttons below to it.
    Action* opening = BgInventory->runAction(
        Sequence::create(FadeIn::create(0.3), CallFunc::create([this] { OpeningTopBar(); }), DelayTime::create(0.15),
                         CallFunc::create([this] { OpeningPanels(); }), DelayTime::create(0.3),
                         CallFunc::create([this] { OpeningButtons(); })));
    // The panels' buttons already show, transparent, until the opening fades them in.
    for (const Tab& tab : Tabs()) Kit.Lock.ComeInAfter(tab.Button, opening);
    for (MenuItemImage* b : {SellBt.get(), UpgradeBt.get(), CraftBt.get()}) Kit.Lock.ComeInAfter(b, opening);
    scheduleUpdate();
    return true;
}

void Inventory::onEnter() {
    using namespace eng;
    Layer::onEnter();
    TouchListener* touches = TouchListener::create();
    // With swallowing on and onTouchBegan answering true, a touch that reaches this listener goes
    // no further to those behind it.
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](Touch* touch) { return onTouchBegan(touch); };
    touches->onTouchMoved = [](Touch*) {};
    touches->onTouchEnded = [](Touch*) {};
    Engine::get().events().addTouchListener(touches, this);
    Kit.BannerRule();
    Kit.ListenForBackKey();
}

void Inventory::onExit() {
    // The nodes go before the purge, so that images used just by this screen are no longer in use
    // when the caches are emptied.
    removeAllChildren();
    eng::Director::getInstance()->purgeCachedData();
    eng::Layer::onExit();
}

void Inventory::update(float dt) { Kit.Update(dt); }

void Inventory::CheckLogChest() { Timekeeping.CheckLogChest(); }

void Inventory::SetEnergy() { Timekeeping.SetEnergy(); }

// Every touch is the screen's: one outside the open add-energy popup closes it, and any touch
// closes the craft result popup.
bool Inventory::onTouchBegan(eng::Touch* touch) {
    // The two checks are independent: one touch can close both popups.
    if (Kit.Popup.IsOpen()) Kit.Popup.CloseIfOutside(touch->getLocation());
    if (IsShowItemSuccess) ShowItemSuccess(false);
    return true;
}

// ---------------------------------------------------------------- the opening

void Inventory::OpeningTopBar() {
    using namespace eng;
    Kit.ComeIn();
    // The lock is given the move itself, so the button takes presses once it has arrived.
    Kit.Lock.ComeIn(BackBt, BackBt->runAction(MoveTo(0.1, 1297, 724)));
    BgBanner1->runAction(MoveTo(0.1, 667, 33));
    BgBanner2->runAction(MoveTo(0.1, 667, 33));
}

void Inventory::OpeningPanels() {
    using namespace eng;
    // Each group waits, then fades in over 0.2 s; a frame marked 200 stops there. A button takes
    // presses once it is in.
    auto fadeOne = [](double wait, int opacity, Node* n) {
        // The running action is returned because fadeButton hands it to the lock, which waits for
        // it.
        return n->runAction(Sequence::create(DelayTime::create(wait), FadeTo::create(0.2, opacity)));
    };
    // Entries may be null and are skipped, so the lists below can name nodes that were not built.
    auto fade = [&fadeOne](double wait, int opacity, std::initializer_list<Node*> nodes) {
        for (Node* n : nodes)
            if (n) fadeOne(wait, opacity, n);
    };
    auto fadeButton = [this, &fadeOne](double wait, MenuItemImage* button) {
        if (button) Kit.Lock.ComeIn(button, fadeOne(wait, 255, button));
    };
    fade(0, 255, {BgDetailItem});
    fade(0.2, 255, {DetailPicture, BgBoxItem, PageItem});
    for (const Tab& tab : Tabs()) {
        fadeButton(0.2, tab.Button);
        fade(0.2, 255, {tab.Label});
    }
    fadeButton(0.2, SellBt);
    fade(0.2, 255, {SellLabel});
    fade(0.3, 200, {NoneItemLabel});
    fade(0.3, 255, {DetailUsedMark, DetailUpLvBg, DetailUpLvBar, DetailStarIcon, DetailStar, DetailUpLv});
    fade(0.4, 200, {DetailField1});
    fade(0.4, 255, {DetailName1, DetailValue1, DetailGain1});
    fade(0.5, 200, {DetailField2});
    fade(0.5, 255, {DetailName2, DetailValue2, DetailGain2});
    fade(0.6, 200, {DetailField3});
    fade(0.6, 255, {DetailReqName, DetailReq});
    fade(0.7, 200, {DetailField4});
    fade(0.7, 255, {DetailAddName, DetailAdd});
    // The last groups wait 0.8 s and fade for 0.2 s, so the panels are complete 1.0 s after this
    // method starts. That is later than OpeningButtons, which runs 0.3 s after it.
    fadeButton(0.8, UpgradeBt);
    fade(0.8, 255, {UpgradeLabel});
    fadeButton(0.8, CraftBt);
    fade(0.8, 255, {CraftLabel});
}

void Inventory::OpeningButtons() {
    // Set before the rules are applied: ButtonRule answers with this flag for the tabs and the
    // sell button and would still say no.
    IsOpened = true;
    // Shown before its rule is applied, as the rule gives no answer for a hidden control.
    PageItem->setVisible(true);
    ApplyRule(PageItem);
    for (const Tab& tab : Tabs()) ApplyRule(tab.Button);
    ApplyRule(SellBt);
}

// ---------------------------------------------------------------- back

void Inventory::BackClick() {
    using namespace eng;
    Press(BackBt);
    // Outside craft mode the button leaves the screen; inside it, the button just ends the mode
    // and the player stays here.
    if (!IsCraftItem) {
        if (Engine::get().store().getBool(kUserShowAd)) AdmobHelper::hideBannerBotAd();
        PlayEffect(ScreenKit::kClickSound);
        if (IdCraft != 0) {
            // Back to the hero screen that handed the item over; the hand-off is done.
            Engine::get().store().setInteger(kUserIdCraft, 0);
            GoToScreen(ScreenId::Hero);
        } else {
            GoToScreen(ScreenId::Home);
        }
        return;
    }
    // Craft mode ends: the tabs come back with the All list, and the item crafted (or not) is shown.
    for (const Tab& tab : Tabs()) {
        // Each tab is shown and gets its rule in one call. Setting visibility alone would leave it
        // disabled from when ShowButton hid it.
        ShowButton(tab.Button, true);
        tab.Label->setVisible(true);
    }
    ShowButton(SellBt, true);
    SellLabel->setVisible(true);
    PageItem->setVisible(true);
    ApplyRule(PageItem);
    IsCraftItem = false;
    IdItemCraft = IdItemMaterial = 0;
    SetPageFrame(550, 0.99f, 369);
    ResetMenuBt();
    IsTabAll = true;
    // Normal, pressed and disabled all get the same picture, so the chosen tab looks chosen in
    // whatever state the lock puts it.
    AllBt->setNormalImage("MenuBtClick.png");
    AllBt->setSelectedImage("MenuBtClick.png");
    AllBt->setDisabledImage("MenuBtClick.png");
    AllLabel->setBMFontFilePath("fonts/YellowFont.fnt");
    GetSortItem("All");
    // Looked up again by ID, so the detail panel shows the item as it is in the list now and not
    // the copy held in ItemCraft.
    ItemSelect = GetItemById(ItemCraft.ID);
    ChangeListItem();
    ChangeDetailItem(ItemSelect);
    ResetCraftPanel();
    // Applied after IsCraftItem and the two IDs were cleared, so the rule now says no and the
    // start button goes off if it is shown.
    ApplyRule(CraftStartBt);
    PlayEffect("BtBack.mp3");
}

// ---------------------------------------------------------------- the button lock

void Inventory::JoinLock() {
    ButtonLock& lock = Kit.Lock;
    auto join = [this, &lock](eng::MenuItemImage* b) {
        // The lock keeps a function and not a fixed state, so it can ask for the present answer
        // whenever it needs one. The function holds plain pointers to the screen and the button.
        if (b) lock.Add(b, [this, b] { return ButtonRule(b); });
    };
    join(BackBt);
    for (const Tab& tab : Tabs()) join(tab.Button);
    for (eng::MenuItemImage* b : {UpgradeBt.get(), CraftBt.get(), CraftStartBt.get(), SellBt.get(), BackSellBt.get()})
        join(b);
    // The top bar's and the popup's buttons have no case of their own in ButtonRule: they are live
    // whenever they are shown.
    for (eng::MenuItemImage* b : Kit.Bar.Buttons()) join(b);
    for (eng::MenuItemImage* b : {Kit.Popup.WatchButton.get(), Kit.Popup.BuyButton.get()}) join(b);
    eng::PageView* page = PageItem.get();
    // The page view is a widget and not a menu button, so it joins outside the helper.
    lock.Add(page, [this, page] { return ButtonRule(page); });
}

// A control takes part while it is shown. The tabs and the sell button wait for the opening, the
// upgrade and craft buttons follow what the detail panel offers, and the craft panel's start
// button needs an item and a material chosen.
std::optional<bool> Inventory::ButtonRule(const eng::Node* control) const {
    // Comes first, so that none of the cases below can enable a control the player does not see.
    // No answer is different from false: the control is left alone.
    if (!control->isVisible()) return std::nullopt;
    if (control == UpgradeBt.get()) return IsUpgradeOn;
    if (control == CraftBt.get()) return IsCraftOn;
    // Zero stands for nothing chosen. With an item picked and IdItemMaterial still 0 the button
    // stays off, and it goes off again while a craft is running.
    if (control == CraftStartBt.get()) return IsCraftItem && IdItemCraft != 0 && IdItemMaterial != 0 && !IsCrafting;
    if (control == SellBt.get()) return IsOpened;
    for (const eng::MenuItemImage* tab : TabButtons())
        if (control == tab) return IsOpened;
    // What has no case above, such as the back button or the page list, is live while shown.
    return true;
}

void Inventory::ApplyRule(eng::MenuItemImage* button) {
    if (!button) return;
    // The state goes through the lock and not straight to the button. A hidden button gives no
    // answer and keeps the state it has.
    if (const std::optional<bool> state = ButtonRule(button)) Kit.Lock.Set(button, *state);
}

void Inventory::ApplyRule(eng::Widget* widget) {
    if (!widget) return;
    if (const std::optional<bool> state = ButtonRule(widget)) Kit.Lock.Set(widget, *state);
}

void Inventory::ShowButton(eng::MenuItemImage* button, bool shown) {
    if (!button) return;
    // Visibility changes first because the rule reads it. For a hidden button the rule is silent,
    // so the other branch turns it off directly.
    button->setVisible(shown);
    if (shown) {
        ApplyRule(button);
    } else {
        button->setEnabled(false);
    }
}

void Inventory::Press(eng::MenuItemImage* button) {
    const std::optional<bool> state = ButtonRule(button);
    // The effect is told the state the rule wants for the button. Where the rule has no answer,
    // the button's present state is used.
    EffectBtClick(button, state.value_or(button->isEnabled()));
}

void Inventory::EnableClick(bool enable, const char* hold) { Kit.Lock.Switch(hold, enable); }

// Built anew at each call from the current nodes, so it is of use only after the menu exists. Each
// entry ties a button and its label to the flag for the open tab and to the type name that items
// are matched with. A new tab needs a place here, in TabButtons and in both array sizes.
std::array<Inventory::Tab, 7> Inventory::Tabs() {
    return {{{AllBt.get(), AllLabel.get(), &IsTabAll, "All"},
             {GlovesBt.get(), GlovesLabel.get(), &IsTabGloves, "Gloves"},
             {HelmsBt.get(), HelmsLabel.get(), &IsTabHelms, "Helms"},
             {ArmorBt.get(), ArmorLabel.get(), &IsTabArmor, "Armor"},
             {BootsBt.get(), BootsLabel.get(), &IsTabBoots, "Boots"},
             {PantsBt.get(), PantsLabel.get(), &IsTabPants, "Pants"},
             {RingsBt.get(), RingsLabel.get(), &IsTabRings, "Rings"}}};
}

// The same seven buttons for const code: ButtonRule cannot call Tabs, which hands out pointers to
// the flags for writing.
std::array<const eng::MenuItemImage*, 7> Inventory::TabButtons() const {
    return {AllBt.get(), GlovesBt.get(), HelmsBt.get(), ArmorBt.get(), BootsBt.get(), PantsBt.get(), RingsBt.get()};
}

// ---------------------------------------------------------------- layout helpers

void Inventory::Place(eng::Node* node, float x, float y) const { node->setPosition(design_.Point(x, y)); }

void Inventory::DesignScale(eng::Node* node, float sx, float sy) const { design_.SetScale(node, sx, sy); }

// Inside this class the name hides the engine's MoveTo, even under "using namespace eng", so the
// opening's moves take design coordinates.
eng::Action* Inventory::MoveTo(double seconds, float x, float y) const {
    return eng::MoveTo::create(seconds, design_.Point(x, y));
}

// Width and height are converted separately, so a design scale can turn into two different factors
// on screen.
eng::Action* Inventory::ScaleTo(double seconds, float sx, float sy) const {
    return eng::ScaleTo::create(seconds, design_.ScaleX(sx), design_.ScaleY(sy));
}
