// The roster: the six figures and their shadows, changing the shown hero by a swipe or from the
// hero list, the avatar strip above the hero, the warning bar under him, and the screen's touches.
#include <cmath>

#include "engine/Engine.h"
#include "engine/actions/Actions.h"
#include "engine/input/Touch.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/NodeNames.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/SkeletonData.h"
#include "engine/nodes/SkeletonNode.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/MenuItemImage.h"
#include "rules/HeroRules.h"
#include "screens/hero/SelectMenu.h"
#include "save/StoredKeys.h"

namespace {

constexpr const char* kLockText = "Need One Hero Card To Unlock.";
constexpr float kOffStage = 900;  // where the figures wait, left or right of the centre
constexpr float kFloor = -60;     // where the shown hero stands
constexpr float kSwipe = 150;     // design units a touch must travel to change hero

// Figure scale and how much lower it stands, by hero.
float FigureScale(const std::string& hero) {
    if (hero == "Stone") return 0.27f;
    if (hero == "Fuji") return 0.295f;
    return 0.25f;
}
float FigureDrop(const std::string& hero) { return hero == "Stone" || hero == "Fuji" ? 10.0f : 0.0f; }

bool Inside(const eng::Node* node, eng::Vec2 point) {
    if (!node) return false;
    const eng::Vec2 local = node->getParent() ? node->getParent()->convertToNodeSpace(point) : point;
    return node->getBoundingBox().contains(local);
}

}  // namespace

bool SelectMenu::IsLocked(const DataHero& hero) const { return HeroRules::IsHeroLocked(hero); }

// ---------------------------------------------------------------- the figures

void SelectMenu::InitHeroes() {
    using namespace eng;
    Resources& resources = Engine::get().resources();
    for (size_t i = 0; i < HeroList.size(); ++i) {
        const std::string& name = HeroList[i].HeroName;
        const bool left = static_cast<int>(i) < HeroIndex;  // the heroes before the shown one
        const float facing = left ? 1.0f : -1.0f;           // each faces the centre
        std::shared_ptr<SkeletonData> data = resources.skeleton(name);
        HeroSkeletonData.push_back(data);
        SkeletonNode* figure = SkeletonNode::createWithData(data, kFigureSize);
        figure->setName(NodeNames::indexed("HeroSkeletons", i));
        const float scale = FigureScale(name);
        figure->setScale(design_.ScaleX(scale) * facing, design_.ScaleY(scale));
        figure->setPosition(design_.FromCentre(left ? -kOffStage : kOffStage, kFloor - FigureDrop(name)));
        addChild(figure, 10);
        Sprite* shadow = Sprite::create("bong1.png");
        shadow->setName(NodeNames::indexed("HeroShadows", i));
        shadow->setPosition(figure->getPosition() + Vec2{0, 70 * design_.UnitY()});
        shadow->setScale(design_.ScaleX(1) * facing, design_.ScaleY(1));
        shadow->setOpacity(80);
        addChild(shadow, 0);
        HeroShadows.push_back(shadow);
        HeroSkeletons.push_back(figure);
    }
}

// Turns figure and shadow of hero `index` to face left or right.
void SelectMenu::Face(int index, bool left) {
    if (index < 0 || index >= static_cast<int>(HeroSkeletons.size())) return;
    for (eng::Node* n : {static_cast<eng::Node*>(HeroSkeletons[index]), static_cast<eng::Node*>(HeroShadows[index])}) {
        const float sx = std::fabs(n->getScaleX());
        n->setScaleX(left ? -sx : sx);
    }
}

