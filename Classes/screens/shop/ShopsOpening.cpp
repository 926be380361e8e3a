// The opening of a bought chest: the grant as one unit with the chest's price and its new level,
// the closed chest hopping until a touch, the burst and the deal of the reward cards into the
// grid, and the touch that gives the screen back. Places are design offsets from the visible centre.
#include <algorithm>

#include "engine/Engine.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Store.h"
#include "kit/ChestReveal.h"
#include "kit/KitNodes.h"
#include "rules/ChestRules.h"
#include "rules/Saturate.h"
#include "screens/shop/Shops.h"
#include "save/ChestOpening.h"
#include "save/StoredKeys.h"

namespace {

// Carries a chest from payment to the return of the screen, in steps linked by two flags.
// OpenChest grants and stores, fills the cards from ChestRewards and calls ShowClosedChest, which
// sets IsChestWaiting. OpenChestTouch clears that flag and bursts the chest, and from within the
// burst EffectCollectItem deals the cards; the last one to land sets IsCollectDone.
// EffectEndOpenChest then fades everything, puts the nodes back for the next chest and ends the
// buy. The nodes are built once by CreateOpeningOverlay and reused, so each step has to undo what
// the one before left.
constexpr eng::Vec2 kChestRest{-30, -200};
// Where cards and captions wait between openings; EffectEndOpenChest brings them back here.
constexpr eng::Vec2 kCardHome{0, -190};
constexpr eng::Vec2 kCaptionHome{0, 30};
// A reward's caption in the grid: below right of its card, arriving at 0.75.
constexpr ChestReveal::CaptionRow kCaptionInGrid{{62, -60}, 0.75f, 0.8f, 0.7f, 0.75f};

}  // namespace

void Shops::CreateOpeningOverlay() {
    using namespace eng;
    // Built at scale 0 and opacity 0, so that ShowClosedChest can grow it and fade it in.
    ChestImage = Image("ChestImage", "BronzeChest.png", {-30, -190}, {0, 0}, 1100);
    ChestImage->setOpacity(0);
    ChestCountLabel = Text("ChestCountLabel", Shops::kYellowFont, "x3", {70, -280}, {1, 1}, 1100, KitNodes::kMiddle);
    OpenChestLabel = Text("OpenChestLabel", Shops::kYellowFont, "Touch Sceen To Open Chest.", {0, 280}, {0.85f, 0.8f}, 1100,
                          KitNodes::kMiddle);
    static const char* const kPictures[kRewardCards] = {"Gloves1StarGold.png", "Armor2StarGold.png",
                                                        "Helms3StarGold.png",  "Pants4StarGold.png",
                                                        "Rings5StarGold.png",  "Rings5StarGold.png",
                                                        "Rings5StarGold.png"};
    // All cards are built up front with placeholder pictures and amounts; FillRewardCard
    // overwrites them for each chest.
    for (int i = 0; i < kRewardCards; ++i) {
        const size_t k = static_cast<size_t>(i);
        const std::string index = "[" + std::to_string(i) + "]";
        RewardImages[k] = Image("RewardImages" + index, kPictures[i], kCardHome, {0, 0}, 1100);
        RewardImages[k]->setOpacity(0);
        RewardLabels[k] = Text("RewardLabels" + index, Shops::kYellowFont, "x10", kCaptionHome, {0.75f, 0.75f}, 1100,
                               KitNodes::kMiddle);
        RewardImages[k]->setVisible(false);
        RewardLabels[k]->setVisible(false);
    }
    // The shade's depth of 200 puts it over the pages at 20 and 50 and under the effect at 300,
    // the bought item at 400 and the chest and cards at 1100.
    BlackLayer = KitNodes::Shade(this, {"BlackLayer", {0, 0}, {1.2f, 1.1f}, 200}, 220, design_);
    BuyItemImage = Image("BuyItemImage", "Rings5StarGold.png", kCardHome, {0, 0}, 400);
    BuyItemImage->setOpacity(0);
    RewardEffect = Image("RewardEffect", "EffectReward.png", kCardHome, {0, 0}, 300);
    RewardEffect->setOpacity(0);
    BuyItemLabel = Text("BuyItemLabel", Shops::kYellowFont, "x10", {0, -50}, {0, 0}, 400, KitNodes::kMiddle);
    BuyItemLabel->setOpacity(0);
    // Hidden as well as transparent: the chest's count, its hint and the shade have no opacity 0
    // of their own to hide them.
    for (Node* n : {static_cast<Node*>(ChestImage), static_cast<Node*>(ChestCountLabel),
                    static_cast<Node*>(OpenChestLabel), static_cast<Node*>(BlackLayer),
                    static_cast<Node*>(BuyItemImage), static_cast<Node*>(RewardEffect),
                    static_cast<Node*>(BuyItemLabel)})
        n->setVisible(false);
}

