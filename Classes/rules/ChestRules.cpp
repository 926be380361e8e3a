/*
 * Holds the chest table and turns a chest's kind and level into a description, then into rewards.
 * GetChestDetail, MakeFreeChest or MakeVictoryChest fills a ChestDetail; OpenChest hands it to a
 * short-lived Opening, whose Run picks the Victory, Free or SlotChest layout and fills the reward
 * places one by one. Each card or points entry raises the hero in the caller's list and records
 * the new total as a numbered statement. Randomness comes in through the caller's RangeDraw, so
 * adding, dropping or moving a draw shifts the results of the later ones.
 */
#include "rules/ChestRules.h"

#include <algorithm>
#include <cmath>

#include "rules/ItemRules.h"
#include "rules/MapRules.h"
#include "rules/Saturate.h"

namespace {

// The sum is formed in 64 bits because an int overflow would be undefined before SaturatedInt
// could limit it.
int SaturatedAdd(int a, int b) { return SaturatedInt(static_cast<long long>(a) + b); }

// One slot chest kind. A box chest has no row here, which is how IsSlotChest tells the two apart.
struct KindRow {
    const char* Kind;
    const char* Name;
    int UnlockSeconds;
    int RewardCount;
    // 0 leaves the split to the two draws in Run; 1 fixes it at a = 1, b = 0.
    int RewardMode;
    // Grows by half of itself per level: 8 at level 3 gives 8 x 3 x 0.5 + 8 = 20 cards.
    int CardsBase;
    // Multiplied by the level: 50 at level 3 gives 150 coins.
    int CoinsBase;
    // Upper end of the two split draws in Run, so 3 draws from 0..3.
    int RewardRange;
};

// Kind is compared letter for letter, here and again in GetRandomHeroCard and GetRandomItem, so
// the spelling "PlatiumChest" is part of the key and must change in all three together.
constexpr KindRow kKinds[] = {
    {"BronzeChest", "Bronze Chest", 3600, 4, 0, 8, 50, 3},
    {"SilverChest", "Silver Chest", 5400, 5, 1, 10, 80, 2},
    {"GoldChest", "Gold Chest", 7200, 6, 1, 12, 120, 2},
    {"PlatiumChest", "Platium Chest", 10800, 6, 1, 14, 160, 1},
    {"DiamondChest", "Diamond Chest", 14400, 6, 1, 16, 200, 1},
};

const KindRow* RowOf(const std::string& kind) {
    for (const KindRow& row : kKinds)
        if (kind == row.Kind) return &row;
    // Callers use the null result as the test for "not a slot chest", so it is a normal answer.
    return nullptr;
}

// Level bands of the boxes' chests by player level: up to 10, 11..20, 21..30, 31..45, above.
int BandOf(int playerLevel) {
    if (playerLevel <= 10) return 1;
    if (playerLevel <= 20) return 2;
    if (playerLevel <= 30) return 3;
    if (playerLevel <= 45) return 4;
    return 5;
}

// The drawing of one opening: the entries, the grants and the statements.
class Opening {
public:
    Opening(ChestDetail& detail, std::vector<DataHero>& heroes, const std::vector<DataMap>& maps, int tutorialStep,
            int playerLevel, const RangeDraw& draw, const ChestRules::CreateItem& createItem)
        : d_(detail), heroes_(heroes), maps_(maps), tutorial_(tutorialStep), player_(playerLevel), draw_(draw),
          createItem_(createItem) {}

    ChestGrant Run();

private:
    using Field = ChestHeroChange::Field;

    // Every entry method asks this first. A description with fewer rewards than its layout expects
    // loses the extra places and writes no statement for them.
    bool Has(int entry) const { return entry >= 0 && entry < static_cast<int>(g_.Rewards.size()); }
    DataHero* Hero(int index) {
        if (index < 0 || index >= static_cast<int>(heroes_.size())) return nullptr;
        return &heroes_[static_cast<size_t>(index)];
    }
    // Statement numbers count from 1. Assigning a whole list replaces what the place held, so
    // CutCards can correct the total that CardEntry wrote without leaving two changes behind.
    void Write(int statement, Field field, const DataHero& hero, int value) {
        g_.Statements[static_cast<size_t>(statement - 1)] = {{field, hero.ID, value}};
    }

