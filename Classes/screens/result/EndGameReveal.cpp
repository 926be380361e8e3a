/*
 * Plays the result screen's opening as a chain in which one node's animation starts the next:
 * ribbon, title, then stars and reward band, then the cards. RevealRunning is up while the cards
 * fly in and lets a second touch cut the flight short. RevealDone goes up when the last card has
 * landed, by either route, or at once when there are no cards; EndOfReveal lowers it and brings in
 * the buttons. FillCards must have run before the cards start, since slots, timing and the end of
 * the reveal depend on RewardCount.
 */
#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/MenuItemImage.h"
#include "screens/result/EndGame.h"
#include "save/AdmobHelper.h"

namespace {

constexpr float kCardY = -50;
constexpr eng::Vec2 kCaptionFromCard{65, -58};
constexpr eng::Vec2 kCaptionPeak{110, -150};
// One card's run in EffectItem lasts 0.2 + 0.1 + 0.1 + 0.3 + 0.15 = 0.85 s, so a card rests in its
// place 0.35 s before the next one appears. Below 0.85 the enlarged cards would overlap.
constexpr double kCardInterval = 1.2;  // between two cards of the reveal
constexpr double kSkipInterval = 0.15;  // between two cards of a skip
// The reward band opens this long after the title: longer while a new star flies in.
constexpr double kBandDelay = 0.7;
// Both delays end as the slowest star settles. The middle of three takes 0.3 + 0.2 + 0.2 = 0.7 s,
// and with a new star those places start filling only after 1.1 s, which gives 1.8.
constexpr double kBandDelayNewStar = 1.8;

// Card places along the band by the number of cards: the first cards take the outer places and
// the later ones fill inwards.
const std::vector<std::vector<float>> kSlots = {
    {0},
    {-100, 100},
    {-170, 170, 0},
    {-270, 270, -90, 90},
    {-350, 350, -175, 175, 0},
    {-450, 450, -270, 270, -90, 90},
    {-525, 525, -350, 350, -175, 175, 0},
};

// A star's offset from the visible centre, the scale it pops up to, the scale it settles at, and
// its wait in seconds.
struct StarPlace {
    eng::Vec2 At;
    float Grown, Rest;
    double Delay;
};

eng::Action* Together(eng::Action* a, eng::Action* b) { return eng::Spawn::create(a, b); }
eng::Action* Together(eng::Action* a, eng::Action* b, eng::Action* c) { return eng::Spawn::create(a, b, c); }

}  // namespace

// The count picks the row and i the column: card 2 of 5 goes to x = -175. Anything outside the
// table falls back to the centre of the band instead of reading past it.
eng::Vec2 EndGame::GetPostionReward(int i, int count) {
    if (count < 1 || count > static_cast<int>(kSlots.size()) || i < 0 || i >= count) return {0, kCardY};
    return {kSlots[count - 1][i], kCardY};
}

eng::Vec2 EndGame::GetPostionReward(int i) const { return GetPostionReward(i, RewardCount); }

// ---------------------------------------------------------------- the opening

void EndGame::EffectEndGame() {
    using namespace eng;
    Background->runAction(Sequence::create(Together(FadeIn::create(0.3), ScaleTo(0.3, 1.0f, 1.2f)),
                                           DelayTime::create(0.3),
                                           Step([](EndGame& s) { s.DarkLayer->setVisible(true); })));
    // The title starts after 0.2 + 0.3 + 0.15 = 0.65 s, while the ribbon is still shrinking from
    // 1.7 to 1.6.
    Ribbon->runAction(Sequence::create(
        DelayTime::create(0.2), Together(FadeIn::create(0.3), ScaleTo(0.15, 0.5f), MoveTo(0.3, {0, 100})),
        Together(ScaleTo(0.15, 1.7f), MoveTo(0.15, {0, 230})), Step([](EndGame& s) { s.TitleStep(); }),
        ScaleTo(0.2, 1.6f)));
}

void EndGame::TitleStep() {
    using namespace eng;
    Title->runAction(Sequence::create(Together(FadeIn::create(0.1), ScaleTo(0.1, 1.4f)), ScaleTo(0.1, 1.5f),
                                      Step([](EndGame& s) { s.PanelStep(); })));
}

void EndGame::PanelStep() {
    using namespace eng;
    double bandDelay = kBandDelay;
    if (ModeGame <= 10) {
        if (StarRaised) {
            bandDelay = kBandDelayNewStar;
            ChangeUpMapStar();
        } else {
            ChangePostionStar(GameLevel);
        }
    }
    TitleGlow->setVisible(true);
    TitleGlow->runAction(RepeatForever::create(
        Sequence::create(Together(ScaleTo(0.8, 1.55f), FadeTo::create(0.8, 200)),
                         Together(ScaleTo(1.5, 1.5f), FadeOut::create(1.5)))));
    // The ribbon's closing 0.2 s shrink began together with the title's 0.2 s run, so it is ending
    // at 1.6 as this pulse takes over. A longer shrink would leave two scalings working on the
    // ribbon.
    Ribbon->runAction(RepeatForever::create(Sequence::create(ScaleTo(1, 1.65f, 1.62f), ScaleTo(1, 1.6f))));
    PanelBack->setVisible(true);
    PanelBack->runAction(Sequence::create(DelayTime::create(bandDelay),
                                          Together(FadeTo::create(0.07, 255), ScaleTo(0.07, 1.0f, 1.1f))));
    PanelBar->runAction(Sequence::create(DelayTime::create(bandDelay),
                                         Together(FadeTo::create(0.07, 180), ScaleTo(0.07, 1.0f, 1.8f)),
                                         DelayTime::create(0.2), Step([](EndGame& s) { s.RevealStep(); })));
}

