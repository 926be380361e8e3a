/*
 * Plays a fight by random mashing, one engine frame per call of Frame. Each call queues the pad's
 * touch and at most one button tap, then runs the frame; the heading and the two countdowns carry
 * over between calls.
 */
#include "support/MashingPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/MenuItemImage.h"
#include "fight/Character.h"
#include "fight/GamePlay.h"
#include "kit/DesignLayout.h"
#include "support/Harness.h"

namespace harness {

namespace {

// Two fingers, so the pad can stay held while a button is tapped.
constexpr int kPadFinger = 51;
constexpr int kButtonFinger = 52;

// Shown and taking presses.
bool Up(const eng::MenuItemImage* item) { return item && item->isVisible() && item->isEnabled(); }
bool Up(const eng::Button* button) { return button && button->isVisible() && button->isEnabled(); }

}  // namespace

MashingPlayer::MashingPlayer(Harness& h, uint32_t seed) : h_(h), random_(seed), pad_(h, kPadFinger) {}

GamePlay* MashingPlayer::Fight() const { return RunningFight(h_); }

void MashingPlayer::Frame() {
    GamePlay* fight = Fight();
    Character* hero = fight ? fight->ControlledHero() : nullptr;
    // The thumb is lifted so no push is held through a pause or dialog; the countdowns stand still
    // meanwhile.
    if (!fight || !hero || fight->IsPauseGame || fight->IsHoldGame || fight->IsLockTouch) {
        pad_.LetGo();
        h_.frame();
        return;
    }
    if (fight->IsRoundOver && fight->IsGoNext) {
        pad_.Steer(fight, {1, 0}, false);  // walking on
        h_.frame();
        return;
    }

    // Starts at 0, so the first call draws at once. A draw of 4 covers this frame and the next
    // three.
    if (--holdFor_ <= 0) {
        holdFor_ = Between(4, 40);
        running_ = Chance(0.3);
        // Stays zero, and the pad is let go, in 0.3 * 0.2 = 6% of draws, or when no enemy
        // qualifies.
        heading_ = {0, 0};
        if (Chance(0.7)) {
            // Toward the nearest enemy standing.
            float best = std::numeric_limits<float>::max();
            for (const eng::RefPtr<Character>& e : fight->Enemies) {
                if (e->GetHeroHp() <= 0 || !e->isVisible()) continue;
                const eng::Vec2 d = e->getPosition() - hero->getPosition();
                // An enemy exactly on the hero's spot gives no direction and would mean dividing
                // by zero.
                if (d.length() < best && d.length() > 0) {
                    best = d.length();
                    heading_ = {d.x / d.length(), d.y / d.length()};
                }
            }
        } else if (Chance(0.8)) {
            const float a = static_cast<float>(Between(0, 359)) * 3.14159265f / 180;
            heading_ = {std::cos(a), std::sin(a)};
        }
    }
    if (heading_.x == 0 && heading_.y == 0) pad_.LetGo();
    else pad_.Steer(fight, heading_, running_);

    // The buttons share one finger, so the chain taps one at most. The countdown restarts even if
    // the attack button is not up.
    if (--nextPress_ <= 0) {
        nextPress_ = Between(2, 8);
        if (Up(fight->AttackButton.get())) QueueTap(h_, *fight->AttackButton, kButtonFinger);
    } else if (Up(fight->PickUpButton.get()) && Chance(0.3)) {
        QueueTap(h_, *fight->PickUpButton, kButtonFinger);
    } else if (Up(fight->ComboButton.get()) && Chance(0.5)) {
        QueueTap(h_, *fight->ComboButton, kButtonFinger);
    } else if (Up(fight->SpecButton.get()) && Chance(0.02)) {
        QueueTap(h_, *fight->SpecButton, kButtonFinger);
    } else if (Up(fight->ChangeButton.get()) && Chance(0.01)) {
        QueueTap(h_, *fight->ChangeButton, kButtonFinger);
    }
    h_.frame();
}

}  // namespace harness