    void CoinEntry(int entry);
    void GemEntry(int entry);
    void CurrencyEntry(int entry, const char* type, const char* image, int lo, int hi, int& total);
    void CardEntry(int entry, int hero, int share, int statement);
    void CutCards(int entry, int share, int statement);
    void PointsEntry(int entry, int kindDrawTop, int statement);
    void ItemEntry(int entry);
    int Card(int cardDraw) { return ChestRules::GetRandomHeroCard(cardDraw, d_, heroes_, maps_, draw_); }
    // A card hero drawn again until it is none of `taken`; a range that holds only taken heroes
    // (possible only at chest levels above 6) gives the first free index instead of drawing for ever.
    int CardOtherThan(int cardDraw, std::initializer_list<int> taken);
    // Reads the amount as it stands now. Layouts subtract it from the card total, so the cut of an
    // entry must come before the next entry takes the rest.
    int Share(int entry) const { return Has(entry) ? g_.Rewards[static_cast<size_t>(entry)].RewardAmount : 0; }
    // A missing entry gives -1, which matches no hero and so excludes nothing in CardOtherThan.
    int HeroOf(int entry) const { return Has(entry) ? g_.Rewards[static_cast<size_t>(entry)].RewardHero : -1; }

    void Victory(int a, int b);
    void Free(int a);
    void SlotChest(int b);

