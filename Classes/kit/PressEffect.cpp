#include "kit/PressEffect.h"

#include "engine/actions/Actions.h"
#include "engine/base/RefPtr.h"
#include "engine/ui/MenuItemImage.h"
#include "kit/ButtonLock.h"
#include "kit/KitRow.h"
#include "save/AdmobHelper.h"

void PressEffect::Run(eng::MenuItemImage* button, bool enable, const PressRow& row, const ButtonLock* lock) {
    using namespace eng;
    if (!button) return;
    if (row.TapFirst) AdmobHelper::TapTic();
    button->stopAllActions();
    if (!row.TapFirst) AdmobHelper::TapTic();
    const float sx = button->getScaleX();
    const float sy = button->getScaleY();
    button->setEnabled(false);
    // The first squeeze takes the across scale for both axes, as every screen's copy does.
    CallFunc* done = CallFunc::create([button, enable, lock] {
        button->setEnabled(enable && !(lock && lock->Locks(button)));
    });
    button->runAction(Sequence::create(ScaleTo::create(row.FirstTime, row.FirstFactor * sx, row.FirstFactor * sx),
                                       ScaleTo::create(row.SecondTime, 1.05f * sx, 1.05f * sy),
                                       ScaleTo::create(PressRow::kThirdTime, row.ThirdFactor * sx, row.ThirdFactor * sy),
                                       ScaleTo::create(PressRow::kLastTime, sx, sy), done));
}
