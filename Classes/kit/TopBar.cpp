/*
 * Builds the bar at the top of a menu screen from its TopBarRow and animates it: the strip, the
 * energy pips, the optional gem and coin displays, and the buttons beside them. Create comes
 * first, since the other methods work on the nodes it makes and the layout it stores. Buttons
 * start hidden and disabled, and are then shown through the ButtonLock, so that the lock decides
 * when they take presses. ComeIn plays the entrance the row names, and Pop is the shared animation
 * for a changed amount.
 */
#include "kit/TopBar.h"

#include <string>

#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "kit/ButtonLock.h"
#include "kit/KitNodes.h"
#include "kit/KitRow.h"

namespace {

constexpr double kFadeTime = 0.2;
// Must not exceed kFadeTime: SlideDown waits out the difference on the strip.
constexpr double kSlideTime = 0.1;

// Works on a copy, so the row keeps the resting place. Create uses it to set nodes `rise` higher,
// from where SlideDown brings them back.
KitPlace Raised(const KitPlace& place, float rise) {
    KitPlace p = place;
    p.At.y += rise;
    return p;
}

}  // namespace

TopBar::TopBar(const TopBarRow& row) : row_(row) {}

TopBar::~TopBar() = default;

void TopBar::Create(eng::Node* layer, eng::Menu* menu, int gems, int coins, const Handlers& handlers,
                    const DesignLayout& design) {
    // Kept because the slides and PopCoins convert places and scales long after Create has
    // returned.
    design_ = design;
    const TopBarRow& r = row_;
    Strip = KitNodes::Image(layer, r.Strip, r.StripImage, design);
    if (r.StripTransparent) Strip->setOpacity(0);
    for (int i = 0; i < kPips; ++i) {
        // The place holds only a pointer to this text, so the string has to live until Image has
        // been called.
        const std::string name = std::string(r.PipsName) + "[" + std::to_string(i) + "]";
        // Pips run in a row to the right: number 3 stands at FirstPip.x + 3 * kPipStep. The rise
        // is added here directly, as Raised does for the other nodes.
        const KitPlace pip{name.c_str(), {r.FirstPip.x + TopBarRow::kPipStep * i, r.FirstPip.y + r.Rise},
                           {TopBarRow::kPipScale, TopBarRow::kPipScale}, r.PipZ};
        EnergyPips[i] = KitNodes::Image(layer, pip, EnergyDisplayData::kEmptyPipImage, design);
    }
    if (r.Currencies) {
        GemsIcon = KitNodes::Image(layer, Raised(r.GemsIcon, r.Rise), "GemIcon.png", design);
        GemsLabel = KitNodes::Text(layer, Raised(r.GemsLabel, r.Rise), "fonts/GreenFont.fnt", std::to_string(gems),
                                   KitNodes::kMiddleLeft, design);
        CoinsIcon = KitNodes::Image(layer, Raised(r.CoinsIcon, r.Rise), "CoinIcon.png", design);
        CoinsLabel = KitNodes::Text(layer, Raised(r.CoinsLabel, r.Rise), "fonts/YellowFont.fnt",
                                    std::to_string(coins), KitNodes::kMiddleLeft, design);
    }
    if (r.NodesTransparent)
        for (eng::Node* n : Nodes()) n->setOpacity(0);
    EnergyButton = KitNodes::Button(menu, Raised(r.EnergyButton, r.Rise), "BarMoney.png", handlers.Energy, design);
    // A row with currencies may still go without this button, by leaving its Name null.
    if (r.Currencies && r.GemsButton.Name)
        GemsButton = KitNodes::Button(menu, Raised(r.GemsButton, r.Rise), "BarMoney.png", handlers.Gems, design);
    if (r.Currencies)
        CoinsButton = KitNodes::Button(menu, Raised(r.CoinsButton, r.Rise), "BarMoney.png", handlers.Coins, design);
    // Three separate locks on a button: ShowButtons lifts the last two, while the opacity stays 0
    // until a fade runs.
    for (eng::MenuItemImage* b : Buttons()) {
        b->setOpacity(0);
        b->setVisible(false);
        b->setEnabled(false);
    }
}

// The pips and whichever currency nodes exist, without the strip and the buttons, which have
// entrances of their own. Pips are added unchecked, so Create must have run.
std::vector<eng::Node*> TopBar::Nodes() const {
    std::vector<eng::Node*> nodes;
    for (const auto& pip : EnergyPips) nodes.push_back(pip);
    for (eng::Node* n : {static_cast<eng::Node*>(GemsIcon), static_cast<eng::Node*>(GemsLabel),
                         static_cast<eng::Node*>(CoinsIcon), static_cast<eng::Node*>(CoinsLabel)})
        if (n) nodes.push_back(n);
    return nodes;
}

std::vector<eng::MenuItemImage*> TopBar::Buttons() const {
    std::vector<eng::MenuItemImage*> buttons;
    for (eng::MenuItemImage* b : {EnergyButton.get(), GemsButton.get(), CoinsButton.get()})
        if (b) buttons.push_back(b);
    return buttons;
}

EnergyDisplay::Pips TopBar::Pips() const {
    EnergyDisplay::Pips pips{};
    for (int i = 0; i < kPips; ++i) pips[i] = EnergyPips[i];
    return pips;
}

void TopBar::FadeInNodes(double seconds) {
    for (eng::Node* n : Nodes()) n->runAction(eng::FadeIn::create(seconds));
}

