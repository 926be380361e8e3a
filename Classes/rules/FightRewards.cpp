/*
 * Works out what one finished fight pays and returns it as a Result: changed copies of the heroes
 * and maps, the cards to show and the SQL statements to run. Compute first looks up the table
 * values for a story fight, then leaves early for a defeat or an event, and otherwise goes on
 * through map progress, hero cards, point awards, the item and the chest. The helpers write into
 * that same Result, so the order of the steps sets the order of cards and statements. Randomness
 * comes through the `draw` argument, and moving a draw changes what a given sequence of draws
 * yields.
 */
#include "rules/FightRewards.h"

#include <algorithm>
#include <cstdio>

#include "rules/LevelRules.h"
#include "rules/MapRules.h"
#include "rules/Saturate.h"

namespace {

// One saga at one difficulty. Columns: normal maps / semi-boss map / boss map.
struct RewardRow {
    // A normal map pays CoinStep x position + CoinBase; the two boss columns are flat amounts.
    int CoinStep, CoinBase, CoinSemiBoss, CoinBoss;
    int Cards[3];
    int Points[3];
};

// [saga][difficulty - 1]
const RewardRow kRewards[MapRules::kSagas][3] = {
    {{10, 30, 190, 280, {5, 7, 10}, {1, 1, 2}},
     {10, 50, 210, 300, {7, 10, 15}, {1, 1, 2}},
     {10, 70, 230, 320, {10, 15, 20}, {1, 1, 2}}},
    {{10, 110, 270, 360, {10, 12, 15}, {1, 2, 2}},
     {10, 130, 290, 380, {12, 15, 20}, {1, 2, 3}},
     {10, 150, 310, 400, {15, 20, 25}, {1, 2, 3}}},
    {{10, 210, 370, 460, {20, 25, 30}, {1, 2, 3}},
     {15, 235, 390, 480, {25, 30, 35}, {1, 2, 3}},
     {20, 260, 410, 500, {30, 35, 40}, {1, 2, 3}}},
    {{10, 310, 470, 560, {30, 35, 40}, {1, 2, 3}},
     {15, 335, 490, 580, {35, 40, 45}, {1, 2, 3}},
     {20, 360, 510, 600, {40, 45, 50}, {2, 2, 3}}},
    {{10, 410, 570, 660, {40, 45, 50}, {2, 2, 3}},
     {15, 435, 590, 680, {45, 50, 55}, {2, 2, 3}},
     {20, 460, 610, 700, {50, 55, 60}, {2, 3, 4}}},
};

// Both indices are forced into the table, so a saga below 0 reads the first row and one past the
// end reads the last.
const RewardRow& Row(int saga, int difficulty) {
    return kRewards[ClampInt(saga, 0, MapRules::kSagas - 1)][FightRewards::Difficulty(difficulty) - 1];
}

// 0 normal map, 1 semi-boss map, 2 boss map.
int Column(int position) {
    if (position == MapRules::kBossPosition) return 2;
    if (position == MapRules::kSemiBossPosition) return 1;
    return 0;
}

// The formats here are short statement texts and captions with one or two numbers.
std::string Format(const char* format, int a, int b = 0) {
    // snprintf cuts a text longer than 159 characters instead of overrunning the buffer, and an
    // unused `b` is simply ignored. A format may hold at most two %d.
    char buf[160];
    std::snprintf(buf, sizeof buf, format, a, b);
    return buf;
}

std::string Times(int amount) { return Format("x%d", amount); }

// The list position of the first hero of that name; -1 when none has it.
int FindHero(const std::vector<DataHero>& heroes, const std::string& name) {
    for (size_t i = 0; i < heroes.size(); ++i)
        if (heroes[i].HeroName == name) return static_cast<int>(i);
    return -1;
}

// A position of -1 from a failed FindHero is refused here, so lookups can be passed on unchecked.
bool HasHero(const std::vector<DataHero>& heroes, int position) {
    return position >= 0 && position < static_cast<int>(heroes.size());
}

constexpr const char* kPointFont = "fonts/GreenFont.fnt";
constexpr const char* kSkillFont = "fonts/YellowFont.fnt";
constexpr const char* kFullFont = "fonts/GrayFont.fnt";
constexpr float kChestCardScale = 1.35f;
constexpr int kMaxRedraws = 10000;

// The hero cards of a victory: one card (and one statement) for each hero that gets some; a hero
// given cards twice (the split's second half finding no other hero) shows them on one card.
class HeroCardGifts {
public:
    explicit HeroCardGifts(FightRewards::Result& r) : r_(r) {}