    // The references borrow the caller's objects, so an Opening must not outlive the OpenChest
    // call that builds it.
    ChestDetail& d_;
    std::vector<DataHero>& heroes_;
    const std::vector<DataMap>& maps_;
    int tutorial_;
    int player_;
    const RangeDraw& draw_;
    const ChestRules::CreateItem& createItem_;
    ChestGrant g_;
};

ChestGrant Opening::Run() {
    // Limits the list size when the count is negative or very large. The layouts still read the
    // unclamped RewardCount.
    const int count = std::clamp(d_.RewardCount, 0, 64);
    g_.Rewards.assign(static_cast<size_t>(count), ChestItems{});
    // Both split draws are made in every opening, before the mode is looked at.
    const int top = std::max(0, d_.RewardRange);
    // Drawn into named constants to fix their order, and made even when the mode overrides them,
    // so the draws after them keep the same position in the sequence.
    const int drawA = draw_(0, top);
    const int drawB = draw_(0, top);
    int a = drawA, b = drawB;
    if (d_.RewardMode == 1) {
        a = 1;
        b = 0;
    } else if (d_.RewardMode == 2) {
        a = 1;
        b = 1;
    }
    if (d_.ChestKey == ChestRules::kVictoryChest) Victory(a, b);
    else if (d_.ChestKey == ChestRules::kFreeChest) Free(a);
    else SlotChest(b);
    // g_ is a member, so it needs the explicit move to avoid a copy. It leaves the object emptied:
    // Run is good for one call.
    return std::move(g_);
}

void Opening::CoinEntry(int entry) {
    // 15 % below the full amount, truncated: 50 coins give 42.5, so the draw runs from 42 to 50.
    const int lowest = static_cast<int>(std::trunc(d_.Coins + d_.Coins * (-0.15)));
    CurrencyEntry(entry, "Coins", "CoinsSmall", lowest, d_.Coins, g_.Coins);
}

// The range starts at the chest level. A victory chest of level 3 holds 8 gems, so it draws 3..8.
void Opening::GemEntry(int entry) { CurrencyEntry(entry, "Gems", "GemsSmall", d_.ChestLevel, d_.Gems, g_.Gems); }

void Opening::CurrencyEntry(int entry, const char* type, const char* image, int lo, int hi, int& total) {
    if (!Has(entry)) return;
    // Comes after the Has test, so a missing entry uses up no draw. Card entries differ: their
    // hero is drawn in the argument, before CardEntry can refuse.
    const int amount = draw_(lo, hi);
    ChestItems& r = g_.Rewards[static_cast<size_t>(entry)];
    r.RewardType = type;
    r.RewardImage = image;
    r.RewardAmount = amount;
    r.RewardHero = 0;
    total = SaturatedAdd(total, amount);
}

void Opening::CardEntry(int entry, int hero, int share, int statement) {
    if (!Has(entry)) return;
    ChestItems& r = g_.Rewards[static_cast<size_t>(entry)];
    r.RewardType = "CardHero";
    r.RewardHero = hero;
    r.RewardAmount = share;
    DataHero* h = Hero(hero);
    if (!h) return;  // a damaged hero table: the reward shows, nothing is written for it
    r.RewardImage = "Card" + h->HeroName;
    // Kept from before the grant, since CutCards counts again from this value and not from the
    // raised total.
    r.RewardOldAmount = h->HeroNumber;
    h->HeroNumber = SaturatedAdd(r.RewardOldAmount, share);
    Write(statement, Field::HeroNumber, *h, h->HeroNumber);
}

// Lowers a card entry to its share once the layout is known. It replaces the hero's total with old
// amount plus share: with 20 cards before and 24 granted the total was 44, and a cut to 16 makes
// it 36. No later entry may have raised the same hero before the cut, or that gain would be lost.
void Opening::CutCards(int entry, int share, int statement) {
    if (!Has(entry)) return;
    ChestItems& r = g_.Rewards[static_cast<size_t>(entry)];
    r.RewardAmount = share;
    DataHero* h = Hero(r.RewardHero);
    if (!h) return;
    h->HeroNumber = SaturatedAdd(r.RewardOldAmount, share);
    Write(statement, Field::HeroNumber, *h, h->HeroNumber);
}

void Opening::PointsEntry(int entry, int kindDrawTop, int statement) {
    if (!Has(entry)) return;
    // The hero is drawn before the kind of point, and both draws are made even if the hero table
    // is empty.
    const int hero = draw_(0, std::max(0, static_cast<int>(heroes_.size()) - 1));
    // One value of 0..kindDrawTop means a skill point: with 2 that is one value in three, with 3
    // one in four.
    const bool skill = draw_(0, kindDrawTop) == 1;
    // A reference into the description, so the cap below also changes the caller's ChestDetail. An
    // amount of 101 becomes 1, not 100.
    int& amount = skill ? d_.SkillPoints : d_.Points;
    if (amount > ChestRules::kPointsCap) amount = 1;
    ChestItems& r = g_.Rewards[static_cast<size_t>(entry)];
    r.RewardType = skill ? "SkillPoints" : "Points";
    r.RewardAmount = amount;
    r.RewardHero = hero;
    DataHero* h = Hero(hero);
    if (!h) return;
    r.RewardImage = (skill ? "SkillPoint" : "Point") + h->HeroName;
    int& total = skill ? h->SkillPoint : h->HeroPoint;
    total = SaturatedAdd(total, amount);
    Write(statement, skill ? Field::SkillPoint : Field::HeroPoint, *h, total);
}

void Opening::ItemEntry(int entry) {
    if (!Has(entry)) return;
    const ChestRules::ItemKind kind = ChestRules::GetRandomItem(d_, player_, draw_);
    ChestItems& r = g_.Rewards[static_cast<size_t>(entry)];
    r.RewardType = "Item";
    r.RewardAmount = 1;
    r.RewardHero = 0;
    // Without a maker the item is always Gloves. The picture is taken from the finished item, so
    // it follows whatever type the maker chose.
    r.RewardItem = createItem_ ? createItem_(kind.ItemLv, kind.ItemStar) : ItemRules::NewItem(kind.ItemLv, kind.ItemStar, "Gloves");
    r.RewardImage = ItemRules::ItemPictureStem(r.RewardItem);
}

int Opening::CardOtherThan(int cardDraw, std::initializer_list<int> taken) {
    auto isTaken = [&taken](int h) { return std::find(taken.begin(), taken.end(), h) != taken.end(); };
    constexpr int kTries = 64;
    for (int i = 0; i < kTries; ++i) {
        // Every try spends fresh draws from the generator, so a run of taken heroes moves the
        // later draws along.
        const int h = Card(cardDraw);
        if (!isTaken(h)) return h;
    }
    for (int h = 0; h < ChestRules::kHeroes; ++h)
        if (!isTaken(h)) return h;
    // Not reached with the one or two taken heroes the layouts pass, as six heroes always leave
    // one free.
    return 0;
}

// Gems, coins, then cards. With a and b both 1, one hero keeps all the cards, followed by points
// and an item. Otherwise two heroes share them: 20 cards with five rewards give 3 x 20 / 5 = 12
// and 8. The last place is then points when b is 1, else an item. Statement 1 stays empty.
void Opening::Victory(int a, int b) {
    const int n = d_.HeroCards;
    const int count = d_.RewardCount > 0 ? d_.RewardCount : 1;
    GemEntry(0);
    CoinEntry(1);
    if (a == 1 && b == 1) {
        CardEntry(2, Card(2), n, 2);
        PointsEntry(3, 3, 3);
        ItemEntry(4);
        return;
    }
    CardEntry(2, Card(2), n, 2);
    CutCards(2, 3 * n / count, 2);
    CardEntry(3, CardOtherThan(3, {HeroOf(2)}), n - Share(2), 3);
    if (b == 1) PointsEntry(4, 2, 4);
    else ItemEntry(4);
}

// With a = 1 one hero gets all the cards and an item follows. Otherwise the cards fall into two
// entries: 24 cards with three rewards give 16 and 8.
void Opening::Free(int a) {
    const int n = d_.HeroCards;
    const int count = d_.RewardCount > 0 ? d_.RewardCount : 1;
    CoinEntry(0);
    if (a == 1) {
        CardEntry(1, Card(1), n, 1);
        ItemEntry(2);
        return;
    }
    CardEntry(1, Card(1), n, 1);
    CutCards(1, 2 * n / count, 1);
    // While the first hero is below level 5, Card gives hero 0 each time, and CardOtherThan would
    // run out of tries and pick hero 1. This test lets hero 0 take both entries; the second then
    // counts from the total that the cut has just corrected.
    const bool leeLow = !heroes_.empty() && heroes_.front().HeroLv < 5;
    CardEntry(2, leeLow ? 0 : CardOtherThan(2, {HeroOf(1)}), n - Share(1), 2);
}

// The first card entry starts with all n cards, and the reward count decides how they are cut.
// Each cut of entry 1 comes before the next card entry, which may go to the same hero during the
// tutorial.
void Opening::SlotChest(int b) {
    const int n = d_.HeroCards;
    const int count = d_.RewardCount;
    CoinEntry(0);
    CardEntry(1, tutorial_ == 1 ? 0 : Card(1), n, 1);
    const int h1 = HeroOf(1);
    switch (count) {
        case 3:
            CutCards(1, 2 * n / 3, 1);
            CardEntry(2, CardOtherThan(2, {h1}), n - Share(1), 2);
            break;
        case 4:
            CutCards(1, n / 2, 1);
            // Any tutorial step but 0 sends the second share to hero 0 without a draw. Taking n -
            // n / 2 gives an odd card to this entry.
            CardEntry(2, tutorial_ != 0 ? 0 : CardOtherThan(2, {h1}), n - n / 2, 2);
            ItemEntry(3);
            break;
        case 5:
            if (b == 1) {
                CutCards(1, 3 * n / 5, 1);
                CardEntry(2, CardOtherThan(2, {h1}), n - Share(1), 2);
                PointsEntry(3, 2, 3);
            } else {
                // Three heroes share the cards here: 15 cards give 6, 6 and the remaining 3.
                CutCards(1, 2 * n / 5, 1);
                CardEntry(2, CardOtherThan(2, {h1}), 2 * n / count, 2);
                CardEntry(3, CardOtherThan(3, {h1, HeroOf(2)}), n - Share(2) - Share(1), 3);
            }
            ItemEntry(4);
            break;
        case 6:
            CutCards(1, n / 2, 1);
            if (b == 1) {
                CardEntry(2, CardOtherThan(2, {h1}), 3 * n / count, 2);
                PointsEntry(3, 2, 3);
            } else {
                CardEntry(2, CardOtherThan(2, {h1}), 3 * n / count, 2);
                // The second entry is first granted half and then cut to a third, to make room for
                // a third hero: 24 cards end as 12, 8 and 4.
                CutCards(2, 2 * n / count, 2);
                CardEntry(3, CardOtherThan(3, {h1, HeroOf(2)}), n / count, 3);
            }
            PointsEntry(4, 2, 4);
            ItemEntry(5);
            break;
        default:
            break;  // the first card entry keeps all the cards
    }
}

// A range of hero indices kept inside the six heroes and holding at least one.
int HeroIn(const RangeDraw& draw, int lo, int hi) {
    // Callers pass level - 1 as the lower end, which can pass the last hero: a level 8 chest asks
    // for 7..5 + 0 and gets 5..5, so hero 5.
    lo = std::clamp(lo, 0, ChestRules::kHeroes - 1);
    hi = std::clamp(hi, 0, ChestRules::kHeroes - 1);
    if (hi < lo) lo = hi;
    return draw(lo, hi);
}

// One chance in (level − 3) for a chest of level 5 or more; never below.
bool HighHeroDraw(int level, const RangeDraw& draw) { return draw(0, std::max(0, level - 4)) == 1; }

}  // namespace

