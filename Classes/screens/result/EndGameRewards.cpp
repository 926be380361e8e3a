/*
 * Works out what the fight pays, has it written, and puts the result on the reward cards.
 * ChangeDrop gathers the values read at set-up, computes Rewards and stores them; only after a
 * successful write do the screen's own copies change. A failed write empties the card list, so
 * FillCards sets RewardCount to 0 and the reveal goes straight to the buttons.
 */
#include "engine/Engine.h"
#include "engine/base/Random.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Store.h"
#include "rules/ItemRules.h"
#include "screens/result/EndGame.h"
#include "save/ItemMaker.h"
#include "save/RewardUnit.h"
#include "save/StoredKeys.h"

namespace {

RangeDraw EngineDraw() {
    // The lambda refers to the engine's own generator, not to a local, so it stays usable after
    // this function returns.
    eng::Random& random = eng::Engine::get().random();
    return [&random](int lo, int hi) { return random.rangeInt(lo, hi); };
}

}  // namespace

void EndGame::ChangeDrop() {
    FightRewards::Input in;
    in.LastMap = LastMap;
    in.ModeGame = ModeGame;
    in.GameLevel = GameLevel;
    in.WinGame = WinGame;
    in.CoinReward = CoinReward;
    in.TutorialStep = TutorialStep;
    in.PlayerLevel = PlayerLevel;
    in.LastHero = LastHero;
    in.Heroes = ListDataHero;
    in.Maps = ListDataMap;
    in.Team = ListTeam;
    in.ChestNames = Timers.ChestNames;
    Rewards = FightRewards::Compute(in, EngineDraw());

    std::string whyNot;
    // The callback fills NewItem during the write, before FillCards needs it for an item card's
    // picture.
    RewardsStored = RewardUnit::Write(Rewards, {UserCoins, UserPoints, UserSkillPoints}, Timers,
                                      [this] { NewItem = CreateItem("White", Rewards.ItemStar); }, whyNot);
    if (!RewardsStored) {
        // Nothing was paid: no card shows a reward, and the banner says why.
        Rewards.Cards.clear();
        Rewards.StarRaised = false;
        Rewards.NotifyText = "The rewards cannot be kept now: " + whyNot + ".";
        // RewardCoins also stays at its initial 0 on this path, so a later DoubleReward adds
        // nothing for a fight that was not paid.
        CoinReward = 0;
    } else {
        // The screen's copies follow what was written.
        ListDataHero = Rewards.Heroes;
        ListDataMap = Rewards.Maps;
        RewardCoins = Rewards.RewardCoins;
        RewardHeroCards = Rewards.RewardHeroCards;
        RewardPoints = Rewards.RewardPoints;
        RewardSkillPoints = Rewards.RewardSkillPoints;
        CardLevel = Rewards.CardLevel;
    }
    StarRaised = Rewards.StarRaised;

    FillCards();
    if (!Rewards.Victory) ShowDefeat();
    if (!Rewards.NotifyText.empty()) Notify(Rewards.NotifyText);
}

// Each reward takes the next card, in the order the rule gave them.
void EndGame::FillCards() {
    NextCard = 0;
    for (const FightRewards::Card& c : Rewards.Cards) {
        if (NextCard >= kCards) break;
        eng::Sprite* card = RewardCards[NextCard];
        eng::Label* caption = RewardLabels[NextCard];
        card->setImage(c.What == FightRewards::Card::Kind::Item ? ItemRules::ItemPicture(NewItem) : c.Picture);
        // EffectItem reads this scale back as the size the card returns to in its slot.
        design_.SetScale(card, c.Scale, c.Scale);
        caption->setString(c.Caption);
        if (!c.Font.empty()) caption->setBMFontFilePath(c.Font);
        ++NextCard;
    }
    // Counts the cards actually filled, at most kCards; it selects the slot row and tells
    // CardArrived which card is last.
    RewardCount = NextCard;
}

void EndGame::ShowDefeat() {
    Title->setImage("DefeatText.png");
    // The glow pulses behind the title, so it needs the same picture.
    TitleGlow->setImage("DefeatText.png");
    Ribbon->setImage("RuyBangXam.png");
    for (const eng::RefPtr<eng::Sprite>& star : Stars) star->setImage("StarBlack.png");
}

int EndGame::RandomIdHero(const std::string& chestKind, int cardLevel) {
    return FightRewards::RandomIdHero(chestKind, cardLevel, SagaIndex, EngineDraw());
}

DataItem EndGame::CreateItem(const std::string& itemLv, int itemStar) {
    // At tutorial step 1 the slot is fixed and no random draw is made.
    return ItemMaker::CreateItem(itemLv, itemStar, TutorialStep == 1 ? "Gloves" : ItemRules::DrawSlot(EngineDraw()));
}
