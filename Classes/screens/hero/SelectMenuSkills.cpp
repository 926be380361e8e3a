// The skill list beside the hero (compact, opened to full height, or giving way to one skill's
// detail) and the skill upgrade for skill points.
#include "engine/Engine.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/NodeNames.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/MenuItemImage.h"
#include "kit/KitNodes.h"
#include "rules/Saturate.h"
#include "rules/SkillRules.h"
#include "screens/hero/SelectMenu.h"
#include "save/StoredKeys.h"

namespace {

// Bitmap fonts by role: yellow for a row's name and numbers, gray for requirements and the locked
// caption, green for the upgrade caption.
constexpr const char* kYellow = "fonts/YellowFont.fnt";
constexpr const char* kGray = "fonts/GrayFont.fnt";
constexpr const char* kGreen = "fonts/GreenFont.fnt";

// What the detail panel says of a skill type (a type outside 1 to 5 reads as type 5).
struct SkillTexts {
    // A printf pattern that takes a whole number and then the percent sign as a string, so 12 and
    // "%" give "Dealer 12% Damage Attack".
    const char* effect;
    const char* nextEffect;
    const char* description;
    // The third line of both text blocks, shown while the skill is locked.
    const char* unlock;
};

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const SkillTexts& TextsOf(int type) {
    static const SkillTexts kTexts[] = {
        {"Add %d%s Base Stat Each Level", "Add %d%s Base Stat Each Level", "When Hero In Battle.", "Unlock With Hero Lv.1"},
        {"Dealer %d%s Damage Attack", "Dealer %d%s Damage Attack", "To All Enemy In Circle 5M.", "Unlock With Hero Lv.1"},
        {"Add %d%s Damage Each", "+%d%s Damage Each", "Attack Enemy In Three Times.", "Unlock With Hero Lv.5"},
        {"Dealer %d%s Damage Attack", "Dealer %d%s Damage Attack", "To All Enemy In Square 5M.", "Unlock With Hero Lv.10"},
        {"Dealer %d%s Damage Attack", "Dealer %d%s Damage Attack", "To All Enemy In Square 10M.", "Unlock With Hero Lv.15"},
    };
    // The type is corrected before 1 is taken off: type 2 reads index 1, while 0 or 7 becomes 5
    // and reads index 4, so no value leaves the table.
    return kTexts[(type >= 1 && type <= 5 ? type : 5) - 1];
}

// A row's parts: offsets from the row's middle, design scales, depths 1 to 9 in this order.
constexpr eng::Vec2 kRowSize{346, 142};

}  // namespace

// ---------------------------------------------------------------- the list

