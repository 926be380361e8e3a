/*
 * Prices the three shop chests from one table and turns a described chest into rewards. Offer
 * looks up the contents, Describe packs them with the key and level, and OpenChest finds the chest
 * again by that key, draws the heroes and slot, and raises the hero rows in place. Stored levels
 * pass through ReadLevels and LevelsText, and Raised gives the level after a purchase. No state is
 * kept here, so the caller owns the rows, the level text and the grant.
 */
#include "rules/ShopChestRules.h"

#include <algorithm>

#include "rules/ItemRules.h"
#include "rules/LevelRules.h"
#include "rules/Saturate.h"
#include "rules/Split.h"

namespace {

using Contents = ShopChestRules::Contents;

// Price, coins, hero cards, stat points, skill points by chest, level band (1 to 6) and level
// (1 to 6), every cell as the game prices it.
constexpr Contents kTable[ShopChestRules::kChests][6][ShopChestRules::kLevels] = {
    // Gold chest.
    {{{75, 200, 10, 1, 0}, {80, 220, 11, 1, 0}, {85, 240, 12, 1, 0}, {90, 260, 13, 1, 0}, {95, 280, 14, 1, 0}, {100, 300, 15, 1, 0}},
     {{85, 300, 12, 1, 0}, {95, 350, 14, 1, 0}, {105, 400, 16, 1, 0}, {115, 450, 18, 1, 0}, {125, 500, 20, 2, 0}, {135, 550, 22, 2, 0}},
     {{100, 500, 14, 2, 0}, {115, 600, 16, 2, 0}, {130, 700, 18, 2, 0}, {145, 800, 20, 2, 0}, {160, 900, 22, 2, 0}, {175, 1100, 24, 2, 0}},
     {{120, 700, 17, 2, 0}, {140, 850, 20, 2, 0}, {160, 1000, 23, 2, 0}, {180, 1150, 26, 3, 0}, {200, 1300, 29, 3, 0}, {220, 1450, 32, 3, 0}},
     {{145, 950, 22, 2, 0}, {170, 1150, 25, 2, 0}, {195, 1350, 28, 2, 0}, {220, 1550, 31, 3, 0}, {245, 1750, 34, 3, 0}, {270, 1950, 37, 3, 0}},
     {{175, 1250, 25, 3, 0}, {205, 1500, 30, 3, 0}, {235, 1750, 35, 3, 0}, {265, 2000, 40, 3, 0}, {295, 2250, 45, 3, 0}, {325, 2500, 50, 3, 0}}},
    // Platium chest.
    {{{95, 350, 7, 1, 1}, {100, 370, 8, 1, 1}, {105, 390, 9, 1, 1}, {110, 410, 10, 1, 1}, {115, 430, 11, 1, 1}, {120, 450, 12, 2, 1}},
     {{110, 500, 9, 1, 1}, {120, 540, 11, 1, 1}, {130, 580, 13, 1, 1}, {140, 620, 15, 2, 1}, {150, 660, 17, 2, 1}, {160, 700, 19, 2, 1}},
     {{125, 750, 11, 2, 1}, {140, 900, 13, 2, 1}, {155, 1050, 15, 2, 1}, {170, 1200, 17, 2, 2}, {185, 1350, 19, 2, 2}, {200, 1500, 21, 2, 2}},
     {{150, 950, 14, 2, 2}, {170, 1150, 17, 2, 2}, {190, 1350, 20, 2, 2}, {210, 1550, 23, 2, 2}, {230, 1750, 26, 2, 2}, {250, 1950, 29, 2, 2}},
     {{180, 1200, 16, 2, 1}, {205, 1450, 19, 2, 1}, {230, 1700, 22, 2, 1}, {255, 1950, 25, 3, 2}, {280, 2100, 28, 3, 2}, {305, 2350, 31, 3, 2}},
     {{215, 1600, 20, 2, 1}, {245, 1900, 25, 2, 1}, {275, 2200, 30, 2, 1}, {305, 2500, 35, 3, 3}, {335, 2800, 40, 3, 3}, {365, 3100, 45, 3, 3}}},
    // Diamond chest.
    {{{120, 500, 3, 1, 1}, {130, 550, 4, 1, 1}, {140, 600, 5, 2, 1}, {150, 650, 6, 2, 1}, {160, 700, 7, 2, 1}, {170, 750, 8, 2, 2}},
     {{140, 700, 5, 2, 1}, {155, 800, 6, 2, 1}, {170, 900, 7, 2, 1}, {185, 1000, 8, 2, 1}, {200, 1100, 9, 2, 1}, {215, 1200, 10, 2, 2}},
     {{160, 900, 6, 2, 2}, {180, 1050, 7, 2, 2}, {200, 1200, 8, 2, 2}, {220, 1350, 9, 2, 2}, {230, 1500, 10, 2, 2}, {250, 1650, 11, 2, 2}},
     {{190, 1400, 8, 2, 2}, {215, 1600, 9, 2, 2}, {240, 1800, 10, 2, 2}, {265, 2000, 11, 3, 2}, {290, 2200, 12, 3, 2}, {315, 2400, 14, 3, 2}},
     {{235, 1800, 12, 3, 2}, {265, 2050, 13, 3, 2}, {295, 2300, 14, 3, 2}, {325, 2550, 15, 3, 2}, {355, 2800, 16, 3, 2}, {385, 3100, 17, 3, 3}},
     {{295, 2400, 15, 3, 2}, {330, 2700, 17, 3, 2}, {365, 3000, 19, 3, 2}, {400, 3300, 21, 3, 3}, {435, 3600, 23, 3, 3}, {470, 3900, 25, 3, 3}}},
};

// The order is the chest index, shared with the colours, the splits and the first dimension of the
// table. OpenChest gets back from key to index through these words, so they must stay distinct.
constexpr const char* kKeys[ShopChestRules::kChests] = {"GoldChest", "PlatiumChest", "DiamondChest"};
constexpr const char* kColours[ShopChestRules::kChests] = {"Blue", "Red", "Gold"};

// Hero A's ranges, hero B's, and A's share of the cards (numerator / denominator).
struct Split {
    // Both ends of each range are inclusive and index the hero rows, so none may pass kHeroes - 1.
    int aLo, aHi, bLo, bHi, num, den;
};
// Gold and Platium ranges overlap, which is why the second hero needs DrawOther; Diamond's, 2 to 3
// and 4 to 5, cannot collide.
constexpr Split kSplits[ShopChestRules::kChests] = {{0, 1, 0, 2, 1, 2}, {2, 3, 2, 4, 2, 3}, {2, 3, 4, 5, 3, 5}};

// Adds in 64 bits, so a total already at INT_MAX stays there instead of overflowing.
int Plus(int a, int b) { return SaturatedInt(static_cast<long long>(a) + b); }

// A hero drawn in [lo, hi] until it is not `taken`; a range that holds only `taken` gives it up
// after a few tries and takes the first other index of the range.
int DrawOther(const RangeDraw& draw, int lo, int hi, int taken) {
    // The limit ends the loop even when the generator keeps giving the same answer. With a draw
    // fixed at 0, range 0 to 2 and hero 0 taken, the scan below picks 1.
    constexpr int kTries = 64;
    for (int i = 0; i < kTries; ++i) {
        const int h = draw(lo, hi);
        if (h != taken) return h;
    }
    for (int h = lo; h <= hi; ++h)
        if (h != taken) return h;
    return lo;
}

}  // namespace

