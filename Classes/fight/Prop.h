#pragma once

#include <string>
#include <vector>

#include "engine/actions/Animate.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Sprite.h"

namespace eng {
class Label;
class ProgressBar;
}  // namespace eng

class DesignLayout;

// A property of a prop: the member and its get/set pair.
#define PROP_PROPERTY(Type, Name)                     \
protected:                                            \
    Type Name{};                                      \
                                                      \
public:                                               \
    virtual Type get##Name() const { return Name; }  \
    virtual void set##Name(Type value) { Name = value; }

// A frame animation a prop keeps by reference, so it can be replayed whenever its effect shows
// again; setting another one lets go of the old one.
#define PROP_ANIMATION(Name)                                        \
protected:                                                          \
    eng::RefPtr<eng::Animate> Name;                                 \
                                                                    \
public:                                                             \
    virtual eng::Animate* get##Name() const { return Name.get(); } \
    virtual void set##Name(eng::Animate* value) { Name = value; }

// What the stage props (crates and cars) share: the sound flag and fight mode they copy from the
// stored settings, their HP bar and blast nodes, and how they leave the scene. A prop's effect
// nodes are made with it but belong to the fight's layer, which adds them; the prop keeps
// references to them, and none of them holds the prop, so a call-back on one of them that acts
// on the prop holds a weak reference and finds it gone after the prop is freed.
class Prop : public eng::Sprite {
public:
    bool init() override;
    // Removes the prop's children, drops the engine's unused cached data (later lookups load it
    // again) and stops the per-frame update.
    void onExit() override;

    // Opacity of the HP bar at `percent`.
    static float GetColorHp(float percent);

    bool IsMusicOn = false;  // every sound of the prop plays only while this is on
    int ModeGame = 0;        // the fight mode

    eng::RefPtr<eng::Sprite> HpBarBack;
    eng::RefPtr<eng::ProgressBar> HpBar;
    eng::RefPtr<eng::ProgressBar> LostHpBar;
    eng::RefPtr<eng::Sprite> ExplosionSprite;

protected:
    // The three HP bar nodes: the empty frame and two bars filling from the left, full.
    void InitHpBars();
    // Runs both bars from where the fill stands to `percent`: the fill first, the lost part
    // after it.
    void RunHpBars(float percent);
    void PlaySound(const std::string& file) const;

    static DesignLayout Layout();
    // "<stem>00.png" to "<stem><last>.png" (two digits), `delay` seconds each.
    static eng::Animate* FrameAnimate(const std::string& stem, int first, int last, float delay);
    static eng::Animate* FrameAnimate(const std::vector<std::string>& images, float delay);
    static eng::Sprite* NamedSprite(const std::string& image, const char* name);
    static eng::Sprite* HiddenSprite(const std::string& image, const char* name);
};
