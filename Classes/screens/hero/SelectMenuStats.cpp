// The stat panel: the shown hero's detail, its three layouts (the bar where it rests, the detail
// with the point buttons or the level-up view, the raised bar over the item picker), and the stat
// points placed, undone and saved.
#include "engine/Engine.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Store.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "rules/HeroRules.h"
#include "rules/Saturate.h"
#include "screens/hero/SelectMenu.h"
#include "save/StoredKeys.h"

namespace {

// Green marks growth and gains, red marks what a change would take away.
constexpr const char* kGreen = "fonts/GreenFont.fnt";
constexpr const char* kRed = "fonts/RedFont.fnt";

int Trunc(float value) { return TruncatedInt(value); }

}  // namespace

// ---------------------------------------------------------------- the detail

float SelectMenu::GetGrowUpStat(bool atk, bool def, bool hp, bool crit) const {
    // The callers here set one flag at a time and so get the growth of a single stat for the
    // current hero.
    return HeroRules::GetGrowUpStat(CurrentHero.HeroName, atk, def, hp, crit);
}

// Fills the panel from CurrentHero and renews the values other methods work from: the growth per
// point, HeroPointLeft and the level-up cost. Run it after CurrentHero changes and before
// ResetGrowUpText, which prints the growth.
void SelectMenu::ChangeDetailHero() {
    const DataHero& h = CurrentHero;
    GrowAtk = GetGrowUpStat(true, false, false, false);
    GrowDef = GetGrowUpStat(false, true, false, false);
    GrowHp = GetGrowUpStat(false, false, true, false);
    GrowCrit = GetGrowUpStat(false, false, false, true);
    HeroNameLabel->setString(h.HeroName);
    // The working count that PlacePoint draws on. CurrentHero.HeroPoint stays as it is while
    // points are placed, so the two may differ until a save or an undo.
    HeroPointLeft = h.HeroPoint;
    // Emptied first, because ShowBarStat and MoveStatBarDown read a full CardBarFull as "ready to
    // level up". A hero with too few cards would otherwise inherit the 100 of the one shown
    // before.
    CardBarFull->setPercentage(0);
    const int need = HeroRules::NextLvHero(h.HeroLv);
    const float fill = HeroRules::CardPercent(h);
    if (fill >= 100) {
        CardBarFull->setPercentage(100);
        CardBarFull->setVisible(true);
        CardBar->setVisible(false);
        // Worked out when the cards suffice, since the level-up is offered in that case.
        CostUpHero = HeroRules::GetHeroCostUp(h.HeroName, h.HeroLv);
        CostLabel->setString(Format("%d", CostUpHero));
    } else {
        CardBar->setPercentage(fill);
        CardBar->setVisible(true);
        CardBarFull->setVisible(false);
    }
    LevelLabel->setString(Format("%d", h.HeroLv));
    // From level 10 on the number has two digits and is drawn narrower, to fit the same star.
    DesignScale(LevelLabel, h.HeroLv > 9 ? 0.65f : 1.0f, 0.7f);
    CardLabel->setString(Format("%d%s%d", h.HeroNumber, "/", need));
    // Base and bonus are added before the fraction is dropped: 10.6 + 0.6 = 11.2 shows 11.
    AtkLabel->setString(Format("%d", Trunc(h.Atk + h.AtkAdd)));
    DefLabel->setString(Format("%d", Trunc(h.Def + h.DefAdd)));
    HpLabel->setString(Format("%d", Trunc(h.Hp + h.HpAdd)));
    CritLabel->setString(Format("%0.1f", h.Crit + h.CritAdd));
    PointLabel->setString(Format("%d", h.HeroPoint));
    PoolLabel->setString(Format("%d", UserPoints));
    // With no points on the hero or in the pool there is nothing to place, so the undo button
    // turns to the reset. The sum is in long long to keep two large counts from overflowing.
    if (static_cast<long long>(UserPoints) + h.HeroPoint == 0) {
        UndoCaption->setString("RESET");
        IsResetStat = true;
    }
}

void SelectMenu::ResetGrowUpText() {
    // Back to green, since ShowGrowBonus may have left the labels red.
    for (eng::Label* l : GrowLabels()) l->setBMFontFilePath(kGreen);
    // Parentheses mark what one point would add: a growth of 4.7 reads "(4)". Crit grows in
    // smaller steps and keeps one decimal.
    AtkGrowLabel->setString(Format("(%d)", Trunc(GrowAtk)));
    DefGrowLabel->setString(Format("(%d)", Trunc(GrowDef)));
    HpGrowLabel->setString(Format("(%d)", Trunc(GrowHp)));
    CritGrowLabel->setString(Format("(%0.1f)", GrowCrit));
}