// The band is clamped but a bad level falls back to 1, so band 9 reads row 6 while level 9 reads
// column 1. Offer(0, 3, 2) costs 105 gems and holds 400 coins, 16 cards and 1 stat point.
ShopChestRules::Contents ShopChestRules::Offer(int chest, int level, int band) {
    return kTable[ChestIndex(chest)][ClampInt(band, 1, 6) - 1][Level(level) - 1];
}

int ShopChestRules::Level(int level) { return level >= 1 && level <= kLevels ? level : 1; }

// The level is repaired before it is raised: 6 stays 6, while a damaged 9 counts as 1 and becomes
// 2.
int ShopChestRules::Raised(int level) { return std::min(Level(level) + 1, kLevels); }

std::array<int, ShopChestRules::kChests> ShopChestRules::ReadLevels(const std::string& text) {
    const std::vector<std::string> pieces = split(text, ';');
    std::array<int, kChests> levels{1, 1, 1};
    // Both bounds are needed: missing pieces keep their initial 1 and extra ones are ignored.
    // "3;6" gives 3, 6, 1 and "7;2;10" gives 1, 2, 1.
    for (size_t i = 0; i < levels.size() && i < pieces.size(); ++i) {
        const std::string& p = pieces[i];
        // One digit 1 to 6; anything else (a damaged or hand-edited piece) is level 1.
        levels[i] = p.size() == 1 && p[0] >= '1' && p[0] <= '6' ? p[0] - '0' : 1;
    }
    return levels;
}

std::string ShopChestRules::LevelsText(const std::array<int, kChests>& levels) {
    return std::to_string(levels[0]) + ";" + std::to_string(levels[1]) + ";" + std::to_string(levels[2]);
}

const char* ShopChestRules::Key(int chest) { return kKeys[ChestIndex(chest)]; }

int ShopChestRules::IndexOfKey(const std::string& key) {
    for (int i = 0; i < kChests; ++i)
        if (key == kKeys[i]) return i;
    return 2;
}

const char* ShopChestRules::ItemColour(int chest) { return kColours[ChestIndex(chest)]; }

int ShopChestRules::RewardCount(int chest) { return ChestIndex(chest) == 0 ? 5 : 6; }