void EndGame::RevealStep() {
    using namespace eng;
    // Touches count towards a skip only from here on, so tapping during the opening skips nothing.
    RevealRunning = true;
    PanelBack2->setVisible(true);
    for (int i = 0; i < RewardCount; ++i) EffectItem(i);
    if (RewardCount == 0) {
        // Nothing to reveal (the rewards could not be kept): the buttons come at once.
        RevealDone = true;
        RevealRunning = false;
        return;
    }
    SkipLabel->setVisible(true);
    SkipLabel->runAction(RepeatForever::create(Sequence::create(ScaleTo(0.4, 0.6f, 0.7f), ScaleTo(0.4, 0.6f))));
}

// ---------------------------------------------------------------- stars

void EndGame::ChangePostionStar(int n) {
    using namespace eng;
    static const std::vector<StarPlace> kOne = {{{0, 140}, 1.0f, 0.8f, 0}};
    static const std::vector<StarPlace> kTwo = {{{-55, 130}, 0.95f, 0.725f, 0}, {{55, 130}, 0.95f, 0.725f, 0.15}};
    static const std::vector<StarPlace> kThree = {
        {{-90, 125}, 0.85f, 0.65f, 0}, {{0, 140}, 1.0f, 0.8f, 0.3}, {{90, 125}, 0.85f, 0.65f, 0.15}};
    // Any n other than 1 or 2 takes the three-star layout, where the outer stars come first and
    // the middle one last.
    const std::vector<StarPlace>& places = n == 1 ? kOne : n == 2 ? kTwo : kThree;
    for (size_t i = 0; i < places.size(); ++i) {
        const StarPlace& p = places[i];
        Sprite* star = Stars[i];
        star->setVisible(true);
        star->runAction(Sequence::create(DelayTime::create(p.Delay),
                                         Together(FadeIn::create(0.2), ScaleTo(0.2, p.Grown), MoveTo(0.2, p.At)),
                                         ScaleTo(0.2, p.Rest)));
    }
}

void EndGame::ChangeUpMapStar() {
    using namespace eng;
    // The new star flies to the place ChangePostionStar gives the star just won: the right one of
    // two, or the middle of three. Position and resting scale repeat the values of those tables,
    // so they have to change together.
    const bool normal = GameLevel == 2;
    const Vec2 target = normal ? Vec2{55, 130} : Vec2{0, 140};
    const float rest = normal ? 0.725f : 0.8f;
    NewLevelLabel->setVisible(true);
    NewStar->setVisible(true);
    NewStarGlow->setVisible(true);
    NewStarGlow->runAction(Together(FadeIn::create(0.2), ScaleTo(0.2, 2)));
    NewLevelLabel->runAction(Sequence::create(DelayTime::create(0.2),
                                              Together(FadeIn::create(0.2), ScaleTo(0.2, 1.5f, 1.2f)),
                                              DelayTime::create(0.8), FadeOut::create(0.1), Hide::create()));
    // After 1.1 s of showing off, the regular stars are started and this one flies to its place.
    // It then fades out, leaving the regular star that ChangePostionStar puts on the same spot.
    NewStar->runAction(Sequence::create(
        Together(FadeIn::create(0.2), ScaleTo(0.2, 2)), ScaleTo(0.1, 1.7f), ScaleTo(0.3, 1.8f),
        DelayTime::create(0.5), Step([](EndGame& s) {
            s.ChangePostionStar(s.GameLevel);
            s.NewStarGlow->setVisible(false);
        }),
        Together(MoveTo(0.2, target), ScaleTo(0.2, rest)), ScaleTo(0.1, 0.85f), ScaleTo(0.1, rest),
        FadeOut::create(0.05)));
}

// ---------------------------------------------------------------- cards