// Borrows the growth labels to show a bonus gained or lost: an Atk of 5 reads "+5" in green or
// "-5" in red. ResetGrowUpText brings the growth back.
void SelectMenu::ShowGrowBonus(const StatVector& bonus, bool grant) {
    const char* sign = grant ? "+" : "-";
    AtkGrowLabel->setString(sign + Format("%d", Trunc(bonus.Atk)));
    DefGrowLabel->setString(sign + Format("%d", Trunc(bonus.Def)));
    HpGrowLabel->setString(sign + Format("%d", Trunc(bonus.Hp)));
    CritGrowLabel->setString(sign + Format("%0.1f", bonus.Crit));
    for (eng::Label* l : GrowLabels()) {
        l->setBMFontFilePath(grant ? kGreen : kRed);
        // Full opacity, because MoveStatBarUp leaves these labels transparent.
        l->setOpacity(255);
    }
}

void SelectMenu::SetGrowOpacity(int opacity) {
    for (eng::Label* l : GrowLabels()) l->setOpacity(opacity);
}

// ---------------------------------------------------------------- layouts

std::vector<SelectMenu::PanelPlace> SelectMenu::StatPlaces(StatLayout layout) const {
    // Used as the row of the tables below and by pick, so the enum's order must stay Bar, Detail,
    // Raised.
    const int which = static_cast<int>(layout);  // Bar, Detail, Raised
    // Takes the value for the current layout. The three arguments must have one type, which is why
    // the floats and vectors are spelled out.
    auto pick = [which](auto bar, auto detail, auto raised) { return which == 0 ? bar : which == 1 ? detail : raised; };
    const bool twoDigits = CurrentHero.HeroLv > 9;
    // Builds the target of each panel node without moving anything; RunStatLayout does that. The
    // last field of an entry is the fade: 1 fades in, -1 fades out, 0 leaves the opacity alone.
    std::vector<PanelPlace> p;
    p.push_back({StatPanelBg, {0, pick(-200.f, -55.f, 80.f)}, pick(eng::Vec2{1, 0.95f}, eng::Vec2{1.6f, 2.2f},
                                                                  eng::Vec2{1, 0.95f}), 0});
    const eng::Vec2 rowScale = pick(eng::Vec2{1, 0.8f}, eng::Vec2{1.6f, 1.15f}, eng::Vec2{1, 0.8f});
    // One line per layout, one column per stat. The rows lie 42 units apart in the bar and the
    // raised bar, 65 in the larger detail.
    const float rowY[3][4] = {{-158, -200, -242, -284}, {80, 15, -50, -115}, {122, 80, 38, -4}};
    eng::Sprite* rows[] = {StatRowBg1, StatRowBg2, StatRowBg3, StatRowBg4};
    for (int i = 0; i < 4; ++i) p.push_back({rows[i], {0, rowY[which][i]}, rowScale, 0});
    // The row behind the points. In the bar it rests at -284, exactly behind the fourth row, and
    // is faded out; the detail slides it out below and fades it in.
    p.push_back({StatRowBg5, {0, pick(-284.f, -180.f, -46.f)}, rowScale, which == 1 ? 1 : -1});
    p.push_back({HeroNameLabel, pick(eng::Vec2{-163, -120}, eng::Vec2{-252, 140}, eng::Vec2{-163, 160}),
                 pick(eng::Vec2{0.9f, 0.85f}, eng::Vec2{1.1f, 1.1f}, eng::Vec2{0.9f, 0.85f}), 0});
    // The frame and the two fills lie on top of each other, so they share one place and one scale.
    const eng::Vec2 barAt = pick(eng::Vec2{75, -115}, eng::Vec2{115, 145}, eng::Vec2{75, 165});
    const eng::Vec2 barScale = pick(eng::Vec2{0.6f, 0.7f}, eng::Vec2{1, 1}, eng::Vec2{0.6f, 0.7f});
    for (eng::Node* n : {static_cast<eng::Node*>(CardBarFull), static_cast<eng::Node*>(CardBar),
                         static_cast<eng::Node*>(CardBarFrame)})
        p.push_back({n, barAt, barScale, 0});
    p.push_back({CardLabel, pick(eng::Vec2{75, -117}, eng::Vec2{115, 142}, eng::Vec2{75, 163}),
                 pick(eng::Vec2{0.45f, 0.45f}, eng::Vec2{0.7f, 0.7f}, eng::Vec2{0.45f, 0.45f}), 0});
    p.push_back({LevelStar, pick(eng::Vec2{0, -115}, eng::Vec2{-20, 147}, eng::Vec2{0, 165}),
                 pick(eng::Vec2{0.7f, 0.7f}, eng::Vec2{1, 1}, eng::Vec2{0.7f, 0.7f}), 0});
    // The level keeps the narrower scale for two digits in each layout. In the bar the numbers
    // match those in ChangeDetailHero, so filling the panel and moving it agree.
    p.push_back({LevelLabel, pick(eng::Vec2{-5, -120}, eng::Vec2{-25, 138}, eng::Vec2{-5, 160}),
                 which == 1 ? eng::Vec2{twoDigits ? 0.9f : 1.2f, 0.95f} : eng::Vec2{twoDigits ? 0.65f : 1.0f, 0.7f}, 0});
    const float captionX = pick(-155.f, -245.f, -155.f), valueX = pick(-60.f, -90.f, -60.f);
    const float growX = pick(150.f, 182.f, 155.f);
    const eng::Vec2 captionScale = pick(eng::Vec2{0.65f, 0.58f}, eng::Vec2{0.8f, 0.8f}, eng::Vec2{0.65f, 0.58f});
    const eng::Vec2 valueScale = pick(eng::Vec2{0.6f, 0.58f}, eng::Vec2{0.8f, 0.8f}, eng::Vec2{0.6f, 0.58f});
    const eng::Vec2 growScale = pick(eng::Vec2{0.6f, 0.58f}, eng::Vec2{0.75f, 0.75f}, eng::Vec2{0.6f, 0.58f});
    // The growth labels fade in with the bar, keep their opacity in the detail and fade out when
    // the bar is raised.
    const int growFade = pick(1, 0, -1);
    const float statY[3][4] = {{-163, -205, -247, -289}, {73, 8, -56, -121}, {117, 75, 34, -8}};
    // One line per stat, in the order of the heights above: caption, value, growth.
    eng::Label* stats[4][3] = {{AtkCaption, AtkLabel, AtkGrowLabel},
                               {DefCaption, DefLabel, DefGrowLabel},
                               {HpCaption, HpLabel, HpGrowLabel},
                               {CritCaption, CritLabel, CritGrowLabel}};
    for (int i = 0; i < 4; ++i) {
        const float y = statY[which][i];
        p.push_back({stats[i][0], {captionX, y}, captionScale, 0});
        p.push_back({stats[i][1], {valueX, y}, valueScale, 0});
        p.push_back({stats[i][2], {growX, y}, growScale, growFade});
    }
    const float pointY = pick(-330.f, -187.f, -50.f);
    // The point line belongs to the detail; the other two layouts fade it out.
    const int pointFade = which == 1 ? 1 : -1;
    p.push_back({PointCaption, {captionX, pointY}, captionScale, pointFade});
    p.push_back({PointLabel, {valueX, pointY}, valueScale, pointFade});
    p.push_back({PoolLabel, {pick(150.f, 182.f, 150.f), pointY}, growScale, pointFade});
    return p;
}