// The contents are copied as given, not looked up, so the caller must pass those Offer returned
// for the same chest and level.
ChestDetail ShopChestRules::Describe(int chest, int level, const Contents& contents) {
    ChestDetail d;
    d.ChestKey = Key(chest);
    d.ChestName = d.ChestKey;
    d.ChestLevel = Level(level);
    d.RewardCount = RewardCount(chest);
    d.Coins = contents.Coins;
    d.HeroCards = contents.Cards;
    d.Points = contents.Points;
    d.SkillPoints = contents.SkillPoints;
    d.Gems = 0;  // the shop's chests give no gems
    d.UnlockSeconds = 0;
    return d;
}

bool ShopChestRules::OpenChest(const ChestDetail& chest, std::vector<DataHero>& heroes, int playerLevel,
                               const RangeDraw& draw, const CreateItem& createItem, ChestGrant& grant) {
    // Checked before the first draw, since the drawn numbers index the rows directly.
    if (heroes.size() < static_cast<size_t>(kHeroes)) return false;
    using Field = ChestHeroChange::Field;
    const int k = IndexOfKey(chest.ChestKey);
    const Split& s = kSplits[k];
    // The grant is built locally and handed over at the end, so the caller's `grant` is untouched
    // on the false return.
    ChestGrant g;
    g.Rewards.assign(static_cast<size_t>(RewardCount(k)), ChestItems{});
    g.Coins = chest.Coins;

    // The draws, in the game's order.
    const std::string slot = ItemRules::SlotOfDraw(draw(0, 5));
    // Keep the sequence slot, A, B, then the one-in-three draw: reordering would change what the
    // same generator sequence yields. B can take several draws.
    const int a = draw(s.aLo, s.aHi);
    const int b = DrawOther(draw, s.bLo, s.bHi, a);
    // A one in 0..2 gives the Gold chest's stat points to A (else B), the others' skill points to B
    // (else A); the others' stat points always go to A.
    const bool one = draw(0, 2) == 1;
    const int pointsHero = k == 0 ? (one ? a : b) : a;
    // When the draw is not one, a Platium or Diamond opening gives hero A both the stat and the
    // skill points.
    const int skillHero = one ? b : a;

    ChestItems& coins = g.Rewards[0];
    coins.RewardType = "Coins";
    coins.RewardImage = "CoinsSmall";
    coins.RewardAmount = chest.Coins;
    coins.RewardHero = 0;

    // The share is rounded down and B gets the remainder, so no card is lost: 7 Platium cards give
    // A 2 * 7 / 3 = 4 and B 3.
    const int shareA = static_cast<int>(static_cast<long long>(s.num) * chest.HeroCards / s.den);
    auto cards = [&](int entry, int hero, int share, int statement) {
        DataHero& h = heroes[static_cast<size_t>(hero)];
        ChestItems& r = g.Rewards[static_cast<size_t>(entry)];
        r.RewardType = "CardHero";
        r.RewardImage = "Card" + h.HeroName;
        r.RewardAmount = share;
        r.RewardHero = hero;
        // The old amount must be read before the row is raised, or it would already include the
        // new cards.
        r.RewardOldAmount = h.HeroNumber;
        h.HeroNumber = Plus(h.HeroNumber, share);
        // The statement carries the new total, not the increase, together with the row's ID rather
        // than its index.
        g.Statements[static_cast<size_t>(statement)] = {{Field::HeroNumber, h.ID, h.HeroNumber}};
    };
    cards(1, a, shareA, 0);
    cards(2, b, chest.HeroCards - shareA, 1);

    auto points = [&](int entry, int hero, bool skill, int amount, int statement) {
        DataHero& h = heroes[static_cast<size_t>(hero)];
        ChestItems& r = g.Rewards[static_cast<size_t>(entry)];
        r.RewardType = skill ? "SkillPoints" : "Points";
        r.RewardImage = (skill ? "SkillPoint" : "Point") + h.HeroName;
        r.RewardAmount = amount;
        r.RewardHero = hero;
        int& total = skill ? h.SkillPoint : h.HeroPoint;
        total = Plus(total, amount);
        g.Statements[static_cast<size_t>(statement)] = {{skill ? Field::SkillPoint : Field::HeroPoint, h.ID, total}};
    };
    points(3, pointsHero, false, chest.Points, 2);
    // Gold skips this, so its fourth statement stays as the grant began and entry 4 is left for
    // the item.
    if (k != 0) points(4, skillHero, true, chest.SkillPoints, 3);

    // The last entry is index 4 for Gold and 5 for the others, so RewardCount must match the
    // entries filled above.
    ChestItems& item = g.Rewards.back();
    const int star = LevelRules::LevelBand(playerLevel);
    item.RewardType = "Item";
    item.RewardAmount = 1;
    item.RewardHero = 0;
    // An empty `createItem` falls back to ItemRules::NewItem with the same colour, star and slot.
    // The picture is taken from the finished item, so it has to follow this line.
    item.RewardItem = createItem ? createItem(kColours[k], star, slot) : ItemRules::NewItem(kColours[k], star, slot);
    item.RewardImage = ItemRules::ItemPictureStem(item.RewardItem);
    grant = std::move(g);
    return true;
}
