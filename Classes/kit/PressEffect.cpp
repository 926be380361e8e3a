#include "kit/PressEffect.h"

#include <cstdint>

#include "engine/actions/Actions.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Turn.h"
#include "engine/nodes/Node.h"
#include "engine/ui/MenuItemImage.h"
#include "kit/ButtonLock.h"
#include "kit/KitRow.h"
#include "save/AdmobHelper.h"

namespace {

// The squeeze's steps about the size the button rests at. Cut short (a press again, or a screen
// stopping what the button runs: a page change, a panel's move), it leaves the button at that
// size, never part squeezed; so a quick double tap squeezes about the same size again.
class Squeeze : public eng::Action {
public:
    static Squeeze* create(eng::Action* steps, float sx, float sy) {
        auto* s = new Squeeze(adopt(steps), sx, sy);
        s->autorelease();
        return s;
    }
    eng::Action* clone() const override { return create(steps_->clone(), sx_, sy_); }
    double duration() const override { return steps_->duration(); }
    void start(eng::Node* target) override {
        Action::start(target);
        steps_->start(target);
    }
    double step(double dt) override {
        const double left = steps_->step(dt);
        if (stopped_) return 0;  // its last step's call-back stopped the button's actions
        done_ = steps_->isDone();
        return done_ ? left : 0;
    }
    void stop() override {
        steps_->stop();
        if (!done_ && target_) target_->setScale(sx_, sy_);
        Action::stop();
    }

private:
    Squeeze(eng::Action* steps, float sx, float sy) : steps_(steps), sx_(sx), sy_(sy) {}
    eng::RefPtr<eng::Action> steps_;
    float sx_, sy_;
};

}  // namespace

void PressEffect::Run(eng::MenuItemImage* button, bool enable, const PressRow& row, const ButtonLock* lock) {
    using namespace eng;
    if (!button) return;
    if (row.TapFirst) AdmobHelper::TapTic();
    button->stopAllActions();  // a squeeze still running gives the button back its size
    if (!row.TapFirst) AdmobHelper::TapTic();
    const float sx = button->getScaleX();
    const float sy = button->getScaleY();
    button->setEnabled(false);
    // A press that ends disabled takes back only what its own handler enabled (the map's chosen
    // difficulty): a button enabled again since, by another button's handler (the tab or difficulty
    // pressed next), its panel shown again or the lock given back, stays enabled.
    const uint64_t pressTurn = eng::Turn::current();
    CallFunc* done = CallFunc::create([button, enable, lock, pressTurn] {
        if (enable) button->setEnabled(!(lock && lock->Locks(button)));
        else if (button->enabledInTurn() == pressTurn) button->setEnabled(false);
    });
    // The first squeeze takes the across scale for both axes, as every screen's copy does.
    button->runAction(Squeeze::create(
        Sequence::create(ScaleTo::create(row.FirstTime, row.FirstFactor * sx, row.FirstFactor * sx),
                         ScaleTo::create(row.SecondTime, 1.05f * sx, 1.05f * sy),
                         ScaleTo::create(PressRow::kThirdTime, row.ThirdFactor * sx, row.ThirdFactor * sy),
                         ScaleTo::create(PressRow::kLastTime, sx, sy), done),
        sx, sy));
}