// ---------------------------------------------------------------- kinds and slots

int ChestRules::GetTimeChest(const std::string& kind) {
    const KindRow* row = RowOf(kind);
    return row ? row->UnlockSeconds : 0;
}

std::string ChestRules::ChestName(const std::string& kind) {
    if (const KindRow* row = RowOf(kind)) return row->Name;
    if (kind == kFreeChest) return "Free Chest";
    if (kind == kVictoryChest) return "Victory Chest";
    return kind;
}

bool ChestRules::IsSlotChest(const std::string& kind) { return RowOf(kind) != nullptr; }

// Box names count as unknown here too, so a slot can never read as holding a free or victory
// chest.
std::string ChestRules::SlotKind(const std::string& word) { return IsSlotChest(word) ? word : kNoChest; }

int ChestRules::SlotLevel(int level) { return std::clamp(level, kMinLevel, kMaxLevel); }

ChestSlotState ChestRules::SlotState(const std::string& kind, const std::string& ready, int slot, int unlockingSlot,
                                     int timeUnlockChest) {
    // Tested first, so an empty slot stays empty even when its number equals unlockingSlot.
    if (kind == kNoChest) return ChestSlotState::Empty;
    if (slot == unlockingSlot && timeUnlockChest >= 1) return ChestSlotState::Unlocking;
    // A timer that has run below one second makes the chest ready by itself, before the stored
    // text says so.
    if ((slot == unlockingSlot && timeUnlockChest < 1) || ready == kReady) return ChestSlotState::Ready;
    return ChestSlotState::Locked;
}

