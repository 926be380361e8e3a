// The chest opening as one unit of work, and its reveal: the closed chest over the darkened
// screen, one card a tap (a second tap skips a card's animation), the summary grid, and the tap
// that gives the screen back. Places here are design offsets from the visible centre.
#include "engine/Engine.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Store.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "kit/ChestReveal.h"
#include "kit/KitNodes.h"
#include "rules/ChestRules.h"
#include "rules/HeroRules.h"
#include "screens/home/HomeMenu.h"
#include "save/ChestOpening.h"
#include "save/StoredKeys.h"

namespace {

// The chest's resting place in the reveal. Animations cut short by a tap put the chest back here,
// so a half-done hop or squash leaves no offset behind.
constexpr eng::Vec2 kChestRest{-30, -190};
constexpr eng::Vec2 kCardUp{0, 150};
constexpr eng::Vec2 kGlowUp{0, 120};
// Where the glow and the cards are put when they are cleared away, so the next card rises from the
// chest's height up to kCardUp.
constexpr eng::Vec2 kCardHome{0, -190};
constexpr eng::Vec2 kCaptionHome{0, 25};
// A caption in the summary grid: below right of its card, arriving at 0.9.
constexpr ChestReveal::CaptionRow kCaptionInGrid{{68, -60}, 0.9f, 0.85f, 0.75f, 0.8f};

}  // namespace

eng::Vec2 HomeMenu::ChestRestPlace() const { return design_.FromCentre(kChestRest); }

// Opens the chest in ChestDetail, which must be filled beforehand. On failure it puts the screen's
// values back, tells the player why, frees the opening hold and returns false without touching the
// reveal. On success the hold stays until EffectEndOpenChest frees it, so the two exits must both
// keep releasing it.
bool HomeMenu::OpenChest(const std::function<void(eng::Store& store)>& takeOut, const std::function<void()>& redraw) {
    ChestOpening opening(ChestDetail, ListDataHero, ListDataMap, UserCoins, UserGems);
    opening.TutorialStep = TutChest;
    opening.PlayerLevel = PlayerLevel;
    opening.Draw = Draw();
    opening.CreateItem = [this](const std::string& itemLv, int itemStar) { return CreateItem(itemLv, itemStar); };
    // The caller's own change to the store, such as emptying a slot, travels with the opening
    // rather than being written separately before or after it.
    opening.StoreWith = takeOut;
    // What the take-out changes on the screen goes back with the store when the unit fails.
    const StoredTimers timers = Timers;
    const int wins = WinChest;
    const bool withGems = IsOpenWithGems;
    ChestGrant grant;
    if (!opening.Open(grant)) {
        Timers = timers;
        WinChest = wins;
        IsOpenWithGems = withGems;
        Notify(1.1f, "The chest cannot be opened now: " + opening.WhyNot() + ".");
        Kit.Lock.Release(kOpeningHold);
        return false;
    }
    // Runs only after the opening has succeeded, so the home is not redrawn for a chest that is
    // still there. It may be empty.
    if (redraw) redraw();
    IsDetailShown = false;
    IsOpeningChest = true;
    ShowDetailChest(false);
    ChestRewards = std::move(grant.Rewards);
    // Bounded by both lists, since there may be more rewards than labels or fewer. ShowCaption
    // sets the text again when a card comes up.
    for (size_t i = 0; i < ChestRewards.size() && i < RewardAmountLabels.size(); ++i) {
        const ChestItems& r = ChestRewards[i];
        if (r.RewardType == "Coins" || r.RewardType == "Gems")
            RewardAmountLabels[i]->setString("x" + std::to_string(r.RewardAmount));
    }
    // The labels are given the new balance, not the amount won, and a bump is left out when
    // nothing of that kind was won.
    if (grant.Coins != 0) TopBarBump(Kit.Bar.CoinsLabel, UserCoins);
    if (grant.Gems != 0) TopBarBump(Kit.Bar.GemsLabel, UserGems);
    RewardChest->setImage(ChestDetail.ChestKey + ".png");
    // Must be set before the next call, which picks its step from it.
    RevealStage = 1;
    EffectRewardChest();
    return true;
}