// Keeps one running move per node, so a new layout can interrupt an old one without both pulling
// at the node. `opacity` is the value the move fades to, or -1 if it does not fade.
eng::Action* SelectMenu::RunMove(eng::Node* node, eng::Action* action, int opacity) {
    for (Move& last : moves_) {
        if (last.node.get() != node) continue;
        // Stopping a fade midway would leave the node half transparent. If the new move has no
        // fade of its own, it takes over the old goal: a fade in cut off at 100 still reaches 255.
        if (!last.action->isDone() && last.opacity >= 0 && opacity < 0) {
            opacity = last.opacity;
            action = eng::Spawn::create(action, eng::FadeTo::create(action->duration(), opacity));
        }
        // A stopped sequence does not reach its callbacks, so whatever the old move was to do at
        // its end is dropped too.
        node->stopAction(last.action);
        last.action = node->runAction(action);
        // Stored even when taken over from the old move, so a further interruption can carry the
        // fade on once more.
        last.opacity = opacity;
        return last.action;
    }
    // A node's first move adds its entry; later ones reuse it, so the list does not grow with the
    // number of moves.
    moves_.push_back({node, node->runAction(action), opacity});
    return moves_.back().action;
}

// Every node of the panel goes to its place in `layout`: after `delay`, moving, scaling (and
// fading where the layout says) in `time`. `onPanel` follows the background's move, `onPoints`
// the point label's.
void SelectMenu::RunStatLayout(StatLayout layout, double delay, double time, std::function<void()> onPanel,
                               std::function<void()> onPoints) {
    using namespace eng;
    for (const PanelPlace& place : StatPlaces(layout)) {
        // Moving, scaling and fading run side by side, so the whole change takes `time` after the
        // wait.
        std::vector<Action*> together{MoveTo(time, place.at.x, place.at.y), ScaleTo(time, place.scale.x, place.scale.y)};
        if (place.fade > 0) together.push_back(FadeIn::create(time));
        if (place.fade < 0) together.push_back(FadeOut::create(time));
        std::vector<Action*> steps{DelayTime::create(delay), Spawn::create(together)};
        // Tied to a single node, so it runs once per layout change and not once per node. If
        // another move replaces this one first, it does not run.
        if (place.node == StatPanelBg.get() && onPanel) steps.push_back(CallFunc::create(onPanel));
        if (place.node == PointLabel.get() && onPoints) steps.push_back(CallFunc::create(onPoints));
        // Tells RunMove where the fade ends: 255 for in, 0 for out, -1 for none.
        RunMove(place.node, Sequence::create(steps), place.fade > 0 ? 255 : place.fade < 0 ? 0 : -1);
    }
}