void SelectMenu::GetSortSkill() {
    using namespace eng;
    // Rebuilds the list for LastHero. The matching skills keep their order from SkillList, and one
    // index serves HeroSkillList, SkillRows and SkillRowButtons alike; SkillRowClick and
    // SkillBtClick depend on that.
    HeroSkillList.clear();
    for (const DataSkill& skill : SkillList)
        if (skill.HeroUsed == LastHero) HeroSkillList.push_back(skill);
    // The rows of the last build go first, because this runs again after an upgrade and would
    // otherwise append a second set.
    SkillRows.clear();
    SkillRowButtons.clear();
    SkillListView->removeAllItems();
    // The row size in screen units: with UnitX at 0.5, the 346 design units become 173.
    const Size size{kRowSize.x * design_.UnitX(), kRowSize.y * design_.UnitY()};
    // Rows built while the list is open need the taller button that LayoutSkillList gives to
    // existing ones.
    const bool open = IsShowBarSkill;
    for (size_t i = 0; i < HeroSkillList.size(); ++i) {
        const DataSkill& skill = HeroSkillList[i];
        Layout* row = Layout::create(size);
        row->setName(NodeNames::indexed("SkillRows", i));
        // Turns an offset from the row's middle into a position inside the row. A dx of -105 lands
        // at 173 - 105 = 68 design units from the left edge.
        auto at = [this, size](float dx, float dy) {
            return Vec2{size.width / 2 + dx * design_.UnitX(), size.height / 2 + dy * design_.UnitY()};
        };
        // Places a part, scales it and adds it at depth z, so a higher number draws over a lower
        // one and the button at 1 lies behind the rest.
        auto put = [this, row, &at](Node* node, float dx, float dy, float sx, float sy, int z) {
            node->setPosition(at(dx, dy));
            DesignScale(node, sx, sy);
            row->addChild(node, z);
        };
        auto text = [](const char* font, const std::string& words, Vec2 anchor) {
            Label* label = Label::createWithBMFont(font, words);
            label->setAnchorPoint(anchor);
            return label;
        };
        eng::Button* button = eng::Button::create("BgSlotSkill.png", "BgSlotSkill.png");
        button->setName(NodeNames::indexed("SkillRowButtons", i));
        // The listener outlives this loop, so it captures a copy of the index instead of referring
        // to i.
        const int index = static_cast<int>(i);
        button->addTouchEventListener([this, index](Ref*, Widget::TouchEventType type) {
            if (type == Widget::TouchEventType::Ended) SkillRowClick(index);
        });
        put(button, 0, 0, 0.85f, open ? 1.1f : 1.0f, 1);
        put(Sprite::create(skill.SkillImage), -105, 0, 0.8f, 0.8f, 2);
        put(text(kYellow, skill.SkillName, KitNodes::kMiddleLeft), -40, 20, 0.65f, 0.7f, 3);
        // Starts with the text for the first three rows; the fourth and fifth replace it below.
        // The choice goes by position in the list, not by SkillType.
        Label* requirement = text(kGray, "Req:Hero Lv.5", KitNodes::kMiddleLeft);
        put(requirement, -40, -29, 0.55f, 0.6f, 4);
        Sprite* frame = Sprite::create("EmptyHp.png");
        put(frame, 55, -27, 0.67f, 0.8f, 5);
        ProgressBar* bar = ProgressBar::create(Sprite::create("HpBar.png"));
        bar->setType(ProgressBar::Type::Bar);
        // Midpoint 0 with a change rate along x makes the bar grow from its left end at full
        // height.
        bar->setMidpoint({0, 0});
        bar->setBarChangeRate({1, 0});
        // The cast comes before the division: as integers, a level below the maximum would give 0.
        // Level 3 of 9 fills 33.3 percent.
        bar->setPercentage(static_cast<float>(skill.SkillLv) / SkillRules::MaxSkillLv * 100);
        put(bar, 55, -27, 0.67f, 0.8f, 6);
        Sprite* star = Sprite::create("StarLv.png");
        put(star, -30, -25, 0.8f, 0.8f, 7);
        Label* level = text(kYellow, Format("%d", skill.SkillLv), KitNodes::kMiddle);
        put(level, -35, -35, 1.0f, 0.8f, 8);
        Label* count = text(kYellow, Format("%d/%d", skill.SkillLv, SkillRules::MaxSkillLv), KitNodes::kMiddle);
        put(count, 55, -29, 0.55f, 0.55f, 9);
        // The requirement and the level parts share the lower half of the row, so one set is
        // hidden whenever the other shows.
        const bool locked = SkillRules::IsLocked(skill);
        requirement->setVisible(locked);
        if (i == 3) requirement->setString("Req:Hero Lv.10");
        if (i == 4) requirement->setString("Req:Hero Lv.15");
        for (Node* part : {static_cast<Node*>(frame), static_cast<Node*>(bar), static_cast<Node*>(star),
                           static_cast<Node*>(level), static_cast<Node*>(count)})
            part->setVisible(!locked);
        SkillListView->pushBackCustomItem(row);
        SkillRowButtons.push_back(button);
        SkillRows.push_back(row);
    }
    // An empty list has no item 0 to scroll to.
    if (!SkillRows.empty()) SkillListView->scrollToItem(0, {0.5f, 0.5f}, {0.5f, 1.0f}, 0.2f);
}