// One step of the reveal, chosen by RevealStage. Stage 1 presents the closed chest; stage n from 2
// up opens card n - 2; stage 0 means an animation or the summary is on, and nothing happens. With
// 3 cards, stages 2, 3 and 4 open cards 0, 1 and 2, and 5 (the count plus 2) is the summary.
void HomeMenu::EffectRewardChest() {
    if (RevealStage == 1) {
        PresentChest();
        return;
    }
    if (RevealStage >= 2 && RevealStage <= kRewards + 1) {
        RevealIndex = RevealStage - 2;
        CanSkipReveal = true;
        EffectOpenChest();
    }
}

// The closed chest, its count and the hint; it waits for the first tap.
void HomeMenu::PresentChest() {
    using namespace eng;
    // A notice that has not fully faded is taken away, so it does not lie over the reveal.
    if (Kit.Notify.Label->getOpacity() != 0) ShowNotify(false);
    ScreenCover->setVisible(true);
    RewardChest->setVisible(true);
    RewardChest->stopAllActions();
    ScreenCover->runAction(FadeTo::create(0.2, 222));
    RewardTitleLabel->stopAllActions();
    RewardLeftLabel->stopAllActions();
    RewardTitleLabel->setString("Touch Sceen To Open Chest.");
    RewardTitleLabel->setVisible(true);
    RewardTitleLabel->runAction(FadeIn::create(0.2));
    RewardLeftLabel->setString("x" + std::to_string(ChestDetail.RewardCount));
    RewardLeftLabel->setVisible(true);
    DesignScale(RewardLeftLabel, 1.1f, 1.1f);
    OpenPulse(RewardLeftLabel);
    const Vec2 p = ChestRestPlace();
    RewardChest->setPosition(p);
    RewardChest->runAction(Spawn::create(FadeIn::create(0.2), ScaleTo::create(0.2, design_.ScaleX(2), design_.ScaleY(2))));
    // A second action beside the fade and growth: the hop starts at 0.2, when the chest has
    // reached double size. Index -1 makes the number of cards left equal to the full count.
    RewardChest->runAction(Sequence::create(DelayTime::create(0.2), CallFunc::create([this] { ChestSettles(-1, 0.8); })));
    RevealStage = 2;
    CanSkipReveal = true;
}

// The chest's wait for the next tap (index: the card just shown, -1 before the first).
void HomeMenu::ChestSettles(int index, double lastPause) {
    // The cards left after this one: with 3 cards, index 1 leaves one and the chest hops, index 2
    // leaves none and it stays still.
    if (ChestDetail.RewardCount - index - 1 <= 0) return;
    RewardChest->runAction(ChestReveal::Hop(ChestRestPlace(), lastPause, design_));
}

// Plays the opening of card RevealIndex as one sequence on the chest: squash, card up, chest
// closed again, pause, card away, next stage. Stopping the chest's actions therefore cancels all
// that is left, which is how EffectSkipChest takes over.
void HomeMenu::EffectOpenChest() {
    using namespace eng;
    const int i = RevealIndex;
    const int s0 = RevealStage;
    // Stage 0 keeps EffectRewardChest from opening another card while this one plays. The old
    // stage is held in s0, because the last step needs it to count on.
    RevealStage = 0;
    PlayEffect("OpenChest.mp3");
    RewardChest->stopAllActions();
    const Vec2 p = ChestRestPlace();
    RewardChest->setPosition(p);
    RewardTitleLabel->setVisible(false);
    RewardTitleLabel->setOpacity(0);
    std::vector<Action*> steps = ChestReveal::Squash(p, 50, [this, i] { CardRises(i); }, design_);
    steps.push_back(CallFunc::create([this, i] {
        RewardChest->setImage(ChestDetail.ChestKey + ".png");
        ChestSettles(i, 0.5);
    }));
    steps.push_back(DelayTime::create(1.3));
    // For card 2 of 3, s0 is 4, so the stage becomes 5, which equals the count plus 2, and the
    // summary follows. For an earlier card the new stage waits for a tap. The card is put away
    // first, because the summary shows the glow and cards again.
    steps.push_back(CallFunc::create([this, i, s0] {
        PutCardAway(i);
        RevealStage = s0 + 1;
        if (RevealStage == ChestDetail.RewardCount + 2) ShowSummary();
    }));
    RewardChest->runAction(Sequence::create(steps));
}

