// The daily missions: the mission panel with its seventeen rows, the points bar and its five
// milestones, the success popup, the claims and the go actions, and the daily check that starts
// a new mission day at 07:00. The rules are MissionRules; the stored side is DailyMissions.
// Places here are design offsets from the visible centre.
#include <algorithm>

#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/NodeNames.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "kit/KitNodes.h"
#include "kit/KitRow.h"
#include "kit/ScreenId.h"
#include "rules/Saturate.h"
#include "screens/home/HomeMenu.h"
#include "save/DailyMissions.h"
#include "save/PurchaseUnit.h"
#include "save/StoredKeys.h"

namespace {

constexpr const char* kYellow = "fonts/YellowFont.fnt";
constexpr const char* kGray = "fonts/GrayFont.fnt";
constexpr const char* kGreen = "fonts/GreenFont.fnt";
constexpr const char* kGrayDot = "GrayDot.png";
constexpr const char* kGreenDot = "GreenDot.png";
constexpr size_t kMissionCountdown = 0;  // the home screen's one daily countdown
constexpr float kRowHeight = 140;
// At 420 units of list height and 140 units a row, three rows fit in view at once; the rest are
// reached by scrolling.
constexpr float kListHeight = 420;
// The success icon and glow wait here at zero scale. ShowMissionSuccess moves them up from this
// point and puts them back on closing, so CreateMission and the hide path must use the same place.
constexpr eng::Vec2 kSuccessHome{0, -190};

// One x for each milestone, shared by its button, hint, caption and claimed mark. The values match
// the printed scale from 20 to 100 in steps of 200 units; the dots have their own list, 5 units
// further right.
constexpr float kMilestoneX[MissionRules::kMilestones] = {-240, -40, 160, 360, 560};

std::string Indexed(const char* list, size_t i) { return eng::NodeNames::indexed(list, i); }

// An amount of 10 becomes "x10".
std::string Times(int amount) { return "x" + std::to_string(amount); }

}  // namespace

// ---------------------------------------------------------------- the panel's nodes

