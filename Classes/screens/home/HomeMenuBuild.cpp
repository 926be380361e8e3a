// The home screen's node tree, built once by CreateMenu and CreateMessage. Every node that appears
// later is built hidden, transparent, at scale 0 or outside the visible area. Places here are
// points of the 1334 x 768 design frame from the visible origin.
#include "engine/nodes/Label.h"
#include "engine/nodes/NodeNames.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "kit/KitNodes.h"
#include "kit/KitRow.h"
#include "screens/home/HomeMenu.h"

namespace {

// The bitmap fonts are named once here because both the build and the message box's OnContents
// choose among them: there gems take green, coins yellow and energy red.
constexpr const char* kYellow = "fonts/YellowFont.fnt";
constexpr const char* kGray = "fonts/GrayFont.fnt";
constexpr const char* kGreen = "fonts/GreenFont.fnt";
constexpr const char* kRed = "fonts/RedFont.fnt";
constexpr const char* kCombo = "fonts/ComboFont.fnt";

// A design point of the frame as a kit place (an offset from the centre).
KitPlace At(const std::string& name, float x, float y, float sx, float sy, int z = 0) {
    // The place is built from a pointer into this buffer, which outlives the call but is
    // overwritten by the next At on the same thread. Hand each result straight to the kit call
    // that uses it, as every call here does, and never hold two places at once.
    static thread_local std::string kept;
    kept = name;
    // Moves the origin from the frame's corner to its centre by taking off half of 1334 and half
    // of 768. The point (667, 384) becomes (0, 0), and HomePanel's (667, 477) becomes (0, 93).
    return {kept.c_str(), {x - DesignLayout::kDesignWidth / 2, y - DesignLayout::kDesignHeight / 2}, {sx, sy}, z};
}

// The number goes into the name as passed. Slots, bars, dots and reward cards pass their index
// from 0, while the video tier nodes pass i + 1 so that their names carry the tier's number.
std::string Indexed(const char* list, size_t i) { return eng::NodeNames::indexed(list, i); }

// A bar over "HpBar.png" that fills from the left, at a design point and scale.
eng::ProgressBar* FillBar(eng::Node* parent, const char* name, float x, float y, float sx, float sy, int z,
                          float percent, const DesignLayout& design) {
    // Made by hand rather than through the kit, so it takes the raw design point through
    // design.Point instead of an offset from At. The parent gets the bar as a child, and the
    // caller keeps the returned pointer in its member.
    eng::ProgressBar* bar = eng::ProgressBar::create(eng::Sprite::create("HpBar.png"));
    bar->setName(name);
    bar->setType(eng::ProgressBar::Type::Bar);
    // The midpoint at x 0 pins the left edge, and the change rate of 1 by 0 lets only the width
    // follow the percentage, so the bar keeps its full height at any value.
    bar->setMidpoint({0, 0});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(percent);
    bar->setPosition(design.Point(x, y));
    design.SetScale(bar, sx, sy);
    parent->addChild(bar, z);
    return bar;
}

}  // namespace

// The order matters. CreateTopStretch makes the two menus that later stretches put their buttons
// in, and CreateNavigation needs its box buttons before it can size their shades. CreateMessage
// uses PopupButtonMenu and ScreenCover, so it has to run after this method.
void HomeMenu::CreateMenu() {
    CreateTopStretch();
    CreateChestBoxes();
    CreateChestSlots();
    CreateNavigation();
    CreateDetailPopup();
    CreateRewardDisplay();
    CreateBadges();
    CreateVideoPanel();
}