// ---------------------------------------------------------------- the detail popup

ChestDetail ChestRules::GetChestDetail(int slot, const std::string& kind, int storedLevel, const RangeDraw& draw) {
    const int level = SlotLevel(storedLevel);
    ChestDetail d;
    d.ChestSlot = slot;
    d.ChestLevel = level;
    d.ChestKey = kind;
    // A kind without a table row keeps the defaults of ChestDetail as its bases, still scaled by
    // level below.
    int cardsBase = d.HeroCards;
    int coinsBase = d.Coins;
    if (const KindRow* row = RowOf(kind)) {
        d.ChestName = row->Name;
        d.RewardCount = row->RewardCount;
        d.RewardMode = row->RewardMode;
        d.Gems = 0;
        d.RewardRange = row->RewardRange;
        cardsBase = row->CardsBase;
        coinsBase = row->CoinsBase;
    }
    d.UnlockSeconds = GetTimeChest(kind);
    // Levels 1 and 2 make no draw at all. A Bronze chest stays at 1..3 at any level, while a Gold
    // chest of level 6 draws 1..6.
    if (level >= 3) d.Points = kind == "BronzeChest" ? draw(1, 3) : draw(1, level);
    else d.Points = 1;
    d.SkillPoints = 1;
    d.Coins = SaturatedInt(static_cast<long long>(coinsBase) * level);
    d.HeroCards = SaturatedInt(static_cast<long long>(std::trunc(cardsBase * static_cast<double>(level) * 0.5 + cardsBase)));
    return d;
}