void HomeMenu::CreateMission() {
    using namespace eng;
    const DesignLayout& d = design_;
    MissionMenu = Menu::create();
    MissionMenu->setName("MissionMenu");
    addChild(MissionMenu, 950);
    MissionMenu->setPosition(0, 0);
    // Pieces made through these three helpers start hidden, and buttons disabled as well, so the
    // panel can be built long before it is opened. ShowMission, ChangeProcessMission and
    // ShowMissionSuccess turn them on later.
    auto image = [this](const std::string& name, const char* picture, float x, float y, float sx, float sy, int z) {
        Sprite* s = KitNodes::Image(this, {name.c_str(), {x, y}, {sx, sy}, z}, picture, design_);
        s->setVisible(false);
        return s;
    };
    auto text = [this](const std::string& name, const char* font, const char* words, float x, float y, float sx,
                       float sy, int z) {
        Label* l = KitNodes::Text(this, {name.c_str(), {x, y}, {sx, sy}, z}, font, words, KitNodes::kMiddle, design_);
        l->setVisible(false);
        return l;
    };
    // Buttons become children of MissionMenu, not of the screen, so they draw at the menu's order
    // of 950. That puts them above the hints and captions at 900, but below the list at 999 and
    // the claimed marks at 1100.
    auto button = [this](const std::string& name, const char* picture, float x, float y, float scale,
                         std::function<void()> callback) {
        MenuItemImage* b = KitNodes::Button(MissionMenu, {name.c_str(), {x, y}, {scale, scale}}, picture,
                                            std::move(callback), design_);
        b->setVisible(false);
        b->setEnabled(false);
        return b;
    };

    // Made without the image helper because it stays visible: zero opacity and zero height are
    // what hide it. ShowMission stretches it to a height of 3.4 and flattens it again on closing.
    MissionBackdrop = KitNodes::Image(this, {"MissionBackdrop", {0, 0}, {1.1f, 0}, 900}, "BarDetailSelect.png", d);
    MissionBackdrop->setOpacity(0);
    MissionCloseButton = button("MissionCloseButton", "CloseBt.png", 620, 330, 1, [this] { BackMissionClick(); });
    MissionPointsBoard = image("MissionPointsBoard", "MissionBroad.png", -530, 210, 1.4f, 1.4f, 900);
    MissionPointsLabel = text("MissionPointsLabel", kYellow, "100", -535, 208, 0.85f, 0.8f, 900);
    MissionMedalIcon = image("MissionMedalIcon", "MedalIcon.png", -530, 162, 0.63f, 0.63f, 900);
    MissionBarBack = image("MissionBarBack", "EmptyHp.png", 65, 160, 3.5f, 0.5f, 900);
    MissionBarBack->setOpacity(200);
    MissionBar = ProgressBar::create(Sprite::create("HpBar.png"));
    MissionBar->setName("MissionBar");
    MissionBar->setType(ProgressBar::Type::Bar);
    // A change rate of {1, 0} with the midpoint at x 0 makes the bar fill along its width from the
    // left, keeping its full height.
    MissionBar->setMidpoint({0, 0});
    MissionBar->setBarChangeRate({1, 0});
    MissionBar->setPercentage(0);
    KitNodes::Place(MissionBar, {65, 160}, d);
    d.SetScale(MissionBar, 3.5f, 0.5f);
    addChild(MissionBar, 900);
    MissionBar->setVisible(false);
    static constexpr float kDotX[kMilestones] = {-235, -35, 165, 365, 565};
    for (size_t i = 0; i < kMilestones; ++i)
        MilestoneDots[i] = image(Indexed("MilestoneDots", i + 1), kGrayDot, kDotX[i], 160, 0.5f, 0.5f, 900);
    static constexpr const char* kScale[6] = {"0", "20", "40", "60", "80", "100"};
    static constexpr float kScaleX[6] = {-415, -240, -40, 160, 360, 560};
    // The loop runs over the member array while the words and places come from the two local
    // tables of six, so MissionScaleLabels must not grow past six without them. These names count
    // from 0, whereas the milestone names count from 1.
    for (size_t i = 0; i < MissionScaleLabels.size(); ++i)
        MissionScaleLabels[i] = text(Indexed("MissionScaleLabels", i), kGray, kScale[i], kScaleX[i], 115, 0.65f, 0.6f, 900);
    for (size_t i = 0; i < kMilestones; ++i) {
        MilestoneHints[i] = image(Indexed("MilestoneHints", i + 1), "EffectReward.png", kMilestoneX[i], 260, 0, 0, 900);
        MilestoneHints[i]->setOpacity(0);
    }
    for (size_t i = 0; i < kMilestones; ++i) {
        // Milestones are numbered from 1 in MissionRules and in MissionRewardClick, but from 0 in
        // the arrays. The callback captures k by value, so each button keeps its own number after
        // the loop ends.
        const int k = static_cast<int>(i) + 1;
        const bool cards = MissionRules::MilestoneReward(k) == MissionRules::Reward::HeroCards;
        MilestoneButtons[i] = button(Indexed("MilestoneButtons", i + 1), MissionRules::MilestonePicture(k),
                                     kMilestoneX[i], cards ? 250 : 260, cards ? 0.5f : 0.7f,
                                     [this, k] { MissionRewardClick(k); });
    }
    for (size_t i = 0; i < kMilestones; ++i) {
        // Chosen by position: captions 2 and 4 sit at 190 and the others at 200. The buttons above
        // ask MilestoneReward instead, so a change to the reward kinds moves the buttons but not
        // these captions.
        const bool cards = i == 1 || i == 3;
        MilestoneLabels[i] =
            text(Indexed("MilestoneLabels", i + 1), kYellow, "", kMilestoneX[i], cards ? 190 : 200, 0.65f, 0.6f, 900);
    }
    for (size_t i = 0; i < kMilestones; ++i) {
        // The claimed marks of milestones 3 and 5 sit ten units higher than the other three. Their
        // order of 1100 lays the slanted word over the button picture.
        const bool high = i == 2 || i == 4;
        MilestoneClaimedLabels[i] = text(Indexed("MilestoneClaimedLabels", i + 1), kGray, "Claimed", kMilestoneX[i],
                                         high ? 260 : 250, 0.7f, 0.7f, 1100);
        MilestoneClaimedLabels[i]->setRotation(-20);
    }

    MissionList = ListView::create();
    MissionList->setName("MissionList");
    MissionList->setDirection(ScrollView::Direction::Vertical);
    MissionList->setContentSize({d.VisibleSize().width, kListHeight * d.UnitY()});
    MissionList->setAnchorPoint(KitNodes::kMiddle);
    KitNodes::Place(MissionList, {0, -110}, d);
    MissionList->setItemsMargin(0);
    MissionList->setBounceEnabled(true);
    MissionList->setScrollBarEnabled(false);
    MissionList->setTouchEnabled(true);
    MissionList->setScrollDuration(0.1f);
    MissionList->setEnabled(false);
    MissionList->setVisible(false);
    addChild(MissionList, 999);

    SuccessDimmer = KitNodes::Shade(this, {"SuccessDimmer", {0, 0}, {1.2f, 1.1f}, 1200}, 222, d);
    SuccessDimmer->setVisible(false);
    SuccessGlow = image("SuccessGlow", "EffectReward.png", kSuccessHome.x, kSuccessHome.y, 0, 0, 1200);
    SuccessIcon = image("SuccessIcon", "CoinsSmall.png", kSuccessHome.x, kSuccessHome.y, 0, 0, 1200);
    SuccessAmount = text("SuccessAmount", kYellow, "x10", 0, -50, 0, 0, 1200);
    // FadeIn raises the opacity from where it stands, so the three pieces must start transparent
    // for the first popup to fade in.
    for (Node* n : {static_cast<Node*>(SuccessGlow), static_cast<Node*>(SuccessIcon), static_cast<Node*>(SuccessAmount)})
        n->setOpacity(0);
}