void HomeMenu::CreateTopStretch() {
    using namespace eng;
    // Two menus split the buttons by depth. This one is at z 10, below the covers at 1000, and
    // holds the buttons of the home screen itself. PopupButtonMenu is at 1100, above the covers
    // and the popup panels at 1000 and 1050, so popup buttons stay clear of the dark. A button put
    // in the wrong menu ends up on the wrong side of the cover.
    MainButtonMenu = Menu::create();
    MainButtonMenu->setName("MainButtonMenu");
    addChild(MainButtonMenu, 10);
    // Both menus sit at the layer's origin, so a place worked out for the layer also holds for a
    // button inside a menu.
    MainButtonMenu->setPosition(0, 0);
    PopupButtonMenu = Menu::create();
    PopupButtonMenu->setName("PopupButtonMenu");
    addChild(PopupButtonMenu, 1100);
    PopupButtonMenu->setPosition(0, 0);

    HomePanel = KitNodes::Image(this, At("HomePanel", 667, 477, 1, 1), "BgBlank.png", design_);
    HomePanel->setOpacity(0);
    // ScreenCover is shared by the message box and the chest reveal, as CreateMessage arranges.
    // VideoCover is built the same way but is a node of its own, so hiding one leaves the other as
    // it was.
    ScreenCover = KitNodes::Shade(this, At("ScreenCover", 667, 384, 1.2f, 1.1f, 1000), 120, design_);
    ScreenCover->setVisible(false);
    VideoCover = KitNodes::Shade(this, At("VideoCover", 667, 384, 1.2f, 1.1f, 1000), 120, design_);
    VideoCover->setVisible(false);

    TopBar::Handlers bar;
    bar.Energy = [this] { AddEnergyClick(); };
    bar.Coins = [this] { AddCoinsClick(); };
    // The top bar takes its gem and coin counts at this moment, so UserGems and UserCoins must be
    // read from the store before CreateMenu runs.
    Kit.CreateTopBar(MainButtonMenu, UserGems, UserCoins, bar);

    BannerBack = KitNodes::Image(this, At("BannerBack", 667, -166, 1, 1), "BgAdmob.png", design_);
    // At z 1050 the window lies over the cover at 1000 and under its own buttons in the popup menu
    // at 1100. It is both hidden and at scale 0, so it needs to be made visible and scaled up
    // before it can be seen.
    VideoPanelWindow = KitNodes::Image(this, At("VideoPanelWindow", 667, 384, 0, 0, 1050), "BgDetail.png", design_);
    VideoPanelWindow->setVisible(false);
    VideoCloseButton = KitNodes::Button(PopupButtonMenu, At("VideoCloseButton", 1107, 644, 1, 1), "CloseBt.png",
                                        [this] { CloseRewardClick(); }, design_);
    // Popup buttons are built hidden and disabled together. Whatever shows one must enable it as
    // well, or it appears but takes no press.
    VideoCloseButton->setVisible(false);
    VideoCloseButton->setEnabled(false);
}

void HomeMenu::CreateChestBoxes() {
    // Parts with a negative y wait below the frame and have to be moved up. The clocks and time
    // labels, at y 97 to 102, already stand inside it and are kept from view only by being hidden.
    ChestBoxBack = KitNodes::Image(this, At("ChestBoxBack", 667, -516, 1, 1), "BgBox.png", design_);
    VictoryChestSprite =
        KitNodes::Image(this, At("VictoryChestSprite", 122, -231, 1, 1, 11), "VictoryChest.png", design_);
    VictoryTitleBar = KitNodes::Image(this, At("VictoryTitleBar", 127, -299, 1.46f, 1, 12), "BoxTitle.png", design_);
    VictoryTitleBar->setOpacity(170);
    // The five bars stand at x 53, 90, 127, 164 and 201, which centres the row on the title bar at
    // 127. A change to the step of 37 or to the number of bars needs a new starting x to keep
    // that.
    for (size_t i = 0; i < VictoryBars.size(); ++i) {
        VictoryBars[i] = KitNodes::Image(this, At(Indexed("VictoryBars", i), 53 + 37.0f * i, -299, 0.9f, 1, 12),
                                         "BarE.png", design_);
        VictoryBars[i]->setVisible(false);
    }
    VictoryClock = KitNodes::Image(this, At("VictoryClock", 74, 102, 1, 1, 13), "ClockBox.png", design_);
    VictoryClock->setVisible(false);
    VictoryOpenLabel = KitNodes::Text(this, At("VictoryOpenLabel", 142, 97, 0.5f, 0.5f, 13), kYellow, "OPEN",
                                      KitNodes::kMiddle, design_);
    VictoryOpenLabel->setVisible(false);
    FreeChestSprite = KitNodes::Image(this, At("FreeChestSprite", 1187, -226, 1, 1, 12), "FreeChest.png", design_);
    FreeChestSprite->setVisible(false);
    // The second free chest stands 10 points to the right and one z lower, so when both are shown
    // it peeks out from behind the first.
    FreeChestSprite2 = KitNodes::Image(this, At("FreeChestSprite2", 1197, -226, 1, 1, 11), "FreeChest.png", design_);
    FreeChestSprite2->setVisible(false);
    FreeClock = KitNodes::Image(this, At("FreeClock", 1149, 102, 1, 1, 13), "ClockBox.png", design_);
    FreeClock->setVisible(false);
    FreeTimeLabel = KitNodes::Text(this, At("FreeTimeLabel", 1217, 97, 0.5f, 0.5f, 13), kGray, "00:00:00",
                                   KitNodes::kMiddle, design_);
    FreeTimeLabel->setVisible(false);
}