void HomeMenu::CardRises(int i) {
    using namespace eng;
    // The index has to fit both the rewards won and the picture nodes; outside either, no card
    // comes up.
    if (i < 0 || i >= static_cast<int>(ChestRewards.size()) || i >= kRewards) return;
    const size_t k = static_cast<size_t>(i);
    const int left = ChestDetail.RewardCount - i - 1;
    RewardLeftLabel->setString(left > 0 ? "x" + std::to_string(left) : "");
    // The open picture lasts only while the card rises; EffectOpenChest sets the closed one again
    // after the squash.
    RewardChest->setImage(ChestDetail.ChestKey + "Open.png");
    Sprite* card = RewardPictures[k];
    card->setImage(ChestRewards[k].RewardImage + ".png");
    card->setVisible(true);
    RewardGlow->setVisible(true);
    RewardGlow->runAction(Spawn::create(FadeIn::create(0.2), ScaleTo::create(0.2, design_.ScaleX(2.5f), design_.ScaleY(2.5f)),
                                        MoveTo::create(0.2, design_.FromCentre(kGlowUp))));
    // The card overshoots to 1.5, dips to 1.3 and rests at 1.4. EffectSkipChest goes straight to
    // that last scale, and to the caption's 0.85, so the end values must match there.
    card->runAction(Sequence::create(
        Spawn::create(FadeIn::create(0.2), ScaleTo::create(0.2, design_.ScaleX(1.5f), design_.ScaleY(1.5f)),
                      MoveTo::create(0.2, design_.FromCentre(kCardUp))),
        ScaleTo::create(0.15, design_.ScaleX(1.3f), design_.ScaleY(1.3f)),
        ScaleTo::create(0.05, design_.ScaleX(1.4f), design_.ScaleY(1.4f))));
    Label* caption = RewardAmountLabels[k];
    caption->setVisible(true);
    caption->runAction(Sequence::create(FadeIn::create(0.2), ScaleTo::create(0.2, design_.ScaleX(0.95f), design_.ScaleY(0.95f)),
                                        ScaleTo::create(0.1, design_.ScaleX(0.85f), design_.ScaleY(0.85f))));
    ShowCaption(i);
    ShowCardProgress(i, false);
}

// Callers check the index first. The amount is written for any kind of reward and then replaced
// for an item, whose caption comes from the chest rules.
void HomeMenu::ShowCaption(int i) {
    const ChestItems& r = ChestRewards[static_cast<size_t>(i)];
    eng::Label* caption = RewardAmountLabels[static_cast<size_t>(i)];
    caption->setString("x" + std::to_string(r.RewardAmount));
    ChangeColorLb(caption, r.RewardHero, r.RewardItem.ItemLv, r.RewardType);
    if (r.RewardType == "Item") caption->setString(ChestRules::RewardCaption(r));
}