// The panel's entrance at the screen's start: from below the screen into the bar, fading in.
void SelectMenu::ShowBarStat(bool show, float delay) {
    using namespace eng;
    // The resting places of the bar. The entries marked true are the point line and its
    // background.
    const struct {
        Node* node;
        Vec2 at;
        bool atOnce;  // moves without delay and without fading in
    } places[] = {
        {StatPanelBg, {0, -200}, false},     {StatRowBg1, {0, -158}, false},   {StatRowBg2, {0, -200}, false},
        {StatRowBg3, {0, -242}, false},      {StatRowBg4, {0, -284}, false},   {StatRowBg5, {0, -326}, true},
        {HeroNameLabel, {-163, -120}, false}, {CardBarFull, {75, -115}, false}, {CardBar, {75, -115}, false},
        {CardBarFrame, {75, -115}, false},   {LevelStar, {0, -115}, false},    {LevelLabel, {-5, -120}, false},
        {CardLabel, {75, -117}, false},      {AtkCaption, {-155, -163}, false}, {AtkLabel, {-60, -163}, false},
        {AtkGrowLabel, {150, -163}, false},  {DefCaption, {-155, -205}, false}, {DefLabel, {-60, -205}, false},
        {DefGrowLabel, {150, -205}, false},  {HpCaption, {-155, -247}, false}, {HpLabel, {-60, -247}, false},
        {HpGrowLabel, {150, -247}, false},   {CritCaption, {-155, -289}, false}, {CritLabel, {-60, -289}, false},
        {CritGrowLabel, {150, -289}, false}, {PointCaption, {-155, -330}, true}, {PointLabel, {-60, -330}, true},
        {PoolLabel, {150, -330}, true},
    };
    for (const auto& p : places) {
        // Leaving ignores the delay, and nodes that entered without a fade still fade out.
        if (!show) {
            // Away below the screen, fading out.
            RunMove(p.node, Spawn::create(MoveTo(0.3, p.at.x, p.at.y - 400), FadeOut::create(0.3)), 0);
            continue;
        }
        std::vector<Action*> steps;
        if (p.atOnce) {
            steps.push_back(MoveTo(0.3, p.at.x, p.at.y));
        } else {
            steps.push_back(DelayTime::create(delay));
            steps.push_back(Spawn::create(MoveTo(0.3, p.at.x, p.at.y), FadeIn::create(0.3)));
        }
        // The level-up button waits for the fourth row to arrive. One row carries the callback, so
        // it runs once.
        if (p.node == StatRowBg4.get())
            steps.push_back(CallFunc::create([this] {
                // Relies on ChangeDetailHero having set CardBarFull, which is at 100 when the
                // cards suffice and at 0 otherwise.
                if (CurrentHero.HeroLv > 0 && CardBarFull->getPercentage() >= 100) ShowUpdateBt(true);
            }));
        // The entries that move at once have no fade, so RunMove is told -1 for them.
        RunMove(p.node, Sequence::create(steps), p.atOnce ? -1 : 255);
    }
    if (!show) {
        // The buttons and their captions are not in the table above, so they are hidden here
        // without a move.
        for (MenuItemImage* b : {SaveButton.get(), UndoButton.get()}) ShowButton(b, false);
        SaveCaption->setVisible(false);
        UndoCaption->setVisible(false);
        for (MenuItemImage* plus : PlusButtons()) ShowButton(plus, false);
    }
    ResetGrowUpText();
}