void HomeMenu::CreateChestSlots() {
    for (size_t i = 0; i < kSlots; ++i) {
        // The slots are 170 points apart. The buttons stand at 327, 497, 667, 837 and 1007, with
        // the middle one on the frame's centre, and the other parts keep a fixed offset from their
        // button: the picture 12 to the left, the time label 15 to the right, the level label 35
        // to the left, the clock 53 to the left. Change the step in all six loops together.
        ChestSprites[i] = KitNodes::Image(this, At(Indexed("ChestSprites", i), 315 + 170.0f * i, -228, 1, 1, 11),
                                          "BronzeChest.png", design_);
        ChestSprites[i]->setVisible(false);
    }
    for (size_t i = 0; i < kSlots; ++i) {
        ChestTitleBars[i] = KitNodes::Image(this, At(Indexed("ChestTitleBars", i), 327 + 170.0f * i, -299, 1, 1, 12),
                                            "BoxTitle.png", design_);
        ChestTitleBars[i]->setVisible(false);
    }
    for (size_t i = 0; i < kSlots; ++i) {
        ChestTimeLabels[i] = KitNodes::Text(this, At(Indexed("ChestTimeLabels", i), 342 + 170.0f * i, 97, 0.5f, 0.5f, 13),
                                            kGray, "00:00:00", KitNodes::kMiddle, design_);
        ChestTimeLabels[i]->setVisible(false);
    }
    for (size_t i = 0; i < kSlots; ++i) {
        ChestLevelLabels[i] = KitNodes::Text(
            this, At(Indexed("ChestLevelLabels", i), 292 + 170.0f * i, 204, 0.6f, 0.55f, 13), kYellow, "Lv.1",
            KitNodes::kMiddle, design_);
        ChestLevelLabels[i]->setVisible(false);
    }
    for (size_t i = 0; i < kSlots; ++i) {
        ChestClocks[i] = KitNodes::Image(this, At(Indexed("ChestClocks", i), 274 + 170.0f * i, 102, 1, 1, 13),
                                         "ClockBox.png", design_);
        ChestClocks[i]->setVisible(false);
    }
    for (size_t i = 0; i < kSlots; ++i) {
        // The slot number is copied into the callback by value. A reference to the loop's counter
        // would dangle by the time the button is pressed.
        const int slot = static_cast<int>(i);
        // The menu's z of 10 puts these buttons under the chest picture, title and clock of the
        // slot, which are children of the layer at z 11 to 13. Those are separate nodes, so moving
        // or hiding a button does not carry them along.
        ChestSlotButtons[i] = KitNodes::Button(MainButtonMenu, At(Indexed("ChestSlotButtons", i), 327 + 170.0f * i, -516, 1, 1),
                                               "BoxEmptyChest.png", [this, slot] { UserBoxClick(slot); }, design_);
        // The slot button is transparent but neither hidden nor disabled here, unlike the popup
        // buttons. Until it is brought in, its place at y -516 is what keeps it out of reach.
        ChestSlotButtons[i]->setOpacity(0);
    }
}

