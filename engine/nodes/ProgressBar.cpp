/*
 * Draws the part of a sprite's image that a percentage calls for, and remembers enough of a
 * frame's action writes to give a newly started progress action its start value. The setters only
 * store state; draw works out the sector or sub-rectangle afresh from percentage, midpoint and
 * change rate. An action write stamps the frame and the run that made it, and
 * percentageForActionStart compares both with the present ones.
 */
#include "engine/nodes/ProgressBar.h"

#include <algorithm>
#include <cstdio>

#include "engine/actions/ActionManager.h"
#include "engine/nodes/Canvas.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/nodes/Sprite.h"

namespace eng {

namespace {

float clampPercent(float p) { return p < 0 ? 0 : p > 100 ? 100 : p; }

const ActionManager* runningActions() {
    Engine* e = Engine::current();
    return e ? &e->actions() : nullptr;
}

// The shown interval [from, to] of one axis, as fractions of the image.
void axisRange(float rate, float mid, float fraction, float& from, float& to) {
    // Only zero is told apart: a rate of 0.5 acts just like 1.
    if (rate == 0) {
        from = 0;
        to = 1;
        return;
    }
    mid = std::clamp(mid, 0.0f, 1.0f);
    // With mid 0.25 and fraction 0.4 the interval is 0.15 to 0.55. As both inputs lie in 0..1, it
    // never leaves the image.
    from = mid * (1 - fraction);
    to = from + fraction;
}

}  // namespace

ProgressBar* ProgressBar::create(Sprite* sprite) {
    ProgressBar* bar = makeAutoreleased<ProgressBar>();
    bar->setSprite(sprite);
    return bar;
}

ProgressBar::ProgressBar() { anchor_ = {0.5f, 0.5f}; }

void ProgressBar::setSprite(Sprite* sprite) {
    sprite_ = sprite;
    // A null sprite gives the bar an empty size, and draw then stops at its first test.
    setContentSize(sprite ? sprite->getContentSize() : Size());
}

void ProgressBar::setPercentage(float percent) {
    percentage_ = clampPercent(percent);
    // A direct set forgets this frame's action writes, so an action that starts later in the same
    // frame takes this value and not beforeActions_.
    actionFrame_ = UINT64_MAX;
}

void ProgressBar::setPercentageFromAction(float percent) {
    uint64_t frame = Director::currentFrame();
    // Only the first action write of a frame saves the old value: from 20, steps writing 30 and
    // then 40 leave beforeActions_ at 20.
    if (actionFrame_ != frame) {
        actionFrame_ = frame;
        beforeActions_ = percentage_;
    }
    const ActionManager* actions = runningActions();
    actionWriter_ = actions ? actions->steppingRun() : nullptr;
    percentage_ = clampPercent(percent);
}

float ProgressBar::percentageForActionStart() const {
    if (actionFrame_ != Director::currentFrame()) return percentage_;
    const ActionManager* actions = runningActions();
    // If the bar stood at 20 and run A wrote 30 in this frame, another run at its first step
    // starts from 20, while a later action inside A starts from 30.
    if (actions && actions->isFirstStep() && actions->steppingRun() != actionWriter_) return beforeActions_;
    return percentage_;
}

Rect ProgressBar::barFraction() const {
    const float f = percentage_ / 100.0f;
    float x0, x1, y0, y1;
    axisRange(changeRate_.x, midpoint_.x, f, x0, x1);
    axisRange(changeRate_.y, midpoint_.y, f, y0, y1);
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

void ProgressBar::draw(Canvas& canvas, const Affine& transform) {
    if (!sprite_ || percentage_ <= 0) return;
    const Size cs = contentSize_;
    // Integer product of the two opacities: 128 over 128 gives 64.
    const int opacity = opacity_ * sprite_->getOpacity() / 255;
    const Color3B tint = sprite_->getColor();
    const std::string& image = sprite_->getImage();
    if (type_ == Type::Radial) {
        // Without an image a radial bar draws nothing, whereas a bar type falls back to a plain
        // tinted rectangle. At 25 percent the sector spans 90 degrees.
        if (!image.empty())
            canvas.drawImageSector(image, Rect({0, 0}, cs), radialCentre(), 0, percentage_ * 3.6f, transform,
                                   opacity, tint);
        return;
    }
    const Rect f = barFraction();
    const Rect local(f.minX() * cs.width, f.minY() * cs.height, f.size.width * cs.width,
                     f.size.height * cs.height);
    if (image.empty()) {
        canvas.drawRect(local, transform, tint, opacity);
        return;
    }
    const Rect src = sprite_->normalisedSource();
    // The same fractions cut both the target and the source, so the image is uncovered and not
    // squeezed. A source starting at x 0.5 with width 0.25, half shown from the left, is read from
    // 0.5 to 0.625.
    const Rect source(src.minX() + f.minX() * src.size.width, src.minY() + f.minY() * src.size.height,
                      f.size.width * src.size.width, f.size.height * src.size.height);
    canvas.drawImage(image, local, source, transform, opacity, tint);
}

std::string ProgressBar::describe() const {
    char buf[64];
    std::snprintf(buf, sizeof buf, "percent=%g", percentage_);
    std::string s = buf;
    if (sprite_ && !sprite_->getImage().empty()) s += " image=" + sprite_->getImage();
    return s;
}

Vec2 ProgressBar::radialCentre() const {
    const Size& cs = getContentSize();
    auto unit = [](float v) { return v < 0 ? 0.0f : v > 1 ? 1.0f : v; };
    return {unit(midpoint_.x) * cs.width, unit(midpoint_.y) * cs.height};
}

}  // namespace eng
