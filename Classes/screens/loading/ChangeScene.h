#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/nodes/Layer.h"
#include "rules/TipRule.h"

namespace eng {
class Label;
class Scene;
class Sprite;
}  // namespace eng

// Which screen the loading screen opens when it ends: true the result screen, false the fight.
// Written only by the loading screen's scene factory.
extern bool ENDGAME;

// The loading screen between the map screen (or the result screen's replay) and the fight, and
// between the fight and the result screen: for 7.85 s a dimmed background, a tip line and a
// blinking "Loading", or one of two lessons (the fight controls, the skill combos) in place of a
// plain tip; then the next scene. It takes no input and has no per-frame update: everything runs
// from timed sequences on its layer.
class ChangeScene : public eng::Layer {
public:
    static constexpr double kDuration = 7.85;

    // Stores `endGame` in ENDGAME and makes a scene holding one loading screen (an empty scene
    // when the set-up fails).
    static eng::Scene* createScene(bool endGame);
    static ChangeScene* create();

    ~ChangeScene() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // The tip line fades in (true) or out (false).
    void ShowTips(bool show);
    // The control lesson: the move pad with a hand that drags its knob, the four action buttons.
    void CreateTipsControl();
    void ShowTipsControl(bool show);
    // The combo lesson: the three skill combos with the hero level each needs.
    void CreateTipsCombo();
    void ShowTipsCombo(bool show);

    int TutorialStep = 0;
    int TutorialStep2 = 0;
    bool IsMusicOn = false;
    int PlayerLevel = 0;
    TipRule::Choice Tip;  // what the tip rule chose

    eng::RefPtr<eng::Sprite> Background;
    eng::RefPtr<eng::Sprite> TipShade;
    eng::RefPtr<eng::Label> TipLabel;
    eng::RefPtr<eng::Label> LoadingLabel;

    // The control lesson's nodes (built only when it is chosen).
    eng::RefPtr<eng::Sprite> PadBase, PadKnob;
    eng::RefPtr<eng::Sprite> AttackFrame, AttackIcon, KickFrame, KickIcon, RoarFrame, RoarIcon, PickUpFrame, PickUpIcon;
    eng::RefPtr<eng::Label> MoveHintTop, MoveHintBottom, SpecialCaption, AttackCaption, PickUpCaption, ComboCaption;
    eng::RefPtr<eng::Sprite> PadHand, ButtonHand;

    // The combo lesson's nodes (built only when it is chosen).
    std::array<eng::RefPtr<eng::Label>, 3> ComboTitles;
    std::array<eng::RefPtr<eng::Label>, 3> ComboRequirements;
    std::vector<eng::RefPtr<eng::Sprite>> ComboKeys;

private:
    void ApplyTipRule(int heroLevel, int heroPoints, int poolPoints);
    void StartLesson(TipRule::Lesson lesson);
    void StartScreenSequence();
    void Leave();
    std::vector<eng::Node*> ControlNodes() const;
};