// Remembers the row and plays the button's bounce; SkillBtClick acts when the bounce ends, 0.05 +
// 0.12 + 0.05 = 0.22 seconds later, and reads the row from SkillRowIndex.
void SelectMenu::SkillRowClick(int index) {
    using namespace eng;
    if (index < 0 || index >= static_cast<int>(SkillRowButtons.size())) return;
    SkillRowIndex = index;
    eng::Button* button = SkillRowButtons[index];
    // A second tap during the bounce starts it afresh. Without the stop, two bounces would pull at
    // the same scale and SkillBtClick would run twice.
    button->stopAllActions();
    // The steps are 75, 105 and 100 percent of the compact button's scale of 0.85 by 1.0: 0.85 x
    // 0.75 = 0.6375 and 0.85 x 1.05 = 0.8925.
    button->runAction(Sequence::create(ScaleTo(0.05, 0.6375f, 0.75f), ScaleTo(0.12, 0.8925f, 1.05f),
                                       ScaleTo(0.05, 0.85f, 1.0f), CallFunc::create([this] { SkillBtClick(); })));
}

// The first touch on the compact list opens it; a touch in the open list shows that skill.
void SelectMenu::SkillBtClick() {
    PlayEffect(ScreenKit::kClickSound);
    if (IsShowBarSkill) {
        // Checked again here, because GetSortSkill may have rebuilt the list with fewer skills
        // while the button bounced.
        if (SkillRowIndex < 0 || SkillRowIndex >= static_cast<int>(HeroSkillList.size())) return;
        // A copy, so rebuilding HeroSkillList later does not disturb the open detail.
        SkillSelect = HeroSkillList[SkillRowIndex];
        IsShowStat = IsShowDetailItem = IsShowBarSkill = false;
        // Must be set before ChangeDetailSkill, which reads it to decide whether to switch the
        // lock and level parts. ShowDetailSkill(true) does not touch those parts itself.
        IsShowDetailSkill = true;
        ChangeDetailSkill();
        ShowDetailSkill(true, 0.02f);
    } else {
        ResetBarMenu(false);
        // Set after ResetBarMenu, so that true is what remains whatever the reset does to the
        // flag.
        IsShowBarSkill = true;
        ShowBarSkill(true, 0);
    }
}

// The list's two forms: full height with a margin, or compact beside the hero.
void SelectMenu::LayoutSkillList(bool open) {
    const float height = (open ? 615.0f : 275.0f) * design_.UnitY();
    // The list's own height tells which form it has, so a repeated call skips the resizing.
    if (SkillListView->getContentSize().height != height) {
        SkillListView->setContentSize({390 * design_.UnitX(), height});
        SkillListView->setItemsMargin(open ? 15.0f * design_.UnitY() : 0.0f);
        Place(SkillListView, 465, open ? -2.0f : 122.0f);
        // The same button scales as in GetSortSkill, for rows that were built in the other form.
        for (auto& button : SkillRowButtons) DesignScale(button, 0.85f, open ? 1.1f : 1.0f);
    } else if (open) {
        // A list that is already open keeps its scroll position; a repeated compact call still
        // goes on to scroll back to the first row.
        return;
    }
    if (!SkillRows.empty()) SkillListView->scrollToItem(0, {0.5f, 0.5f}, {0.5f, 0.5f}, 0.2f);
}

void SelectMenu::ShowBarSkill(bool open, float delay) {
    using namespace eng;
    // The delay counts for opening; closing starts at once.
    if (open) {
        RunMove(SkillPanelBg, Sequence::create(DelayTime::create(delay),
                                               Spawn::create(MoveTo(0.06, 440, 3), ScaleTo(0.06, 1.07f, 2.83f))));
        // The layout change waits as long as the background does, so the rows do not spread out
        // before their panel starts to grow.
        RunMove(SkillListView, Sequence::create(DelayTime::create(delay), CallFunc::create([this] { LayoutSkillList(true); })));
        return;
    }
    RunMove(SkillPanelBg, Spawn::create(MoveTo(0.06, 440, 120), ScaleTo(0.06, 1.07f, 1.3f)));
    // An empty move that takes the place of an opening still waiting in RunMove. Without it, that
    // opening's LayoutSkillList(true) could fire after the compact layout below.
    RunMove(SkillListView, DelayTime::create(0));
    // The skill detail hides the list, so closing from there has to bring it back.
    SkillListView->setVisible(true);
    LayoutSkillList(false);
}

// ---------------------------------------------------------------- the detail