void SelectMenu::ShowDetailStat(float delay) {
    // The buttons and numbers are set when the point label arrives, so they do not stand over a
    // panel still in motion.
    RunStatLayout(StatLayout::Detail, delay, 0.2, {}, [this] {
        UndoCaption->setString("RESET");
        ShowUpgrade(IsShowUpgrade);
        for (eng::MenuItemImage* plus : PlusButtons())
            Kit.Lock.ComeIn(plus, plus->runAction(eng::FadeIn::create(0.2)));
        // Placed points show their whole gain, otherwise the gain of one: with a growth of 4.7,
        // three points read (12) and none reads (4). The growth is truncated before multiplying,
        // as in PlacePoint.
        AtkGrowLabel->setString(Format("(%d)", AtkPoint > 0 ? AtkPoint * Trunc(GrowAtk) : Trunc(GrowAtk)));
        DefGrowLabel->setString(Format("(%d)", DefPoint > 0 ? DefPoint * Trunc(GrowDef) : Trunc(GrowDef)));
        HpGrowLabel->setString(Format("(%d)", HpPoint > 0 ? HpPoint * Trunc(GrowHp) : Trunc(GrowHp)));
        // Crit is multiplied untruncated, since its growth may be below 1.
        CritGrowLabel->setString(Format("(%0.1f)", CritPoint != 0 ? GrowCrit * static_cast<float>(CritPoint) : GrowCrit));
        PoolLabel->setString(Format("%d", UserPoints));
        if (IsShowUpgrade) {
            // In the level-up view the pool's place shows what a new level would bring, and no
            // points can be placed.
            PoolLabel->setString(Format("+%d", HeroRules::StatPointsPerLevel(CurrentHero.HeroName)));
            for (eng::MenuItemImage* plus : PlusButtons()) ShowButton(plus, false);
        } else {
            for (eng::MenuItemImage* plus : PlusButtons()) ShowButton(plus, true);
        }
        ShowUpdateBt(false);
    });
    // The level-up view has no use for the growth of a single point. MoveStatBarDown makes these
    // labels visible again.
    if (IsShowUpgrade)
        for (eng::Label* l : GrowLabels()) l->setVisible(false);
    // Hidden at once as well, so the button does not hang in the bar's place while the panel
    // grows.
    ShowUpdateBt(false);
}

void SelectMenu::MoveStatBarUp(float time) {
    // The time serves as wait and as duration: with 0.2 the bar arrives after 0.4 seconds.
    RunStatLayout(StatLayout::Raised, time, time, [this] { ShowUpdateBt(false); }, {});
    // The growth labels vanish at once, already at their small scale, so that ShowGrowBonus can
    // show an item's change by raising the opacity.
    for (eng::Label* l : GrowLabels()) {
        DesignScale(l, 0.6f, 0.58f);
        l->setOpacity(0);
    }
    for (eng::Node* n : {static_cast<eng::Node*>(CostLabel), static_cast<eng::Node*>(CostIcon),
                         static_cast<eng::Node*>(UpgradeHeroCaption), static_cast<eng::Node*>(SaveCaption),
                         static_cast<eng::Node*>(UndoCaption)})
        n->setVisible(false);
    for (eng::MenuItemImage* b : {UpgradeHeroButton.get(), SaveButton.get(), UndoButton.get()}) ShowButton(b, false);
    for (eng::MenuItemImage* plus : PlusButtons()) {
        ShowButton(plus, false);
        // Left transparent, so the fade in of ShowDetailStat has somewhere to start from.
        plus->setOpacity(0);
    }
}