    void Give(int position, int cards) {
        if (!HasHero(r_.Heroes, position) || cards <= 0) return;
        DataHero& hero = r_.Heroes[position];
        // The sum is formed in long long, so the addition itself cannot overflow int before
        // SaturatedInt brings it back.
        hero.HeroNumber = SaturatedInt(static_cast<long long>(hero.HeroNumber) + cards);
        for (Gift& g : gifts_) {
            if (g.position == position) {
                g.cards = SaturatedInt(static_cast<long long>(g.cards) + cards);
                // The card is found by its index and not by a pointer, because Cards grows and may
                // move its elements in memory.
                r_.Cards[g.card].Caption = Times(g.cards);
                return;
            }
        }
        gifts_.push_back({position, cards, r_.Cards.size()});
        FightRewards::Card card;
        card.What = FightRewards::Card::Kind::HeroCards;
        card.Picture = "Card" + hero.HeroName + ".png";
        card.Caption = Times(cards);
        card.Hero = position;
        r_.Cards.push_back(card);
    }

    // The statements of the heroes that got cards, in the order they got them.
    void Write() const {
        // Runs after the last Give, so each statement carries the hero's final total, and a hero
        // given cards twice still gets one statement.
        for (const Gift& g : gifts_) {
            const DataHero& hero = r_.Heroes[g.position];
            r_.Statements.push_back(
                Format("UPDATE DataHeros SET HeroNumber = %d WHERE ID = %d", hero.HeroNumber, hero.ID));
        }
    }

private:
    struct Gift {
        int position;
        int cards;
        size_t card;
    };
    FightRewards::Result& r_;
    std::vector<Gift> gifts_;
};

// A stat or skill point award of kind 0 (the stored pool), 1 (the first hero) or 2 (the second).
struct PointAward {
    int DataHero::*field;
    // Holds a whole UPDATE format, not a bare column name: the first %d takes the new total, the
    // second the hero's ID.
    const char* column;
    const char* heroPicture;  // + HeroName + ".png"
    const char* poolPicture;
    const char* font;
    FightRewards::Card::Kind kind;
};

void Award(FightRewards::Result& r, const PointAward& a, int amount, int kind, int& pool) {
    FightRewards::Card card;
    card.What = a.kind;
    card.Caption = Times(amount);
    card.Font = a.font;
    if (kind == 0) {
        // The pool is a field of the Result passed by reference; this branch writes no statement
        // for it.
        pool = SaturatedInt(static_cast<long long>(pool) + amount);
        card.Picture = a.poolPicture;
    } else {
        const int position = kind == 1 ? r.FirstHero : r.SecondHero;
        if (!HasHero(r.Heroes, position)) return;  // no hero rows to credit: nothing to show
        DataHero& hero = r.Heroes[position];
        hero.*a.field = SaturatedInt(static_cast<long long>(hero.*a.field) + amount);
        card.Picture = a.heroPicture + hero.HeroName + ".png";
        card.Hero = position;
        // The statement sets the new total, not the increase, so it relies on the hero row passed
        // in being current.
        r.Statements.push_back(Format(a.column, hero.*a.field, hero.ID));
    }
    r.Cards.push_back(card);
}

const PointAward kStatAward{&DataHero::HeroPoint,
                            "UPDATE DataHeros SET HeroPoint = %d WHERE ID = %d",
                            "Point",
                            "CardPoint.png",
                            kPointFont,
                            FightRewards::Card::Kind::StatPoints};
const PointAward kSkillAward{&DataHero::SkillPoint,
                             "UPDATE DataHeros SET SkillPoint = %d WHERE ID = %d",
                             "SkillPoint",
                             "CardSkill.png",
                             kSkillFont,
                             FightRewards::Card::Kind::SkillPoints};

}  // namespace

// ---------------------------------------------------------------- tables

int FightRewards::Difficulty(int gameLevel) { return gameLevel == 1 || gameLevel == 2 ? gameLevel : 3; }

