// The fight's heads-up display and overlays, built in one pass before anything else of the fight:
// pads, action and pause buttons, the special ring, cut-in and warning strips, banners, the clock
// and the event counters. Everything but the button menu starts unseen (hidden, transparent or at
// scale 0); the fight's start and its rules bring each in. Also the HUD slot places of the player's
// side and the points a keyboard or gamepad drives.
#include <functional>
#include <utility>
#include <vector>
#include <string>

#include "engine/Engine.h"
#include "engine/actions/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/InputMap.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/NodeNames.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "fight/GamePlay.h"
#include "kit/DesignLayout.h"
#include "rules/StagePatterns.h"

namespace {

using HudPart = StagePatterns::HudPart;

// How a HUD node starts: its draw depth, opacity and visibility.
struct Look {
    // Calls fill these by position, so {0, 100, false} means depth 0, opacity 100, unseen. A new
    // field belongs at the end, or those calls change meaning.
    int z = 0;
    int opacity = 255;
    bool visible = true;
};

// Names, places (a design point of the 1334 x 768 frame), scales and adds a node.
template <class T>
T* Placed(eng::Node* parent, T* node, const std::string& name, eng::Vec2 point, eng::Vec2 scale, const Look& look,
          const DesignLayout& layout) {
    // Point and scale both go through the layout, so callers write design numbers and never screen
    // ones. The look's z is used only on joining the parent; a later change of depth needs
    // setLocalZOrder, as the cut-in and the pads do.
    node->setName(name);
    node->setPosition(layout.Point(point));
    layout.SetScale(node, scale.x, scale.y);
    node->setOpacity(look.opacity);
    node->setVisible(look.visible);
    parent->addChild(node, look.z);
    return node;
}

eng::Sprite* Image(eng::Node* parent, const std::string& name, const std::string& image, eng::Vec2 point,
                   eng::Vec2 scale, const Look& look, const DesignLayout& layout) {
    return Placed(parent, eng::Sprite::create(image), name, point, scale, look, layout);
}

// A bitmap-font label, anchored at its middle unless told otherwise.
eng::Label* Text(eng::Node* parent, const std::string& name, const std::string& font, const std::string& text,
                 eng::Vec2 point, eng::Vec2 scale, const Look& look, const DesignLayout& layout,
                 eng::Vec2 anchor = {0.5f, 0.5f}) {
    // The anchor is set apart from the rest because Placed leaves it alone. With {1, 0.5} the text
    // ends at its point, with {0, 0.5} it starts there.
    eng::Label* label = eng::Label::createWithBMFont(font, text);
    label->setAnchorPoint(anchor);
    return Placed(parent, label, name, point, scale, look, layout);
}

// A progress bar over an image: a bar growing from the left (across) or from the bottom (up),
// or a radial ring.
enum class Fill { Across, Up, Ring };
eng::ProgressBar* Bar(eng::Node* parent, const std::string& name, const std::string& image, Fill fill, float percent,
                      eng::Vec2 point, eng::Vec2 scale, const Look& look, const DesignLayout& layout) {
    eng::ProgressBar* bar = eng::ProgressBar::create(eng::Sprite::create(image));
    // A ring turns about the middle of its picture, while a bar grows from the lower left corner
    // and the change rate picks the axis: {1, 0} alters only the width, {0, 1} only the height.
    if (fill == Fill::Ring) {
        bar->setType(eng::ProgressBar::Type::Radial);
        bar->setMidpoint({0.5f, 0.5f});
        bar->setBarChangeRate({1, 1});
    } else {
        bar->setType(eng::ProgressBar::Type::Bar);
        bar->setMidpoint({0, 0});
        bar->setBarChangeRate(fill == Fill::Across ? eng::Vec2{1, 0} : eng::Vec2{0, 1});
    }
    bar->setPercentage(percent);
    return Placed(parent, bar, name, point, scale, look, layout);
}

// An image button of the HUD menu: one picture for every look; hidden and disabled unless `shown`.
eng::MenuItemImage* MenuButton(eng::Menu* menu, const std::string& name, const std::string& image, eng::Vec2 point,
                               eng::Vec2 scale, int opacity, bool shown, std::function<void()> handler,
                               const DesignLayout& layout) {
    // Being shown and being opaque are separate here: `shown` sets both visibility and enabling,
    // while opacity 0 with `shown` true gives a live button with no picture of its own, which is
    // how the attack button is made.
    eng::MenuItemImage* item = eng::MenuItemImage::create(image, image, image, std::move(handler));
    Placed(menu, item, name, point, scale, {0, opacity, shown}, layout);
    item->setEnabled(shown);
    return item;
}

// A strip's partner lies 1350 units to its right.
eng::Vec2 RightOf(const eng::Node* strip, float y, const DesignLayout& layout) {
    // Takes the strip's screen x back to design units, because the result goes through the layout
    // again in Placed. A strip at design x 667 gives 2017. The strip must already be placed; y is
    // a design value and passes through unchanged.
    const eng::Vec2 origin = layout.Origin();
    return {(strip->getPositionX() - origin.x) / layout.UnitX() + 1350, y};
}

}  // namespace