// ---------------------------------------------------------------- opening and closing

void HomeMenu::MissionClick() {
    // The rows, points and flags are reloaded before the panel opens, because the callback at the
    // end of the opening draws the bar and milestones from those members. Opened the other way
    // round, the panel could show the values of its last visit.
    EffectBtClick(MissionButton, false);
    PlayEffect(ScreenKit::kClickSound);
    ChangeRefreshMission();
    ShowMission(true);
    if (TutChest == 3) TutorialMissionOpened();
}

// Opening takes the lock at once but reveals the contents only after the backdrop has stretched
// for 0.15 seconds; closing hides everything at once while the backdrop shrinks. The hints and
// claimed marks are left out of the contents list, since whether they show depends on the points
// and flags.
void HomeMenu::ShowMission(bool show) {
    using namespace eng;
    // Closing during the opening stretch must also drop its final callback; otherwise the contents
    // would appear on a panel that is already closed.
    MissionBackdrop->stopAllActions();
    std::vector<Node*> contents = {MissionBar, MissionBarBack, MissionPointsBoard, MissionPointsLabel, MissionMedalIcon};
    for (auto& n : MilestoneDots) contents.push_back(n);
    for (auto& n : MissionScaleLabels) contents.push_back(n);
    for (auto& n : MilestoneButtons) contents.push_back(n);
    for (auto& n : MilestoneLabels) contents.push_back(n);
    if (show) {
        // Paired with the Release of the same hold in the closing half. A new way of closing the
        // panel should go through ShowMission(false), or the hold stays taken.
        Kit.Lock.Take(kMissionHold);
        MissionCloseButton->setVisible(true);
        MissionCloseButton->setEnabled(true);
        ShowMarks(false);
        // The callback runs after this method has returned, so it captures the local contents
        // vector by value.
        MissionBackdrop->runAction(Sequence::create(
            Spawn::create(FadeTo::create(0.15, 255), ScaleTo::create(0.15, design_.ScaleX(1.1f), design_.ScaleY(3.4f))),
            CallFunc::create([this, contents] {
                MissionList->setEnabled(true);
                MissionList->setVisible(true);
                for (Node* n : contents) n->setVisible(true);
                for (auto& b : MilestoneButtons) b->setEnabled(true);
                ChangeProcessMission(false);
            })));
        return;
    }
    MissionBackdrop->runAction(
        Spawn::create(FadeTo::create(0.15, 0), ScaleTo::create(0.15, design_.ScaleX(1.1f), 0.0f)));
    for (Node* n : contents) n->setVisible(false);
    MissionList->setEnabled(false);
    MissionList->setVisible(false);
    // Only the panel's own hold: a tutorial step or another popup keeps the buttons it holds.
    Kit.Lock.Release(kMissionHold);
    MissionCloseButton->setVisible(false);
    MissionCloseButton->setEnabled(false);
    for (auto& b : MilestoneButtons) b->setEnabled(false);
    ClearMilestones();
    // The marks hidden on opening come back only while PanelIn is set.
    if (PanelIn) ShowMarks(true);
}

void HomeMenu::BackMissionClick() {
    EffectBtClick(MissionCloseButton, false);
    PlayEffect("BtBack.mp3");
    ShowMission(false);
}

// The markers go back to grey, the claimed marks and the hints away.
void HomeMenu::ClearMilestones() {
    for (size_t i = 0; i < kMilestones; ++i) {
        MilestoneDots[i]->setImage(kGrayDot);
        MilestoneClaimedLabels[i]->setVisible(false);
        // The pulse repeats forever, so hiding the hint is not enough to end it.
        MilestoneHints[i]->stopAllActions();
        MilestoneHints[i]->setVisible(false);
    }
}

