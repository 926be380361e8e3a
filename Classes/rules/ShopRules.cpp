/*
 * Works out the shop's offers from plain numbers and keeps no state between calls. DrawSales picks
 * one id per slot, SalesText and ReadSales carry the day, ids and flags to and from one stored
 * string, and Daily compares the stored day with today's date. An id means nothing until KindOf
 * sorts it, and the item, card, currency and slot questions as well as SalesOffer rest on that
 * sorting. OfferStar and BandFactor turn the player's progress into the two steps SalesOffer
 * prices by. The points page stands apart, with a fixed list of which two prices grow.
 */
#include "rules/ShopRules.h"

#include <algorithm>
#include <climits>

#include "rules/LevelRules.h"
#include "rules/MapRules.h"
#include "rules/Saturate.h"
#include "rules/Split.h"

namespace {

// Both ends are inclusive and are read in step with kLastIds. KindOf and SalesOffer write the same
// id numbers out by hand, so a range changed here has to be changed there too.
constexpr int kFirstIds[ShopRules::kSalesSlots] = {1, 11, 21, 31, 41, 51};
constexpr int kLastIds[ShopRules::kSalesSlots] = {6, 14, 22, 33, 46, 56};
constexpr const char* kSlotWords[] = {"Gloves", "Helms", "Armor", "Boots", "Pants", "Rings"};

// A whole decimal number, or nothing.
bool ReadInt(const std::string& piece, int& value) {
    if (piece.empty()) return false;
    size_t i = piece[0] == '-' ? 1 : 0;
    // A lone "-" is no number. Eleven characters hold the longest int, "-2147483648", and keep
    // std::stoll far from the overflow it would throw on.
    if (i == piece.size() || piece.size() > 11) return false;
    for (size_t k = i; k < piece.size(); ++k)
        if (piece[k] < '0' || piece[k] > '9') return false;
    const long long v = std::stoll(piece);
    // Eleven digits such as 99999999999 pass the checks above but do not fit an int; `value` is
    // left untouched on every failure.
    if (v < INT_MIN || v > INT_MAX) return false;
    value = static_cast<int>(v);
    return true;
}

// Entry `i` of a table by star or band (1 to 5).
int ByStep(const int (&table)[5], int step) { return table[ClampInt(step, 1, 5) - 1]; }

}  // namespace

// ---------------------------------------------------------------- the daily refresh

int ShopRules::DateNumber(int year, int month, int day) { return year * 10000 + month * 100 + day; }