int ChestRules::GetPassGem(float seconds) {
    if (seconds <= 300) return 1;
    if (seconds <= 600) return 2;
    // Part intervals are dropped: 899 seconds cost 2 gems, 900 cost 3 and a full 3600 cost 12.
    return SaturatedInt(static_cast<long long>(std::trunc(seconds / 300.0)));
}

int ChestRules::LowestCoins(int coins) { return static_cast<int>(std::trunc(coins - coins * 0.2)); }

// ---------------------------------------------------------------- the two boxes

bool ChestRules::IsSagaOpen(const std::vector<DataMap>& maps, int saga) {
    return MapRules::IsMapOpen(maps, MapRules::kMapsPerSaga * saga + 1);
}

int ChestRules::FreeChestLevel(int playerLevel, const std::vector<DataMap>& maps) {
    // The map that opens each band above the first.
    constexpr int kBandMaps[] = {0, 0, 13, 24, 35, 45};
    // Walks down from the player's own band to the first one whose map is open. Player level 35 is
    // band 4, so map 35 is asked first, then 24, then 13; with none open the level is 1.
    for (int band = BandOf(playerLevel); band >= 2; --band)
        if (MapRules::IsMapOpen(maps, kBandMaps[band])) return band;
    return 1;
}

int ChestRules::VictoryChestLevel(int playerLevel) { return BandOf(playerLevel); }

// Gems, Points, SkillPoints, RewardMode and ChestSlot keep what the description held. The level
// must be set before the coins and cards, which are multiples of it: level 3 gives 300 coins and
// 24 cards.
void ChestRules::MakeFreeChest(ChestDetail& d, int playerLevel, const std::vector<DataMap>& maps) {
    d.ChestKey = kFreeChest;
    d.ChestName = "Free Chest";
    d.RewardCount = 3;
    d.RewardRange = 3;
    d.UnlockSeconds = kFreeChestSeconds;
    d.ChestLevel = FreeChestLevel(playerLevel, maps);
    d.Coins = 100 * d.ChestLevel;
    d.HeroCards = 8 * d.ChestLevel;
}

// As with the free chest, the level comes first: level 3 gives 8 gems, 360 coins and 30 cards.
// Points, SkillPoints and RewardMode stay as they were, and the opening reads all three.
void ChestRules::MakeVictoryChest(ChestDetail& d, int playerLevel) {
    d.ChestKey = kVictoryChest;
    d.ChestName = "Victory Chest";
    d.UnlockSeconds = 0;
    d.RewardCount = 5;
    d.RewardRange = 1;
    d.ChestLevel = VictoryChestLevel(playerLevel);
    d.Gems = d.ChestLevel + 5;
    d.Coins = 120 * d.ChestLevel;
    d.HeroCards = 10 * d.ChestLevel;
}

// ---------------------------------------------------------------- the opening

ChestGrant ChestRules::OpenChest(ChestDetail& detail, std::vector<DataHero>& heroes, const std::vector<DataMap>& maps,
                                 int tutorialStep, int playerLevel, const RangeDraw& draw, const CreateItem& createItem) {
    return Opening(detail, heroes, maps, tutorialStep, playerLevel, draw, createItem).Run();
}