void HomeMenu::CreateNavigation() {
    using namespace eng;
    // Builds a main button transparent; where it waits depends on the place and scale given. Story
    // and Mission are inside the frame at scale 0. The side buttons are at full scale, 183 points
    // beyond an edge: x -183 on the left, and 1517, which is 1334 + 183, on the right. The two box
    // buttons wait below the frame.
    auto button = [this](const char* name, const char* image, float x, float y, float scale,
                         std::function<void()> callback) {
        MenuItemImage* b = KitNodes::Button(MainButtonMenu, At(name, x, y, scale, scale), image, std::move(callback), design_);
        b->setOpacity(0);
        return b;
    };
    StoryButton = button("StoryButton", "StoryBt.png", 547, 324, 0, [this] { StoryClick(); });
    MissionButton = button("MissionButton", "MissionBt.png", 787, 324, 0, [this] { MissionClick(); });
    HeroesButton = button("HeroesButton", "HeroesBt.png", 1517, 624, 1, [this] { HeroesClick(); });
    ItemsButton = button("ItemsButton", "ItemsBt.png", 1517, 474, 1, [this] { ItemsClick(); });
    ShopButton = button("ShopButton", "ShopsBt.png", 1517, 324, 1, [this] { ShopClick(); });
    RewardButton = button("RewardButton", "RewardBt.png", -183, 624, 1, [this] { RewardClick(); });
    ChannelButton = button("ChannelButton", "ChanelTube.png", -183, 474, 1, [this] { ScoreClick(); });
    // The picture is chosen once from IsMusicOn, so that flag must be loaded before the build. A
    // later change of the flag does not alter the button by itself.
    VolumeButton = button("VolumeButton", IsMusicOn ? "VolumeOnBt.png" : "VolumeOffBt.png", -183, 324, 1,
                          [this] { VolumeClick(); });
    VictoryBoxButton = button("VictoryBoxButton", "BoxMission.png", 127, -116, 1, [this] { VictoryBoxClick(); });
    FreeBoxButton = button("FreeBoxButton", "BoxDaily.png", 1207, -116, 1, [this] { FreeBoxClick(); });

    // Each shade is a black rectangle of its button's size.
    auto shade = [this](const char* name, MenuItemImage* over, float x, float y) {
        Sprite* s = Sprite::create();
        // The size is read from the finished button, so the shade follows a change of the button's
        // picture. The scale below then makes it slightly smaller: a button of 200 by 100 would
        // get a shade of 193 by 98.
        const Size size = over->getContentSize();
        // A sprite created without a picture has no area of its own; this rectangle gives it one
        // for the black to fill.
        s->setTextureRect({0, 0, size.width, size.height});
        s->setColor({0, 0, 0});
        s->setName(name);
        s->setPosition(design_.Point(x, y));
        DesignScale(s, 0.965f, 0.98f);
        // At z 11 the shade covers its button in the menu at 10 but stays under the box's title
        // bar at 12 and clock at 13.
        addChild(s, 11);
        s->setOpacity(120);
        s->setVisible(false);
        return s;
    };
    VictoryBoxShade = shade("VictoryBoxShade", VictoryBoxButton, 127, -244);
    FreeBoxShade = shade("FreeBoxShade", FreeBoxButton, 1207, -246);
}

