// The level-up: the level button opens the stat panel's level-up view, whose upgrade button pays
// the coins and the cards, grants the points, unlocks the specials and plays the effect.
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
#include "rules/SkillRules.h"
#include "screens/hero/SelectMenu.h"
#include "save/StoredKeys.h"

namespace {

// The specials in the hero's skill list and the hero level that unlocks each: a level-up to that
// level or beyond unlocks one still locked, so a hero who passed it without it catches up.
constexpr struct {
    size_t position;
    int level;
} kSpecials[] = {{2, 5}, {3, 10}, {4, 15}};

// The hero the tutorial's level-up step is written for.
constexpr const char* kTutorialHero = "Lee";

}  // namespace

bool SelectMenu::TutorialRaises() const {
    return (TutorialStep == 3 || TutorialStep == 4) && CurrentHero.HeroName == kTutorialHero;
}

bool SelectMenu::CanLevelUp() const { return HeroRules::HasCardsForLevel(CurrentHero) || TutorialRaises(); }

void SelectMenu::UpHeroBtClick() {
    if (TutorialStep != 0 && TutorialStep != 4) return;
    EffectBtClick(LevelButton, false);
    ResetBarMenu(false);
    PlayEffect(ScreenKit::kClickSound);
    IsResetStat = false;
    IsShowStat = true;
    IsShowUpgrade = true;
    ChangeDetailHero();
    ShowDetailStat(0.06f);
    if (TutorialStep == 4) PointAtLevelUp();
}

// The tutorial's hand goes to the upgrade button, over the lifted panel.
void SelectMenu::PointAtLevelUp() {
    using namespace eng;
    if (!HandPointer) return;
    HandPointer->stopAllActions();
    HandPointer->setVisible(true);
    HandPointer->runAction(Sequence::create(Spawn::create(FadeIn::create(0.2), ScaleTo(0.2, 1.4f, 1.4f)),
                                            MoveTo(0.4, 20, -310), CallFunc::create([this] { HandPulses(); })));
    LiftStatPanel();
    LevelCaption->setLocalZOrder(160);
    LevelButtonBg->setLocalZOrder(50);
}

void SelectMenu::UpgradeHeroClick() {
    using namespace eng;
    EffectBtClick(UpgradeHeroButton, false);
    // The view may still be open on a hero changed to since (a swipe leaves it open): he pays and
    // gains nothing without his cards, and the price on it is not his.
    if (!CanLevelUp()) return;
    if (UserCoins < CostUpHero) {
        Ask(IsBuyCoins, "Not Enough Coins!", "Want Buy More Coins?");
        return;
    }
    // The rows as they become, written as one unit before anything is paid.
    std::vector<DataHero> heroes = HeroList;
    std::vector<DataSkill> skills = SkillList;
    std::vector<std::string> statements;
    const int row = CurrentRow();
    if (row < 0) return;
    DataHero& raised = heroes[static_cast<size_t>(row)];
    HeroRules::LevelUpHero(raised);
    statements.push_back(Format("UPDATE DataHeros SET HeroLv = %d ,HeroNumber = %d, HeroPoint = %d, SkillPoint = %d WHERE ID = %d",
                                raised.HeroLv, raised.HeroNumber, raised.HeroPoint, raised.SkillPoint, raised.ID));
    const int level = raised.HeroLv;
    bool unlocked[5] = {};
    for (const auto& special : kSpecials) {
        if (level < special.level || special.position >= HeroSkillList.size()) continue;
        const DataSkill& skill = HeroSkillList[special.position];
        if (skill.Unlock != "Yes") continue;
        for (DataSkill& s : skills)
            if (s.ID == skill.ID) SkillRules::UnlockSkill(s);
        statements.push_back(Format("UPDATE DataSkills SET Unlock ='No',SkillLv = 1 WHERE ID = %d", skill.ID));
        unlocked[special.position] = true;
    }
    const int coins = SaturatedInt(static_cast<long long>(UserCoins) - CostUpHero);
    if (!Commit(statements, [coins](Store& store) {
            store.setInteger(kUserCoins, coins);
            store.setInteger(kMissionHero, SaturatedInt(static_cast<long long>(store.getInteger(kMissionHero)) + 1));
        })) {
        NotSaved("The hero cannot level up now");
        return;
    }

    IsUnlockNotice = false;
    UserCoins = coins;
    Store& store = Engine::get().store();
    CoinsPop();
    CardBarFull->runAction(Sequence::create(ProgressFromTo::create(0.7, 100, 0),
                                            CallFunc::create([this] { CardBarFull->setPercentage(0); })));
    HeroList = std::move(heroes);
    CurrentHero = HeroList[static_cast<size_t>(row)];
    SkillList = std::move(skills);
    if (unlocked[2] || unlocked[3] || unlocked[4]) GetSortSkill();

    std::string notice;
    if (level == 5 && unlocked[2]) notice = "Unlock New Skill 3rd.";
    if (level == 7) notice = "Unlock New Combo 5th Attack.";
    if (level == 10 && unlocked[3]) notice = "Unlock New Skill 4rd.";
    if (level == 12) notice = "Unlock New Combo 6th Attack.";
    if (level == 15 && unlocked[4]) notice = "Unlock New Skill 5th.";
    if (!notice.empty()) {
        WarningLabel->setString(notice);
        IsUnlockNotice = true;
    }

    ResetBarMenu(false);
    IsShowStat = false;
    if (Kit.Message.Shade) Kit.Message.Shade->setVisible(true);
    HeroUpEffect->stopAllActions();
    HeroUpEffect->setVisible(true);
    HeroUpEffect->runAction(Sequence::create(Animate::create(HeroUpAnimate), CallFunc::create([this] { LevelUpEffectDone(); }),
                                             DelayTime::create(0.3), CallFunc::create([this] { LevelUpShortcut(); })));
    PlayEffect("UpLevelHero.mp3");
    IsShowUpgrade = false;
    if (TutorialStep == 4) {
        TutorialStep = 5;
        store.setInteger(kUserTutHero, 5);
        if (HandPointer) {
            HandPointer->stopAllActions();
            HandPointer->setVisible(false);
        }
        SetTutorial();
    }
}

// The effect is over: the new level pops on the panel, a skill or combo it unlocked is told
// under the hero and the banner says what the level gave.
void SelectMenu::LevelUpEffectDone() {
    using namespace eng;
    HeroUpEffect->setVisible(false);
    if (Kit.Message.Shade && !Kit.Message.IsOpen()) Kit.Message.Shade->setVisible(false);
    const bool twoDigits = CurrentHero.HeroLv > 9;
    LevelLabel->setString(Format("%d", CurrentHero.HeroLv));
    LevelLabel->runAction(Sequence::create(ScaleTo(0.15, twoDigits ? 1.95f : 2.5f, 2.1f),
                                           ScaleTo(0.05, twoDigits ? 0.65f : 1.0f, 0.7f)));
    if (IsUnlockNotice) {
        WarningLabel->setBMFontFilePath("fonts/YellowFont.fnt");
        ShowWarnning(true, 0);
    }
    PlayEffect("Notify.mp3");
    Notify(0.65f, Format("Add %d Point For New Level Hero.", HeroRules::StatPointsPerLevel(CurrentHero.HeroName)),
           "fonts/GreenFont.fnt");
    ChangeDetailHero();
}

// The level button comes back when the hero already holds the cards for the next level.
void SelectMenu::LevelUpShortcut() {
    if (CurrentHero.HeroLv > 1 && CardBarFull->getPercentage() >= 100) ShowUpdateBt(true);
}