void SelectMenu::ChangeDetailSkill() {
    // Fills the detail from SkillSelect, without moving or opening the panel. It runs when a skill
    // is picked and again during the upgrade effect, once the new level is in SkillSelect.
    const DataSkill& s = SkillSelect;
    SkillIcon->setImage(s.SkillImage);
    SkillNameLabel->setString(s.SkillName);
    SkillBar->setPercentage(static_cast<float>(s.SkillLv) / SkillRules::MaxSkillLv * 100);
    SkillLevelLabel->setString(Format("%d", s.SkillLv));
    SkillProgressLabel->setString(Format("%d/%d", s.SkillLv, SkillRules::MaxSkillLv));
    const SkillTexts& t = TextsOf(s.SkillType);
    SkillNowLabel1->setString(Format(t.effect, TruncatedInt(s.AtkAdd), "%"));
    SkillNowLabel2->setString(t.description);
    SkillNowLabel3->setString(t.unlock);
    // The step to the next level is added before the fraction is dropped: 12.6 + 2.5 = 15.1 shows
    // 15, where dropping both fractions first would give 14.
    SkillNextLabel1->setString(
        Format(t.nextEffect, TruncatedInt(s.AtkAdd + SkillRules::NextLvSkill(s.SkillLv, s.SkillType)), "%"));
    SkillNextLabel2->setString(t.description);
    SkillNextLabel3->setString(t.unlock);
    const bool locked = SkillRules::IsLocked(s);
    const bool shown = IsShowDetailSkill;  // a closed panel only takes the texts
    // The text lines share one column and one scale; their heights alone depend on the lock.
    auto line = [this](eng::Label* label, float y) {
        Place(label, 235, y);
        DesignScale(label, 0.6f, 0.62f);
    };
    // An unlocked skill has two lines in a block, 60 units apart. A locked one has three, 45
    // apart, to make room for the unlock line.
    if (!locked) {
        line(SkillNowLabel1, 70);
        line(SkillNowLabel2, 10);
        line(SkillNextLabel1, -100);
        line(SkillNextLabel2, -160);
        // The hero's own points and the shared pool are shown as one number. The sum is made in
        // long long, so two large counts cannot overflow before SaturatedInt brings it back to
        // int.
        const int points = SaturatedInt(static_cast<long long>(UserSkillPoints) + CurrentHero.SkillPoint);
        // A single digit gets a leading zero: 7 reads "07", 12 reads "12".
        SkillPointLabel->setString(Format(points < 10 ? "0%d" : "%d", points));
        UpgradeSkillCaption->setBMFontFilePath(kGreen);
        if (s.SkillLv >= SkillRules::MaxSkillLv) {
            UpgradeSkillCaption->setString("Limited");
        } else {
            UpgradeSkillCaption->setString("Upgrade");
            // Kept in the member because UpgradeSkillClick spends this very number, so the price
            // paid is the price shown.
            CostUpSkill = SkillRules::SkillLvNumber(s.SkillLv, s.SkillType);
            SkillCostLabel->setString(Format("0%d point", CostUpSkill));
        }
    } else {
        line(SkillNowLabel1, 80);
        line(SkillNowLabel2, 35);
        line(SkillNowLabel3, -10);
        line(SkillNextLabel1, -90);
        line(SkillNextLabel2, -135);
        line(SkillNextLabel3, -180);
        UpgradeSkillCaption->setString("LOCKED");
        UpgradeSkillCaption->setBMFontFilePath(kGray);
    }
    // The cost is up to date from here on. This comes before ApplyRule so that the button is
    // judged without the pending state.
    IsSkillCostPending = false;
    // While the panel is closed these parts stay hidden; switching them would draw them over the
    // list.
    if (shown) {
        for (eng::Node* n : {static_cast<eng::Node*>(SkillLockLabel), static_cast<eng::Node*>(SkillNowLabel3),
                             static_cast<eng::Node*>(SkillNextLabel3)})
            n->setVisible(locked);
        for (eng::Node* n : {static_cast<eng::Node*>(SkillBarFrame), static_cast<eng::Node*>(SkillBar),
                             static_cast<eng::Node*>(SkillStar), static_cast<eng::Node*>(SkillLevelLabel),
                             static_cast<eng::Node*>(SkillProgressLabel)})
            n->setVisible(!locked);
        // At the highest level there is no next cost to show, though the level parts stay visible.
        SkillCostLabel->setVisible(!locked && s.SkillLv < SkillRules::MaxSkillLv);
    }
    // A locked skill, or one at level 9, is never offered an upgrade.
    ApplyRule(UpgradeSkillButton);
}