// ---------------------------------------------------------------- the grant

bool Shops::OpenChest() {
    // Pays for and grants the chest that the detail is showing. Returns true once the closed chest
    // is up, and false, with the failure told through PurchaseFailed, when the opening did not go
    // through.
    const int chest = ShopChestRules::ChestIndex(IdDetail);
    const size_t k = static_cast<size_t>(chest);
    ShopChestRules::Contents contents;
    contents.Price = PriceGems;
    contents.Coins = RewardCoins;
    contents.Cards = RewardCards;
    contents.Points = RewardPoints;
    contents.SkillPoints = RewardSkillPoints;
    ChestDetail detail = ShopChestRules::Describe(chest, ChestShopLevels[k], contents);
    // Copied once, so the sum taken off in StoreWith is the same one that was described in the
    // contents.
    const int price = PriceGems;
    const RangeDraw draw = Draw();
    ChestOpening opening(detail, ListDataHero, ListDataMap, UserCoins, UserGems);
    opening.PlayerLevel = PlayerLevel;
    opening.Draw = draw;
    // The level, the draw and the item maker are handed to the shop's own rule here. The lambda
    // keeps a pointer to this screen, which is fine as the opening lives no longer than this call.
    opening.Rule = [this, draw](ChestDetail& d, std::vector<DataHero>& heroes, const std::vector<DataMap>&,
                                ChestGrant& grant) {
        return ShopChestRules::OpenChest(
            d, heroes, PlayerLevel, draw,
            [this](const std::string& rarity, int star, const std::string& type) { return CreateItem(rarity, star, type); },
            grant);
    };
    // The price and the chest's next level are stored with what it grants.
    opening.StoreWith = [this, k, price](eng::Store& store) {
        // The subtraction is done in long long, so it cannot overflow before SaturatedInt brings
        // the result back to an int.
        UserGems = SaturatedInt(static_cast<long long>(UserGems) - price);
        store.setInteger(kUserGems, UserGems);
        // The member is raised first because the text to be stored is made from all the levels,
        // not just this chest's.
        ChestShopLevels[k] = ShopChestRules::Raised(ChestShopLevels[k]);
        store.setString(kUserChestShop, ShopChestRules::LevelsText(ChestShopLevels));
    };
    // StoreWith changes the levels in memory too, and undoing the store would not bring those
    // back, so a copy is kept.
    const auto levelsBefore = ChestShopLevels;
    ChestGrant grant;
    if (!opening.Open(grant)) {
        ChestShopLevels = levelsBefore;  // the store's were undone with the unit
        PurchaseFailed(opening.WhyNot());
        return false;
    }
    PlayEffect("OpenChest.mp3");
    BounceGems();
    // The rewards are kept in a member because the deal happens later, after the player's touch.
    ChestRewards = std::move(grant.Rewards);
    // Bounded by both the rewards and the cards built, so a longer list fills only the cards there
    // are.
    for (int i = 0; i < static_cast<int>(ChestRewards.size()) && i < kRewardCards; ++i) FillRewardCard(i);
    ShowClosedChest();
    return true;
}