void SelectMenu::MoveStatBarDown(float) {
    // Nothing the panel had not saved is kept: the hero as saved, the pool as stored.
    DropPendingStats();
    // The level-up view may have hidden them, and the bar shows the growth.
    for (eng::Label* l : GrowLabels()) l->setVisible(true);
    // The next opening starts without a reset armed; ChangeDetailHero or an undo sets the flag
    // again.
    IsResetStat = false;
    ResetPriceLabel->setVisible(false);
    ResetPriceIcon->setVisible(false);
    // Saving, undoing and levelling up stay visible until the background has arrived, 0.06 seconds
    // later.
    RunStatLayout(StatLayout::Bar, 0, 0.06, [this] {
        for (eng::Node* n : {static_cast<eng::Node*>(CostLabel), static_cast<eng::Node*>(CostIcon),
                             static_cast<eng::Node*>(UpgradeHeroCaption), static_cast<eng::Node*>(SaveCaption),
                             static_cast<eng::Node*>(UndoCaption)})
            n->setVisible(false);
        for (eng::MenuItemImage* b : {UpgradeHeroButton.get(), SaveButton.get(), UndoButton.get()})
            ShowButton(b, false);
        // An exact comparison works here, because ChangeDetailHero sets this bar to 100 or 0 and
        // nothing in between.
        if (CurrentHero.HeroLv >= 2 && CardBarFull->getPercentage() == 100) ShowUpdateBt(true);
    }, {});
    for (eng::MenuItemImage* plus : PlusButtons()) {
        plus->runAction(eng::FadeOut::create(0.06));
        ShowButton(plus, false);
    }
    // Printed after the pending points are dropped, so the labels show the gain of one point
    // again.
    ResetGrowUpText();
}

// Switches the two button sets of the detail against each other: cost and level-up, or save and
// undo.
void SelectMenu::ShowUpgrade(bool upgrade) {
    CostLabel->setVisible(upgrade);
    CostIcon->setVisible(upgrade);
    UpgradeHeroCaption->setVisible(upgrade);
    ShowButton(UpgradeHeroButton, upgrade);
    SaveCaption->setVisible(!upgrade);
    ShowButton(SaveButton, !upgrade);
    UndoCaption->setVisible(!upgrade);
    ShowButton(UndoButton, !upgrade);
    // The price belongs to a reset being asked, which UndoBtClick starts, so a fresh stat view
    // opens without it.
    if (!upgrade) {
        ResetPriceLabel->setVisible(false);
        ResetPriceIcon->setVisible(false);
    }
}

void SelectMenu::ShowUpdateBt(bool show) {
    using namespace eng;
    // Stops the old pulse first; showing the button twice would otherwise run two of them on one
    // node.
    LevelButtonBg->stopAllActions();
    LevelCaption->setVisible(show);
    LevelButtonBg->setVisible(show);
    ShowButton(LevelButton, show);
    if (!show) return;
    // The first step takes a thousandth of a second and just sets the start: 1.8 by 1 and opaque.
    // The glow then spreads to 2 by 1.2 and fades out over 1.2 seconds, again and again.
    LevelButtonBg->runAction(RepeatForever::create(
        Sequence::create(Spawn::create(ScaleTo(0.001, 1.8f, 1), FadeIn::create(0.001)),
                         Spawn::create(ScaleTo(1.2, 2, 1.2f), FadeOut::create(1.2)))));
}

// The panel without its background, which LiftStatPanel puts one depth lower than these nodes.
std::vector<eng::Node*> SelectMenu::StatPanelNodes() const {
    return {StatRowBg1,  StatRowBg2, StatRowBg3,  StatRowBg4,   StatRowBg5,  HeroNameLabel, CardBarFrame,
            CardBar,     CardBarFull, LevelStar,  LevelLabel,   CardLabel,   AtkCaption,    AtkLabel,
            AtkGrowLabel, DefCaption, DefLabel,   DefGrowLabel, HpCaption,   HpLabel,       HpGrowLabel,
            CritCaption, CritLabel,  CritGrowLabel, PointCaption, PointLabel, PoolLabel};
}

// Finds the shown hero by ID, or gives -1 if the list does not hold it. Callers must test for that
// before using the result as an index.
int SelectMenu::CurrentRow() const {
    for (size_t i = 0; i < HeroList.size(); ++i)
        if (HeroList[i].ID == CurrentHero.ID) return static_cast<int>(i);
    return -1;
}

// ---------------------------------------------------------------- stat points

bool SelectMenu::HasPendingStats() const {
    // Two kinds of change count as pending: points placed on a stat, and points moved from the
    // pool to the hero. The counters miss the second kind.
    if (AtkPoint + DefPoint + HpPoint + CritPoint > 0) return true;
    const bool known = HeroIndex >= 0 && HeroIndex < static_cast<int>(HeroList.size());
    // A point moved over turns a saved 2 into 3 and shows up as a difference here. Without a valid
    // index there is nothing to compare, and the answer is no.
    return known && CurrentHero.HeroPoint != HeroList[HeroIndex].HeroPoint;
}