int FightRewards::Coins(int saga, int difficulty, int position) {
    const RewardRow& row = Row(saga, difficulty);
    switch (Column(position)) {
        case 2: return row.CoinBoss;
        case 1: return row.CoinSemiBoss;
        // In saga 0 at difficulty 2, a normal map at position 3 pays 10 x 3 + 50 = 80.
        default: return row.CoinStep * position + row.CoinBase;
    }
}

int FightRewards::FirstClearBonus(int saga, int difficulty) {
    // Sagas count from 0, hence the + 1: saga 2 at difficulty 3 gives 100 x 3 + 50 x 2 = 400.
    return 100 * (ClampInt(saga, 0, MapRules::kSagas - 1) + 1) + 50 * (Difficulty(difficulty) - 1);
}

int FightRewards::HeroCards(int saga, int difficulty, int position) {
    return Row(saga, difficulty).Cards[Column(position)];
}

int FightRewards::StatPoints(int saga, int difficulty, int position) {
    return Row(saga, difficulty).Points[Column(position)];
}

const char* FightRewards::ChestKind(int difficulty, int position) {
    // These words also form the chest's picture name and are compared in SecondHeroRange, so a
    // spelling must change in each place together.
    static const char* const kKinds[3][3] = {{"BronzeChest", "SilverChest", "GoldChest"},
                                             {"BronzeChest", "GoldChest", "PlatiumChest"},
                                             {"BronzeChest", "PlatiumChest", "DiamondChest"}};
    return kKinds[Difficulty(difficulty) - 1][Column(position)];
}

// Answers the top of each draw from 0; Compute grants the award when the draw is 1, so a top of 7
// means a chance of 1 in 8. A Skill of -1 means that no skill draw is made.
FightRewards::AwardRanges FightRewards::AwardDraws(int saga, int difficulty, int position) {
    const int d = Difficulty(difficulty);
    switch (Column(position)) {
        case 0: return {8 - d, -1};  // [0, 7], [0, 6], [0, 5]
        case 1: return {5 - d, 7 - d};
        default:
            if (d == 2) {
                const bool lasVegasOrCentreCity = saga == 1 || saga == 4;
                return lasVegasOrCentreCity ? AwardRanges{1, 3} : AwardRanges{2, 4};
            }
            return d == 1 ? AwardRanges{3, 5} : AwardRanges{2, 3};
    }
}

// The cards are split when a draw from 0 to this number gives 0: 1 in 6 up to 19 cards, 1 in 4 up
// to 29, 1 in 3 up to 39 and 1 in 2 up to 49. From 50 on, -1 stands for a certain split.
int FightRewards::SplitDraw(int cards) {
    if (cards <= 19) return 5;
    if (cards <= 29) return 3;
    if (cards <= 39) return 2;
    if (cards <= 49) return 1;
    return -1;
}

FightRewards::Range FightRewards::SecondHeroRange(const std::string& chestKind, int cardLevel, int saga) {
    // Bounds are positions in the hero list, both included. Saga 1 with a BronzeChest gives 1 to 4
    // at card level 2, but 0 to 4 at card level 4. The list's size is not considered here, so the
    // caller must check the position drawn.
    const int hi = std::min(saga + 3, 5);
    if (chestKind == "PlatiumChest" || chestKind == "DiamondChest") return {cardLevel == 3 ? 3 : saga, hi};
    return {cardLevel <= 3 ? saga : 0, hi};
}

int FightRewards::RandomIdHero(const std::string& chestKind, int cardLevel, int saga, const RangeDraw& draw) {
    const Range range = SecondHeroRange(chestKind, cardLevel, saga);
    return draw(range.Lo, range.Hi);
}

int FightRewards::ReplayCost(int position) {
    switch (Column(position)) {
        case 2: return 3;
        case 1: return 2;
        default: return 1;
    }
}

const char* FightRewards::NewSagaText(int mapId) {
    switch (mapId) {
        case 12: return "New Saga Lasvegas Is Unlocked.";
        case 23: return "New Saga New York Is Unlocked.";
        case 34: return "New Saga Ninja Village Is Unlocked.";
        case 45: return "New Saga Center City Is Unlocked.";
        default: return "";
    }
}

// ---------------------------------------------------------------- one fight