// Shows or dismisses the popup over the panel; ClaimedPopup must have set the picture and amount
// first. While it is up, the close button, the milestone buttons and, once the icon has grown, the
// list are off, and dismissing turns them back on.
void HomeMenu::ShowMissionSuccess(bool show) {
    using namespace eng;
    // An early dismissal must cancel the running growth. Otherwise the pieces would keep scaling
    // after their reset, and the icon's callback would disable the list after it had been enabled
    // again.
    SuccessIcon->stopAllActions();
    SuccessAmount->stopAllActions();
    SuccessGlow->stopAllActions();
    for (Node* n : {static_cast<Node*>(SuccessDimmer), static_cast<Node*>(SuccessAmount),
                    static_cast<Node*>(SuccessIcon), static_cast<Node*>(SuccessGlow)})
        n->setVisible(show);
    // MissionRewardClick reads this to tell a press that dismisses the popup from a real claim.
    IsMissionSuccessShown = show;
    if (show) {
        MissionCloseButton->setVisible(false);
        MissionCloseButton->setEnabled(false);
        // A touch anywhere dismisses the popup: nothing under it takes the touch meanwhile.
        for (auto& b : MilestoneButtons) b->setEnabled(false);
        // The icon rises from y -190 to 120 while growing to 1.8, then dips to 1.6 and settles at
        // 1.7, which gives a small bounce. The list is disabled between the growth and the bounce,
        // 0.2 seconds after the popup starts.
        SuccessIcon->runAction(Sequence::create(
            Spawn::create(FadeIn::create(0.2), ScaleTo::create(0.2, design_.ScaleX(1.8f), design_.ScaleY(1.8f)),
                          MoveTo::create(0.2, design_.FromCentre(0, 120))),
            CallFunc::create([this] { MissionList->setEnabled(false); }),
            ScaleTo::create(0.02, design_.ScaleX(1.6f), design_.ScaleY(1.6f)),
            ScaleTo::create(0.05, design_.ScaleX(1.7f), design_.ScaleY(1.7f))));
        SuccessAmount->runAction(
            Spawn::create(FadeIn::create(0.2), ScaleTo::create(0.2, design_.ScaleX(1.1f), design_.ScaleY(0.95f))));
        SuccessGlow->runAction(Spawn::create(FadeIn::create(0.2),
                                             ScaleTo::create(0.2, design_.ScaleX(2.5f), design_.ScaleY(2.5f)),
                                             MoveTo::create(0.2, design_.FromCentre(0, 100))));
        return;
    }
    // The next popup animates from these values, so the icon and the glow go back to zero scale,
    // zero opacity and their starting place.
    SuccessIcon->setOpacity(0);
    SuccessIcon->setScale(0);
    SuccessIcon->setPosition(design_.FromCentre(kSuccessHome));
    SuccessAmount->setScale(0);
    SuccessGlow->setScale(0);
    SuccessGlow->setPosition(design_.FromCentre(kSuccessHome));
    SuccessGlow->setOpacity(0);
    MissionList->setEnabled(true);
    MissionCloseButton->setVisible(true);
    MissionCloseButton->setEnabled(true);
    for (auto& b : MilestoneButtons) b->setEnabled(true);
}

// ---------------------------------------------------------------- the board

void HomeMenu::ChangeRefreshMission() {
    // The five vectors point at pieces of the rows just removed, so they are emptied together with
    // the list. Refilled in mission order from zero, index i in each of them means mission i
    // again.
    MissionList->removeAllItems();
    MissionRows.clear();
    MissionButtons.clear();
    MissionStateLabels.clear();
    MissionRewardLabels.clear();
    MissionProgressLabels.clear();
    // Each milestone shows what its claim pays now.
    for (size_t i = 0; i < kMilestones; ++i)
        MilestoneLabels[i]->setString(Times(MissionRules::MilestoneAmount(static_cast<int>(i) + 1, PlayerLevel)));
    eng::Store& store = eng::Engine::get().store();
    MissionProcess = store.getInteger(kMissionProcess);
    // The counters are read once and handed to every row, so the whole board shows one state of
    // the store. The claimed flags must be read before the rows are built, since AddMissionRow
    // picks the Claimed look from them.
    const MissionRules::Counters counters = DailyMissions::ReadCounters(store);
    MissionClaimedFlags = DailyMissions::ReadFlags(store, kMissionClaimed);
    MilestoneClaimedFlags = DailyMissions::ReadFlags(store, kMissionReward);
    for (int i = 0; i < kMissions; ++i) AddMissionRow(i, counters);
}