int ChestRules::GetRandomHeroCard(int cardDraw, const ChestDetail& d, const std::vector<DataHero>& heroes,
                                  const std::vector<DataMap>& maps, const RangeDraw& draw) {
    const int level = d.ChestLevel;
    auto saga = [&maps](int k) { return IsSagaOpen(maps, k); };
    if (d.ChestKey == kFreeChest) {
        // Returns without a draw, so the early free chests feed only the first hero.
        if (!heroes.empty() && heroes.front().HeroLv < 5) return 0;
        if (cardDraw == 2 || cardDraw == 3) {
            // Later card entries get an extra chance at the high heroes. If it fails, the entry
            // goes on to the saga ranges below, where an open saga 4 draws the chance once more.
            if (HighHeroDraw(level, draw)) return HeroIn(draw, level - 1, 5);
        }
        if (saga(4)) return HighHeroDraw(level, draw) ? HeroIn(draw, 0, 5) : HeroIn(draw, 0, 4);
        if (saga(3)) return HeroIn(draw, 0, 4);
        if (saga(2)) return HeroIn(draw, 0, 3);
        if (saga(1)) return HeroIn(draw, 0, 2);
        return HeroIn(draw, 0, 1);
    }
    if (d.ChestKey == kVictoryChest) {
        // The third reward draw reaches for higher heroes than the other one. Only it spends a
        // high hero draw, and not once saga 4 is open.
        const bool third = cardDraw == 3;
        if (saga(4)) return third ? HeroIn(draw, 3, 5) : HeroIn(draw, 0, 3);
        if (saga(3)) return third ? (HighHeroDraw(level, draw) ? HeroIn(draw, 2, 5) : HeroIn(draw, 2, 4)) : HeroIn(draw, 0, 2);
        if (saga(2)) return third ? (HighHeroDraw(level, draw) ? HeroIn(draw, 1, 5) : HeroIn(draw, 1, 3)) : HeroIn(draw, 0, 1);
        if (saga(1)) return third ? (HighHeroDraw(level, draw) ? HeroIn(draw, 1, 5) : HeroIn(draw, 1, 2)) : HeroIn(draw, 0, 1);
        return third ? (HighHeroDraw(level, draw) ? HeroIn(draw, 0, 5) : HeroIn(draw, 0, 1)) : HeroIn(draw, 0, 1);
    }
    // Lifts the lower end of some ranges for the two best chests. A Diamond chest with saga 2 as
    // the furthest open and a high draw picks from 2..5.
    const int e = d.ChestKey == "PlatiumChest" ? 1 : d.ChestKey == "DiamondChest" ? 2 : 0;
    // Drawn before the card number is looked at, so every slot chest card spends this draw first.
    const bool high = HighHeroDraw(level, draw);
    if (cardDraw == 2) {
        if (saga(3) || saga(4)) return HeroIn(draw, e, high ? 5 : 4);
        if (saga(2)) return high ? HeroIn(draw, e, e + 3) : HeroIn(draw, e, 3);
        if (saga(1)) return high ? HeroIn(draw, e, e + 2) : HeroIn(draw, 0, 3);
        return high ? HeroIn(draw, 0, e + 2) : HeroIn(draw, 0, 2);
    }
    // Level 5 gives heroes 4..5; from level 6 on hero 5 is the only choice.
    if (high) return HeroIn(draw, level - 1, 5);
    if (saga(3) || saga(4)) return HeroIn(draw, 0, 4);
    if (saga(1) || saga(2)) return HeroIn(draw, 0, 3);
    return HeroIn(draw, 0, 2);
}

