/*
 * Builds the timed actions of a chest opening and of its rewards flying into place, with sizes and
 * offsets converted through the DesignLayout passed in. Hop and Squash only return actions for the
 * caller to run, while Pulse, DealCard and DealCaption start theirs on the node they get. No state
 * is kept between calls; what ties a card to its caption is the same index and the same step
 * times.
 */
#include "kit/ChestReveal.h"

#include "engine/actions/Actions.h"
#include "engine/nodes/Node.h"
#include "rules/ChestRules.h"

namespace {

eng::Action* Scaled(double seconds, float sx, float sy, const DesignLayout& design) {
    return eng::ScaleTo::create(seconds, design.ScaleX(sx), design.ScaleY(sy));
}

}  // namespace

eng::Action* ChestReveal::Hop(eng::Vec2 rest, double lastPause, const DesignLayout& design) {
    using namespace eng;
    // One round lasts 1.02 s plus lastPause. Both moves aim at fixed points, not at distances, so
    // the chest does not drift however often it repeats. It never ends by itself: stop it before
    // running Squash on the same node, or both would drive its scale and place.
    return RepeatForever::create(Sequence::create(
        DelayTime::create(0.3), Scaled(0.25, 2.2f, 2, design), Scaled(0.1, 2, 2.2f, design),
        MoveTo::create(0.1, {rest.x, rest.y + 20 * design.UnitY()}), DelayTime::create(0.07),
        Scaled(0.1, 2, 2, design), MoveTo::create(0.1, rest), DelayTime::create(lastPause)));
}

std::vector<eng::Action*> ChestReveal::Squash(eng::Vec2 rest, float rise, std::function<void()> peak,
                                              const DesignLayout& design) {
    using namespace eng;
    // The steps come unjoined so that the caller can put its own around them in a sequence. Run in
    // order, they reach peak after 0.45 s, at the top of the hop, and end after 0.72 s.
    return {Scaled(0.25, 2.2f, 2, design),
            Scaled(0.1, 2, 2.2f, design),
            MoveTo::create(0.1, {rest.x, rest.y + rise * design.UnitY()}),
            CallFunc::create(std::move(peak)),
            DelayTime::create(0.07),
            Scaled(0.1, 2, 2, design),
            MoveTo::create(0.1, rest)};
}

void ChestReveal::Pulse(eng::Node* label) {
    using namespace eng;
    // Stopping first keeps a second call from stacking two pulses; it also ends whatever else the
    // label was running.
    label->stopAllActions();
    const float x = label->getScaleX(), y = label->getScaleY();
    // The wide step's height goes to the across scale, as the game has it.
    label->runAction(RepeatForever::create(Sequence::create(
        ScaleTo::create(0.4, 1.2f * x, x), ScaleTo::create(0.4, x, 1.2f * y), ScaleTo::create(0.3, x, y))));
}

void ChestReveal::DealCard(eng::Node* card, int index, eng::Vec2 at, std::function<void()> landed,
                           const DesignLayout& design) {
    using namespace eng;
    // Card 3 waits 0.6 s, flies for 0.2 s and settles for 0.3 s, so landed runs 1.1 s after the
    // call. The flight starts from wherever the card stands.
    std::vector<Action*> steps = {
        DelayTime::create(kDealStep * index),
        Spawn::create(FadeIn::create(0.2), Scaled(0.2, 1.1f, 1.1f, design), MoveTo::create(0.2, at)),
        Scaled(0.1, 1.2f, 1.2f, design), Scaled(0.05, 0.95f, 0.95f, design), Scaled(0.15, 1.1f, 1.1f, design)};
    if (landed) steps.push_back(CallFunc::create(std::move(landed)));
    card->runAction(Sequence::create(steps));
}

void ChestReveal::DealCaption(eng::Node* caption, int index, eng::Vec2 cardAt, const CaptionRow& row,
                              const DesignLayout& design) {
    using namespace eng;
    const Vec2 at{cardAt.x + row.Offset.x * design.UnitX(), cardAt.y + row.Offset.y * design.UnitY()};
    // The delay and step lengths match those in DealCard, so the caption moves in time with its
    // card; change them together.
    caption->runAction(Sequence::create(
        DelayTime::create(kDealStep * index),
        Spawn::create(FadeIn::create(0.2), Scaled(0.2, row.Arrive, row.Arrive, design), MoveTo::create(0.2, at)),
        Scaled(0.1, row.Pop, row.Pop, design), Scaled(0.05, row.Dip, row.Dip, design),
        Scaled(0.15, row.Rest, row.Rest, design)));
}

eng::Vec2 ChestReveal::GridPlace(int index, int count, const DesignLayout& design) {
    const RewardPlace place = ChestRules::GetPostionReward(index, count);
    if (!place.FromCentre) return {0, 0};
    return design.FromCentre(place.X, place.Y);
}