void EndGame::EffectItem(int i) {
    using namespace eng;
    if (i < 0 || i >= kCards) return;
    Sprite* card = RewardCards[i];
    Label* caption = RewardLabels[i];
    Sprite* flash = CardFlashes[i];
    for (Node* n : {static_cast<Node*>(card), static_cast<Node*>(caption), static_cast<Node*>(flash)}) {
        n->stopAllActions();
        n->setVisible(true);
    }
    // FillCards left the card at its resting scale, so it has to be read before the card is shrunk
    // to 0; otherwise the card would have no size to return to.
    const float sx = card->getScaleX();
    const float sy = card->getScaleY();
    card->setScale(0);
    const double d = kCardInterval * i;
    const Vec2 slot = GetPostionReward(i);
    // The flight back uses the engine's own ScaleTo because sx and sy are already node scales; the
    // member ScaleTo takes design units.
    card->runAction(Sequence::create(DelayTime::create(d), Together(FadeIn::create(0.2), ScaleTo(0.2, 2)),
                                     DelayTime::create(0.1), ScaleTo(0.1, 1.8f), DelayTime::create(0.3),
                                     Together(eng::ScaleTo::create(0.15, sx, sy), MoveTo(0.15, slot)),
                                     Step([i](EndGame& s) { s.CardArrived(i); })));
    caption->runAction(Sequence::create(
        DelayTime::create(d), Together(FadeIn::create(0.2), MoveTo(0.15, kCaptionPeak), ScaleTo(0.2, 1.7f, 1.6f)),
        DelayTime::create(0.1), ScaleTo(0.1, 1.5f, 1.4f), DelayTime::create(0.3),
        Together(ScaleTo(0.15, 0.925f, 0.85f), MoveTo(0.15, slot + kCaptionFromCard))));
    // The flash starts fading after the same 0.7 s at which its card leaves for its slot.
    flash->runAction(Sequence::create(DelayTime::create(d), Together(FadeIn::create(0.2), ScaleTo(0.2, 2)),
                                      DelayTime::create(0.1), ScaleTo(0.1, 1.5f), DelayTime::create(0.3),
                                      FadeOut::create(0.05)));
}

// Cards start in index order with equal runs, so the last index is also the last to land. With 5
// cards that is 4 * 1.2 + 0.85 = 5.65 s after the reveal began.
void EndGame::CardArrived(int i) {
    if (i + 1 != RewardCount) return;
    RevealDone = true;
    RevealRunning = false;
    if (SkipLabel->isVisible()) SkipLabel->setVisible(false);
}

void EndGame::PastReward() {
    using namespace eng;
    for (int i = 0; i < RewardCount && i < kCards; ++i) {
        Sprite* card = RewardCards[i];
        Label* caption = RewardLabels[i];
        // Stopping the old run also drops its pending CardArrived, which could otherwise raise
        // RevealDone a second time after the skip has finished.
        card->stopAllActions();
        caption->stopAllActions();
        CardFlashes[i]->stopAllActions();
        card->setVisible(true);
        caption->setVisible(true);
        // The fade that would have removed the flash has just been stopped, so it is hidden here.
        CardFlashes[i]->setVisible(false);
        const double d = kSkipInterval * i;
        const Vec2 slot = GetPostionReward(i);
        const bool last = i + 1 == RewardCount;
        card->runAction(Sequence::create(DelayTime::create(d),
                                         Together(FadeIn::create(0.3), ScaleTo(0.3, 1.0f), MoveTo(0.3, slot)),
                                         Step([last](EndGame& s) {
                                             // RevealRunning is already down by now. With 5 cards
                                             // the skip ends after 4 * 0.15 + 0.3 = 0.9 s.
                                             if (last) s.RevealDone = true;
                                         })));
        caption->runAction(Sequence::create(
            DelayTime::create(d),
            Together(FadeIn::create(0.3), ScaleTo(0.3, 0.925f, 0.85f), MoveTo(0.3, slot + kCaptionFromCard))));
    }
}

bool EndGame::onTouchBegan(eng::Touch*) {
    if (!RevealRunning) return true;
    // The first touch is only counted and the second skips. Lowering RevealRunning before
    // PastReward keeps a third touch from restarting the skip.
    const bool second = TapCount >= 1;
    ++TapCount;
    if (second) {
        RevealRunning = false;
        PastReward();
        SkipLabel->setVisible(false);
        AdmobHelper::TapTic();
    }
    return true;
}

// ---------------------------------------------------------------- end of the reveal

void EndGame::EndOfReveal() {
    using namespace eng;
    if (ModeGame > 10) {
        // An event fight's coins are doubled at once, and the replay takes the middle of the row.
        ReplayButton->setPositionX(design_.Centre().x);
        ReplayLabel->setPositionX(design_.Centre().x);
        DoubleReward();
    } else {
        DoubleButton->setVisible(true);
        Kit.Lock.Set(DoubleButton, true);
        for (Node* n : {static_cast<Node*>(VideoIcon), static_cast<Node*>(DoubleLabel),
                        static_cast<Node*>(DoubleCoinIcon), static_cast<Node*>(DoubleRipple)})
            n->setVisible(true);
        // The 0.001 s step puts the ripple back to its small, opaque start before each 1.2 s
        // spread.
        DoubleRipple->runAction(RepeatForever::create(
            Sequence::create(Together(ScaleTo(0.001, 0.65f, 1.3f), FadeIn::create(0.001)),
                             Together(ScaleTo(1.2, 0.7f, 1.6f), FadeOut::create(1.2)))));
    }
    // Left up, the flag would still report a finished reveal; running this method again would pay
    // an event fight's coins once more through DoubleReward.
    RevealDone = false;
    ReplayLabel->setVisible(true);
    ReplayButton->setVisible(true);
    Kit.Lock.Set(ReplayButton, true);
    BackButton->setVisible(true);
    Kit.Lock.Set(BackButton, true);
}