void Shops::FillRewardCard(int index) {
    const size_t i = static_cast<size_t>(index);
    const ChestItems& r = ChestRewards[i];
    // Cards are reused, so picture, amount and font are set anew. Hero cards and items take their
    // font from the reward's rules; points are green and everything else is yellow, set outright
    // so that the last chest's font does not linger.
    RewardImages[i]->setImage(r.RewardImage + ".png");
    eng::Label* label = RewardLabels[i];
    label->setString("x" + std::to_string(r.RewardAmount));
    if (r.RewardType == "CardHero") ChangeColorLb(label, r.RewardHero, "White", r.RewardType);
    else if (r.RewardType == "Item") ChangeColorLb(label, 0, r.RewardItem.ItemLv, r.RewardType);
    else label->setBMFontFilePath(r.RewardType == "Points" ? Shops::kGreenFont : Shops::kYellowFont);
}

void Shops::ChangeColorLb(eng::Label* label, int hero, const std::string& rarity, const std::string& type) {
    // An empty name means the rules have no font for this reward, and the label keeps the one it
    // has.
    const std::string font = ChestRules::RewardFont(hero, rarity, type);
    if (!font.empty()) label->setBMFontFilePath(font);
}

// ---------------------------------------------------------------- the closed chest and the burst

void Shops::ShowClosedChest() {
    using namespace eng;
    IsChestWaiting = true;
    ChestImage->setVisible(true);
    // Actions left from an earlier opening are stopped before the chest is placed, or they could
    // move it away from its rest again.
    ChestImage->stopAllActions();
    Place(ChestImage, kChestRest);
    ChestImage->setImage(ChestImageName + ".png");
    BlackLayer->setVisible(true);
    ChestCountLabel->setVisible(true);
    ChestCountLabel->stopAllActions();
    OpenChestLabel->setVisible(true);
    OpenChestLabel->stopAllActions();
    OpenChestLabel->runAction(FadeIn::create(0.2));
    OpenChestLabel->setString("Touch Sceen To Open Chest.");
    // The scale is set back to 1 before the pulse starts, so that it does not build on a size
    // where an earlier one was stopped.
    DesignScale(ChestCountLabel, 1, 1);
    ChestCountLabel->setString("x" + std::to_string(RewardCount));
    EffectLabel(ChestCountLabel);
    // Two actions run side by side: the short fade and growth to twice the design scale, and the
    // hop around the resting place.
    ChestImage->runAction(Spawn::create(FadeIn::create(0.2), ScaleTo::create(0.2, design_.ScaleX(2), design_.ScaleY(2))));
    ChestImage->runAction(ChestReveal::Hop(design_.FromCentre(kChestRest), 0.8, design_));
}

void Shops::EffectLabel(eng::Label* label) { ChestReveal::Pulse(label); }

void Shops::OpenChestTouch() {
    using namespace eng;
    // The hint and the count go at once, and the chest's hop is stopped so that it does not fight
    // the squash.
    OpenChestLabel->stopAllActions();
    OpenChestLabel->setOpacity(0);
    OpenChestLabel->setVisible(false);
    ChestCountLabel->stopAllActions();
    ChestCountLabel->setVisible(false);
    RewardEffect->setVisible(true);
    ChestImage->stopAllActions();
    // Read after the hop has stopped: the touch may catch the chest in mid-air, and the squash
    // starts from that very spot.
    const Vec2 p = ChestImage->getPosition();
    // Cleared before the squash starts, so during the burst the chest no longer counts as waiting.
    IsChestWaiting = false;
    ChestImage->runAction(Sequence::create(ChestReveal::Squash(p, 60, [this] {
        // This runs from within the squash: the open picture, the deal of the cards and the glow
        // rising to y 120 all begin at the same moment.
        RaiseCoins();
        ChestImage->setImage(ChestImageName + "Open.png");
        EffectCollectItem(RewardCount);
        RewardEffect->runAction(Spawn::create(FadeIn::create(0.2),
                                              ScaleTo::create(0.2, design_.ScaleX(2.5f), design_.ScaleY(2.5f)),
                                              MoveTo::create(0.2, design_.FromCentre(0, 120))));
    }, design_)));
}