// Reads IsBossMap, ModeGame, TimeLeft and CountBags, so these must be set beforehand. What the map
// or mode does not call for is not built here, and code that shows it later has to test for that,
// as ShowWarningBoss and ShowPad do. It is meant to run once per fight: the nodes of ActionBar,
// CoinBags and CoinBagTexts are appended, so a second run would double them.
void GamePlay::CreateText() {
    using namespace eng;
    const DesignLayout layout = DesignLayout::Current();
    // The three starts differ in what brings a node in: a hidden one needs only setVisible, a
    // clear one only a fade, and a clearHidden one needs both. Changing a node's start means
    // changing the code that shows it.
    const Look hidden{0, 255, false};
    const Look clear{0, 0, true};
    const Look clearHidden{0, 0, false};
    // The look is taken by value, so giving it a depth leaves the shared three as they are.
    auto at = [](int z, Look look) {
        look.z = z;
        return look;
    };

    // Opacity 100 is also the value ShowEffectSkill puts back when the cut-in ends; during the
    // cut-in it is 150.
    Dimmer = Image(this, "Dimmer", "BgBlack.png", {667, 384}, {1, 20}, {0, 100, false}, layout);
    SpecBg1 = Image(this, "SpecBg1", "specialBgB.png", {667, 154}, {1, 3}, clear, layout);
    // The first strip has to be placed before this line, as its partner's x is worked out from it.
    SpecBg2 = Image(this, "SpecBg2", "specialBgB.png", RightOf(SpecBg1.get(), 154, layout), {1, 3}, clear, layout);
    // The whole set is made together or not at all, so testing one member, as ShowWarningBoss does
    // with SkullWarn1, answers for all of them.
    if (IsBossMap) {
        SkullWarn1 = Image(this, "SkullWarn1", "SkullWarn.png", {667, 454}, {1.014f, 3}, clear, layout);
        SkullWarn2 = Image(this, "SkullWarn2", "SkullWarn.png", RightOf(SkullWarn1.get(), 454, layout),
                           {1.014f, 3}, clear, layout);
        WarnStrip1 = Image(this, "WarnStrip1", "WarningBoss.png", {667, 454}, {1.014f, 3}, clear, layout);
        WarnStrip2 = Image(this, "WarnStrip2", "WarningBoss.png", RightOf(WarnStrip1.get(), 454, layout),
                           {1.014f, 3}, clear, layout);
        WarnBrush = Image(this, "WarnBrush", "BgBrush2.png", {667, 459}, {6, 6}, clear, layout);
        WarnBrushBar = Bar(this, "WarnBrushBar", "BgBrush.png", Fill::Across, 0, {667, 454}, {1.5f, 1.5f}, clear,
                           layout);
        // Its height scale is 0, so it has to be stretched as well as shown and faded in.
        TalkBubble = Image(this, "TalkBubble", "BgTalk.png", {667, 439}, {1, 0}, clearHidden, layout);
        // Anchored at its left edge, so a longer line of talk grows to the right from the same
        // start.
        TalkLabel = Text(this, "TalkLabel", "fonts/GrayFont.fnt", "Here You Are!", {667, 439}, {0.65f, 0.7f},
                         clearHidden, layout, {0, 0.5f});
    }
    BannerBrush = Image(this, "BannerBrush", "BgBrush2.png", {667, 439}, {6, 6}, clear, layout);
    // Shared by two shows: the start banner uses it at scale 1.5, and ShowEffectSkill borrows it
    // at scale 1 and gives the 1.5 back when it hides.
    BannerBrushBar =
        Bar(this, "BannerBrushBar", "BgBrush.png", Fill::Across, 0, {667, 434}, {1.5f, 1.5f}, clear, layout);
    // ShowWarningBoss uses this same sprite with another picture, so its image, place and depth
    // are not fixed after this point.
    BannerText = Image(this, "BannerText", "BattleText.png", {667, 434}, {10, 10}, clear, layout);
    GoSign = Image(this, "GoSign", "Goes.png", {1247, 494}, {1, 1}, clearHidden, layout);
    // Depth 1 holds only until the first cut-in, which sets the depths of the bar and its label
    // from its own z.
    SkillNameBar =
        Bar(this, "SkillNameBar", "BgSpecSkill.png", Fill::Up, 0, {667, 534}, {1.05f, 1.05f}, at(1, clear), layout);
    SkillNameLabel = Text(this, "SkillNameLabel", "fonts/ComboFont.fnt", "Tiger Punch", {667, 294}, {5, 5},
                          at(1, clear), layout);
    HitComboBar =
        Bar(this, "HitComboBar", "BgHitCombo.png", Fill::Up, 0, {157, 486}, {1.05f, 1}, at(9999, clear), layout);
    // The number ends at x 137 and the word after it starts at the same x, so going from 9 to 10
    // widens the number to the left and never pushes into the word.
    HitCountLabel = Text(this, "HitCountLabel", "fonts/RedFont.fnt", "1", {137, 499}, {1.3f, 0}, at(9999, clear),
                         layout, {1, 0.5f});
    HitsLabel = Text(this, "HitsLabel", "fonts/RedFont.fnt", "Hits", {137, 496}, {1.3f, 0}, at(9999, clear), layout,
                     {0, 0.5f});
    // Base and thumb start at scale 0 and unseen. ShowPad brings their opacity and the base's
    // scale but does not make them visible, so that has to be done separately.
    MovePadBase = Image(this, "MovePadBase", "GamePad.png", {247, 219}, {0, 0}, at(9999, clearHidden), layout);
    MovePadThumb = Image(this, "MovePadThumb", "GamePadBt.png", {247, 219}, {0, 0}, at(9999, clearHidden), layout);
    // In the other modes both stay unset here, which the control list below, RegisterControls and
    // ShowPad each allow for.
    if (ModeGame == ModeBeatRun) {
        AimPadBase = Image(this, "AimPadBase", "GamePad.png", {1087, 219}, {0, 0}, at(9999, clear), layout);
        AimPadThumb = Image(this, "AimPadThumb", "GamePadBt.png", {1087, 219}, {0, 0}, at(9999, clear), layout);
    }
    // Depth 9997 puts the panel just under the menu at 9998, so the resume, replay and home
    // buttons draw over it; the title goes above both at 9999.
    PausePanel = Image(this, "PausePanel", "BgMessage.png", {667, 374}, {1.3f, 0}, at(9997, hidden), layout);
    PauseTitle = Text(this, "PauseTitle", "fonts/YellowFont.fnt", "Pause Game", {667, 489}, {0.95f, 1},
                      at(9999, hidden), layout);

    // The menu must exist before the first MenuButton call, which adds to it. Set at 0, 0, it lets
    // its items use the same points as nodes added straight to the fight.
    HudMenu = Menu::create();
    HudMenu->setName("HudMenu");
    HudMenu->setPosition(0, 0);
    addChild(HudMenu.get(), 9998);
    Menu* menu = HudMenu.get();
    ChangeButton = MenuButton(menu, "ChangeButton", "ChangeBt.png", {1217, 684}, {1.2f, 1.2f}, 255, false,
                              [this] { ChangeClick(); }, layout);
    // Enabled from the start but at scale 0 and opacity 0, so it has no size until it is scaled
    // up. The picture the player sees is AttackIcon, a separate node above the menu; the two share
    // a point and must be moved and scaled together.
    AttackButton = MenuButton(menu, "AttackButton", "EmptyButton.png", {1157, 134}, {0, 0}, 0, true,
                              [this] { AttackClick(); }, layout);
    AttackIcon = Image(this, "AttackIcon", "AttackBt.png", {1157, 134}, {0, 0}, at(9999, clear), layout);
    // The same split as the attack button: the item takes the press and PickUpIcon at the same
    // point carries the picture, so both have to be shown and hidden together.
    PickUpButton = MenuButton(menu, "PickUpButton", "EmptyButton.png", {1187, 314}, {1, 1}, 140, false,
                              [this] { PickUpClick(); }, layout);
    PickUpIcon = Image(this, "PickUpIcon", "PickUpBt.png", {1187, 314}, {1, 1}, at(9998, hidden), layout);
    // ShowComboBt later gives this item the hero's skill picture and runs it in step with
    // ComboFrame.
    ComboButton = MenuButton(menu, "ComboButton", "EmptyButton.png", {967, 104}, {1, 1}, 0, false,
                             [this] { ComboClick(); }, layout);
    ComboFrame = Image(this, "ComboFrame", "EmptyButton.png", {967, 104}, {1, 1}, at(9998, hidden), layout);

    // This is a widget rather than a menu item, so it is added to the fight itself and reports
    // each phase of a touch instead of a single click. Placed does not touch enabling, hence the
    // separate call that switches it off.
    SpecButton = Button::create("PickUpBt.png", "PickUpBt.png");
    Placed(this, SpecButton.get(), "SpecButton", {1017, 259}, {0, 0}, at(9999, clearHidden), layout);
    SpecButton->setEnabled(false);
    SpecButton->addTouchEventListener(
        [this](Ref* sender, Widget::TouchEventType type) { SpecButtonTouched(sender, type); });
    // Starts full at 100 and lies on the button's point. SpecButtonTouched scales button, ring and
    // frame alike, so the three should keep equal scales.
    SpecRing = Bar(this, "SpecRing", "FullButton.png", Fill::Ring, 100, {1017, 259}, {0, 0}, at(9999, clearHidden),
                   layout);
    SpecFrame = Image(this, "SpecFrame", "EmptyButton.png", {1017, 259}, {0, 0}, at(9998, hidden), layout);
    // Six icons in a row, 60 design units apart: index 0 stands at x 250 and index 5 at 250 + 60 *
    // 5 = 550.
    for (int i = 0; i < 6; ++i)
        ActionBar.emplace_back(Image(this, NodeNames::indexed("ActionBar", static_cast<size_t>(i)), "AttackBt.png",
                                     {250.0f + 60 * static_cast<float>(i), 629}, {0.45f, 0.45f}, at(9999, hidden),
                                     layout));

    // The pads and buttons lie over the street: drawn without their art, they let the fighters show.
    for (Node* control : std::initializer_list<Node*>{MovePadBase.get(), MovePadThumb.get(), AimPadBase.get(),
                                                      AimPadThumb.get(), AttackButton.get(), AttackIcon.get(),
                                                      PickUpButton.get(), PickUpIcon.get(), ComboButton.get(),
                                                      ComboFrame.get(), SpecButton.get(), SpecRing.get(),
                                                      SpecFrame.get(), ChangeButton.get()})
        if (control) control->setSeeThroughStandIn(true);

    // The three pause choices stand in a row 175 units apart, at 492, 667 and 842, over the pause
    // panel. They start disabled, so showing them takes setEnabled as well as setVisible.
    ResumeButton = MenuButton(menu, "ResumeButton", "PauseBt.png", {492, 354}, {1.2f, 1.2f}, 255, false,
                              [this] { ResumeClick(); }, layout);
    ReplayButton = MenuButton(menu, "ReplayButton", "ReplayBt.png", {667, 354}, {1.2f, 1.2f}, 255, false,
                              [this] { ReplayClick(); }, layout);
    HomeButton = MenuButton(menu, "HomeButton", "HomeBt.png", {842, 354}, {1.2f, 1.2f}, 255, false,
                            [this] { HomeClick(); }, layout);
    PauseButton = MenuButton(menu, "PauseButton", "PauseBt.png", {667, 684}, {1.2f, 1.2f}, 255, false,
                             [this] { PauseClick(); }, layout);

    // The text is taken from TimeLeft once, here; a later change of the clock has to set the
    // string itself.
    TimeLabel = Text(this, "TimeLabel", "fonts/RedFont.fnt", std::to_string(TimeLeft), {667, 584}, {2.3f, 2}, clear,
                     layout);
    // The range test leans on the order of the mode values: a mode placed between ModeQuest3 and
    // ModeQuest5 would get a marker too.
    if (ModeGame >= ModeQuest3 && ModeGame <= ModeQuest5) {
        MarkerLabel = Text(this, "MarkerLabel", "fonts/ComboFont.fnt", "1P", {667, 384}, {0.75f, 0.65f},
                           at(9998, hidden), layout);
        if (ModeGame == ModeQuest5) MarkerLabel->setString("VIP");
        // One blink lasts 0.25 + 0.3 + 0.15 = 0.7 s and repeats without end. It keeps writing the
        // label's opacity, so show or hide the marker by visibility, not by opacity.
        MarkerLabel->runAction(RepeatForever::create(
            Sequence::create(FadeIn::create(0.25), DelayTime::create(0.3), FadeOut::create(0.15))));
    }
    // Bag and text are appended in pairs, so index i in CoinBags and in CoinBagTexts belongs to
    // the same bag. With CountBags at 0 both stay empty.
    if (ModeGame == ModeCarDodge) {
        for (int i = 0; i < CountBags; ++i) {
            const size_t n = static_cast<size_t>(i);
            CoinBags.emplace_back(Image(this, NodeNames::indexed("CoinBags", n), "CoinBag.png", {667, 384}, {1, 1},
                                        clearHidden, layout));
            CoinBagTexts.emplace_back(Text(this, NodeNames::indexed("CoinBagTexts", n), "fonts/YellowFont.fnt",
                                           "+10", {667, 384}, {7, 6.75f}, at(9999, hidden), layout));
        }
    }
    // This too leans on the order of the mode values, and it includes the car dodge mode handled
    // just above.
    if (ModeGame >= ModeCarDodge && ModeGame <= ModeCarRun) {
        const Look counter = at(9999, clearHidden);
        // Three columns stand on the panel, each with its caption at y 714 and its number 50 units
        // below at 664. All share one look, so they need both visibility and a fade.
        CounterPanel = Image(this, "CounterPanel", "TextField.png", {1032, 694}, {1.6f, 2}, counter, layout);
        PointsCaption = Text(this, "PointsCaption", "fonts/YellowFont.fnt", "Points", {867, 714}, {0.95f, 0.9f},
                             counter, layout);
        PointsLabel = Text(this, "PointsLabel", "fonts/GreenFont.fnt", "0", {877, 664}, {0.9f, 0.8f}, counter, layout);
        CoinsCaption = Text(this, "CoinsCaption", "fonts/YellowFont.fnt", "Coins", {1022, 714}, {0.95f, 0.9f},
                            counter, layout);
        CoinsLabel = Text(this, "CoinsLabel", "fonts/GreenFont.fnt", "0", {1022, 664}, {0.9f, 0.8f}, counter, layout);
        TargetCaption = Text(this, "TargetCaption", "fonts/YellowFont.fnt", "Cars", {1187, 714}, {0.95f, 0.9f},
                             counter, layout);
        TargetLabel =
            Text(this, "TargetLabel", "fonts/GreenFont.fnt", "0", {1187, 664}, {0.9f, 0.8f}, counter, layout);
    }
}