void HomeMenu::CreateDetailPopup() {
    using namespace eng;
    // The panel's centre x, from which most parts of the popup are measured: the name starts at
    // 547 - 260 = 287 and the level ends at 547 + 265 = 812. The info box, the arrow and the
    // buttons with their words have places of their own, so changing px alone does not move them.
    constexpr float px = 547;
    auto image = [this](const char* name, const char* picture, float x, float y, float sx, float sy, int z) {
        Sprite* s = KitNodes::Image(this, At(name, x, y, sx, sy, z), picture, design_);
        s->setVisible(false);
        return s;
    };
    // The anchor decides which way a text grows. Names, amounts and prices are held by their left
    // edge and the level by its right, so a longer value does not run into the icon or border
    // beside it.
    auto text = [this](const char* name, const char* font, const char* words, float x, float y, float sx, float sy,
                       int z, Vec2 anchor) {
        Label* l = KitNodes::Text(this, At(name, x, y, sx, sy, z), font, words, anchor, design_);
        l->setVisible(false);
        return l;
    };
    const Vec2 middle = KitNodes::kMiddle, left = KitNodes::kMiddleLeft, right = KitNodes::kMiddleRight;
    // Only the panel starts at scale 0. The other parts are built at full size and merely hidden,
    // so they must not be shown before the panel has opened or they would float without a
    // background.
    DetailPanel = image("DetailPanel", "BgDetail.png", px, 464, 0, 0, 1000);
    DetailInfoBox = image("DetailInfoBox", "BgInfoDetailChest.png", 687, 467, 1, 1, 1000);
    DetailArrow = image("DetailArrow", "ArrowDown.png", 297, 254, 1, 1, 1000);
    DetailChestSprite = image("DetailChestSprite", "BronzeChest.png", px - 160, 509, 1.75f, 1.75f, 1000);
    DetailClock = image("DetailClock", "ClockBox.png", px - 220, 385, 1.5f, 1.5f, 1000);
    DetailTimeLabel = text("DetailTimeLabel", kYellow, "00:00:00", px - 120, 377, 0.75f, 0.75f, 1000, middle);
    DetailNameLabel = text("DetailNameLabel", kYellow, "Bronze Chest", px - 260, 599, 0.85f, 0.9f, 1000, left);
    DetailLevelLabel = text("DetailLevelLabel", kYellow, "Lv.1", px + 265, 599, 0.85f, 0.8f, 1000, right);
    DetailCoinIcon = image("DetailCoinIcon", "CoinIcon.png", px + 35, 544, 0.7f, 0.7f, 1000);
    DetailCoinLabel = text("DetailCoinLabel", kYellow, "100 - 200", px + 60, 539, 0.63f, 0.63f, 1000, left);
    // The card rows are not built in order of height. Hero cards are at y 504, skill cards at 464
    // and point cards at 424, 40 points apart, while item cards share y 504 with the hero cards.
    // Showing both of those at their built places would draw one over the other.
    DetailCardHero = image("DetailCardHero", "CardHero.png", px + 35, 504, 0.26f, 0.26f, 1000);
    DetailCardHeroLabel = text("DetailCardHeroLabel", kGray, "x20", px + 60, 499, 0.63f, 0.63f, 1000, left);
    DetailCardPoint = image("DetailCardPoint", "CardPoint.png", px + 35, 424, 0.26f, 0.26f, 1000);
    DetailCardPointLabel = text("DetailCardPointLabel", kGreen, "x20", px + 60, 419, 0.63f, 0.63f, 1000, left);
    DetailCardSkill = image("DetailCardSkill", "CardSkill.png", px + 35, 464, 0.26f, 0.26f, 1000);
    DetailCardSkillLabel = text("DetailCardSkillLabel", kYellow, "x20", px + 60, 459, 0.63f, 0.63f, 1000, left);
    DetailCardItem = image("DetailCardItem", "CardItem.png", px + 35, 504, 0.26f, 0.26f, 1000);
    DetailCardItemLabel = text("DetailCardItemLabel", kGreen, "x20", px + 60, 499, 0.63f, 0.63f, 1000, left);

    // These buttons carry only their background. Their words, prices and gem icons are separate
    // children of the layer at z 1150, above the popup menu at 1100, so they must be shown, hidden
    // and moved along with the button.
    auto button = [this](const char* name, float x, float y, float sx, float sy, std::function<void()> callback) {
        MenuItemImage* b = KitNodes::Button(PopupButtonMenu, At(name, x, y, sx, sy), "SpeedBt.png", std::move(callback), design_);
        b->setVisible(false);
        b->setEnabled(false);
        return b;
    };
    SpeedGemsButton = button("SpeedGemsButton", 547, 319, 0.75f, 1, [this] { SpeedGemsClick(); });
    SpeedGemsLabel = text("SpeedGemsLabel", kGray, "Open Now", 592, 317, 0.63f, 0.63f, 1150, middle);
    SpeedGemsPrice = text("SpeedGemsPrice", kGreen, "18", 432, 318, 0.63f, 0.63f, 1150, left);
    SpeedGemsIcon = image("SpeedGemsIcon", "GemIcon.png", 417, 322, 0.68f, 0.68f, 1150);
    SpeedWatchButton = button("SpeedWatchButton", 687, 319, 0.75f, 1, [this] { SpeedWatchClick(); });
    // This label and ReduceTimeLabel are built on the same spot with the same scale, so at these
    // places only one of them can be readable at a time.
    WatchAdsLabel = text("WatchAdsLabel", kGray, "Watch Ads", 697, 319, 0.5f, 0.5f, 1150, middle);
    ReduceTimeLabel = text("ReduceTimeLabel", kGray, "Reduce 30min", 697, 319, 0.5f, 0.5f, 1150, middle);
    OpenChestButton = button("OpenChestButton", 667, 319, 1, 1, [this] { OpenChestClick(); });
    OpenChestLabel = text("OpenChestLabel", kGreen, "Open Now", 467, 319, 0.8f, 0.8f, 1150, middle);
    OpenChestPrice = text("OpenChestPrice", kGreen, "18", 432, 318, 0.65f, 0.65f, 1150, left);
    OpenChestIcon = image("OpenChestIcon", "GemIcon.png", 417, 322, 0.75f, 0.75f, 1150);
}