void SelectMenu::HeroRunWithPostion(eng::Vec2 target, float delay) {
    using namespace eng;
    if (HeroIndex < 0 || HeroIndex >= static_cast<int>(HeroSkeletons.size())) return;
    SkeletonNode* figure = HeroSkeletons[HeroIndex];
    Sprite* shadow = HeroShadows[HeroIndex];
    figure->stopAllActions();
    shadow->stopAllActions();
    const float facing = figure->getScaleX();
    const std::string& name = HeroList[HeroIndex].HeroName;
    figure->setAnimation(0, name + "_Run", true);
    figure->addAnimation(0, name + "_Idle", true, delay + 0.8f);
    figure->runAction(Sequence::create(DelayTime::create(delay), eng::MoveTo::create(0.75, target),
                                       DelayTime::create(0.2), CallFunc::create([this] { IsHeroMoving = false; })));
    const Vec2 offset{(facing < 0 ? -5.0f : 5.0f) * design_.UnitX(), 70 * design_.UnitY()};
    shadow->runAction(Sequence::create(DelayTime::create(delay), eng::MoveTo::create(0.75, target + offset)));
}

// ---------------------------------------------------------------- changing hero

void SelectMenu::ChangeHero(bool next) {
    if (HeroList.empty()) return;
    PlayEffect("SelectClick.mp3");
    IsHeroMoving = true;
    LeaveHero();
    Face(HeroIndex, next);
    HeroRunWithPostion(design_.FromCentre(next ? -kOffStage : kOffStage, kFloor), 0);
    const int last = static_cast<int>(HeroList.size()) - 1;
    HeroIndex = next ? std::min(HeroIndex + 1, last) : std::max(HeroIndex - 1, 0);
    LastHero = HeroList[HeroIndex].HeroName;
    HeroRunWithPostion(design_.FromCentre(0, kFloor), 0.25f);
    Face(HeroIndex, next);  // it comes in from the side it runs away from
    CurrentHero = HeroList[HeroIndex];
    ChangeDetailHero();
    ResetGrowUpText();
    ChangePostionAvatar(true, 0.4f);
    ShowHeroShown();
    eng::Engine::get().store().setString(kUserLastHero, LastHero);
}

// Nothing of the hero who leaves goes over to the next one: the item picker and a skill's detail
// (both his) close, and stat points the panel had not saved are dropped.
void SelectMenu::LeaveHero() {
    if (IsShowDetailItem || IsShowDetailSkill) ResetBarMenu(false);
    DropPendingStats();
}

// The panels for an unlocked hero (and the level button when he holds the cards), or the lock
// warning instead.
void SelectMenu::ShowHeroShown() {
    if (!IsLocked(CurrentHero)) {
        ChangeItemHero();
        GetSortSkill();
        if (SlotPanelBg->getOpacity() == 0) ShowItemSkill(true, 0.7f);
        ShowWarnning(false, 0);
        // At the tutorial's level-up step Lee, shown again, has his level button back.
        ShowUpdateBt(CardBarFull->getPercentage() >= 100 || (TutorialStep == 4 && TutorialRaises()));
    } else {
        WarningLabel->setString(kLockText);
        WarningLabel->setBMFontFilePath("fonts/GrayFont.fnt");
        ShowItemSkill(false, 0);
        ShowWarnning(true, 0.7f);
        ShowUpdateBt(false);
    }
}

// ---------------------------------------------------------------- the avatar strip and the hero list

void SelectMenu::ChangePostionAvatar(bool animate, float time) {
    using namespace eng;
    static constexpr struct {
        float scale, x;
    } kBySpan[] = {{0.7f, 0}, {0.6f, 70}, {0.55f, 110}, {0.5f, 140}, {0.45f, 160}, {0.4f, 175}};
    for (size_t i = 0; i < HeroCards.size(); ++i) {
        Sprite* card = HeroCards[i];
        const int d = static_cast<int>(i) - HeroIndex;
        const int span = std::min(std::abs(d), 5);
        const float x = d < 0 ? -kBySpan[span].x : kBySpan[span].x;
        card->setLocalZOrder(300 - std::abs(d));
        if (animate) {
            card->runAction(Spawn::create(ScaleTo(time, kBySpan[span].scale, kBySpan[span].scale), MoveTo(time, x, 270)));
        } else {
            DesignScale(card, kBySpan[span].scale, kBySpan[span].scale);
            Place(card, x, 270);
        }
    }
}