void SelectMenu::DropPendingStats() {
    // HeroList changes after a successful commit, so its row is the hero as last saved.
    if (HeroIndex >= 0 && HeroIndex < static_cast<int>(HeroList.size())) CurrentHero = HeroList[HeroIndex];
    AtkPoint = DefPoint = HpPoint = CritPoint = 0;
    // Read back from the store, which returns points taken from the pool but not yet saved.
    UserPoints = eng::Engine::get().store().getInteger(kUserPoints);
    HeroPointLeft = CurrentHero.HeroPoint;
}

// Places one point on a stat and updates its two labels. `points` is the counter of that stat and
// changes in place; CurrentHero's stats stay as they are until SaveStatClick applies the counters.
void SelectMenu::PlacePoint(int& points, eng::Label* value, eng::Label* grow, float base, float add, float growth,
                            eng::MenuItemImage* button, bool crit) {
    EffectBtClick(button, true);
    // Either source will do, the hero's points or the pool. The sum is in long long so that large
    // counts do not overflow.
    if (static_cast<long long>(UserPoints) + HeroPointLeft < 1) {
        Ask(IsBuyPoints, "Not Enough Points!", "Want Buy More Points?");
        return;
    }
    // Lowers the counts passed to it, HeroPointLeft and UserPoints; PointsMoved then prints both.
    HeroRules::TakeStatPoint(HeroPointLeft, UserPoints);
    ++points;
    if (crit) {
        // Counted from the saved values each time, not from the label: 2.0 + 0.5 with two points
        // of 0.3 gives 3.1, and the gain reads +0.6.
        value->setString(Format("%0.1f", base + add + growth * static_cast<float>(points)));
        grow->setString(Format("+%0.1f", growth * static_cast<float>(points)));
    } else {
        // The growth is truncated first, so three points of 4.7 add 12, not 14. The product is
        // made in long long and saturated for display.
        const long long gain = static_cast<long long>(points) * Trunc(growth);
        value->setString(Format("%d", SaturatedInt(static_cast<long long>(Trunc(base)) + Trunc(add) + gain)));
        grow->setString(Format("+%d", SaturatedInt(gain)));
    }
    PointsMoved();
}

// A point placed or moved: the counts shown, and the undo button takes it back.
void SelectMenu::PointsMoved() {
    PoolLabel->setString(Format("%d", UserPoints));
    PointLabel->setString(Format("%d", HeroPointLeft));
    // Makes the next press of the undo button take the points back instead of asking for a reset.
    IsResetStat = false;
    UndoCaption->setString("UNDO");
    PlayEffect(ScreenKit::kClickSound);
}

void SelectMenu::UpAtkBtClick() {
    // The growth comes from the last ChangeDetailHero, so that must have run for the hero shown.
    PlacePoint(AtkPoint, AtkLabel, AtkGrowLabel, CurrentHero.Atk, CurrentHero.AtkAdd, GrowAtk, UpAtkButton, false);
}

void SelectMenu::UpDefBtClick() {
    PlacePoint(DefPoint, DefLabel, DefGrowLabel, CurrentHero.Def, CurrentHero.DefAdd, GrowDef, UpDefButton, false);
}

void SelectMenu::UpHpBtClick() {
    PlacePoint(HpPoint, HpLabel, HpGrowLabel, CurrentHero.Hp, CurrentHero.HpAdd, GrowHp, UpHpButton, false);
}

void SelectMenu::UpCritBtClick() {
    // Crit passes true to be shown with a decimal instead of as a whole number.
    PlacePoint(CritPoint, CritLabel, CritGrowLabel, CurrentHero.Crit, CurrentHero.CritAdd, GrowCrit, UpCritButton, true);
}

void SelectMenu::UpPointBtClick() {
    EffectBtClick(UpPointButton, true);
    // The pool alone matters here, because the point is moved out of it; points the hero already
    // has do not help.
    if (UserPoints <= 0) {
        Ask(IsBuyPoints, "Not Enough Points!", "Want Buy More Points?");
        return;
    }
    // Three counts move together: with 5 in the pool and 2 on the hero, the pool drops to 4 and
    // the hero has 3. Raising CurrentHero.HeroPoint as well is what lets HasPendingStats notice
    // the move.
    ++HeroPointLeft;
    --UserPoints;
    ++CurrentHero.HeroPoint;
    PointsMoved();
}