void SelectMenu::ShowDetailSkill(bool show, float duration) {
    using namespace eng;
    // The parts that locked and unlocked skills have in common. Those that depend on the lock are
    // left to ChangeDetailSkill when showing and are hidden separately when closing.
    const std::vector<Node*> panel{SkillHeadBg,       SkillIcon,      SkillNameLabel,  SkillDetailTitle,
                                             SkillNextTitle,    SkillNowBg,     SkillNextBg,     SkillPointBg,
                                             SkillPointCaption, SkillPointLabel, UpgradeSkillCaption, SkillNowLabel1,
                                             SkillNowLabel2,    SkillNextLabel1, SkillNextLabel2};
    if (show) {
        SkillListView->setVisible(false);
        // The parts appear after the background has widened. The callback holds its own copy of
        // the node list, since the local one is gone by then.
        RunMove(SkillPanelBg, Sequence::create(ScaleTo(duration, 1.3f, 2.83f), CallFunc::create([this, panel] {
                                                   for (Node* n : panel) n->setVisible(true);
                                                   ShowButton(UpgradeSkillButton, true);
                                               })));
        return;
    }
    for (Node* n : panel) n->setVisible(false);
    // Hidden whatever the lock says, because either set may be visible from the last skill.
    for (Node* n : std::initializer_list<Node*>{SkillLockLabel, SkillBarFrame, SkillBar, SkillStar, SkillLevelLabel,
                                                SkillProgressLabel, SkillCostLabel, SkillNowLabel3, SkillNextLabel3})
        n->setVisible(false);
    ShowButton(UpgradeSkillButton, false);
    // The list returns once the background has narrowed to the list's width again.
    RunMove(SkillPanelBg, Sequence::create(ScaleTo(duration, 1.07f, 2.83f),
                                           CallFunc::create([this] { SkillListView->setVisible(true); })));
}

// ---------------------------------------------------------------- the upgrade

void SelectMenu::UpgradeSkillClick() {
    using namespace eng;
    // Works out what would remain of the hero's points and the pool; the members take over the
    // results further down, after the commit.
    const SkillRules::SkillPointSpend spend =
        SkillRules::SpendSkillPoints(CurrentHero.SkillPoint, UserSkillPoints, CostUpSkill);
    if (!spend.Enough) {
        EffectBtClick(UpgradeSkillButton, true);
        Ask(IsBuySkillPoints, "Not Enough Points!", "Want Buy More Points?");
        return;
    }
    // The changes are made on copies and moved in after the commit, so a failed write leaves
    // memory in step with the database.
    std::vector<DataHero> heroes = HeroList;
    std::vector<DataSkill> skills = SkillList;
    std::vector<std::string> statements;
    // A hero without a row in HeroList gets no statement here.
    if (const int row = CurrentRow(); row >= 0) {
        DataHero& hero = heroes[static_cast<size_t>(row)];
        hero.SkillPoint = spend.HeroPoints;
        statements.push_back(Format("UPDATE DataHeros SET SkillPoint = %d WHERE ID = %d", hero.SkillPoint, hero.ID));
    }
    DataSkill upgraded = SkillSelect;
    bool found = false;
    for (DataSkill& skill : skills) {
        // The ID is tested first, so UpgradeSkill touches the selected skill and leaves the others
        // alone. If it refuses, the skill counts as not found.
        if (skill.ID != SkillSelect.ID || !SkillRules::UpgradeSkill(skill)) continue;
        upgraded = skill;
        found = true;
        statements.push_back(Format("UPDATE DataSkills SET SkillLv = %d ,AtkAdd = %f  WHERE ID = %d", skill.SkillLv,
                                    skill.AtkAdd, skill.ID));
    }
    // Nothing was upgraded, so nothing is written and no points are spent.
    if (!found) {
        EffectBtClick(UpgradeSkillButton, true);
        return;
    }
    // The pool and the mission counter go into the same Commit as the SQL statements, so one
    // result decides whether memory follows.
    const bool stored = Commit(statements, [&spend](Store& store) {
        if (spend.PoolStored) store.setInteger(kUserSkillPoints, spend.Pool);
        // Adds one in long long and saturates, so a counter at the top of int stays there instead
        // of wrapping to a negative number.
        store.setInteger(kMissionSkill, SaturatedInt(static_cast<long long>(store.getInteger(kMissionSkill)) + 1));
    });
    if (!stored) {
        EffectBtClick(UpgradeSkillButton, true);
        NotSaved("The skill cannot be upgraded now");
        return;
    }
    // The button rests from the press until the panel shows the new cost.
    IsSkillCostPending = true;
    EffectBtClick(UpgradeSkillButton, false);
    if (spend.PoolStored) UserSkillPoints = spend.Pool;
    HeroList = std::move(heroes);
    SkillList = std::move(skills);
    CurrentHero.SkillPoint = spend.HeroPoints;
    // Must precede EffectUpSkill, whose callbacks fill the detail from SkillSelect.
    SkillSelect = upgraded;
    EffectUpSkill();
    PlayEffect("UpLevelSkill.mp3");
}