void TopBar::FadeInButtons(double seconds, ButtonLock& lock) {
    // The lock gets the running fade together with its button, so it can tell when that button is
    // in. Visibility is not touched here; ShowButtons has to do that.
    for (eng::MenuItemImage* b : Buttons()) lock.ComeIn(b, b->runAction(eng::FadeIn::create(seconds)));
}

void TopBar::SlideStrip(double seconds) {
    Strip->runAction(eng::MoveTo::create(seconds, design_.FromCentre(row_.StripHome)));
}

void TopBar::ShowButtons(ButtonLock& lock) {
    for (eng::MenuItemImage* b : Buttons()) {
        b->setVisible(true);
        // Goes through the lock rather than setEnabled, so a hold that is in force is respected.
        lock.Set(b, true);
    }
}

void TopBar::ComeIn(ButtonLock& lock, std::function<void()> done) {
    using namespace eng;
    // `move` is the slide that runs beside the fade, or null for a fade alone. Each button gets
    // its own clone, as one action instance cannot drive several nodes.
    auto buttonsIn = [this, &lock](Action* move) {
        ShowButtons(lock);
        for (MenuItemImage* b : Buttons())
            lock.ComeIn(b, b->runAction(move ? static_cast<Action*>(Spawn::create(FadeIn::create(kFadeTime), move->clone()))
                                             : FadeIn::create(kFadeTime)));
    };
    // `done` rides on the strip, which every entrance moves and which the buttons' fade does not outlast.
    CallFunc* finish = CallFunc::create([done] { if (done) done(); });
    switch (row_.ComeIn) {
        // The strip fades for 0.2 s and then slides for 0.1 s, so `done` runs after 0.3 s, when
        // the buttons' 0.2 s fade is already over.
        case TopBarRow::Entrance::FadeThenSlide:
            Strip->runAction(Sequence::create(FadeIn::create(kFadeTime),
                                              MoveTo::create(kSlideTime, design_.FromCentre(row_.StripHome)),
                                              finish));
            FadeInNodes(kFadeTime);
            buttonsIn(nullptr);
            break;
        case TopBarRow::Entrance::SlideDown: {
            // Undoes the rise from Create: a node meant for y 500 with a rise of 80 was placed at
            // 580 and moves down 80, scaled to the screen by UnitY. Only clones of it are run, so
            // the RefPtr keeps the original alive meanwhile.
            RefPtr<Action> down = MoveBy::create(kSlideTime, {0, -row_.Rise * design_.UnitY()});
            // The 0.1 s slide and 0.1 s wait add up to the buttons' 0.2 s fade, so `done` does not
            // come early.
            Strip->runAction(Sequence::create(MoveTo::create(kSlideTime, design_.FromCentre(row_.StripHome)),
                                              DelayTime::create(kFadeTime - kSlideTime), finish));
            for (Node* n : Nodes()) n->runAction(down->clone());
            buttonsIn(down);
            break;
        }
        case TopBarRow::Entrance::ByScreen:
            // Nothing moves here and the buttons stay hidden; the screen brings the bar in itself,
            // so `done` runs at once.
            if (done) done();
            break;
    }
}

void TopBar::SetGems(int gems) {
    if (GemsLabel) GemsLabel->setString(std::to_string(gems));
}

void TopBar::SetCoins(int coins) {
    if (CoinsLabel) CoinsLabel->setString(std::to_string(coins));
}

// Swells the label to `peak`, dips to 0.65 x 0.6 and settles at 0.7 x 0.65, its resting scale.
// `textFirst` picks whether the new number appears before the swell or at its peak; for Bounce
// that is at 0.1 s of 0.25 s.
void TopBar::Pop(eng::Label* label, int value, bool textFirst, eng::Vec2 peak, double peakTime,
                 const DesignLayout& design, bool stopFirst) {
    using namespace eng;
    if (!label) return;
    const std::string text = std::to_string(value);
    auto scaleTo = [&design](double seconds, float sx, float sy) {
        return ScaleTo::create(seconds, design.ScaleX(sx), design.ScaleY(sy));
    };
    CallFunc* show = CallFunc::create([label, text] { label->setString(text); });
    // This ends every action on the label, a running fade included, not just an earlier pop.
    if (stopFirst) label->stopAllActions();
    if (textFirst) {
        label->runAction(Sequence::create(show, scaleTo(peakTime, peak.x, peak.y), scaleTo(0.05, 0.65f, 0.6f),
                                          scaleTo(0.1, 0.7f, 0.65f)));
    } else {
        label->runAction(Sequence::create(scaleTo(peakTime, peak.x, peak.y), show, scaleTo(0.05, 0.65f, 0.6f),
                                          scaleTo(0.1, 0.7f, 0.65f)));
    }
}

void TopBar::Bounce(eng::Label* label, int value, const DesignLayout& design, bool stopFirst) {
    Pop(label, value, false, {0.8f, 0.75f}, 0.1, design, stopFirst);
}

void TopBar::PopCoins(int coins) {
    if (!CoinsLabel) return;
    // Back to the resting scale first, so coins arriving during an earlier pop do not swell from a
    // half-grown label. This touches the label before Pop's own null check, hence the test above.
    design_.SetScale(CoinsLabel, 0.7f, 0.65f);
    Pop(CoinsLabel, coins, true, {0.85f, 0.8f}, 0.2, design_);
}