void SelectMenu::UndoBtClick() {
    EffectBtClick(UndoButton, true);
    // The button has two meanings. With nothing to undo it asks whether to reset the stats and
    // shows the price; the reset itself does not happen here.
    if (IsResetStat) {
        Ask(IsResetAsked, "", "Reset All Stat To Begin?");
        ResetPriceLabel->setVisible(true);
        ResetPriceIcon->setVisible(true);
        return;
    }
    // Comes before the labels are filled, since they read the restored hero and pool.
    DropPendingStats();
    IsResetStat = true;
    UndoCaption->setString("RESET");
    PointLabel->setString(Format("%d", CurrentHero.HeroPoint));
    PoolLabel->setString(Format("%d", UserPoints));
    ChangeDetailHero();
    // Replaces the "+12" style gains left by PlacePoint, using the growth ChangeDetailHero has
    // just set.
    ResetGrowUpText();
    PlayEffect(ScreenKit::kClickSound);
}

void SelectMenu::SaveStatClick() {
    using namespace eng;
    EffectBtClick(SaveButton, true);
    if (AtkPoint + DefPoint + HpPoint + CritPoint == 0) {
        // Points only moved from the pool stay pending: a save writes placed points.
        PlayEffect(ScreenKit::kClickSound);
    } else {
        // As with the skills, the save works on a copy that replaces HeroList after the commit.
        std::vector<DataHero> heroes = HeroList;
        std::vector<std::string> statements;
        const int row = CurrentRow();
        if (row >= 0) {
            DataHero& hero = heroes[static_cast<size_t>(row)];
            // Turns the four counters into stats on the copied row and gives it the hero's
            // remaining points.
            HeroRules::SaveStatPoints(hero, AtkPoint, DefPoint, HpPoint, CritPoint, HeroPointLeft);
            statements.push_back(Format(
                "UPDATE DataHeros SET Atk = %f ,Def = %f ,Hp = %f ,Crit = %f , HeroPoint = %d , PointUsed = %d WHERE ID = %d ",
                hero.Atk, hero.Def, hero.Hp, hero.Crit, hero.HeroPoint, hero.PointUsed, hero.ID));
        }
        const int pool = UserPoints;
        // A missing row skips the commit. In that case, or if the commit fails, the placed points
        // stay pending and the panel keeps showing them.
        if (row >= 0 && Commit(statements, [pool](Store& store) { store.setInteger(kUserPoints, pool); })) {
            HeroList = std::move(heroes);
            // The reloaded hero already contains the placed points.
            if (HeroIndex >= 0 && HeroIndex < static_cast<int>(HeroList.size())) CurrentHero = HeroList[HeroIndex];
            PlayEffect("SaveStat.mp3");
            // Cleared along with that reload, or the same points would be counted again on the
            // next save.
            AtkPoint = DefPoint = HpPoint = CritPoint = 0;
            Notify(0.65f, "Save Stat Successfull!", kGreen);
            UndoCaption->setString("RESET");
            IsResetStat = true;
            // The growth and the pool leave the panel for one second after a save; the callback
            // below brings them back.
            SetGrowOpacity(0);
            PoolLabel->setOpacity(0);
            runAction(Sequence::create(DelayTime::create(1.0), CallFunc::create([this] {
                                           // Back only while the panel still shows its points:
                                           // closed within the second, the bar keeps the pool
                                           // hidden (it rests over the bottom banner) and has
                                           // faded the growth labels in itself.
                                           if (IsShowStat) {
                                               SetGrowOpacity(255);
                                               PoolLabel->setOpacity(255);
                                           }
                                           ResetGrowUpText();
                                       })));
        }
    }
    // Runs after a press with no points placed too, so the tutorial cannot get stuck on this step.
    if (TutorialStep >= 6) {
        TutorialStep = 7;
        ResetBarMenu(false);
        // The pointer may not exist, so it is tested before use.
        if (HandPointer) {
            HandPointer->stopAllActions();
            HandPointer->setVisible(false);
        }
        // Step 7 is stored as well as set in memory, so the progress outlasts this screen.
        Engine::get().store().setInteger(kUserTutHero, 7);
        SetTutorial();
    }
}

// The stat panel and its captions above the tutorial's shade (z 120), for the level-up and the
// stat steps.
void SelectMenu::LiftStatPanel() {
    // The background takes 130, the panel's parts and the button menu 131, and the captions and
    // prices 132, so that the words stay above the buttons they label.
    StatPanelBg->setLocalZOrder(130);
    for (eng::Node* n : StatPanelNodes()) n->setLocalZOrder(131);
    StatMenu->setLocalZOrder(131);
    for (eng::Node* n : std::initializer_list<eng::Node*>{SaveCaption, UpgradeHeroCaption, CostIcon, CostLabel,
                                                          UndoCaption, ResetPriceLabel, ResetPriceIcon})
        n->setLocalZOrder(132);
}