// Takes every phase of the touch but acts only on Ended, so a press that ends in another way does
// not set off the special.
void GamePlay::SpecButtonTouched(eng::Ref*, eng::Widget::TouchEventType type) {
    using namespace eng;
    if (type != Widget::TouchEventType::Ended) return;
    SpecButton->stopAllActions();
    const DesignLayout layout = DesignLayout::Current();
    auto scaleTo = [&layout](double seconds, float s) { return ScaleTo::create(seconds, layout.ScaleX(s), layout.ScaleY(s)); };
    // Each node gets its own sequence: down to 0.8, over to 1.05 and back to 1 in 0.05 + 0.12 +
    // 0.05 = 0.22 s. SpecClick follows at once and does not wait for it.
    for (Node* node : std::initializer_list<Node*>{SpecButton.get(), SpecRing.get(), SpecFrame.get()})
        node->runAction(Sequence::create(scaleTo(0.05, 0.8f), scaleTo(0.12, 1.05f), scaleTo(0.05, 1)));
    SpecClick();
}

namespace {

// The fight's points as the controls file names them.
constexpr const char* kMovePad = GamePlay::kMovePadName;
// Both aliases stand for the names held in GamePlay, so registering and unregistering cannot drift
// apart.
constexpr const char* kAimPad = GamePlay::kAimPadName;

}  // namespace