bool ShopRules::IsDateNumber(int value) {
    if (value <= 0) return false;
    // For 20240301, 20240301 / 100 = 202403 and % 100 leaves month 3.
    const int month = value / 100 % 100;
    const int day = value % 100;
    return value / 10000 >= 1 && month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

ShopRules::DailyCheck ShopRules::Daily(int lastDate, int today, int secondOfDay) {
    DailyCheck c;
    // Clamping keeps the countdown within 1 and 86400: one second before the refresh, 25199, gives
    // 1, and 25200 gives 86400.
    const int t = ClampInt(secondOfDay, 0, kDaySeconds - 1);
    // Before 07:00 the next check is at 07:00 today; from 07:00:00 on (07:00:00 itself included)
    // at 07:00 tomorrow.
    c.Countdown = t < kRefreshSecond ? kRefreshSecond - t : kDaySeconds + kRefreshSecond - t;
    // Any differing date counts, an earlier one too, and after 07:00 the check stays due until the
    // caller has stored today's date. With 20240301 stored, 06:59 on 20240302 is not due and 07:00
    // is.
    if (!IsDateNumber(lastDate)) c.Due = true;
    else c.Due = t >= kRefreshSecond && today != lastDate;
    return c;
}

// ---------------------------------------------------------------- the sales page

int ShopRules::SlotFirstId(int slot) { return kFirstIds[ClampInt(slot, 0, kSalesSlots - 1)]; }

int ShopRules::SlotLastId(int slot) { return kLastIds[ClampInt(slot, 0, kSalesSlots - 1)]; }

// The slot is tested first because it indexes the tables; unlike SlotFirstId and SlotLastId, a
// slot out of range is refused, not clamped.
bool ShopRules::IdFitsSlot(int slot, int id) {
    return slot >= 0 && slot < kSalesSlots && id >= kFirstIds[slot] && id <= kLastIds[slot];
}

ShopRules::Sales ShopRules::ReadSales(const std::string& text) {
    const std::vector<std::string> pieces = split(text, ',');
    Sales s;
    // Returned on each failure in place of the half-filled `s`, so a caller never sees a valid day
    // beside bad ids.
    Sales never;
    // split drops empty pieces, so a field left blank makes the count fall short of 13.
    if (pieces.size() != 1 + 2 * kSalesSlots) return never;
    if (!ReadInt(pieces[0], s.Day) || !IsDateNumber(s.Day)) return never;
    for (int i = 0; i < kSalesSlots; ++i) {
        const size_t k = static_cast<size_t>(i);
        // Piece 0 is the day, pieces 1 to 6 are the ids and 7 to 12 the flags, so slot 2 reads
        // pieces 3 and 9.
        if (!ReadInt(pieces[1 + k], s.Ids[k]) || !IdFitsSlot(i, s.Ids[k])) return never;
        s.Flags[k] = pieces[1 + kSalesSlots + k];
        if (s.Flags[k] != kForSale && s.Flags[k] != kSold) return never;
    }
    return s;
}

// Writes the fields in the order ReadSales expects. An empty flag would vanish in split and make
// the whole text read as never drawn.
std::string ShopRules::SalesText(const Sales& s) {
    std::string text = std::to_string(s.Day);
    for (int id : s.Ids) text += "," + std::to_string(id);
    for (const std::string& flag : s.Flags) text += "," + flag;
    return text;
}

std::array<int, ShopRules::kSalesSlots> ShopRules::DrawSales(const RangeDraw& draw) {
    std::array<int, kSalesSlots> ids{};
    // The drawn ids are not checked here; one outside its slot's range would make ReadSales reject
    // the whole stored text.
    for (int i = 0; i < kSalesSlots; ++i) ids[static_cast<size_t>(i)] = draw(kFirstIds[i], kLastIds[i]);
    return ids;
}

// Ids in the gaps, such as 7 to 10 or 15 to 20, are of no kind.
ShopRules::SalesKind ShopRules::KindOf(int id) {
    if (id >= 1 && id <= 6) return SalesKind::WhiteItem;
    if (id >= 11 && id <= 14) return SalesKind::GemCards;
    if (id == 21 || id == 22) return SalesKind::CoinCards;
    if (id == 31) return SalesKind::StatPoints;
    if (id == 32) return SalesKind::SkillPoints;
    if (id == 33) return SalesKind::Energy;
    if (id >= 41 && id <= 46) return SalesKind::RedItem;
    if (id >= 51 && id <= 56) return SalesKind::BlueItem;
    return SalesKind::None;
}

bool ShopRules::IsItemOffer(int id) {
    const SalesKind k = KindOf(id);
    return k == SalesKind::WhiteItem || k == SalesKind::RedItem || k == SalesKind::BlueItem;
}

bool ShopRules::IsCardOffer(int id) {
    const SalesKind k = KindOf(id);
    return k == SalesKind::GemCards || k == SalesKind::CoinCards;
}

// Has to agree with the cases of SalesOffer that set PriceCoins. False also covers ids of no kind,
// so it does not prove a price in gems.
bool ShopRules::PaidInCoins(int id) {
    switch (KindOf(id)) {
        case SalesKind::CoinCards:
        case SalesKind::StatPoints:
        case SalesKind::SkillPoints:
        case SalesKind::Energy:
        case SalesKind::BlueItem: return true;
        default: return false;
    }
}

std::string ShopRules::SlotOfId(int id) {
    if (!IsItemOffer(id)) return {};
    // Item ids end in 1 to 6, so the index stays within 0 to 5: 44 gives 3, "Boots". Without the
    // check above, an id like 30 would index -1.
    return kSlotWords[id % 10 - 1];
}

int ShopRules::BandFactor(int playerLevel) { return std::min(LevelRules::LevelBand(playerLevel), 5); }

int ShopRules::OfferStar(int playerLevel, const std::vector<DataMap>& maps) {
    if (playerLevel <= 10) return 1;
    if (playerLevel > 50) return 5;
    const int band = LevelRules::LevelBand(playerLevel);  // 2 to 5
    // The first map of the saga after the band's: 12, 23, 34, 45.
    const int nextSagaMap = 11 * (band - 1) + 1;
    // Level 25 is in band 3, so the map asked about is 11 * 2 + 1 = 23: open gives star 3,
    // otherwise star 2.
    return MapRules::IsMapOpen(maps, nextSagaMap) ? band : band - 1;
}

ShopOffer ShopRules::SalesOffer(int id, int offerStar, int bandFactor) {
    static constexpr int kRedGems[5] = {50, 75, 125, 200, 300};
    static constexpr int kBlueCoins[5] = {200, 500, 1000, 1500, 2000};
    static constexpr int kStatPoints[5] = {2, 3, 4, 5, 6};
    static constexpr int kStatCoins[5] = {500, 1000, 2000, 3000, 4000};
    static constexpr int kSkillPoints[5] = {1, 2, 3, 4, 5};
    static constexpr int kSkillCoins[5] = {500, 1000, 1500, 2000, 2500};
    // ByStep clamps by itself, but the White and card formulas multiply these values directly and
    // need them in range. Items follow the star, cards and points the band.
    const int s = ClampInt(offerStar, 1, 5);
    const int b = ClampInt(bandFactor, 1, 5);
    ShopOffer o;
    switch (KindOf(id)) {
        case SalesKind::WhiteItem:
            o.ItemLv = "White";
            o.ItemStar = s + 1;  // the price takes the offer star, the item one more
            o.PriceGems = 100 * s;
            break;
        case SalesKind::RedItem:
            o.ItemLv = "Red";
            o.ItemStar = s;
            o.PriceGems = ByStep(kRedGems, s);
            break;
        case SalesKind::BlueItem:
            o.ItemLv = "Blue";
            o.ItemStar = s;
            o.PriceCoins = ByStep(kBlueCoins, s);
            break;
        case SalesKind::GemCards: {
            // Rocky, Fuji, Benny, Lady.
            static constexpr int kCards[4] = {10, 10, 10, 7};
            static constexpr int kGems[4] = {25, 25, 50, 50};
            // The position in both tables: id 14 gives k = 3, hero 5, and at band 3 it sells 7 * 3
            // = 21 cards for 50 * 3 = 150 gems.
            const int k = id - 11;
            o.Hero = 2 + k;
            o.Cards = kCards[k] * b;
            o.PriceGems = kGems[k] * b;
            break;
        }
        case SalesKind::CoinCards:
            o.Hero = id - 21;  // Lee, Stone
            o.Cards = 10 * b;
            o.PriceCoins = (id == 21 ? 500 : 600) * b;
            break;
        case SalesKind::StatPoints:
            o.Points = ByStep(kStatPoints, b);
            o.PriceCoins = ByStep(kStatCoins, b);
            break;
        case SalesKind::SkillPoints:
            o.SkillPoints = ByStep(kSkillPoints, b);
            o.PriceCoins = ByStep(kSkillCoins, b);
            break;
        case SalesKind::Energy:
            o.Energy = 5;
            o.PriceCoins = 250;
            break;
        case SalesKind::None: break;
    }
    if (IsItemOffer(id)) o.ItemType = SlotOfId(id);
    return o;
}

// ---------------------------------------------------------------- the points page

int ShopRules::PackPointsPrice(int timeBuyPoint) { return SaturatedInt(200 + 100LL * std::max(0, timeBuyPoint)); }

// 100LL makes the product a long long, so a huge count cannot overflow before SaturatedInt brings
// it back to int. A negative count is priced as 0, and three packs bought give 600.
int ShopRules::PackSkillsPrice(int timeBuySkill) { return SaturatedInt(300 + 100LL * std::max(0, timeBuySkill)); }

int ShopRules::PointsIndex(int index) { return ClampInt(index, 0, kPointsOffers - 1); }

ShopOffer ShopRules::PointsOffer(int index, int timeBuyPoint, int timeBuySkill) {
    ShopOffer o;
    switch (PointsIndex(index)) {
        case 0:
            o.Energy = 10;
            o.PriceGems = 50;
            break;
        case 1:
            o.Points = 10;
            o.PriceGems = PackPointsPrice(timeBuyPoint);
            break;
        case 2:
            o.SkillPoints = 10;
            o.PriceGems = PackSkillsPrice(timeBuySkill);
            break;
        case 3:
            o.Coins = 1000;
            o.PriceGems = 100;
            break;
        case 4:
            o.Coins = 6000;
            o.PriceGems = 500;
            break;
        // Only index 5 lands here, since PointsIndex has already clamped the index to 0 to 5.
        default:
            o.Coins = 15000;
            o.PriceGems = 1000;
            break;
    }
    return o;
}