void SelectMenu::SelectAvatarClick() {
    using namespace eng;
    if (IsShowAvatar) return;
    DesignScale(SelectAvatarButton, 0.32f, 0.6f);
    SelectAvatarButton->stopAllActions();
    SelectAvatarButton->runAction(Sequence::create(ScaleTo(0.05, 0.3136f, 0.588f), ScaleTo(0.12, 0.336f, 0.63f),
                                                   ScaleTo(0.05, 0.32f, 0.6f)));
    SelectAvatarButton->setEnabled(false);
    HeroListShade->setVisible(true);
    HeroListBand->setVisible(true);
    HeroListView->setVisible(true);
    ResetBarMenu(false);
    Kit.Lock.Take(kHeroListHold);
    HeroListView->scrollToItem(HeroIndex, {0.5f, 0.5f}, {0.5f, 0.5f}, 0.3f);
    for (size_t k = 0; k < HeroListFrames.size(); ++k)
        HeroListFrames[k]->setVisible(static_cast<int>(k) == HeroIndex);
    IsShowAvatar = true;
}

void SelectMenu::HeroListCellClick(int index) {
    using namespace eng;
    if (index < 0 || index >= static_cast<int>(HeroListButtons.size())) return;
    eng::Button* button = HeroListButtons[index];
    button->stopAllActions();
    PlayEffect(ScreenKit::kClickSound);
    for (size_t k = 0; k < HeroListFrames.size(); ++k) HeroListFrames[k]->setVisible(static_cast<int>(k) == index);
    SelectAvatarButton->setEnabled(false);
    button->runAction(Sequence::create(ScaleTo(0.05, 1.14f, 1.14f), ScaleTo(0.12, 1.32f, 1.32f),
                                       ScaleTo(0.05, 1.2f, 1.2f), CallFunc::create([this, index] {
                                           if (index != HeroIndex) ChooseHero(index);
                                           CloseHeroList();
                                       })));
}

// Hero k becomes the shown hero from the list: the others wait at the side they stand on, facing
// their way out, and k runs in.
void SelectMenu::ChooseHero(int k) {
    using namespace eng;
    LeaveHero();
    for (int i = 0; i < static_cast<int>(HeroSkeletons.size()); ++i) {
        HeroSkeletons[i]->stopAllActions();
        HeroShadows[i]->stopAllActions();
        if (i == k) continue;
        const bool left = i < k;
        Face(i, left);
        if (i == HeroIndex) {
            HeroRunWithPostion(design_.FromCentre(left ? -kOffStage : kOffStage, kFloor), 0);
        } else {
            Place(HeroSkeletons[i], left ? -kOffStage : kOffStage, kFloor);
            Place(HeroShadows[i], left ? -kOffStage - 5 : kOffStage + 5, kFloor + 70);
        }
    }
    Face(k, HeroIndex < k);
    HeroIndex = k;
    LastHero = HeroList[k].HeroName;
    HeroRunWithPostion(design_.FromCentre(0, kFloor), 0.25f);
    CurrentHero = HeroList[k];
    ChangeDetailHero();
    ChangePostionAvatar(true, 0.4f);
    ShowHeroShown();
    Engine::get().store().setString(kUserLastHero, LastHero);
}

void SelectMenu::CloseHeroList() {
    HeroListBand->setVisible(false);
    HeroListShade->setVisible(false);
    HeroListView->setVisible(false);
    SelectAvatarButton->setEnabled(true);
    IsShowAvatar = false;
    Kit.Lock.Release(kHeroListHold);
}

// ---------------------------------------------------------------- the warning bar

void SelectMenu::ShowWarnning(bool show, float delay) {
    using namespace eng;
    for (Node* n : {static_cast<Node*>(WarningBar), static_cast<Node*>(WarningLabel)}) {
        n->stopAllActions();
        if (show) {
            n->setOpacity(0);
            Place(n, 0, -90);
            n->runAction(Sequence::create(DelayTime::create(delay),
                                          Spawn::create(FadeTo::create(0.25, 170), MoveTo(0.25, 0, -45))));
        } else {
            n->runAction(Sequence::create(DelayTime::create(delay),
                                          Spawn::create(FadeOut::create(0.15), MoveTo(0.15, 0, 90))));
        }
    }
}