// Builds one row and appends it to the list and to the five vectors. The index is also the
// position in MissionRules::Table, and it is not checked here, so the caller must stay within
// kMissions.
void HomeMenu::AddMissionRow(int index, const MissionRules::Counters& counters) {
    using namespace eng;
    using Reward = MissionRules::Reward;
    const DesignLayout& d = design_;
    const MissionRules::Mission& m = MissionRules::Table()[static_cast<size_t>(index)];
    Layout* row = Layout::create({d.VisibleSize().width, kRowHeight * d.UnitY()});
    row->setName(Indexed("MissionRows", static_cast<size_t>(index)));
    const Vec2 centre{row->getContentSize().width / 2, row->getContentSize().height / 2};
    int z = 0;
    // Places a piece by its design offset from the row's centre and gives it the next draw order.
    // Pieces therefore cover those put before them, which is why the background goes first and the
    // button before its caption.
    auto put = [&](Node* n, float dx, float dy, float sx, float sy) {
        n->setPosition({centre.x + dx * d.UnitX(), centre.y + dy * d.UnitY()});
        d.SetScale(n, sx, sy);
        row->addChild(n, ++z);
        return n;
    };
    auto label = [&](const char* font, const std::string& words, Vec2 anchor, float dx, float dy, float sx, float sy) {
        Label* l = Label::createWithBMFont(font, words);
        l->setAnchorPoint(anchor);
        put(l, dx, dy, sx, sy);
        return l;
    };
    put(Sprite::create("BgMissionDetail.png"), 0, 0, 1, 1.1f);
    // The row prints ShownPoints, while a claim adds the separate Points field.
    label(kYellow, "+" + std::to_string(m.ShownPoints), KitNodes::kMiddleRight, -566, -10, 0.85f, 0.85f);
    put(Sprite::create("MedalIcon.png"), -530, 0, 0.6f, 0.6f);
    label(kGray, "Mission :", KitNodes::kMiddleLeft, -460, 25, 0.75f, 0.72f);
    label(kGreen, m.Text, KitNodes::kMiddleLeft, -460, -25, 0.75f, 0.72f);
    label(kGray, "Reward", KitNodes::kMiddle, 160, 25, 0.75f, 0.72f);
    // Worked out from the same rule and player level that ItemMissionClick uses to pay, so the row
    // announces the amount a claim gives at that level.
    Label* amount = label(m.Kind == Reward::Gems ? kGreen : kYellow, Times(MissionRules::RewardAmount(m, PlayerLevel)),
                          KitNodes::kMiddleRight, 180, -25, 0.7f, 0.7f);
    amount->setName(Indexed("MissionRewardLabels", static_cast<size_t>(index)));
    if (m.Kind == Reward::HeroCards) put(Sprite::create("CardHero.png"), 210, -20, 0.25f, 0.25f);
    else put(Sprite::create(m.Kind == Reward::Gems ? "GemIcon.png" : "CoinIcon.png"), 210, -20, 0.75f, 0.75f);
    label(kGray, "Process", KitNodes::kMiddle, 340, 25, 0.75f, 0.72f);
    const bool done = MissionRules::IsDone(m, counters);
    Label* progress = label(done ? kGreen : kYellow, MissionRules::Progress(m, counters), KitNodes::kMiddle, 340, -25,
                            0.7f, 0.7f);
    progress->setName(Indexed("MissionProgressLabels", static_cast<size_t>(index)));
    Button* button = Button::create("MenuShop.png", "MenuShop.png");
    button->setName(Indexed("MissionButtons", static_cast<size_t>(index)));
    put(button, 540, 0, 0.9f, 0.6f);
    Label* state = label(kGray, "Go", KitNodes::kMiddle, 540, -5, 0.85f, 0.8f);
    state->setName(Indexed("MissionStateLabels", static_cast<size_t>(index)));
    // A row has three looks: Go while the mission is unfinished, Collect once it is done, and
    // Claimed with the button disabled. The first two share one press handler, and
    // ItemMissionClick decides again which of them applies.
    if (done) {
        if (MissionClaimedFlags[static_cast<size_t>(index)] != MissionRules::kYes) {
            state->setString("Collect");
            state->setBMFontFilePath(kGreen);
            button->loadTextureNormal("MenuShopClick.png");
            button->loadTexturePressed("MenuShopClick.png");
        } else {
            state->setString("Claimed");
            state->setBMFontFilePath(kGray);
            button->setEnabled(false);
        }
    }
    button->setTouchEnabled(true);
    button->addTouchEventListener([this, index, button](Ref*, Widget::TouchEventType type) {
        if (type != Widget::TouchEventType::Ended) return;
        // The press is passed on through SelectedMission, because ItemMissionClick takes no
        // argument and runs after the 0.22 seconds of button effect. The last step scales to 0.9
        // by 0.6, the size given when the button was placed; change both together.
        SelectedMission = index;
        button->runAction(Sequence::create(ScaleTo::create(0.05, design_.ScaleX(0.6375f), design_.ScaleY(0.75f)),
                                           ScaleTo::create(0.12, design_.ScaleX(0.945f), design_.ScaleY(0.63f)),
                                           ScaleTo::create(0.05, design_.ScaleX(0.9f), design_.ScaleY(0.6f)),
                                           CallFunc::create([this] { ItemMissionClick(); })));
    });
    MissionList->pushBackCustomItem(row);
    MissionRows.emplace_back(row);
    MissionButtons.emplace_back(button);
    MissionStateLabels.emplace_back(state);
    MissionRewardLabels.emplace_back(amount);
    MissionProgressLabels.emplace_back(progress);
}