// Registering and unregistering both walk this list, so a button added here is covered at both
// ends. The nodes are read at the time of the call and may be null before CreateText has run. The
// resume, replay and home buttons are not in it.
std::vector<std::pair<const char*, eng::Node*>> GamePlay::ControlButtons() const {
    return {{"AttackButton", AttackButton.get()}, {"PickUpButton", PickUpButton.get()},
            {"ComboButton", ComboButton.get()},   {"SpecButton", SpecButton.get()},
            {"ChangeButton", ChangeButton.get()}, {"PauseButton", PauseButton.get()}};
}

// Has to follow CreateText: a control not yet made is skipped without a word and stays undriven.
void GamePlay::RegisterControls() {
    eng::InputMap& map = eng::InputMap::instance();
    const DesignLayout layout = DesignLayout::Current();
    // A pad's radius is half its base's picture, in design units across.
    auto pad = [&](const char* name, eng::Sprite* base) {
        // Worked out from the picture's size and not the node's scale, which is 0 when the pad is
        // made. A base 200 wide with a unit of 0.5 gives 200 / 2 * 0.5 = 50.
        if (base) map.registerPad(name, base, base->getContentSize().width / 2 * layout.UnitX());
    };
    pad(kMovePad, MovePadBase.get());
    pad(kAimPad, AimPadBase.get());
    for (auto [name, node] : ControlButtons())
        if (node) map.registerButton(name, node);
}