// ---------------------------------------------------------------- touches

// Every touch the buttons leave is the screen's: it closes what it falls outside of, opens the
// stat panel when it falls on it, and is the start of a swipe.
bool SelectMenu::onTouchBegan(eng::Touch* touch) {
    TouchBegin = touch->location;
    const bool boxShown = Kit.Message.Box && Kit.Message.Box->isVisible();
    if (IsUnlockNotice) {
        IsUnlockNotice = false;
        ShowWarnning(false, 0.5f);
    }
    if (Kit.Popup.IsOpen() && !boxShown) Kit.Popup.CloseIfOutside(TouchBegin);
    if (IsShowAvatar && HeroListBand->isVisible() && !boxShown && !Inside(HeroListBand, TouchBegin)) {
        CloseHeroList();
        return true;
    }
    if (boxShown || TutorialStep == 1) return true;
    if (Inside(StatPanelBg, TouchBegin)) {
        if (IsShowStat || IsLocked(CurrentHero) || TutorialStep > 6) return true;
        // The level-up step opens the panel on its level-up view: only for a hero who can level up.
        if ((TutorialStep == 3 || TutorialStep == 4) && !CanLevelUp()) return true;
        ResetBarMenu(false);
        IsShowStat = true;
        IsResetStat = true;
        if (TutorialStep == 3 || TutorialStep == 4) {
            // The level-up step: the panel opens on its level-up view, the way on.
            TutorialStep = 4;
            IsShowUpgrade = true;
            SetTutorial();
        } else if (TutorialStep == 5) {
            TutorialStep = 6;
            IsShowUpgrade = false;
            SetTutorial();
        }
        ChangeDetailHero();
        ShowDetailStat(0.06f);
        if (TutorialStep == 4) PointAtLevelUp();
        return true;
    }
    if (IsShowDetailSkill && TutorialStep != 1) {
        IsShowStat = IsShowDetailItem = IsShowDetailSkill = false;
        IsShowBarSkill = true;
        ShowDetailSkill(false, 0.02f);
        return true;
    }
    const bool onItemPanel = IsShowDetailItem && Inside(ItemBar, TouchBegin);
    if (!onItemPanel && !Inside(SlotPanelBg, TouchBegin)) {
        // The panel is drawn again from the hero as he stands; an edit still pending is left as
        // it is (closing the panel drops it).
        if (IsShowStat && !HasPendingStats()) ChangeDetailHero();
        if (TutorialStep == 0) ResetBarMenu(false);
    }
    return true;
}

void SelectMenu::onTouchEnded(eng::Touch* touch) {
    TouchEnd = touch->location;
    const float dx = (TouchEnd.x - TouchBegin.x) / design_.UnitX();
    const float dy = (TouchEnd.y - TouchBegin.y) / design_.UnitY();
    if (std::sqrt(dx * dx + dy * dy) <= kSwipe) return;
    if (Kit.Message.Box && Kit.Message.Box->isVisible()) return;
    const int last = static_cast<int>(HeroList.size()) - 1;
    if (dx < -kSwipe && HeroIndex < last && !IsHeroMoving && TutorialStep <= 1) {
        ChangeHero(true);
        if (TutorialStep == 1) {
            HandPointer->stopAllActions();
            HandPointer->setVisible(false);
            TutorialStep = 2;
            SetTutorial();
        }
    } else if (dx > kSwipe && HeroIndex >= 1 && !IsHeroMoving) {
        if (TutorialStep == 2) {
            HandPointer->stopAllActions();
            HandPointer->setVisible(false);
            TutorialStep = 3;
            SetTutorial();
            eng::Engine::get().store().setInteger(kUserTutHero, 3);
        }
        ChangeHero(false);
    }
}
