/*
 * Gives the objects of a fight their common parts: stored settings, a pair of health bars, sound
 * effects, and helpers for named sprites and frame animations. The settings are read once in init
 * and kept, so a later change in the store doesn't reach an object that already exists. InitHpBars
 * has to run before RunHpBars, which animates the bars it made.
 */
#include "fight/Prop.h"

#include <cstdio>

#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Store.h"
#include "kit/DesignLayout.h"
#include "rules/CharacterRules.h"
#include "save/StoredKeys.h"

namespace {

// Only the width changes, measured from the left end, so a bar empties toward the left. It starts
// full.
eng::ProgressBar* HpBarOf(const std::string& image, const char* name) {
    eng::ProgressBar* bar = eng::ProgressBar::create(eng::Sprite::create(image));
    bar->setName(name);
    bar->setType(eng::ProgressBar::Type::Bar);
    bar->setBarChangeRate({1, 0});
    bar->setMidpoint({0, 0});
    bar->setPercentage(100);
    return bar;
}

}  // namespace

bool Prop::init() {
    if (!eng::Sprite::init()) return false;
    eng::Store& store = eng::Engine::get().store();
    IsMusicOn = store.getBool(kUserMusic);
    ModeGame = store.getInteger(kUserModeGame);
    return true;
}

// The children go first, so that frames only they were using can be dropped. The purge is made on
// the shared director, not just for this object, and an object entering again comes back without
// its children.
void Prop::onExit() {
    removeAllChildren();
    eng::Director* director = eng::Director::getInstance();
    director->dropUnusedFrames();
    director->purgeCachedData();
    unscheduleUpdate();
    eng::Sprite::onExit();
}

float Prop::GetColorHp(float percent) { return CharacterRules::HpOpacity(percent); }

void Prop::InitHpBars() {
    HpBarBack = NamedSprite("EmptyHp.png", "HpBarBack");
    LostHpBar = HpBarOf("LostBar.png", "LostHpBar");
    HpBar = HpBarOf("HpBar.png", "HpBar");
}

// The front bar moves at once and the lost bar follows half a second after it has finished. From
// 80 to 50 the front takes 0.3 s, the other waits 0.8 s and then takes 0.3 s, ending at 1.1 s. A
// rise takes 0.5 s in front and ends at 1.3 s.
void Prop::RunHpBars(float percent) {
    const float from = HpBar->getPercentage();
    const double fill = from < percent ? 0.5 : 0.3;
    HpBar->runAction(eng::Sequence::create(eng::ProgressFromTo::create(fill, from, percent),
                                           eng::CallFunc::create([percent](eng::Node* node) {
                                               auto* bar = static_cast<eng::ProgressBar*>(node);
                                               bar->setPercentage(percent);
                                               // The opacity changes only once the fill has ended,
                                               // and the cast drops any fraction.
                                               bar->setOpacity(static_cast<int>(CharacterRules::HpOpacity(percent)));
                                           })));
    LostHpBar->runAction(eng::Sequence::create(eng::DelayTime::create(fill + 0.5),
                                               eng::ProgressFromTo::create(0.3, from, percent),
                                               eng::CallFunc::create([percent](eng::Node* node) {
                                                   static_cast<eng::ProgressBar*>(node)->setPercentage(percent);
                                               })));
}

void Prop::PlaySound(const std::string& file) const {
    if (IsMusicOn) eng::Engine::get().audio().playEffect(file);
}

DesignLayout Prop::Layout() { return DesignLayout::Current(); }

// Both ends are included and numbers are padded to two digits: stem "run" from 1 to 3 gives
// run01.png, run02.png and run03.png. A last below first gives an empty list.
eng::Animate* Prop::FrameAnimate(const std::string& stem, int first, int last, float delay) {
    std::vector<std::string> images;
    for (int frame = first; frame <= last; ++frame) {
        char number[8];
        std::snprintf(number, sizeof number, "%02d", frame);
        images.push_back(stem + number + ".png");
    }
    return FrameAnimate(images, delay);
}

eng::Animate* Prop::FrameAnimate(const std::vector<std::string>& images, float delay) {
    return eng::Animate::create(eng::Animation::create(images, delay));
}

eng::Sprite* Prop::NamedSprite(const std::string& image, const char* name) {
    eng::Sprite* sprite = eng::Sprite::create(image);
    sprite->setName(name);
    return sprite;
}

eng::Sprite* Prop::HiddenSprite(const std::string& image, const char* name) {
    eng::Sprite* sprite = NamedSprite(image, name);
    sprite->setVisible(false);
    return sprite;
}