void SelectMenu::EffectUpSkill() {
    using namespace eng;
    // Three scalings, first beyond the resting size, then below it, then onto it, 0.25 + 0.05 +
    // 0.1 = 0.4 seconds together. An optional callback runs at the end.
    auto pop = [this](Node* node, Vec2 a, Vec2 b, Vec2 c, std::function<void()> then = {}) {
        std::vector<Action*> steps{ScaleTo(0.25, a.x, a.y), ScaleTo(0.05, b.x, b.y), ScaleTo(0.1, c.x, c.y)};
        if (then) steps.push_back(CallFunc::create(std::move(then)));
        node->runAction(Sequence::create(steps));
    };
    // The new numbers and cost appear when the icon settles, after 0.4 seconds; that call also
    // ends the button's rest by clearing IsSkillCostPending.
    pop(SkillIcon, {1.2f, 1.2f}, {0.95f, 0.95f}, {1, 1}, [this] { ChangeDetailSkill(); });
    pop(SkillNameLabel, {0.8f, 0.8f}, {0.8f, 0.6f}, {0.8f, 0.7f});
    pop(SkillBar, {0.85f, 1.05f}, {0.85f, 0.85f}, {0.85f, 0.95f});
    pop(SkillStar, {0.85f, 0.95f}, {0.85f, 0.8f}, {0.85f, 0.85f});
    pop(SkillLevelLabel, {1.1f, 0.95f}, {1.1f, 0.75f}, {1.1f, 0.85f});
    pop(SkillProgressLabel, {0.75f, 0.75f}, {0.75f, 0.55f}, {0.75f, 0.65f});
    for (Node* n : {static_cast<Node*>(SkillNowLabel1), static_cast<Node*>(SkillNowLabel2),
                    static_cast<Node*>(SkillNextLabel1), static_cast<Node*>(SkillNextLabel2)})
        pop(n, {0.55f, 0.7f}, {0.55f, 0.55f}, {0.55f, 0.62f});
    for (Node* n : {static_cast<Node*>(SkillPointCaption), static_cast<Node*>(SkillPointLabel)})
        pop(n, {0.65f, 0.8f}, {0.65f, 0.6f}, {0.65f, 0.7f});
    for (Node* n : {static_cast<Node*>(SkillCostLabel), static_cast<Node*>(UpgradeSkillCaption)})
        pop(n, {0.65f, 0.67f}, {0.65f, 0.5f}, {0.65f, 0.57f});
    // An effect left from the upgrade before is stopped with its callback, which would otherwise
    // hide this one midway.
    SkillUpEffect->stopAllActions();
    SkillUpEffect->setVisible(true);
    // The rows are rebuilt when the animation ends, so the list has the new level before the
    // detail gives way to it.
    SkillUpEffect->runAction(Sequence::create(Animate::create(SkillUpAnimate), CallFunc::create([this] {
                                                  GetSortSkill();
                                                  ChangeDetailSkill();
                                                  SkillUpEffect->setVisible(false);
                                              })));
}