// A hero-card reward shows the hero's cards against those his next level needs.
void HomeMenu::ShowCardProgress(int i, bool atOnce) {
    using namespace eng;
    const ChestItems& r = ChestRewards[static_cast<size_t>(i)];
    if (r.RewardType != "CardHero") return;
    // Level 1 stands in when the reward's hero is not in the list, so there is still a goal to
    // measure against.
    int level = 1;
    if (r.RewardHero >= 0 && r.RewardHero < static_cast<int>(ListDataHero.size()))
        level = ListDataHero[static_cast<size_t>(r.RewardHero)].HeroLv;
    const int need = HeroRules::NextLvHero(level);
    // RewardOldAmount is the count before this chest. With 3 old cards, 4 won and 10 needed, the
    // counter reads 7/10 and the bar runs from 30 to 70.
    const int now = r.RewardOldAmount + r.RewardAmount;
    const float from = 100.0f * static_cast<float>(r.RewardOldAmount) / static_cast<float>(need);
    const float to = 100.0f * static_cast<float>(now) / static_cast<float>(need);
    RewardCardCounter->setString(std::to_string(now) + "/" + std::to_string(need));
    RewardCardBar->stopAllActions();
    RewardCardCounter->stopAllActions();
    RewardCardBar->setVisible(true);
    RewardCardCounter->setVisible(true);
    // Used by a skip, which may come in the middle of the fade, so full opacity is set outright
    // instead of being left where the stopped fade had it.
    if (atOnce) {
        RewardCardBar->setOpacity(255);
        RewardCardCounter->setOpacity(255);
        RewardCardBar->setPercentage(to);
        return;
    }
    RewardCardBar->setOpacity(0);
    RewardCardCounter->setOpacity(0);
    RewardCardBar->setPercentage(from);
    // The bar's run ends at 100 even with cards to spare: 12 of 10 would be 120, while the counter
    // still reads 12/10.
    RewardCardBar->runAction(Spawn::create(FadeIn::create(0.2), ProgressFromTo::create(0.2, from, std::min(to, 100.0f))));
    RewardCardCounter->runAction(FadeIn::create(0.2));
}

void HomeMenu::HideCardProgress() {
    using namespace eng;
    // The bar and its counter are shown and hidden together, so the bar alone tells whether there
    // is anything to clear. For rewards other than hero cards there usually is not.
    if (!RewardCardBar->isVisible()) return;
    RewardCardBar->stopAllActions();
    RewardCardCounter->stopAllActions();
    RewardCardBar->setPercentage(0);
    RewardCardBar->setVisible(false);
    RewardCardCounter->setVisible(false);
}

// The shown card goes back into the chest (steps shared with the end of a skip).
void HomeMenu::PutCardAway(int i) {
    using namespace eng;
    // The glow is put back transparent, at scale 0 and at the chest's height, because the next
    // card's actions only say where it should end, not where it starts.
    RewardGlow->stopAllActions();
    RewardGlow->setVisible(false);
    RewardGlow->setOpacity(0);
    RewardGlow->setPosition(design_.FromCentre(kCardHome));
    RewardGlow->setScale(0);
    HideCardProgress();
    if (i >= 0 && i < kRewards) {
        for (Node* n : {static_cast<Node*>(RewardPictures[static_cast<size_t>(i)]),
                        static_cast<Node*>(RewardAmountLabels[static_cast<size_t>(i)])}) {
            n->setVisible(false);
            n->runAction(Spawn::create(FadeOut::create(0.1), ScaleTo::create(0.1, 0.0f)));
        }
    }
    // With the card gone there is nothing left to skip, and the tap count starts again for the
    // next one.
    CanSkipReveal = false;
    SkipTapCount = 0;
}

