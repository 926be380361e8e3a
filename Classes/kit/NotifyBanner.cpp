#include "kit/NotifyBanner.h"

#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "kit/KitNodes.h"
#include "kit/KitRow.h"
#include "kit/TimerScreen.h"

NotifyBanner::NotifyBanner(const NotifyRow& row) : row_(row) {}

NotifyBanner::~NotifyBanner() = default;

void NotifyBanner::Create(eng::Node* layer, const DesignLayout& design) {
    design_ = design;
    Bar = KitNodes::Image(layer, row_.Bar, "BarMessage.png", design);
    Label = KitNodes::Text(layer, row_.Label, kFont, row_.LabelText, KitNodes::kMiddle, design);
    Bar->setOpacity(0);
    Label->setOpacity(0);
}

void NotifyBanner::Show(bool show) {
    using namespace eng;
    Bar->stopAllActions();
    Label->stopAllActions();
    if (show) {
        if (Countdown) Countdown->StartNotify();
        const Vec2 from = design_.FromCentre(0, row_.From);
        const Vec2 to = design_.FromCentre(0, row_.To);
        Bar->setOpacity(0);
        Label->setOpacity(0);
        Bar->setPosition(from);
        Label->setPosition(from);
        Bar->runAction(Spawn::create(FadeTo::create(kRiseTime, row_.BarOpacity), MoveTo::create(kRiseTime, to)));
        Label->runAction(Spawn::create(FadeTo::create(kRiseTime, row_.LabelOpacity), MoveTo::create(kRiseTime, to)));
    } else {
        Label->setBMFontFilePath(kFont);
        const Vec2 gone = design_.FromCentre(0, NotifyRow::kHideY);
        Bar->runAction(Spawn::create(FadeOut::create(kFallTime), MoveTo::create(kFallTime, gone)));
        Label->runAction(Spawn::create(FadeOut::create(kFallTime), MoveTo::create(kFallTime, gone)));
    }
}

void NotifyBanner::Tell(float barWidth, const std::string& text, const char* font) {
    design_.SetScale(Bar, barWidth, 1);
    Label->setString(text);
    Label->setBMFontFilePath(font);
    Show(true);
}