// ---------------------------------------------------------------- the reveal

eng::Vec2 Shops::GetPostionReward(int i, int n) const { return ChestReveal::GridPlace(i, n, design_); }

void Shops::EffectCollectItem(int n) {
    // The smallest of the three wins: asked for 5 with only 3 rewards, it deals 3.
    const int count = std::min({n, kRewardCards, static_cast<int>(ChestRewards.size())});
    if (count < 1) {
        IsCollectDone = true;  // nothing to deal: the next touch ends the opening
        return;
    }
    for (int i = 0; i < count; ++i) {
        const size_t k = static_cast<size_t>(i);
        eng::Sprite* card = RewardImages[k];
        eng::Label* label = RewardLabels[k];
        card->setOpacity(0);
        label->setOpacity(0);
        Place(card, {0, 150});
        Place(label, kCaptionHome);
        label->setAnchorPoint(KitNodes::kMiddleRight);
        card->setVisible(true);
        // The place is worked out for n cards, not for count, so in that case the three cards take
        // the first three places of a grid of five.
        const eng::Vec2 at = GetPostionReward(i, n);
        std::function<void()> landed;
        // Only the last card reports its landing, so IsCollectDone stays false while cards are
        // still being dealt.
        if (i == count - 1) landed = [this] { IsCollectDone = true; };
        ChestReveal::DealCard(card, i, at, std::move(landed), design_);
        // An item's card shows no amount.
        if (ChestRewards[k].RewardType == "Item") continue;
        // Items skip this, so their captions stay hidden even though FillRewardCard gave them
        // text.
        label->setVisible(true);
        ChestReveal::DealCaption(label, i, at, kCaptionInGrid, design_);
    }
}

void Shops::EffectEndOpenChest() {
    using namespace eng;
    // Cleared first, so the finished deal is not taken for that of the next chest.
    IsCollectDone = false;
    // Goes over every card, dealt or not, which leaves the whole set in its built state whatever
    // the number of rewards was.
    for (size_t k = 0; k < RewardImages.size(); ++k) {
        Sprite* card = RewardImages[k];
        Label* label = RewardLabels[k];
        card->stopAllActions();
        label->stopAllActions();
        card->runAction(Sequence::create(FadeOut::create(0.3), CallFunc::create([this, card, label] {
                                             label->setVisible(false);
                                             // The deal anchored the caption at its right edge; it
                                             // goes back to the middle along with its place.
                                             label->setAnchorPoint(KitNodes::kMiddle);
                                             Place(label, kCaptionHome);
                                             card->setVisible(false);
                                             card->setOpacity(0);
                                             card->setScale(0);
                                             Place(card, kCardHome);
                                         })));
    }
    OpenChestLabel->setOpacity(0);
    OpenChestLabel->setVisible(false);
    // The fade heads for 220, the opacity the shade was built with, so it serves as a 0.3 s wait
    // that matches the cards' fade. The shade and chest vanish only after that.
    BlackLayer->runAction(Sequence::create(FadeTo::create(0.3, 220), CallFunc::create([this] {
                                               RewardEffect->setVisible(false);
                                               RewardEffect->setScale(0);
                                               RewardEffect->setOpacity(0);
                                               BlackLayer->setVisible(false);
                                               ChestImage->setVisible(false);
                                               ChestImage->setOpacity(0);
                                               LowerCounts();
                                               // Comes last, so the shop takes presses again only
                                               // when the overlay is gone; it also brings the back
                                               // button up to date.
                                               SetBuying(false);
                                           })));
}