// Lays the cards out in a grid. Stage 0 stops further cards from being opened; from now on
// RevealDone tells that the deal has finished.
void HomeMenu::ShowSummary() {
    using namespace eng;
    RevealStage = 0;
    // The number dealt is limited by the rewards and by the picture nodes, while the grid places
    // are worked out from the chest's stated reward count.
    const int count = std::min(static_cast<int>(ChestRewards.size()), kRewards);
    for (int j = 0; j < count; ++j) {
        const size_t k = static_cast<size_t>(j);
        const Vec2 at = GetPostionReward(j, ChestDetail.RewardCount);
        Sprite* card = RewardPictures[k];
        card->setVisible(true);
        std::function<void()> landed;
        // Only the last card carries the step that marks the reveal as done, so it is not marked
        // while cards are still on their way.
        if (j == count - 1) landed = [this] { RevealDone = true; };
        ChestReveal::DealCard(card, j, at, std::move(landed), design_);
        // Items go into the grid without a caption; coins, gems and hero cards keep theirs.
        if (ChestRewards[k].RewardType == "Item") continue;
        Label* caption = RewardAmountLabels[k];
        caption->setVisible(true);
        // The grid hangs captions by their right edge. EffectEndOpenChest sets the middle anchor
        // again, without which the next reveal's captions would sit off centre.
        caption->setAnchorPoint(KitNodes::kMiddleRight);
        ChestReveal::DealCaption(caption, j, at, kCaptionInGrid, design_);
    }
    // With no card to land, nothing else would mark the reveal as done.
    if (count == 0) RevealDone = true;
    RewardGlow->setVisible(true);
    RewardGlow->runAction(Spawn::create(FadeIn::create(0.2), ScaleTo::create(0.2, design_.ScaleX(2.5f), design_.ScaleY(2.5f)),
                                        MoveTo::create(0.2, design_.FromCentre(kGlowUp))));
    RewardLeftLabel->setVisible(false);
    RewardLeftLabel->stopAllActions();
    DesignScale(RewardLeftLabel, 1.1f, 1.1f);
    RewardTitleLabel->setString("Collect Your Reward Chest.");
    RewardTitleLabel->setVisible(true);
    RewardTitleLabel->runAction(FadeIn::create(0.2));
    RewardChest->runAction(Sequence::create(Spawn::create(FadeOut::create(0), ScaleTo::create(0.2, 0.0f)),
                                            DelayTime::create(ChestDetail.RewardCount * 0.2)));
}

// Takes the current card to the end state of CardRises in 0.05 and leaves it there. RevealStage
// stays as it was, 0 during an opening, until EffectEndSkipChest moves on.
void HomeMenu::EffectSkipChest() {
    using namespace eng;
    const int i = RevealIndex;
    if (i < 0 || i >= static_cast<int>(ChestRewards.size()) || i >= kRewards) return;
    const size_t k = static_cast<size_t>(i);
    Sprite* card = RewardPictures[k];
    Label* caption = RewardAmountLabels[k];
    // Stopping the chest comes first in importance: its sequence would otherwise put the card away
    // and raise the stage while the skipped card is being looked at.
    for (Node* n : {static_cast<Node*>(RewardChest), static_cast<Node*>(card), static_cast<Node*>(RewardGlow),
                    static_cast<Node*>(caption)})
        n->stopAllActions();
    CanSkipReveal = false;
    SkipTapCount = 0;
    // Marks the card as standing still after a skip; EffectEndSkipChest clears this when it puts
    // the card away.
    CanEndSkip = true;
    const int left = ChestDetail.RewardCount - i - 1;
    RewardLeftLabel->setString(left > 0 ? "x" + std::to_string(left) : "");
    RewardChest->setImage(ChestDetail.ChestKey + "Open.png");
    // The squash may have been stopped halfway, with the chest off its place.
    RewardChest->setPosition(ChestRestPlace());
    RewardTitleLabel->setVisible(false);
    RewardTitleLabel->setOpacity(0);
    card->setVisible(true);
    RewardGlow->setVisible(true);
    caption->setVisible(true);
    card->setImage(ChestRewards[k].RewardImage + ".png");
    card->runAction(Spawn::create(FadeIn::create(0.05), ScaleTo::create(0.05, design_.ScaleX(1.4f), design_.ScaleY(1.4f)),
                                  MoveTo::create(0.05, design_.FromCentre(kCardUp))));
    RewardGlow->runAction(Spawn::create(FadeIn::create(0.05), ScaleTo::create(0.05, design_.ScaleX(2.5f), design_.ScaleY(2.5f)),
                                        MoveTo::create(0.05, design_.FromCentre(kGlowUp))));
    caption->runAction(Spawn::create(FadeIn::create(0.05), ScaleTo::create(0.05, design_.ScaleX(0.85f), design_.ScaleY(0.85f))));
    ShowCaption(i);
    ShowCardProgress(i, true);
}