// ---------------------------------------------------------------- claims

void HomeMenu::ItemMissionClick() {
    using Reward = MissionRules::Reward;
    const int i = SelectedMission;
    // Besides the table range, the vector size is checked, since the row's widgets are reached by
    // this index further down.
    if (i < 0 || i >= kMissions || static_cast<size_t>(i) >= MissionButtons.size()) return;
    const size_t k = static_cast<size_t>(i);
    const MissionRules::Mission& m = MissionRules::Table()[k];
    eng::Store& store = eng::Engine::get().store();
    // Asks the store afresh instead of trusting the row's caption. A mission finished since the
    // board was built still says Go, yet a press on it claims the reward.
    if (!MissionRules::IsDone(m, DailyMissions::ReadCounters(store))) {
        MissionGoes(i);
        PlayEffect(ScreenKit::kClickSound);
        return;
    }
    // Pays only on kNo. A second tap during the 0.22 second press effect can still arrive after
    // the first one has paid and disabled the button; it finds kYes and stops here.
    if (MissionClaimedFlags[k] != MissionRules::kNo) {
        PlayEffect(ScreenKit::kClickSound);
        return;
    }
    const int amount = MissionRules::RewardAmount(m, PlayerLevel);
    std::string hero;
    // The hero's name stays empty for coins and gems, and PayClaim chooses its way of storing by
    // that.
    if (m.Kind == Reward::HeroCards) hero = MissionRules::CardHero(LastHero, ListDataMap, Draw());
    // The reward, the flag and the points are kept together, with the cards' row when it pays cards.
    std::vector<std::string> claimed = MissionClaimedFlags;
    claimed[k] = MissionRules::kYes;
    // The new totals are held in locals and copied to the members only after the store has
    // accepted them. Adding in long long keeps the sum from overflowing before SaturatedInt brings
    // it back to an int.
    const int process = SaturatedInt(static_cast<long long>(MissionProcess) + m.Points);
    const int coins = SaturatedInt(static_cast<long long>(UserCoins) + (m.Kind == Reward::Coins ? amount : 0));
    const int gems = SaturatedInt(static_cast<long long>(UserGems) + (m.Kind == Reward::Gems ? amount : 0));
    const bool paid = PayClaim(hero, amount, [&](eng::Store& s) {
        if (m.Kind == Reward::Coins) s.setInteger(kUserCoins, coins);
        if (m.Kind == Reward::Gems) s.setInteger(kUserGems, gems);
        DailyMissions::WriteFlags(s, kMissionClaimed, claimed);
        s.setInteger(kMissionProcess, process);
    });
    if (!paid) return;  // nothing paid, nothing marked
    PlayEffect("SaveStat.mp3");
    MissionStateLabels[k]->setString("Claimed");
    MissionStateLabels[k]->setBMFontFilePath(kGray);
    MissionButtons[k]->setEnabled(false);
    MissionProcess = process;
    MissionClaimedFlags = std::move(claimed);
    UserCoins = coins;
    UserGems = gems;
    switch (m.Kind) {
        case Reward::Coins:
            TopBarBump(Kit.Bar.CoinsLabel, UserCoins);
            ClaimedPopup("CoinsSmall.png", amount);
            break;
        case Reward::Gems:
            TopBarBump(Kit.Bar.GemsLabel, UserGems);
            ClaimedPopup("GemIcon.png", amount);
            break;
        case Reward::HeroCards:
            ClaimedPopup("Card" + hero + ".png", amount);
            break;
    }
    // Runs after MissionProcess has its new value, so the bar moves to the new total and
    // milestones just reached start to pulse.
    ChangeProcessMission(true);
    ShowMissionSuccess(true);
}