void HomeMenu::CreateRewardDisplay() {
    using namespace eng;
    // The reveal is at z 2000 and above, over the popup menu at 1100 and its words at 1150. The
    // chest and its count of rewards left are at 2100, so the cards and the glow at 2000 pass
    // behind them.
    RewardGlow = KitNodes::Image(this, At("RewardGlow", 667, 194, 0, 0, 2000), "EffectReward.png", design_);
    RewardChest = KitNodes::Image(this, At("RewardChest", 637, 194, 0, 0, 2100), "BronzeChest.png", design_);
    RewardLeftLabel = KitNodes::Text(this, At("RewardLeftLabel", 737, 94, 1.1f, 1.1f, 2100), kYellow, "x3",
                                     KitNodes::kMiddle, design_);
    RewardTitleLabel = KitNodes::Text(this, At("RewardTitleLabel", 667, 664, 0.9f, 0.9f, 2000), kYellow,
                                      "Collect Your Reward Chest.", KitNodes::kMiddle, design_);
    RewardCardBar = FillBar(this, "RewardCardBar", 667, 374, 1, 0.7f, 2000, 50, design_);
    RewardCardCounter = KitNodes::Text(this, At("RewardCardCounter", 667, 373, 0.65f, 0.65f, 2000), kYellow, "20/50",
                                       KitNodes::kMiddle, design_);
    // The members hold different node types, and a braced list in a range loop needs a single
    // element type, hence the cast of each one to Node.
    for (Node* n : {static_cast<Node*>(RewardGlow), static_cast<Node*>(RewardChest), static_cast<Node*>(RewardLeftLabel),
                    static_cast<Node*>(RewardTitleLabel), static_cast<Node*>(RewardCardBar),
                    static_cast<Node*>(RewardCardCounter)})
        n->setVisible(false);
    // The glow and the chest are hidden, transparent and at scale 0, so visibility, opacity and
    // scale all have to be restored before they appear.
    RewardGlow->setOpacity(0);
    RewardChest->setOpacity(0);

    // These pictures only give the sprites something to be created with. The array's length is
    // tied to kRewards: raising that without adding names here still compiles, but leaves null
    // entries at the end.
    static constexpr const char* kPlaceholders[kRewards] = {"Gloves1StarGold.png", "Armor2StarGold.png",
                                                            "Helms3StarGold.png",  "Pants4StarGold.png",
                                                            "Rings5StarGold.png",  "Rings5StarGold.png"};
    // Both lists are filled aside and then moved into the members, which therefore end with
    // exactly kRewards entries whatever they held before. Entry i of each list belongs to the same
    // card.
    std::vector<RefPtr<Sprite>> pictures;
    std::vector<RefPtr<Label>> labels;
    for (size_t i = 0; i < kRewards; ++i) {
        // All the cards start at scale 0 on the glow's centre, (667, 194), ready to grow out of
        // the chest's spot. Their amount labels are already at y 409 in full size, only hidden.
        Sprite* p = KitNodes::Image(this, At(Indexed("RewardPictures", i), 667, 194, 0, 0, 2000), kPlaceholders[i], design_);
        p->setVisible(false);
        p->setOpacity(0);
        pictures.emplace_back(p);
        Label* l = KitNodes::Text(this, At(Indexed("RewardAmountLabels", i), 667, 409, 0.85f, 0.85f, 2000), kYellow,
                                  "x10", KitNodes::kMiddle, design_);
        l->setVisible(false);
        labels.emplace_back(l);
    }
    RewardPictures = std::move(pictures);
    RewardAmountLabels = std::move(labels);
}

void HomeMenu::CreateBadges() {
    using namespace eng;
    // Marks and words are at z 999, just under the covers at 1000, so an open popup darkens them
    // together with the buttons they belong to.
    auto mark = [this](const char* name, float x, float y, float scale) {
        Sprite* s = KitNodes::Image(this, At(name, x, y, scale, scale, 999), "Warning.png", design_);
        s->setVisible(false);
        return s;
    };
    auto word = [this](const char* name, const char* text, float x, float y, float sx, float sy) {
        Label* l = KitNodes::Text(this, At(name, x, y, sx, sy, 999), kCombo, text, KitNodes::kMiddle, design_);
        l->setVisible(false);
        return l;
    };
    // Each mark is built twice at the same place and scale, so the ripple node lies exactly on its
    // mark until it is animated. A change to one of the pair must be made to the other.
    MissionBadge = mark("MissionBadge", 817, 334, 0.55f);
    MissionBadgeRipple = mark("MissionBadgeRipple", 817, 334, 0.55f);
    // The marks stand where their buttons will be, not where those wait: this one is at x 1292
    // while ShopButton starts at 1517. Shown before the button has arrived, it would hang alone on
    // the screen.
    ShopBadge = mark("ShopBadge", 1292, 354, 0.55f);
    ShopBadgeRipple = mark("ShopBadgeRipple", 1292, 354, 0.55f);
    ShopNewLabel = word("ShopNewLabel", "New", 1222, 349, 0.65f, 0.65f);
    ShopNewRipple = word("ShopNewRipple", "New", 1222, 349, 0.65f, 0.65f);
    // The "FREE" mark on the reward button.
    RewardFreeLabel = word("RewardFreeLabel", "FREE", 117, 644, 0.85f, 0.65f);
    RewardFreeRipple = word("RewardFreeRipple", "FREE", 117, 644, 0.85f, 0.65f);
}