FightRewards::Result FightRewards::Compute(const Input& in, const RangeDraw& draw) {
    // Heroes and maps are copied into the result and changed there; the input stays as it was.
    // Pointers taken into r.Maps below stay valid because that list is never resized.
    Result r;
    r.Heroes = in.Heroes;
    r.Maps = in.Maps;
    r.Event = in.ModeGame > 10;
    r.Victory = in.WinGame >= 1;
    r.SagaIndex = MapRules::SagaIndex(in.LastMap);
    r.MapPosition = MapRules::MapPosition(in.LastMap);
    r.CoinReward = r.Event ? in.CoinReward : 0;
    const int d = Difficulty(in.GameLevel);
    // A story fight on none of the 55 maps has no row of the tables: it pays nothing but is counted.
    const bool storyTable = !r.Event && MapRules::IsMap(in.LastMap);
    // The rows are found by their ID: without the fought map's row no map changes.
    DataMap* map = MapRules::IsMap(in.LastMap) ? MapRules::FindMap(r.Maps, in.LastMap) : nullptr;

    bool statAward = false;
    bool skillAward = false;
    if (storyTable) {
        const int band = LevelRules::LevelBand(in.PlayerLevel);
        // Band 1 makes no draw, since there is no band below it. Band 4 draws 3 or 4, and
        // difficulty 3 then adds 2, for a card level of 5 or 6.
        const int baseLevel = band == 1 ? 1 : draw(band - 1, band);
        r.RewardCoins = Coins(r.SagaIndex, d, r.MapPosition);
        r.RewardHeroCards = HeroCards(r.SagaIndex, d, r.MapPosition);
        r.RewardPoints = StatPoints(r.SagaIndex, d, r.MapPosition);
        r.RewardSkillPoints = kSkillPoints;
        r.Chest = ChestKind(d, r.MapPosition);
        r.CardLevel = baseLevel + (d - 1);
        r.ItemStar = r.SagaIndex + 1;
        // The bonus needs a star count exactly one below this difficulty, so a map with 0 stars
        // won at difficulty 3 earns none. It is added before the defeat branch, so a lost fight's
        // fifth includes it: (40 + 100) / 5 = 28.
        if (map && map->MapStar == d - 1) r.RewardCoins += FirstClearBonus(r.SagaIndex, d);
        if (r.Victory) {
            const AwardRanges ranges = AwardDraws(r.SagaIndex, d, r.MapPosition);
            // Drawn here but paid out only after the hero cards, because Award needs FirstHero and
            // SecondHero to be settled.
            statAward = draw(0, ranges.Stat) == 1;
            if (ranges.Skill >= 0) skillAward = draw(0, ranges.Skill) == 1;
        }
    }

    Card coins;
    coins.What = Card::Kind::Coins;
    coins.Picture = "CoinsSmall.png";

    if (!r.Victory) {
        r.RewardCoins /= 5;
        r.CoinsPaid = r.RewardCoins;
        coins.Caption = Times(r.RewardCoins);
        r.Cards.push_back(coins);
        return r;
    }
    r.MissionWin = 1;
    r.WinChest = 1;

    if (r.Event) {
        // In an event WinGame is both the sign of victory (1 or more) and the number of coins won.
        r.RewardCoins = SaturatedInt(static_cast<long long>(in.WinGame) + r.CoinReward);
        r.CoinsPaid = r.RewardCoins;
        coins.Caption = Times(r.RewardCoins);
        r.Cards.push_back(coins);
        r.Mission3Event = 1;
        r.ClearsEventCoins = true;
        return r;
    }

    // A story victory.
    if (in.ModeGame == 5) r.MissionVip = 1;
    // Kept apart so that the map statements can follow those for the heroes at the end.
    std::vector<std::string> mapStatements;
    DataMap* next = map && in.LastMap < MapRules::kMaps ? MapRules::FindMap(r.Maps, in.LastMap + 1) : nullptr;
    // "Yes" marks a map that is still closed; the win turns it to "No". A map already open gives
    // no statement and no notice.
    if (next && next->MapUnlock == "Yes") {
        next->MapUnlock = "No";
        r.NextMap = next->ID;
        mapStatements.push_back(Format("UPDATE DataMaps SET MapUnlock = 'No' WHERE ID =%d ", next->ID));
        if (in.LastMap % MapRules::kMapsPerSaga == 0) r.NotifyText = NewSagaText(next->ID);
    }
    // Same test as for the first-clear bonus, which must already have been worked out: raising the
    // star earlier would make that test fail.
    if (map && map->MapStar == d - 1) {
        map->MapStar = d;
        r.StarRaised = true;
        mapStatements.push_back(Format("UPDATE DataMaps SET MapStar = %d WHERE ID =%d ", map->MapStar, map->ID));
    }

    r.CoinsPaid = r.RewardCoins;
    coins.Caption = Times(r.RewardCoins);
    r.Cards.push_back(coins);
    // LastMap is no map here, so `map` was null and mapStatements is empty; returning loses no
    // statement.
    if (!storyTable) return r;

    // Hero cards: to the current hero, to the two of a two-hero quest, or split with a second hero.
    if (!r.Heroes.empty()) {
        const int n = r.RewardHeroCards;
        const int current = FindHero(r.Heroes, in.LastHero);
        r.FirstHero = current >= 0 ? current : 0;
        const int splitRange = SplitDraw(n);
        // With a negative range the draw is skipped altogether.
        const bool split = splitRange < 0 || draw(0, splitRange) == 0;
        HeroCardGifts gifts(r);
        if (!split && (in.ModeGame == 3 || in.ModeGame == 4)) {
            const int first = in.Team.size() > 0 ? FindHero(r.Heroes, in.Team[0]) : -1;
            const int second = in.Team.size() > 1 ? FindHero(r.Heroes, in.Team[1]) : -1;
            // The first share is rounded down and the second takes the rest, so 15 cards become 7
            // and 8. Give passes over a position of -1.
            gifts.Give(first, n / 2);
            gifts.Give(second, n - n / 2);
            r.FirstHero = first >= 0 ? first : 0;
            r.SecondHero = 0;
        } else if (!split) {
            gifts.Give(r.FirstHero, n);
            r.SecondHero = 0;
        } else {
            gifts.Give(r.FirstHero, n / 2);
            int second = r.FirstHero;
            if (in.TutorialStep >= 1) {
                second = HasHero(r.Heroes, 1) ? 1 : r.FirstHero;
            } else {
                // Redraw until another hero comes up; where none can, the current hero keeps the rest.
                const Range range = SecondHeroRange(r.Chest, r.CardLevel, r.SagaIndex);
                bool another = false;
                // Looks for a possible partner first: with two heroes, the first of them current
                // and a range of 0 to 3, only position 1 counts. If none is found, the loop below
                // does not run.
                for (int p = range.Lo; p <= range.Hi; ++p)
                    another = another || (p != r.FirstHero && HasHero(r.Heroes, p));
                // (A uniform draw finds one soon; the cap only guards against a draw that never does.)
                for (int tries = 0; another && tries < kMaxRedraws; ++tries) {
                    const int drawn = RandomIdHero(r.Chest, r.CardLevel, r.SagaIndex, draw);
                    if (drawn != r.FirstHero && HasHero(r.Heroes, drawn)) {
                        second = drawn;
                        break;
                    }
                }
            }
            r.SecondHero = second;
            // When `second` is still the first hero, Give adds this half to the card already made.
            gifts.Give(second, n - n / 2);
        }
        gifts.Write();
    }

    // The second draw picks the receiver: 0 the pool, 1 the first hero, 2 the second. It is made
    // only when the award was won.
    if (statAward) Award(r, kStatAward, r.RewardPoints, draw(0, 2), r.PoolPoints);
    if (skillAward) Award(r, kSkillAward, r.RewardSkillPoints, draw(0, 2), r.PoolSkillPoints);

    // A chance of 1 in 6. No item is chosen here: the flag and a card bearing just its kind mark
    // that one is due.
    if (draw(0, 5) == 0) {
        r.ItemDue = true;
        Card item;
        item.What = Card::Kind::Item;
        r.Cards.push_back(item);
    }

    Card chest;
    chest.What = Card::Kind::Chest;
    chest.Picture = r.Chest + ".png";
    chest.Scale = kChestCardScale;
    for (int slot = 0; slot < kChestSlots; ++slot) {
        // The lowest free slot is taken. With none free, the chest card is still shown, but
        // captioned "FULL" in place of its level.
        if (in.ChestNames[slot] == kNoChest) {
            r.ChestSlot = slot;
            break;
        }
    }
    if (r.ChestSlot >= 0) {
        chest.Caption = Format("Lv.%d", r.CardLevel);
    } else {
        chest.Caption = "FULL";
        chest.Font = kFullFont;
    }
    r.Cards.push_back(chest);

    r.Statements.insert(r.Statements.end(), mapStatements.begin(), mapStatements.end());
    return r;
}
