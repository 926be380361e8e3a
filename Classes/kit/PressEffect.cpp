#include "kit/PressEffect.h"

#include <memory>
#include <utility>
#include <vector>

#include "engine/Director.h"
#include "engine/actions/Actions.h"
#include "engine/base/RefPtr.h"
#include "engine/ui/MenuItemImage.h"
#include "kit/ButtonLock.h"
#include "kit/KitRow.h"
#include "save/AdmobHelper.h"

namespace {

// A button's squeeze under way: the size it rests at and when the squeeze is over (game time).
struct Squeeze {
    eng::WeakPtr<eng::MenuItemImage> Button;
    float Sx = 1, Sy = 1;
    double EndsAt = 0;
};

std::vector<Squeeze>& Squeezes() {
    static std::vector<Squeeze> squeezes;
    return squeezes;
}

// The scale the button rests at: the one it had at the press, or, pressed again while a squeeze
// still runs (a screen that gives it back its press on the way), the one that squeeze started
// from, so a quick double tap never leaves it smaller for good.
std::pair<float, float> RestScale(eng::MenuItemImage* button, double now, double endsAt) {
    std::vector<Squeeze>& squeezes = Squeezes();
    std::erase_if(squeezes, [now](const Squeeze& s) { return !s.Button || s.EndsAt <= now; });
    for (Squeeze& s : squeezes)
        if (s.Button.get() == button) {
            s.EndsAt = endsAt;
            return {s.Sx, s.Sy};
        }
    squeezes.push_back({button, button->getScaleX(), button->getScaleY(), endsAt});
    return {button->getScaleX(), button->getScaleY()};
}

}  // namespace

void PressEffect::Run(eng::MenuItemImage* button, bool enable, const PressRow& row, const ButtonLock* lock) {
    using namespace eng;
    if (!button) return;
    if (row.TapFirst) AdmobHelper::TapTic();
    button->stopAllActions();
    if (!row.TapFirst) AdmobHelper::TapTic();
    const double now = Director::getInstance() ? Director::getInstance()->gameTime() : 0;
    // The squeeze's first step comes in the next frame: allow it a frame's time past its length.
    const auto [sx, sy] = RestScale(button, now, now + row.Total() + 0.1);
    button->setEnabled(false);
    // A press that ends disabled gives way to whatever enables the button after the frame of the
    // press (its panel shown again, the screen given back), so a panel reopened within the squeeze
    // keeps its buttons; what the press's own handler enabled still ends disabled.
    auto enabledByHandler = std::make_shared<bool>(false);
    CallFunc* handled = CallFunc::create([button, enabledByHandler] { *enabledByHandler = button->isEnabled(); });
    CallFunc* done = CallFunc::create([button, enable, lock, enabledByHandler] {
        if (enable) button->setEnabled(!(lock && lock->Locks(button)));
        else if (*enabledByHandler) button->setEnabled(false);
    });
    // The first squeeze takes the across scale for both axes, as every screen's copy does.
    button->runAction(Sequence::create(handled, ScaleTo::create(row.FirstTime, row.FirstFactor * sx, row.FirstFactor * sx),
                                       ScaleTo::create(row.SecondTime, 1.05f * sx, 1.05f * sy),
                                       ScaleTo::create(PressRow::kThirdTime, row.ThirdFactor * sx, row.ThirdFactor * sy),
                                       ScaleTo::create(PressRow::kLastTime, sx, sy), done));
}