void HomeMenu::CreateVideoPanel() {
    using namespace eng;
    // Tier n stands above dot n, so these values repeat kDotX from its second entry. Tier 3, for
    // example, is at 747, as is the dot labelled 15. The first dot, at 297, is the zero of the
    // scale and has the total above it instead of a tier.
    constexpr float kTierX[kTiers] = {447, 597, 747, 897, 1047};
    // The dots are 150 points apart for every 5 videos, which makes 30 points a video, and the
    // row's middle, (297 + 1047) / 2 = 672, is the x given to the bar.
    constexpr float kDotX[6] = {297, 447, 597, 747, 897, 1047};
    auto text = [this](const std::string& name, const char* font, const char* words, float x, float y, float sx,
                       float sy) {
        // The panel's words have the same z as the popup menu, 1100. They lie over its buttons
        // because the menu was added to the layer first, in CreateTopStretch.
        Label* l = KitNodes::Text(this, At(name, x, y, sx, sy, 1100), font, words, KitNodes::kMiddle, design_);
        l->setVisible(false);
        return l;
    };
    VideoTitleLabel = text("VideoTitleLabel", kGray, "WATCH VIDEO GET REWARD", 267, 589, 0.9f, 0.85f);
    // The helper centres its text; with the anchor moved to the left edge, the x of 267 becomes
    // where the title begins.
    VideoTitleLabel->setAnchorPoint(KitNodes::kMiddleLeft);
    VideoBarBack = KitNodes::Image(this, At("VideoBarBack", 672, 399, 2.8f, 0.5f, 1100), "EmptyHp.png", design_);
    VideoBarBack->setOpacity(200);
    VideoBarBack->setVisible(false);
    // The bar shares place, scale and z with VideoBarBack, so it must be added after it to lie on
    // top, and the dots after both.
    VideoBar = FillBar(this, "VideoBar", 672, 399, 2.8f, 0.5f, 1100, 0, design_);
    VideoBar->setVisible(false);
    for (size_t i = 0; i < VideoDots.size(); ++i) {
        VideoDots[i] = KitNodes::Image(this, At(Indexed("VideoDots", i), kDotX[i], 399, 0.5f, 0.5f, 1100), "GrayDot.png",
                                       design_);
        VideoDots[i]->setVisible(false);
    }
    // One tier's look: its picture with height and scale, and the font and words of its amount.
    // The table is local to this function, so editing an amount here changes the label's first
    // text and nothing that is paid.
    struct Tier {
        const char* picture;
        float y, scale;
        const char* font;
        const char* amount;
    };
    static constexpr Tier kTierRows[kTiers] = {{"CoinsSmall.png", 494, 0.65f, kYellow, "x500"},
                                               {"GemsSmall.png", 494, 0.65f, kGreen, "x25"},
                                               {"CoinBag.png", 489, 0.75f, kYellow, "x1000"},
                                               {"GemsLarge.png", 494, 0.65f, kGreen, "x75"},
                                               {"CoinsPile.png", 494, 0.65f, kYellow, "x2000"}};
    // Tier n (1 to 5) is entry n - 1; its nodes carry the tier's number. Only the panel's refresh
    // enables a tier's button, for a tier reached and not yet claimed.
    for (size_t i = 0; i < kTiers; ++i) {
        const Tier& t = kTierRows[i];
        // Counted from 1, as VideoRewardClick expects, and captured by value so that each button
        // keeps its own tier.
        const int tier = static_cast<int>(i) + 1;
        VideoTierButtons[i] = KitNodes::Button(PopupButtonMenu,
                                               At(Indexed("VideoTierButtons", i + 1), kTierX[i], t.y, t.scale, t.scale),
                                               t.picture, [this, tier] { VideoRewardClick(tier); }, design_);
        VideoTierButtons[i]->setVisible(false);
        VideoTierButtons[i]->setEnabled(false);
    }
    WatchVideoButton = KitNodes::Button(PopupButtonMenu, At("WatchVideoButton", 667, 164, 1.7f, 1.3f), "BtMessage.png",
                                        [this] { WatchVideoClick(); }, design_);
    WatchVideoButton->setVisible(false);
    WatchVideoButton->setEnabled(false);
    WatchVideoLabel = text("WatchVideoLabel", kYellow, "Watch Video", 667, 164, 0.75f, 0.75f);
    for (size_t i = 0; i < kTiers; ++i)
        VideoAmountLabels[i] = text(Indexed("VideoAmountLabels", i + 1), kTierRows[i].font, kTierRows[i].amount,
                                    kTierX[i], 434, 0.65f, 0.6f);
    VideoTotalLabel = text("VideoTotalLabel", kYellow, "Total", 297, 474, 0.65f, 0.6f);
    VideoCountLabel = text("VideoCountLabel", kYellow, "1", 297, 434, 0.65f, 0.6f);
    // Six steps for six dots, one video count under each. They are plain text: a different number
    // of videos per tier means changing these words, and the 25 in VideoFullText, by hand.
    static constexpr const char* kSteps[6] = {"0", "5", "10", "15", "20", "25"};
    for (size_t i = 0; i < VideoStepLabels.size(); ++i)
        VideoStepLabels[i] = text(Indexed("VideoStepLabels", i), kGray, kSteps[i], kDotX[i], 354, 0.65f, 0.6f);
    VideoCoinsText = text("VideoCoinsText", kYellow, "Get 150 coins in every watching video.", 667, 304, 0.65f, 0.6f);
    VideoFullText = text("VideoFullText", kGray, "Watch more 25 videos to get full rewards.", 667, 269, 0.65f, 0.6f);
    VideoResetText = text("VideoResetText", kRed, "Total watch videos have been reset every 24 hours.", 667, 234,
                          0.65f, 0.6f);
    for (size_t i = 0; i < kTiers; ++i) {
        // Stands at the height of the tier's picture and is tilted, so that it reads as a stamp
        // across the reward.
        VideoClaimedLabels[i] = text(Indexed("VideoClaimedLabels", i + 1), kGray, "Claimed", kTierX[i], 494, 0.7f, 0.7f);
        VideoClaimedLabels[i]->setRotation(-20);
    }
    for (size_t i = 0; i < kTiers; ++i) {
        // A tier's glow is hidden, transparent and at scale 0 all at once, so showing it takes all
        // three changes.
        VideoTierGlows[i] = KitNodes::Image(this, At(Indexed("VideoTierGlows", i + 1), kTierX[i], 494, 0, 0, 1100),
                                            "EffectReward.png", design_);
        VideoTierGlows[i]->setOpacity(0);
        VideoTierGlows[i]->setVisible(false);
    }
}