// Where a mission not yet done sends the player.
void HomeMenu::MissionGoes(int index) {
    using eng::Director;
    switch (MissionRules::Table()[static_cast<size_t>(index)].Action) {
        case MissionRules::Go::Map: GoToScreen(ScreenId::Map); break;
        case MissionRules::Go::Hero: GoToScreen(ScreenId::Hero); break;
        case MissionRules::Go::Shop: GoToScreen(ScreenId::Shop); break;
        case MissionRules::Go::ClosePanel: ShowMission(false); break;  // the chests are on this screen
        // None of the message kinds is set, so ShowMessage opens the question box and its OK
        // button falls through to the last branch of OkMessClick, which asks for the video.
        case MissionRules::Go::VideoPrompt:
            ShowMission(false);
            PlayEffect("Warning.mp3");
            Kit.Message.Text1->setString("Watch Video Ads ");
            Kit.Message.Text2->setString("To Get Reward!");
            ShowMessage(true);
            break;
        case MissionRules::Go::Nothing: break;
    }
}


// Only fills the popup; the claim methods show it afterwards with ShowMissionSuccess.
void HomeMenu::ClaimedPopup(const std::string& picture, int amount) {
    SuccessIcon->setImage(picture);
    SuccessAmount->setString(Times(amount));
}

// Stores a claim through one of two routes: an empty hero runs the writes through StoreNow, and a
// named hero goes through GrantCards with the same writes. The card count is ignored on the first
// route, so coin and gem claims may pass their amount. On failure the player is told why, and the
// caller must leave its members unchanged.
bool HomeMenu::PayClaim(const std::string& hero, int cards, const std::function<void(eng::Store& store)>& stores) {
    std::string whyNot;
    const bool paid = hero.empty() ? PurchaseUnit::StoreNow(stores, whyNot)
                                   : DailyMissions::GrantCards(hero, cards, ListDataHero, stores, whyNot);
    if (paid) return true;
    PlayEffect("Warning.mp3");
    Notify(1.1f, "The reward cannot be claimed now: " + whyNot + ".");
    return false;
}

// ---------------------------------------------------------------- points and milestones

void HomeMenu::ChangeProcessMission(bool animate) {
    using namespace eng;
    // MissionProcess may run past the maximum, for it is never trimmed when points are added. Only
    // the display is limited: the bar stops at kMaxPoints and the label then reads "100".
    const int points = MissionProcess;
    const float target = static_cast<float>(std::clamp(points, 0, MissionRules::kMaxPoints));
    MissionBar->stopAllActions();
    if (animate) MissionBar->runAction(ProgressTo::create(0.5, target));
    else MissionBar->setPercentage(target);
    MissionPointsLabel->setString(points > MissionRules::kMaxPoints ? "100" : std::to_string(points));
    // When animating, the bar still shows the old value at this moment, so the points themselves
    // decide which milestones are reached. Without animation the bar has just been set and can be
    // read back.
    const float reached = animate ? static_cast<float>(points) : MissionBar->getPercentage();
    for (size_t i = 0; i < kMilestones; ++i) {
        const int k = static_cast<int>(i) + 1;
        // Stopping at the first milestone out of reach relies on thresholds that rise with the
        // number. The loop only turns dots green, so a fall in points needs ClearMilestones first.
        if (static_cast<float>(MissionRules::MilestoneThreshold(k)) > reached) break;
        MilestoneDots[i]->setImage(kGreenDot);
        if (MilestoneClaimedFlags[i] != MissionRules::kYes) RewardPulse(MilestoneHints[i]);
        else MilestoneClaimedLabels[i]->setVisible(true);
    }
}

// The pulse of a reward that waits for its claim.
void HomeMenu::RewardPulse(eng::Sprite* hint) {
    using namespace eng;
    // This is called again after later claims for hints that already pulse; stopping first keeps
    // two loops from running on one sprite. One round lasts 0.52 seconds: 0.12 to grow, 0.3 to
    // hold and 0.1 to shrink to nothing.
    hint->stopAllActions();
    hint->setVisible(true);
    hint->runAction(RepeatForever::create(Sequence::create(
        Spawn::create(FadeIn::create(0.12), ScaleTo::create(0.12, design_.ScaleX(0.55f), design_.ScaleY(0.55f))),
        DelayTime::create(0.3), Spawn::create(FadeIn::create(0.1), ScaleTo::create(0.1, 0.0f)))));
}

