// The hit counter on the left, pulsing after every counted hit of the controlled hero in a style
// that grows with the count, and the six combo slot lights at the top left.
#include <string>

#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "fight/GamePlay.h"
#include "kit/DesignLayout.h"
#include "rules/HudRules.h"

void GamePlay::CountComboEffect() {
    using namespace eng;
    const DesignLayout layout = DesignLayout::Current();
    HitsLabel->stopAllActions();
    HitCountLabel->stopAllActions();
    HitComboBar->stopAllActions();
    const HudRules::CounterStyle style = HudRules::HitCounter(CountCombo);
    HitCountLabel->setBMFontFilePath(style.Font);
    HitsLabel->setBMFontFilePath(HudRules::kHitsFont);

    HitsLabel->runAction(Sequence::create(
        Spawn::create(layout.ScaleAction(0.05, style.HitsGrow.x, style.HitsGrow.y), FadeIn::create(0.05)),
        DelayTime::create(0.05), layout.ScaleAction(0.05, style.HitsSettle.x, style.HitsSettle.y)));
    HitCountLabel->setPosition(layout.FromCentre(style.At.x, style.At.y));
    // The new number shows at the peak of the pulse.
    const std::string count = std::to_string(CountCombo);
    HitCountLabel->runAction(Sequence::create(
        Spawn::create(layout.ScaleAction(0.05, style.CountGrow.x, style.CountGrow.y), FadeIn::create(0.05)),
        CallFunc::create([count](Node* label) { static_cast<Label*>(label)->setString(count); }),
        DelayTime::create(0.05), layout.ScaleAction(0.05, style.CountSettle.x, style.CountSettle.y)));
    HitComboBar->runAction(Spawn::create(ProgressFromTo::create(0.1, 0, 100), FadeIn::create(0.05)));
}

void GamePlay::ResetActionBar() {
    if (ActionBar.empty()) return;
    ActionBar[0]->stopAllActions();
    IndexActionBar = 0;
    for (const eng::RefPtr<eng::Sprite>& light : ActionBar) light->setVisible(false);
    // The last three lights may show a skill picture from the combo button.
    const DesignLayout layout = DesignLayout::Current();
    for (size_t i = 3; i < ActionBar.size(); ++i) {
        ActionBar[i]->setImage("AttackBt.png");
        layout.SetScale(ActionBar[i].get(), 0.45f, 0.45f);
    }
}