void HomeMenu::CreateMessage() {
    ScreenKit::MessageHandlers handlers;
    handlers.Ok = [this] { OkMessClick(); };
    handlers.Cancel = [this] { CancelMessClick(); };
    handlers.Close = [this] { CloseMessClick(); };
    // The kit is lent this screen's cover for its message box, so the cover's visibility has more
    // than one user; OnClosed below settles the case where they overlap.
    Kit.CreateMessage(PopupButtonMenu, handlers, ScreenCover);
    AddEnergyPopup::Handlers popup;
    popup.Buy = [this] { BuyEnergyClick(); };
    popup.Watch = [this] { WatchEnergyClick(); };
    Kit.CreateAddEnergyPopup(PopupButtonMenu, popup);
    // The energy offer leads to the shop the way the other leaving buttons do: the panel goes out first.
    Kit.OnBuy = [this] { ShowHome(false); };
    // Dresses the box's amount and icon for the kind of reward. It sets only the font and the
    // picture, not the number.
    Kit.Message.OnContents = [this] {
        eng::Label* amount = Kit.Message.Amount;
        eng::Sprite* icon = Kit.Message.Icon;
        // The first flag that is set wins, in the order gems, coins, energy: with both the gem and
        // coin flags on, the box shows gems. With none set, the font and icon keep what the last
        // box gave them, so clear the old flags before setting a new one.
        if (IsGemReward) {
            amount->setBMFontFilePath(kGreen);
            icon->setImage("GemIcon.png");
        } else if (IsCoinReward) {
            amount->setBMFontFilePath(kYellow);
            icon->setImage("CoinIcon.png");
        } else if (IsEnergyReward) {
            amount->setBMFontFilePath(kRed);
            icon->setImage("EnergyIcon.png");
        }
    };
    // The message box and the chest reveal share the dark cover: a box closed over a reveal leaves it.
    Kit.Message.OnClosed = [this] {
        // This only ever turns the cover on. With no opening under way the cover is left as the
        // closing box left it, so IsOpeningChest must stay true until the reveal has really ended.
        if (IsOpeningChest) ScreenCover->setVisible(true);
    };
}
