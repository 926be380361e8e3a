/*
 * Runs a panel's opening and closing as one action sequence each, with the caller's callback as a
 * step in it.
 */
#include "kit/PopInEffect.h"

#include "engine/actions/Actions.h"
#include "engine/nodes/Node.h"

void PopInEffect::Open(eng::Node* panel, const PopScales& s, std::function<void()> showContents,
                       const DesignLayout& design) {
    using namespace eng;
    // Without a panel nothing runs, showContents included.
    if (!panel) return;
    panel->stopAllActions();
    panel->setVisible(true);
    auto scaleTo = [&design](double seconds, Vec2 scale) {
        return ScaleTo::create(seconds, design.ScaleX(scale.x), design.ScaleY(scale.y));
    };
    // With PopScales::Of(1) the panel reaches 1 at 0.07 s, when the contents show, then 0.85 at
    // 0.10 s and 0.92 at 0.12 s.
    panel->runAction(Sequence::create(Spawn::create(FadeIn::create(kGrowTime), scaleTo(kGrowTime, s.First)),
                                      CallFunc::create(std::move(showContents)), scaleTo(kSettleTime, s.Second),
                                      scaleTo(kRestTime, s.Rest)));
}

void PopInEffect::Close(eng::Node* panel, std::function<void()> gone) {
    using namespace eng;
    if (!panel) return;
    panel->stopAllActions();
    // The panel ends at scale 0 but is still flagged visible; hiding it is left to gone.
    panel->runAction(Sequence::create(Spawn::create(FadeOut::create(kShrinkTime), ScaleTo::create(kShrinkTime, 0.0f)),
                                      CallFunc::create(std::move(gone))));
}
