#pragma once

#include <cstdint>

#include "engine/nodes/Node.h"
#include "engine/base/RefPtr.h"

namespace eng {

class Sprite;

// A progress bar over a sprite's image (the sprite is not a child: the bar draws its image with
// the bar's own opacity times the sprite's, tinted with the sprite's colour).
//   Bar: on each axis whose change rate is 1 the bar shows percentage/100 of the image, growing
//        from the midpoint's coordinate on that axis (0 left or bottom, 1 right or top, between:
//        outward both ways); on an axis of rate 0 the whole image shows.
//   Radial: the sector about the midpoint from 12 o'clock clockwise to percentage * 3.6 degrees.
// setPercentage clamps to [0, 100] and takes effect at once; getPercentage returns the last value
// set by the game or by an action step.
class ProgressBar : public Node {
public:
    enum class Type { Radial, Bar };

    static ProgressBar* create(Sprite* sprite);
    ProgressBar();
    const char* kindName() const override { return "ProgressBar"; }
    std::string describe() const override;

    void setSprite(Sprite* sprite);  // content size follows the sprite
    Sprite* getSprite() const { return sprite_.get(); }
    void setType(Type t) { type_ = t; }
    Type getType() const { return type_; }
    void setMidpoint(Vec2 m) { midpoint_ = m; }
    Vec2 getMidpoint() const { return midpoint_; }
    // The point a radial bar turns about, in node space: the midpoint (clamped into the image).
    Vec2 radialCentre() const;
    void setBarChangeRate(Vec2 r) { changeRate_ = r; }
    Vec2 getBarChangeRate() const { return changeRate_; }

    void setPercentage(float percent);
    float getPercentage() const { return percentage_; }

    // For progress actions: a step's write, and the value a progress action starting now starts
    // from. That is the bar's value, except at the first step of a run when another run already
    // wrote the bar in this frame: then the value before this frame's steps, so two progress
    // actions started in one frame start from the same value, while one that follows another
    // inside a sequence starts where the other left the bar.
    void setPercentageFromAction(float percent);
    float percentageForActionStart() const;

    // The part of the image a bar shows, in normalised image coordinates (0..1, y up).
    Rect barFraction() const;

    void draw(Canvas& canvas, const Affine& transform) override;

private:
    RefPtr<Sprite> sprite_;
    Type type_ = Type::Radial;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 changeRate_{1, 1};
    float percentage_ = 0;
    float beforeActions_ = 0;
    uint64_t actionFrame_ = UINT64_MAX;  // frame of the last action write, or none
    const void* actionWriter_ = nullptr;  // the run that wrote last (ActionManager::steppingRun)
};

}  // namespace eng