void HomeMenu::MissionRewardClick(int milestone) {
    using Reward = MissionRules::Reward;
    if (milestone < 1 || milestone > kMilestones) return;
    // A press while the success popup shows (the button's own press effect gave it back) only
    // dismisses the popup, as a touch anywhere does.
    if (IsMissionSuccessShown) {
        ShowMissionSuccess(false);
        return;
    }
    const size_t i = static_cast<size_t>(milestone - 1);
    EffectBtClick(MilestoneButtons[i], true);
    if (MilestoneClaimedFlags[i] != MissionRules::kNo) {
        PlayEffect(ScreenKit::kClickSound);
        return;
    }
    // The bar as it shows now decides.
    if (MissionBar->getPercentage() < static_cast<float>(MissionRules::MilestoneThreshold(milestone))) {
        // Also reached while the bar is still travelling after a mission claim. With a threshold
        // of 40 and the bar passing 31 on its way to 45, the press is refused until the bar gets
        // there.
        PlayEffect("Notify.mp3");
        Notify(0.8f, "Reward conditions are not met.");
        return;
    }
    const int amount = MissionRules::MilestoneAmount(milestone, PlayerLevel);
    const bool cards = MissionRules::MilestoneReward(milestone) == Reward::HeroCards;
    // As with missions, an empty name sends PayClaim down the coin route, and a drawn hero down
    // the card route.
    const std::string hero = cards ? MissionRules::MilestoneHero(milestone, Draw()) : std::string();
    std::vector<std::string> claimed = MilestoneClaimedFlags;
    claimed[i] = MissionRules::kYes;
    const int coins = SaturatedInt(static_cast<long long>(UserCoins) + (cards ? 0 : amount));
    const bool paid = PayClaim(hero, amount, [&](eng::Store& s) {
        if (!cards) s.setInteger(kUserCoins, coins);
        DailyMissions::WriteFlags(s, kMissionReward, claimed);
    });
    if (!paid) return;  // stays unclaimed
    PlayEffect("SaveStat.mp3");
    if (cards) {
        ClaimedPopup("Card" + hero + ".png", amount);
    } else {
        UserCoins = coins;
        TopBarBump(Kit.Bar.CoinsLabel, UserCoins);
        ClaimedPopup("CoinsSmall.png", amount);
    }
    // The flags must change before ChangeProcessMission runs, or it would start the pulse again on
    // the milestone just claimed.
    MilestoneClaimedFlags = std::move(claimed);
    MilestoneClaimedLabels[i]->setVisible(true);
    MilestoneHints[i]->stopAllActions();
    MilestoneHints[i]->setVisible(false);
    // Claiming a milestone adds no points, so this redraws the marks from the same total. The
    // first milestone skips it and relies on the three lines above for its own mark and hint.
    if (milestone >= 2) ChangeProcessMission(true);
    ShowMissionSuccess(true);
}

// ---------------------------------------------------------------- the daily check

void HomeMenu::CheckRefreshMission() {
    eng::Engine& engine = eng::Engine::get();
    // Yields both the seconds left until the next refresh and whether a new day has begun. The
    // seconds go into the shared countdown, where MissionRefreshTime reads them; if that countdown
    // does not exist, they are dropped and the reader gets 0.
    const MissionRules::DayCheck check = DailyMissions::CheckDay(engine.store(), engine.clock().now());
    if (kMissionCountdown < Timekeeping.Countdowns.size())
        Timekeeping.Countdowns[kMissionCountdown].Seconds = static_cast<float>(check.RefreshSeconds);
    if (check.Reset) MissionDayReset();
}

float HomeMenu::MissionRefreshTime() const {
    return kMissionCountdown < Timekeeping.Countdowns.size() ? Timekeeping.Countdowns[kMissionCountdown].Seconds : 0;
}

// A new mission day while the screen is up: the panels that show the old day show the new one, so
// no claim writes yesterday's flags or points into today.
void HomeMenu::MissionDayReset() {
    MissionProcess = 0;
    // The list may not have been created yet, hence the null test. With the panel closed, zeroing
    // the points is enough, since MissionClick reloads the points and flags before the next
    // opening.
    if (MissionList && MissionList->isVisible()) {
        // The order matters: the dots and marks are cleared first because the last call only adds
        // them, and the new day's points and flags are read from the store before that call draws
        // them.
        ClearMilestones();
        ChangeRefreshMission();
        ChangeProcessMission(false);
    }
    if (IsVideoPanelShown) ShowRewardVideo(false);
}
