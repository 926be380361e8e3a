// The scrolling arena of mode 13: four screens of crates and bomb throwers. Walking into a screen
// edge with a screen beyond it scrolls the arena one screen on (the clock stands meanwhile) or
// back; the hero drifts back towards the middle while it scrolls, and enemies left behind run to
// the moved edge of the field. The combo button comes up once the special meter holds 60 %, and a
// broken crate's coin pays when the hero walks over it.
#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/MenuItemImage.h"
#include "fight/FightGeometry.h"
#include "fight/GamePlay.h"
#include "kit/DesignLayout.h"
#include "rules/EventRules.h"

using fightgeo::Dx;

void GamePlay::EventBeatBox(float dt) {
    using namespace eng;
    Character* hero = ControlledHero();
    if (!hero) return;
    hero->update(dt);
    hero->SetAllOrder(Character::DepthOrder(hero->getPositionY()));

    if (hero->ComboBar && hero->ComboBar->getPercentage() >= 60 && ComboButton && !ComboButton->isVisible()) {
        ComboButton->setVisible(true);
        ComboButton->setEnabled(true);
        ComboButton->setOpacity(255);
        if (ComboFrame) {
            ComboFrame->setOpacity(255);
            ComboFrame->setVisible(true);
        }
    }

    const float cx = fightgeo::Cx();
    const float m = hero->getMoveX();
    if (!IsRoundOver && !IsScrollBack) {
        if (hero->getPositionX() >= cx + Dx(600) && m > 0 && Round < 4) {
            IsRoundOver = true;
            Round += 1;
        } else if (hero->getPositionX() <= cx - Dx(600) && m < 0 && Round > 1) {
            IsScrollBack = true;
            Round -= 1;
        }
    }
    if ((IsRoundOver || IsScrollBack) && ScrollPanel && ScrollPanelTop) {
        // Even a hero standing still carries the scroll on, 12 units a frame the way it faces.
        const float v = m + Dx(12) * static_cast<float>(hero->getHuongHero());
        if (IsRoundOver && v < 0) {
            IsRoundOver = false;
            IsScrollBack = true;
            Round -= 1;
        } else if (IsScrollBack && v > 0) {
            IsScrollBack = false;
            IsRoundOver = true;
            Round += 1;
        }
        const float step = v * FrameSteps;
        hero->MoveHeroAll(step, 0, -1, true);
        for (Node* node : {static_cast<Node*>(BgMap1.get()), static_cast<Node*>(BgMap2.get()),
                           static_cast<Node*>(ScrollPanel.get()), static_cast<Node*>(ScrollPanelTop.get())})
            if (node) node->setPositionX(node->getPositionX() - step);
        SceneMoveX += step;
        for (const RefPtr<Boxes>& crate : ListBoxes) {
            crate->setPositionX(crate->getPositionX() - step);
            if (crate->CoinBagSprite) crate->CoinBagSprite->setPositionX(crate->CoinBagSprite->getPositionX() - step);
        }
        const float panelX = (ScrollPanel->getPositionX() - DesignLayout::Current().Origin().x) / fightgeo::UnitX();
        // The panel stops where the step took it, not at its resting place.
        if (EventRules::ArenaStops(Round, IsRoundOver, panelX)) {
            IsRoundOver = false;
            IsScrollBack = false;
        }
    }
    TurnStripsBothWays(m);

    const CharacterList enemies = Enemies;
    for (const RefPtr<Character>& e : enemies) {
        if (e->getheroActionState() != StateMoving) {
            e->update(dt);
            e->SetAllOrder(Character::DepthOrder(e->getPositionY()));
            CheckIndexBoomer(Enemies);
            // An enemy left behind runs to the edge of the field, which moves on with it.
            const float screenX = e->getPositionX() + (ScrollPanel ? ScrollPanel->getPositionX() : 0);
            if (IsRoundOver && screenX <= cx - Dx(600)) {
                BoundLeft += Dx(180);
                BoundRight += Dx(180);
                if (e->getHuongHero() < 0) FlipXHero(e.get(), 1);
                e->setheroActionState(StateMoving);
                e->runWithDirection({BoundLeft, e->getPositionY()}, 0);
            } else if (IsScrollBack && screenX >= cx + Dx(600)) {
                BoundLeft -= Dx(180);
                BoundRight -= Dx(180);
                if (e->getHuongHero() >= 1) FlipXHero(e.get(), -1);
                e->setheroActionState(StateMoving);
                e->runWithDirection({BoundRight, e->getPositionY()}, 0);
            }
        }
        if (e->getheroActionState() != StateMoving) {
            AIBoomerAction(e.get(), Heroes);
            AIFinishThink(e.get(), dt);
        }
    }

    if (CountBoxes < 1) return;
    for (const RefPtr<Boxes>& crate : std::vector<RefPtr<Boxes>>(ListBoxes)) {
        if (!CollectCrateCoin(hero, crate.get()) || !CoinsLabel) continue;
        // The total shows once the label has drawn breath.
        const DesignLayout layout = DesignLayout::Current();
        CoinsLabel->stopAllActions();
        CoinsLabel->runAction(Sequence::create(DelayTime::create(0.7), layout.ScaleAction(0.25, 1.05f, 0.95f),
                                               layout.ScaleAction(0.1, 0.85f, 0.75f),
                                               CallFunc::create([this] { CoinsLabel->setString(std::to_string(CountCoins)); }),
                                               layout.ScaleAction(0.3, 0.9f, 0.8f)));
    }
}
