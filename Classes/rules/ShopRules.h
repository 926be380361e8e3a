#pragma once

#include <array>
#include <string>
#include <vector>

#include "rules/RangeDraw.h"
#include "records/DataMap.h"

// What one shop offer costs and gives. The page that shows an offer, the detail panel and the buy
// all read this one record, so a slot shows exactly what the buy charges and grants.
struct ShopOffer {
    int PriceGems = 0;
    int PriceCoins = 0;
    int Coins = 0;
    int Energy = 0;
    int Points = 0;
    int SkillPoints = 0;
    int Cards = 0;
    int Hero = -1;         // HeroOrder index of the hero a card offer gives cards to; -1 for the others
    std::string ItemLv;    // an item offer's colour; empty for the others
    int ItemStar = 0;
    std::string ItemType;  // an item offer's slot
};

// The shop's sales and points pages as rules: the daily sales offers (their ids, the stored text,
// the draw, the offer star and the band factor), what each sales and points offer costs and gives,
// and the daily refresh at 07:00 that the sales draw and the chest levels share.
//
// Sales offer ids by kind: 1 to 6 "White" items (gems), 11 to 14 hero cards of Rocky, Fuji, Benny,
// Lady (gems), 21 and 22 cards of Lee and Stone (coins), 31 stat points, 32 skill points, 33 energy
// (coins), 41 to 46 "Red" items (gems), 51 to 56 "Blue" items (coins). An item id's last digit is
// its slot: 1 Gloves, 2 Helms, 3 Armor, 4 Boots, 5 Pants, 6 Rings.
class ShopRules {
public:
    static constexpr int kSalesSlots = 6;
    static constexpr int kPointsOffers = 6;
    static constexpr int kRefreshPrice = 20;      // gems for a draw at once
    static constexpr int kRefreshSecond = 25200;  // 07:00:00, the shop's new day
    static constexpr int kDaySeconds = 86400;
    static constexpr const char* kForSale = "True";
    static constexpr const char* kSold = "False";

    // ---- the daily refresh
    // A calendar date as one number, yyyymmdd (20240301); what the shop stores as the day of a
    // draw or a chest reset.
    static int DateNumber(int year, int month, int day);
    // Whether a stored number is such a date (months 1 to 12, days 1 to 31); 0 is none.
    static bool IsDateNumber(int value);
    struct DailyCheck {
        bool Due = false;  // draw (or reset) now
        int Countdown = 0;  // seconds to the next check: to 07:00 today, else to 07:00 tomorrow
    };
    // The check at `secondOfDay` (hour x 3600 + minute x 60 + second) of the date `today`, with
    // `lastDate` the stored date of the last draw: due when nothing was ever drawn (any hour), or at
    // 07:00:00 or later on any other date than the last draw's. Never before 07:00 otherwise. At
    // 07:00:00 exactly the countdown is a whole day.
    static DailyCheck Daily(int lastDate, int today, int secondOfDay);

    // ---- the sales page
    struct Sales {
        int Day = 0;  // DateNumber of the last draw; 0: never drawn
        std::array<int, kSalesSlots> Ids{};
        std::array<std::string, kSalesSlots> Flags{kForSale, kForSale, kForSale, kForSale, kForSale, kForSale};
    };
    // The stored kUserRefreshShop: the date, six ids and six flags, separated by ",". A text without
    // its thirteen pieces, with a day that is no date, an id that does not belong to its slot or a
    // flag other than "True" and "False" reads as never drawn (Day 0), so the next check draws.
    static Sales ReadSales(const std::string& text);
    static std::string SalesText(const Sales& sales);
    // The lowest and highest id of a slot's kind (slot 0 items 1..6, 1 cards 11..14, 2 cards
    // 21..22, 3 points 31..33, 4 items 41..46, 5 items 51..56).
    static int SlotFirstId(int slot);
    static int SlotLastId(int slot);
    static bool IdFitsSlot(int slot, int id);
    // One draw per slot, in slot order.
    static std::array<int, kSalesSlots> DrawSales(const RangeDraw& draw);

    enum class SalesKind { None, WhiteItem, GemCards, CoinCards, StatPoints, SkillPoints, Energy, RedItem, BlueItem };
    static SalesKind KindOf(int id);
    static bool IsItemOffer(int id);
    static bool IsCardOffer(int id);
    // Whether the offer is paid in coins (cards of Lee and Stone, points, energy, Blue items).
    static bool PaidInCoins(int id);
    // The slot word of an item id's last digit; "" for another id.
    static std::string SlotOfId(int id);

    // The band factor of the sales tables: 1 up to player level 10, then one more every ten levels,
    // 5 from level 41 on.
    static int BandFactor(int playerLevel);
    // The offer star 1 to 5: the band's star, one more when the first map of the next saga is open
    // (map 12 for levels 11 to 20, 23 for 21 to 30, 34 for 31 to 40, 45 for 41 to 50); 1 up to
    // level 10, 5 above 50. A map the list does not hold counts as not open.
    static int OfferStar(int playerLevel, const std::vector<DataMap>& maps);
    // What sales offer `id` costs and gives at that offer star and band factor (both kept to 1..5).
    // An id of no kind costs and gives nothing.
    static ShopOffer SalesOffer(int id, int offerStar, int bandFactor);

    // ---- the points page (index 0 full energy, 1 stat points, 2 skill points, 3 to 5 coins)
    // The two growing prices: 200 and 300 gems, 100 more for every pack bought.
    static int PackPointsPrice(int timeBuyPoint);
    static int PackSkillsPrice(int timeBuySkill);
    // Offer `index` (below 0 reads 0, above 5 reads 5).
    static ShopOffer PointsOffer(int index, int timeBuyPoint, int timeBuySkill);
    static int PointsIndex(int index);
};
