// The map screen's node tree, built once at set-up, panel by panel; the other files move, show,
// hide, repaint and relabel these nodes.
#include <string>

#include "engine/nodes/Label.h"
#include "engine/nodes/NodeNames.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/PageView.h"
#include "kit/KitNodes.h"
#include "screens/map/Maps.h"

namespace {

constexpr const char* kYellow = "fonts/YellowFont.fnt";
constexpr const char* kGray = "fonts/GrayFont.fnt";
constexpr const char* kGreen = "fonts/GreenFont.fnt";
constexpr const char* kRed = "fonts/RedFont.fnt";
constexpr const char* kCombo = "fonts/ComboFont.fnt";
constexpr eng::Vec2 kMiddle = KitNodes::kMiddle;
// With a left anchor x is where the text begins, so longer words grow to the right; with the right
// anchor x is where it ends.
constexpr eng::Vec2 kLeft = KitNodes::kMiddleLeft;
constexpr eng::Vec2 kRight = KitNodes::kMiddleRight;

}  // namespace

// Needs SagaIndex, MapBackground and PanelHero to be set already, as it reads all three. It must
// run once only: the node lists are appended to, never cleared, so a second run would shift their
// indices. Much of what it builds starts hidden, transparent or disabled.
void Maps::CreateMenu() {
    using namespace eng;
    const DesignLayout& d = Kit.Design();
    auto image = [&](const char* name, const std::string& picture, float x, float y, float sx, float sy, int z) {
        return KitNodes::Image(this, {name, {x, y}, {sx, sy}, z}, picture, d);
    };
    auto text = [&](const char* name, const char* font, const std::string& words, float x, float y, float sx,
                    float sy, int z, Vec2 anchor = kMiddle) {
        return KitNodes::Text(this, {name, {x, y}, {sx, sy}, z}, font, words, anchor, d);
    };
    // Takes no depth, unlike the image and text helpers: a button is drawn at the depth of the
    // menu it belongs to. The handler is captured by value because the callback outlives this
    // call.
    auto button = [&](Menu* menu, const char* name, const std::string& picture, float x, float y, float sx, float sy,
                      void (Maps::*handler)()) {
        return KitNodes::Button(menu, {name, {x, y}, {sx, sy}}, picture, [this, handler] { (this->*handler)(); }, d);
    };
    // Visible and enabled are separate flags, so whoever brings such a button back has to set
    // both.
    auto off = [](MenuItemImage* b) {
        b->setVisible(false);
        b->setEnabled(false);
    };

    // ---- menus and the close button
    for (auto [menu, name, z] : {std::tuple{&MenuTop, "MenuTop", 30}, std::tuple{&MenuPopup, "MenuPopup", 500},
                                 std::tuple{&MenuClose, "MenuClose", 1100}}) {
        *menu = Menu::create();
        (*menu)->setName(name);
        // The menu's depth counts for all its buttons. Pictures of the detail panel at 50 lie
        // under the popup buttons at 500, and words meant to be read on those buttons need more
        // than 500, hence the 600s and 700s further down.
        addChild(*menu, z);
    }
    CloseButton = button(MenuClose, "CloseButton", "CloseBt.png", 630, 440, 0.85f, 0.85f, &Maps::BackClick);
    // Added to the lock without being set to false, unlike the energy button, the saga title and
    // the map nodes.
    Kit.Lock.Add(CloseButton);

    // ---- top bar (energy only) and banner strip; the energy button follows what the screen asks
    Kit.CreateTopBar(MenuTop, UserGems, UserCoins);
    // Kit.Bar.EnergyButton is touched only after CreateTopBar. Here and below, a button is added
    // to the lock before its state there is set.
    Kit.Lock.Add(Kit.Bar.EnergyButton);
    Kit.Lock.Set(Kit.Bar.EnergyButton, false);
    BannerBack = image("BannerBack", "BgAdmob.png", 0, -550, 1, 1, 40);
    BannerBack->setOpacity(0);

    // ---- saga title and arrows
    SagaTitleButton = button(MenuTop, "SagaTitleButton", "BgTitleMap.png", 0, 355, 1, 1, &Maps::ChangeSagaClick);
    SagaTitleButton->setOpacity(0);
    off(SagaTitleButton);
    Kit.Lock.Add(SagaTitleButton);
    Kit.Lock.Set(SagaTitleButton, false);
    SagaTitleLabel = text("SagaTitleLabel", kYellow, "China Tower - I", 0, 352, 0.75f, 0.7f, 40);
    SagaTitleLabel->setOpacity(0);
    // The same picture in the same place as the title button, but at depth 20, behind the top
    // menu's 30. If the button moves, the glow has to move with it.
    SagaTitleGlow = image("SagaTitleGlow", "BgTitleMap.png", 0, 355, 1, 1, 20);
    SagaTitleGlow->setVisible(false);
    SagaBackGlow = image("SagaBackGlow", "MapBack.png", -210, 355, 1, 1, 30);
    SagaBackGlow->setOpacity(0);
    SagaNextGlow = image("SagaNextGlow", "MapNext.png", 210, 355, 1, 1, 30);
    SagaNextGlow->setOpacity(0);
    SagaBackButton = button(MenuTop, "SagaBackButton", "MapBack.png", -210, 355, 1, 1, &Maps::TapLeftClick);
    SagaBackButton->setOpacity(0);
    SagaNextButton = button(MenuTop, "SagaNextButton", "MapNext.png", 210, 355, 1, 1, &Maps::TapRightClick);
    SagaNextButton->setOpacity(0);
    // Sagas run from 0 to kSagas - 1, so the first has no way back and the last no way on. The
    // glow goes with its arrow, or it would be left alone on the screen.
    if (SagaIndex == 0) {
        off(SagaBackButton);
        SagaBackGlow->setVisible(false);
    }
    if (SagaIndex == MapRules::kSagas - 1) {
        off(SagaNextButton);
        SagaNextGlow->setVisible(false);
    }

    // ---- the saga list
    ScreenShade = KitNodes::Shade(this, {"ScreenShade", {0, 0}, {1.2f, 1.1f}, 40}, 90, d);
    // The saga chooser is stacked by depth: shade at 40, strip at 100, list at 200. Each of the
    // three is hidden on its own here.
    ScreenShade->setVisible(false);
    SagaListBack = image("SagaListBack", "BarDetailSelect.png", 0, 0, 1, 1.6f, 100);
    SagaListBack->setOpacity(180);
    SagaListBack->setVisible(false);
    SagaList = ListView::create();
    SagaList->setName("SagaList");
    SagaList->setDirection(ScrollView::Direction::Horizontal);
    SagaList->setGravity(ListView::Gravity::CenterHorizontal);
    SagaList->setMagneticType(ListView::MagneticType::Center);
    SagaList->setBounceEnabled(true);
    SagaList->setScrollBarEnabled(false);
    SagaList->setTouchEnabled(true);
    SagaList->setItemsMargin(0);
    SagaList->setScrollDuration(10);
    SagaList->setContentSize({1300 * d.UnitX(), 300 * d.UnitY()});
    SagaList->setInnerContainerSize({1300 * d.UnitX(), 900 * d.UnitY()});
    SagaList->setAnchorPoint(kMiddle);
    SagaList->setPosition(d.Centre());
    SagaList->setOpacity(120);
    SagaList->setVisible(false);
    addChild(SagaList, 200);
    // Both sides use UnitY so that an entry keeps its 480 to 300 shape on any screen, whereas the
    // list itself is sized with UnitX across.
    const Size entry{480 * d.UnitY(), 300 * d.UnitY()};
    for (int i = 0; i < MapRules::kSagas; ++i) {
        const MapRules::Saga& saga = MapRules::SagaAt(i);
        Layout* item = Layout::create(entry);
        item->setName(NodeNames::indexed("SagaListEntries", i));
        item->setAnchorPoint(kMiddle);
        item->setPosition(SagaList->getContentSize().width / 2 + 520 * i * d.UnitX(),
                          SagaList->getContentSize().height / 2);
        const Vec2 centre{entry.width / 2, entry.height / 2};
        Button* pick = Button::create(saga.Background, saga.Background);
        pick->setName(NodeNames::indexed("SagaListButtons", i));
        pick->setPosition(centre);
        SetScale(pick, 0.33f, 0.33f);
        pick->setTouchEnabled(true);
        // Each listener holds its own copy of the index and button, so one handler serves the
        // whole list. Only the end of a touch counts; its other stages are ignored.
        pick->addTouchEventListener([this, i, pick](Ref*, Widget::TouchEventType type) {
            if (type == Widget::TouchEventType::Ended) SagaListButtonTouch(i, pick);
        });
        item->addChild(pick);
        // Filled in the same loop as SagaHighlights, so the saga's index finds both its button and
        // its highlight.
        SagaListButtons.push_back(pick);
        Label* title = Label::createWithBMFont(kYellow, saga.Title);
        title->setName(NodeNames::indexed("SagaListTitles", i));
        title->setPosition(centre);
        SetScale(title, 0.75f, 0.75f);
        item->addChild(title);
        Sprite* highlight = Sprite::create("ItemSelected.png");
        highlight->setName(NodeNames::indexed("SagaHighlights", i));
        highlight->setPosition(centre);
        SetScale(highlight, 3.45f, 2.0f);
        highlight->setOpacity(150);
        highlight->setVisible(false);
        item->addChild(highlight);
        SagaHighlights.push_back(highlight);
        SagaList->pushBackCustomItem(item);
    }

    // ---- the add-energy popup
    Kit.CreateAddEnergyPopup(MenuPopup, {[this] { BuyEnergyClick(); }, [this] { WatchEnergyClick(); }});

    // ---- map nodes
    void (Maps::*const clicks[kNodes])() = {&Maps::Map1Click, &Maps::Map2Click,  &Maps::Map3Click,
                                            &Maps::Map4Click, &Maps::Map5Click,  &Maps::Map6Click,
                                            &Maps::Map7Click, &Maps::Map8Click,  &Maps::Map9Click,
                                            &Maps::Map10Click, &Maps::Map11Click, &Maps::MapEventClick};
    // The handlers take no argument, so a node's number lies in its place in the table: entry 0 is
    // Map1Click and entry 11 MapEventClick. The table and kNodes must grow together, since an
    // entry left out at the end would be a null handler.
    for (int i = 0; i < kNodes; ++i) {
        // Built in the middle of the screen, transparent, disabled and with the lock picture; the
        // name is given afterwards because it carries the index.
        MenuItemImage* b = button(MenuTop, "", "LockMap.png", 0, 0, 0.55f, 0.55f, clicks[i]);
        b->setName(NodeNames::indexed("MapButtons", i));
        b->setOpacity(0);
        b->setEnabled(false);
        Kit.Lock.Add(b);
        Kit.Lock.Set(b, false);
        MapButtons.push_back(b);
    }
    // Runs to kStoryNodes, not kNodes, so index this list with story nodes only. The stars' depth
    // of 35 puts them over the captions at 34 and the markers at 32.
    for (int i = 0; i < kStoryNodes; ++i) {
        Sprite* star = image("", "Map0Star.png", 0, -50, 1, 1, 35);
        star->setName(NodeNames::indexed("MapStars", i));
        star->setOpacity(0);
        star->setVisible(false);
        MapStars.push_back(star);
    }
    // One caption for each node, all starting with the same words. The -33 sets it below a node at
    // 0, and the stars' -50 lies lower still.
    for (int i = 0; i < kNodes; ++i) {
        Label* caption = text("", kYellow, "Events", 0, -33, 0.75f, 0.7f, 34);
        caption->setName(NodeNames::indexed("MapNameLabels", i));
        caption->setOpacity(0);
        MapNameLabels.push_back(caption);
    }
    // Starts at scale 0, while MapMarker starts at 0.55, the scale of the map buttons it frames.
    MapMarker2 = image("MapMarker2", "LockMapSelect.png", 0, 0, 0, 0, 32);
    MapMarker = image("MapMarker", "LockMapSelect.png", 0, 0, 0.55f, 0.55f, 32);
    for (Sprite* marker : {MapMarker2.get(), MapMarker.get()}) {
        marker->setVisible(false);
        marker->setOpacity(0);
    }
    MapSelectFrame = image("MapSelectFrame", "SelectMap.png", 0, 0, 0.75f, 0.7f, 32);
    MapSelectFrame->setVisible(false);

    // ---- the map detail panel
    DetailShade = Sprite::create();
    DetailShade->setName("DetailShade");
    // This sprite has no picture of its own: a rectangle the size of the map background, coloured
    // black, makes the shade. It is added ahead of the panel pictures, which share its depth of
    // 50; keep that order.
    DetailShade->setTextureRect({0, 0, MapBackground->getContentSize().width, MapBackground->getContentSize().height});
    DetailShade->setColor({0, 0, 0});
    DetailShade->setPosition(d.Centre());
    DetailShade->setOpacity(0);
    addChild(DetailShade, 50);
    // Hidden, transparent and at scale 0, so showing it takes a change to all three.
    DetailBack = image("DetailBack", "BgMapDetail.png", 0, 0, 0, 0, 50);
    DetailBack->setVisible(false);
    DetailBack->setOpacity(0);
    DetailInfo1 = image("DetailInfo1", "BgMapInfo1.png", -281, 65, 1.02f, 0.94f, 50);
    DetailInfo2 = image("DetailInfo2", "BgMapInfo2.png", 176, 103, 1, 1, 50);
    DetailInfo3 = image("DetailInfo3", "BgMapInfo3.png", 176, -75, 1, 1.02f, 50);
    DetailMapPicture = image("DetailMapPicture", "LockMap.png", -290, 55, 1.25f, 1.25f, 50);
    DetailStars = image("DetailStars", "Map0Star.png", -290, -55, 1.7f, 1.7f, 50);
    StageCaption = text("StageCaption", kGray, "STAGE", -20, 223, 0.9f, 0.85f, 50);
    // Anchored left so that a longer stage number grows away from the caption beside it.
    StageLabel = text("StageLabel", kYellow, "01", 80, 223, 1.1f, 0.85f, 50, kLeft);
    MissionCaption = text("MissionCaption", kYellow, "Mission:", -83, 165, 0.7f, 0.65f, 50, kLeft);
    MissionLabel = text("MissionLabel", kGray, "Defeat all enemy.", 72, 165, 0.6f, 0.55f, 50, kLeft);
    MissionLabel2 = text("MissionLabel2", kGray, "Defeat all enemy.", -83, 120, 0.6f, 0.55f, 50, kLeft);
    RequireCaption = text("RequireCaption", kRed, "Require:", -83, 80, 0.7f, 0.65f, 50, kLeft);
    NeedLabel = text("NeedLabel", kGray, "Need", 72, 80, 0.6f, 0.55f, 50, kLeft);
    EnergyCostLabel = text("EnergyCostLabel", kRed, "x1", 180, 80, 0.7f, 0.65f, 50, kLeft);
    EnergyCostIcon = image("EnergyCostIcon", "EnergyIcon.png", 170, 85, 0.7f, 0.6f, 50);
    HeroNeedLabel = text("HeroNeedLabel", kGray, "Need One Hero To Fight. ", 72, 40, 0.6f, 0.55f, 50, kLeft);
    RewardCaption = text("RewardCaption", kGray, "Reward", -83, -11, 0.7f, 0.65f, 50, kLeft);
    SetVisible({DetailInfo1}, false);
    // The same group that ShowHeroDetail hides while the hero panel is open and brings back
    // afterwards. The call follows the panel's middle nodes and comes before the reward nodes,
    // which are hidden in their own loop.
    SetVisible(PanelMiddle(), false);
    RewardCoinsIcon = image("RewardCoinsIcon", "CoinsSmall.png", -15, -65, 0.6f, 0.6f, 50);
    RewardCoinsLabel = text("RewardCoinsLabel", kYellow, "x10", -15, -110, 0.5f, 0.5f, 50);
    FirstWinLabel = text("FirstWinLabel", kCombo, "First Win", -30, -65, 0.5f, 0.5f, 50);
    // Lies exactly on FirstWinLabel, with the same tilt. This is the copy whose actions
    // ShowHeroDetail stops, so keep the place and angle of the two equal.
    FirstWinLabel2 = text("FirstWinLabel2", kCombo, "First Win", -30, -65, 0.5f, 0.5f, 50);
    FirstWinLabel->setRotation(-20);
    FirstWinLabel2->setRotation(-20);
    RewardCardIcon = image("RewardCardIcon", "CardHero.png", 110, -65, 0.42f, 0.42f, 50);
    RewardCardLabel = text("RewardCardLabel", kGray, "Random", 110, -110, 0.5f, 0.5f, 50);
    RewardGemsIcon = image("RewardGemsIcon", "GemsSmall.png", 225, -65, 0.6f, 0.6f, 50);
    RewardGemsLabel = text("RewardGemsLabel", kYellow, "Random", 230, -110, 0.5f, 0.5f, 50);
    // The second gem reward repeats the first one 120 units to the right: 225 becomes 345 for the
    // icon and 230 becomes 350 for the label.
    RewardGemsIcon2 = image("RewardGemsIcon2", "GemsSmall.png", 345, -65, 0.6f, 0.6f, 50);
    RewardGemsLabel2 = text("RewardGemsLabel2", kYellow, "Random", 350, -110, 0.5f, 0.5f, 50);
    // Both flags are cleared, and they are used apart: ShowHeroDetail fades the rewards through
    // their opacity only, so a reward must also be made visible before it can be seen.
    for (Node* n : RewardNodes()) {
        n->setVisible(false);
        n->setOpacity(0);
    }
    // The three words lie at 600, above the popup menu's buttons at 500, and 5 units lower than
    // the buttons' centres.
    EasyLabel = text("EasyLabel", kGreen, "Easy", -398, 220, 0.7f, 0.65f, 600);
    NormalLabel = text("NormalLabel", kGreen, "Normal", -283, 220, 0.65f, 0.65f, 600);
    HardLabel = text("HardLabel", kGreen, "Hard", -171, 220, 0.7f, 0.65f, 600);
    for (Label* l : {EasyLabel.get(), NormalLabel.get(), HardLabel.get()}) l->setVisible(false);

    // ---- difficulty, battle and hero slots
    BattleButton = button(MenuPopup, "BattleButton", "BattleBt.png", 330, -195, 1.05f, 1.05f, &Maps::BattleBtClick);
    off(BattleButton);
    // A copy of the battle button at the same place and scale, drawn above it at 600. Move or
    // resize the two together.
    BattleGlow = image("BattleGlow", "BattleBt.png", 330, -195, 1.05f, 1.05f, 600);
    BattleGlow->setVisible(false);
    BattleGlow->setOpacity(0);
    EasyButton = button(MenuPopup, "EasyButton", "MenuBt.png", -394, 225, 1, 1, &Maps::EasyClick);
    // Wider than its neighbours to hold the longer word.
    NormalButton = button(MenuPopup, "NormalButton", "MenuBt.png", -281, 225, 1.18f, 1, &Maps::NormalClick);
    HardButton = button(MenuPopup, "HardButton", "MenuBt.png", -168, 225, 1, 1, &Maps::HardClick);
    for (MenuItemImage* b : {EasyButton.get(), NormalButton.get(), HardButton.get()}) off(b);
    HeroesBack = image("HeroesBack", "BgMapInfo3.png", -126, -197, 1.2f, 1.32f, 50);
    HeroesBack->setVisible(false);
    HeroesCaption = text("HeroesCaption", kGray, "  Heroes  \nIn Battle:", -375, -197, 0.55f, 0.55f, 600);
    HeroesCaption->setVisible(false);
    Hero1Button = button(MenuPopup, "Hero1Button", "CardHero.png", -250, -197, 0.7f, 0.7f, &Maps::Hero1Select);
    Hero2Button = button(MenuPopup, "Hero2Button", "CardHero.png", -140, -197, 0.7f, 0.7f, &Maps::Hero2Select);
    // Lies on Hero1Button and calls the same handler, so a tap there does the same whichever of
    // the two takes it.
    ChangeHeroButton =
        button(MenuPopup, "ChangeHeroButton", "MenuBtClick.png", -250, -197, 0.95f, 0.6f, &Maps::Hero1Select);
    ChangeHeroButton->setOpacity(140);
    for (MenuItemImage* b : {Hero1Button.get(), Hero2Button.get(), ChangeHeroButton.get()}) off(b);
    // Both labels start over the first slot, at 700 so that they are drawn above the slot buttons;
    // moving the second one is left to later code.
    ChangeLabel1 = text("ChangeLabel1", kYellow, "Change", -250, -197, 0.5f, 0.5f, 700);
    ChangeLabel2 = text("ChangeLabel2", kYellow, "Change", -250, -197, 0.5f, 0.5f, 700);
    for (Label* l : {ChangeLabel1.get(), ChangeLabel2.get()}) {
        l->setOpacity(150);
        l->setVisible(false);
    }
    CloseDetailButton =
        button(MenuPopup, "CloseDetailButton", "CloseBt.png", 465, 270, 1, 1, &Maps::CloseDetailClick);
    off(CloseDetailButton);
    // Starts on the Normal button's spot, at 610 so that it covers the difficulty words at 600.
    DifficultyWarning = image("DifficultyWarning", "Warning.png", -281, 225, 0.4f, 0.4f, 610);
    DifficultyWarning->setOpacity(0);
    DifficultyWarning->setVisible(false);

    // ---- the hero panel
    HeroPanelBack = image("HeroPanelBack", "BgMapInfo2.png", 176, 65, 1, 2.1f, 50);
    HeroPanelTitleBack = image("HeroPanelTitleBack", "BgMapInfo3.png", -281, 229, 0.62f, 0.53f, 50);
    HeroPanelTitleBack->setOpacity(200);
    HeroPanelTitle = text("HeroPanelTitle", kGray, "Select Hero", -281, 225, 0.65f, 0.65f, 50);
    HeroCards = PageView::create();
    HeroCards->setName("HeroCards");
    // ChangeListHero takes this as the size of each page and places the cards from its middle. The
    // outer card centres are 170 units out of a half width of 267.5, which leaves 97.5 to the
    // edge; a narrower view needs closer columns.
    HeroCards->setContentSize({535 * d.UnitX(), 295 * d.UnitY()});
    HeroCards->setInnerContainerSize({1070 * d.UnitX(), 590 * d.UnitY()});
    HeroCards->setMagneticType(ListView::MagneticType::Center);
    HeroCards->setGravity(ListView::Gravity::CenterHorizontal);
    HeroCards->setTouchEnabled(true);
    HeroCards->removeAllPages();
    HeroCards->setScrollDuration(0.5f);
    HeroCards->setAnchorPoint(kMiddle);
    HeroCards->setPosition(d.FromCentre(176, 105));
    addChild(HeroCards, 50);
    HeroNameLabel = text("HeroNameLabel", kYellow, PanelHero.HeroName, -443, 170, 0.9f, 0.9f, 50, kLeft);
    // The empty frame for the two bars made next, which use the same centre and scale; change all
    // three together.
    HeroCardBarBack = image("HeroCardBarBack", "EmptyHp.png", -205, 170, 0.6f, 0.75f, 50);
    // Two bars with the same picture and place, of which ChangeDetailHero shows one: HeroCardBar
    // while cards are still lacking, HeroCardBarFull once there are enough. The midpoint at 0 and
    // the change rate of 1 across and 0 up make them fill from left to right.
    for (auto [bar, name] : {std::pair{&HeroCardBar, "HeroCardBar"}, std::pair{&HeroCardBarFull, "HeroCardBarFull"}}) {
        *bar = ProgressBar::create(Sprite::create("HpBar.png"));
        (*bar)->setName(name);
        (*bar)->setType(ProgressBar::Type::Bar);
        (*bar)->setMidpoint({0, 0});
        (*bar)->setBarChangeRate({1, 0});
        (*bar)->setPercentage(0);
        (*bar)->setPosition(d.FromCentre(-205, 170));
        SetScale(*bar, 0.6f, 0.75f);
        addChild(*bar, 50);
    }
    HeroLevelStar = image("HeroLevelStar", "StarLv.png", -280, 172, 0.73f, 0.73f, 50);
    HeroLevelLabel = text("HeroLevelLabel", kYellow, std::to_string(PanelHero.HeroLv), -285, 168, 1, 0.7f, 50);
    HeroCardLabel = text("HeroCardLabel", kYellow, "20/50", -205, 168, 0.47f, 0.47f, 50);
    // The rows are 49 units apart: 125, 76, 27, -22. The order ATK, DEF, HP, CRIT is also the
    // index order ChangeDetailHero writes in, so a reordered caption needs its value moved there
    // too.
    const float rows[4] = {125, 76, 27, -22};
    const char* const captions[4] = {"ATK", "DEF", "HP", "CRIT"};
    // Starting texts only, like the card count and the growth figures. HeroSelect calls
    // ChangeDetailHero before it shows the panel, which replaces them with the chosen hero's
    // numbers.
    const std::string values[4] = {std::to_string(static_cast<int>(PanelHero.Atk + PanelHero.AtkAdd)),
                                   std::to_string(static_cast<int>(PanelHero.Def + PanelHero.DefAdd)),
                                   std::to_string(static_cast<int>(PanelHero.Hp + PanelHero.HpAdd)),
                                   std::to_string(static_cast<int>(PanelHero.Crit + PanelHero.CritAdd))};
    const char* const growth[4] = {"(3)", "(1)", "(20)", "(0.2)"};
    // The fields get a loop of their own ahead of the texts, because both share depth 50 and the
    // texts belong on top.
    for (int i = 0; i < 4; ++i) {
        StatFields[i] = image("", "TextField.png", -280, rows[i], 1, 0.9f, 50);
        StatFields[i]->setName(NodeNames::indexed("StatFields", i));
    }
    for (int i = 0; i < 4; ++i) {
        const float y = rows[i] - 2;
        StatCaptions[i] = text("", kGray, captions[i], -430, y, 0.65f, 0.58f, 50, kLeft);
        StatCaptions[i]->setName(NodeNames::indexed("StatCaptions", i));
        StatLabels[i] = text("", kYellow, values[i], -340, y, 0.6f, 0.58f, 50, kLeft);
        StatLabels[i]->setName(NodeNames::indexed("StatLabels", i));
        // Anchored right, so the growth text ends at -130 and grows towards the value, which
        // begins at -340. Very long numbers would meet between them.
        StatGrowLabels[i] = text("", kGreen, growth[i], -130, y, 0.6f, 0.58f, 50, kRight);
        StatGrowLabels[i]->setName(NodeNames::indexed("StatGrowLabels", i));
    }
    DetailHeroButton =
        button(MenuPopup, "DetailHeroButton", "BtDetailItem.png", -281, -85, 1.1f, 1, &Maps::DetailHeroClick);
    // The label is a separate node at 600 above the button at 500, so the two are shown and hidden
    // together through HeroPanelNodes.
    DetailHeroLabel = text("DetailHeroLabel", kGreen, "Detail", -281, -87, 0.75f, 0.7f, 600);
    SelectHeroButton =
        button(MenuPopup, "SelectHeroButton", "BtDetailItem.png", 76, -85, 1.1f, 1, &Maps::SelectHeroClick);
    SelectHeroLabel = text("SelectHeroLabel", kGreen, "Select", 76, -87, 0.75f, 0.7f, 600);
    BackHeroButton = button(MenuPopup, "BackHeroButton", "BtDetailItem.png", 276, -85, 1.1f, 1, &Maps::BackHeroClick);
    BackHeroLabel = text("BackHeroLabel", kGreen, "Back", 276, -87, 0.75f, 0.7f, 600);
    for (MenuItemImage* b : {DetailHeroButton.get(), SelectHeroButton.get(), BackHeroButton.get()}) off(b);
    // Has to stay after the last hero panel node, because HeroPanelNodes collects the members as
    // they are at the time of the call. The buttons it lists are disabled just before, since
    // hiding alone leaves the enabled flag set.
    SetVisible(HeroPanelNodes(), false);
    // The bars are not in HeroPanelNodes and need their own call.
    SetVisible({HeroCardBar, HeroCardBarFull}, false);
}