// Does what the cancelled end of EffectOpenChest would have done: puts the card away, then moves
// to the next stage or the summary.
void HomeMenu::EffectEndSkipChest() {
    const int i = RevealIndex;
    CanEndSkip = false;
    SkipTapCount = 0;
    // Card i was opened at stage i + 2, so the next stage is i + 3. With 3 cards, i = 1 gives 4,
    // which opens card 2, and i = 2 gives 5, the summary.
    RevealStage = i + 3;
    const bool last = RevealStage == ChestDetail.RewardCount + 2;
    RewardChest->stopAllActions();
    RewardChest->setImage(ChestDetail.ChestKey + (last ? "Open.png" : ".png"));
    RewardChest->setPosition(ChestRestPlace());
    ChestSettles(i, 0.5);
    // Before the summary, not after it: this hides the glow and the card that ShowSummary then
    // shows again.
    PutCardAway(i);
    if (last) ShowSummary();
}

// Gives the screen back. The hold and the opening flag are cleared at once, while the fades still
// run for 0.3.
void HomeMenu::EffectEndOpenChest() {
    using namespace eng;
    RevealDone = false;
    IsOpeningChest = false;
    Kit.Lock.Release(kOpeningHold);
    // Goes over all picture nodes, not only those used by this chest, and relies on there being a
    // caption for each picture.
    for (size_t k = 0; k < RewardPictures.size(); ++k) {
        Sprite* card = RewardPictures[k];
        Label* caption = RewardAmountLabels[k];
        card->stopAllActions();
        // Once faded, card and caption return to their starting state, since the same nodes serve
        // the next chest. The pointers are captured by value, as the loop's variables are gone
        // when this runs.
        card->runAction(Sequence::create(FadeOut::create(0.3), CallFunc::create([this, card, caption] {
                                             card->setVisible(false);
                                             card->setOpacity(0);
                                             card->setScale(0);
                                             card->setPosition(design_.FromCentre(kCardHome));
                                             caption->setVisible(false);
                                             caption->setAnchorPoint(KitNodes::kMiddle);
                                             caption->setPosition(design_.FromCentre(kCaptionHome));
                                         })));
    }
    ScreenCover->runAction(Sequence::create(FadeTo::create(0.3, 120), CallFunc::create([this] {
                                                // A message box opened over the reveal keeps its cover.
                                                if (!Kit.Message.IsOpen()) ScreenCover->setVisible(false);
                                                RewardGlow->setVisible(false);
                                                RewardGlow->setScale(0);
                                                RewardGlow->setOpacity(0);
                                                // The tutorial moves on only after the cover has
                                                // faded. TutChest is set before SetTutorial is
                                                // called, and the step is stored too.
                                                if (TutChest >= 1) {
                                                    TutChest = 2;
                                                    SetTutorial();
                                                    Engine::get().store().setInteger(kUserTutChest, 2);
                                                }
                                            })));
    RewardTitleLabel->runAction(FadeOut::create(0.3));
    RewardTitleLabel->setVisible(false);
}

eng::Vec2 HomeMenu::GetPostionReward(int index, int count) const {
    return ChestReveal::GridPlace(index, count, design_);
}

void HomeMenu::ChangeColorLb(eng::Label* label, int hero, const std::string& rarity, const std::string& kind) {
    const std::string font = ChestRules::RewardFont(hero, rarity, kind);
    // An empty name means the rules have no special font for this reward, and the label keeps the
    // one it has.
    if (!font.empty()) label->setBMFontFilePath(font);
}