ChestRules::ItemKind ChestRules::GetRandomItem(const ChestDetail& d, int playerLevel, const RangeDraw& draw) {
    ItemKind k;
    // A chest above level 7 (a fight gives up to 8) still makes an item of 7 stars, the most any
    // list shows.
    k.ItemStar = std::clamp(d.ChestLevel, ItemRules::MinStar, ItemRules::MaxStar);
    const std::string& key = d.ChestKey;
    // The boxes take their stars from the player level instead of the chest level. Up to level 10
    // no draw is made.
    auto boxStar = [&draw, playerLevel]() {
        if (playerLevel <= 10) return 1;
        if (playerLevel <= 20) return draw(1, 2);
        if (playerLevel <= 30) return draw(2, 3);
        if (playerLevel <= 40) return draw(3, 4);
        return draw(4, 5);
    };
    if (key == "BronzeChest") {
        if (draw(0, 4) == 1) k.ItemLv = "Blue";
    } else if (key == "SilverChest") {
        const int r = draw(0, 6);
        // Of 0..6, 2 is Red, 3 to 6 are Blue, and 0 and 1 are White.
        k.ItemLv = r == 2 ? "Red" : r >= 3 ? "Blue" : "White";
    } else if (key == "GoldChest") {
        const int r = draw(0, 7);
        k.ItemLv = (r == 2 || r == 3) ? "Red" : r >= 4 ? "Blue" : "White";
    } else if (key == "PlatiumChest") {
        k.ItemLv = draw(0, 5) >= 4 ? "Red" : "Blue";
    } else if (key == "DiamondChest") {
        k.ItemLv = draw(0, 4) >= 2 ? "Red" : "Blue";
    } else if (key == kFreeChest) {
        if (draw(0, 4) == 2) k.ItemLv = "Blue";
        // Follows the colour draw and replaces the star set from the chest level above.
        k.ItemStar = boxStar();
    } else if (key == kVictoryChest) {
        const int r = draw(0, 6);
        k.ItemLv = r == 5 ? "Red" : r == 3 ? "Blue" : "White";
        k.ItemStar = boxStar();
    }
    return k;
}

// ---------------------------------------------------------------- display rules of the reveal

RewardPlace ChestRules::GetPostionReward(int index, int count) {
    struct Grid {
        int count;
        float at[kMaxRewards][2];
    };
    static constexpr Grid kGrids[] = {
        {3, {{-200, 100}, {0, 100}, {200, 100}}},
        {4, {{-300, 100}, {-100, 100}, {100, 100}, {300, 100}}},
        {5, {{-200, 150}, {0, 150}, {200, 150}, {-100, -30}, {100, -30}}},
        {6, {{-300, 160}, {-100, 160}, {100, 160}, {300, 160}, {-100, -30}, {100, -30}}},
    };
    // Five rewards stand as three above two, so index 3 is the left card of the lower row at
    // (-100, -30).
    for (const Grid& g : kGrids)
        if (g.count == count && index >= 0 && index < count) return {true, g.at[index][0], g.at[index][1]};
    return {};
}

// Here `kind` is the RewardType, not a chest kind. Coins and Gems match nothing and give the empty
// name.
std::string ChestRules::RewardFont(int heroIndex, const std::string& rarity, const std::string& kind) {
    if (kind == "CardHero") {
        if (heroIndex == 2 || heroIndex == 3) return "fonts/RedFont.fnt";
        if (heroIndex == 4 || heroIndex == 5) return "fonts/PinkFont.fnt";
        return "fonts/GrayFont.fnt";
    }
    if (kind == "Item") {
        if (rarity == "Blue") return "fonts/BlueFont.fnt";
        if (rarity == "Red") return "fonts/RedFont.fnt";
        if (rarity == "Gold") return "fonts/YellowFont.fnt";
        return "fonts/GrayFont.fnt";
    }
    if (kind == "Points") return "fonts/GreenFont.fnt";
    if (kind == "SkillPoints") return "fonts/YellowFont.fnt";
    return {};
}

std::string ChestRules::RewardCaption(const ChestItems& reward) {
    if (reward.RewardType == "Item") return reward.RewardItem.ItemLv + " " + reward.RewardItem.ItemType;
    return "x" + std::to_string(reward.RewardAmount);
}