// Goes by name alone, with no test of the nodes, so it also passes the aim pad's name in modes
// where RegisterControls skipped it.
void GamePlay::UnregisterControls() {
    eng::InputMap& map = eng::InputMap::instance();
    eng::EventDispatcher& events = eng::Engine::get().events();
    // A key still held lets its touch go, so nothing of this fight stays pressed.
    for (const char* pad : {kMovePad, kAimPad}) map.unregister(pad, events);
    for (auto [name, node] : ControlButtons()) map.unregister(name, events);
}

// ---- HUD slots of the player's side

namespace {

// Slot offsets count from the middle of the frame, unlike the points in CreateText, where the
// middle is 667, 384. The layout is read at each call, so the result fits the current one.
eng::Vec2 SlotPoint(StagePatterns::Offset offset) {
    return DesignLayout::Current().FromCentre(offset.x, offset.y);
}

}  // namespace

// The getters without Move in their name give the starting places, one for each HUD part. The
// index goes on unchecked, so the caller must keep it within what StagePatterns holds.
eng::Vec2 GamePlay::GetLocalIcon(int index) const { return SlotPoint(StagePatterns::HudStart(HudPart::Icon, index)); }
eng::Vec2 GamePlay::GetLocalBar(int index) const { return SlotPoint(StagePatterns::HudStart(HudPart::Bar, index)); }
eng::Vec2 GamePlay::GetLocalProgress(int index) const {
    return SlotPoint(StagePatterns::HudStart(HudPart::Progress, index));
}
eng::Vec2 GamePlay::GetLocalLabel(int index) const {
    return SlotPoint(StagePatterns::HudStart(HudPart::Label, index));
}
eng::Vec2 GamePlay::GetLocalComboProg(int index) const {
    return SlotPoint(StagePatterns::HudStart(HudPart::ComboProg, index));
}
// From here on the getters give the moved place of the same part and index. A new HUD part needs a
// getter in both groups.
eng::Vec2 GamePlay::GetLocalIconMove(int index) const {
    return SlotPoint(StagePatterns::HudMoved(HudPart::Icon, index));
}
eng::Vec2 GamePlay::GetLocalBarMove(int index) const {
    return SlotPoint(StagePatterns::HudMoved(HudPart::Bar, index));
}
eng::Vec2 GamePlay::GetLocalProgressMove(int index) const {
    return SlotPoint(StagePatterns::HudMoved(HudPart::Progress, index));
}
eng::Vec2 GamePlay::GetLocalLabelMove(int index) const {
    return SlotPoint(StagePatterns::HudMoved(HudPart::Label, index));
}
eng::Vec2 GamePlay::GetLocalComboProgMove(int index) const {
    return SlotPoint(StagePatterns::HudMoved(HudPart::ComboProg, index));
}
