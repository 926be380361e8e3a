// Buying the offer in the detail panel: the balance test, then the charge and the grant as one
// unit (the database first where the grant is written there), the top bar's bounce, the sold mark
// and the result: the bought-item display, the bought-offer display, the chest opening or the
// message that gems or coins are missing. Places are design offsets from the visible centre.
#include "engine/Engine.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "rules/ItemRules.h"
#include "rules/Saturate.h"
#include "screens/shop/Shops.h"
#include "save/ChestOpening.h"
#include "save/Database.h"
#include "save/PurchaseUnit.h"
#include "save/StoredKeys.h"

namespace {

// The sum is formed in long long, so adding two ints cannot overflow before SaturatedInt turns it
// back into an int. Charges come through here too, as a negative b.
int Plus(int a, int b) { return SaturatedInt(static_cast<long long>(a) + b); }

}  // namespace

void Shops::BuyPackageClick() {
    EffectBtClick(DetailBuyButton, false);
    // Held until what the buy leads to has ended; a buy with no page shown leads to nothing.
    if (!IsSalesShown && !IsPointsShown && !IsChestShown) return;
    // The hold is taken before the page's handler runs because the ways out release it:
    // PurchaseFailed directly, ShowBuySuccess when it closes, and a shortage through the message
    // box. An early return above this line therefore leaves no hold behind.
    SetBuying(true);
    if (IsSalesShown) BuySales();
    else if (IsPointsShown) BuyPoints();
    else if (IsChestShown) BuyChest();
}

// A balance equal to the price is enough: 20 gems buy a 20 gem offer. When this returns false the
// message is already up and the panel closing, so callers just return and must not release the buy
// themselves.
bool Shops::Affords(bool inCoins, int price) {
    if ((inCoins ? UserCoins : UserGems) >= price) return true;
    Kit.Message.Text1->setString(inCoins ? "Not Enough Coins" : "Not Enough Gems");
    Kit.Message.Text2->setString(inCoins ? "Buy More Coins?" : "Buy More Gems?");
    PlayEffect("Warning.mp3");
    SetMessageMode(inCoins ? MessageMode::NoCoins : MessageMode::NoGems);
    ShowMessage(true);  // its close ends the buy
    ShowDetailShop(false);
    return false;
}

// For callers whose screen copies are already back at their old values; it restores no balance
// itself. whyNot lands between a colon and a full stop, so it should be a phrase without its own
// end mark.
void Shops::PurchaseFailed(const std::string& whyNot) {
    Notify("The purchase cannot be made now: " + whyNot + ".");
    SetBuying(false);
    ShowDetailShop(false);
}

// Copies the fields before `pay` runs, since `pay` changes them directly while it writes the
// store. A payment that touches another field of the screen needs that field added both here and
// in the restore below, or a failed purchase would leave the new value on screen.
bool Shops::PayNow(const std::function<void(eng::Store& store)>& pay, std::string& whyNot) {
    const int coins = UserCoins, gems = UserGems, points = UserPoints, skillPoints = UserSkillPoints;
    const int boughtPoints = TimeBuyPoint, boughtSkills = TimeBuySkill;
    const std::vector<std::string> flags = SalesFlags;
    const std::string sales = RefreshShopText;
    // The timers are copied whole because a payment may call GrantEnergy on them.
    const StoredTimers timers = Timers;
    if (PurchaseUnit::StoreNow(pay, whyNot)) return true;
    UserCoins = coins;
    UserGems = gems;
    UserPoints = points;
    UserSkillPoints = skillPoints;
    TimeBuyPoint = boughtPoints;
    TimeBuySkill = boughtSkills;
    SalesFlags = flags;
    RefreshShopText = sales;
    Timers = timers;
    return false;
}

// Does not test the balance, so Affords must have passed first. It changes the screen's copy and
// writes that same number to the store: 50 gems less a price of 20 leaves 30 in both. Undoing the
// copy after a failure is the caller's work.
void Shops::PayGems(int price, eng::Store& store) {
    UserGems = Plus(UserGems, -price);
    store.setInteger(kUserGems, UserGems);
}

void Shops::PayCoins(int price, eng::Store& store) {
    UserCoins = Plus(UserCoins, -price);
    store.setInteger(kUserCoins, UserCoins);
}

// Shows UserGems as it stands at the call, so it belongs after the payment has been kept.
void Shops::BounceGems() { TopBar::Bounce(Kit.Bar.GemsLabel, UserGems, design_, true); }

void Shops::BounceCoins() { TopBar::Bounce(Kit.Bar.CoinsLabel, UserCoins, design_, true); }

void Shops::RaiseCoins() {
    using namespace eng;
    Label* coins = Kit.Bar.CoinsLabel;
    // The new count appears 0.4 seconds after the call (0.3 of delay and 0.1 of growth), at the
    // top of the bounce; the label then shrinks slightly below its resting size and settles at 0.7
    // by 0.65.
    coins->runAction(Sequence::create(
        DelayTime::create(0.3), ScaleTo::create(0.1, design_.ScaleX(0.85f), design_.ScaleY(0.8f)),
        CallFunc::create([this] {
            // Over the dark layer while the display or the opening still shows.
            if (IsBuying) {
                // The test is made when the callback runs, not when the bounce starts. If the
                // display was closed within those 0.4 seconds, LowerCounts has already run, and
                // raising the count now would leave it above the dark layer's depth with nothing
                // to bring it down.
                Kit.Bar.CoinsLabel->setLocalZOrder(1100);
                Kit.Bar.CoinsIcon->setLocalZOrder(1100);
            }
            Kit.Bar.CoinsLabel->setString(std::to_string(UserCoins));
        }),
        DelayTime::create(0.3), ScaleTo::create(0.05, design_.ScaleX(0.65f), design_.ScaleY(0.6f)),
        ScaleTo::create(0.1, design_.ScaleX(0.7f), design_.ScaleY(0.65f))));
}

// Only lowers: a node at 1100 comes down to 20, while one at 20 or less keeps its order, so
// calling this when nothing was raised changes nothing.
void Shops::LowerCounts() {
    for (eng::Node* n : {static_cast<eng::Node*>(Kit.Bar.GemsLabel), static_cast<eng::Node*>(Kit.Bar.GemsIcon),
                         static_cast<eng::Node*>(Kit.Bar.CoinsLabel), static_cast<eng::Node*>(Kit.Bar.CoinsIcon)})
        if (n->getLocalZOrder() > 20) n->setLocalZOrder(20);
}

// Runs inside the payment, before it is known whether the purchase holds, so it touches only data
// that can be put back. The slot's look is left to ShowSold.
void Shops::MarkSold(int id, eng::Store& store) {
    for (size_t i = 0; i < SalesIds.size() && i < SalesFlags.size(); ++i)
        if (SalesIds[i] == id) SalesFlags[i] = ShopRules::kSold;
    ShopRules::Sales sales;
    sales.Day = SalesDay;
    // The stored text covers the whole draw, so every slot is copied, not just the sold one. The
    // bounds keep a short list from being read past its end; slots beyond it keep the defaults of
    // Sales.
    for (size_t i = 0; i < sales.Ids.size() && i < SalesIds.size() && i < SalesFlags.size(); ++i) {
        sales.Ids[i] = SalesIds[i];
        sales.Flags[i] = SalesFlags[i];
    }
    RefreshShopText = ShopRules::SalesText(sales);
    store.setString(kUserRefreshShop, RefreshShopText);
}

// Called only once the purchase is kept, because a failed purchase restores the flags but not
// these nodes. The loop does not stop at the first match, so an id found in two slots is marked in
// both.
void Shops::ShowSold(int id) {
    for (size_t i = 0; i < SalesIds.size(); ++i) {
        if (SalesIds[i] != id) continue;
        if (i < SalesButtons.size()) SalesButtons[i]->setEnabled(false);
        if (i < SoldOutMarks.size()) SoldOutMarks[i]->setVisible(true);
    }
}

// ---------------------------------------------------------------- the three pages

void Shops::BuySales() {
    const int id = IdDetail;
    const bool inCoins = ShopRules::PaidInCoins(id);
    const int price = inCoins ? PriceCoins : PriceGems;
    if (!Affords(inCoins, price)) return;
    // One charge for the three kinds of offer below. Price, currency and id are captured by value,
    // so they stay those that Affords tested.
    auto pay = [this, inCoins, price, id](eng::Store& store) {
        if (inCoins) PayCoins(price, store);
        else PayGems(price, store);
        MarkSold(id, store);
    };
    // A unit that fails undoes the store; the screen's copies that `pay` changed go back with it.
    const int coinsBefore = UserCoins, gemsBefore = UserGems;
    const std::vector<std::string> flagsBefore = SalesFlags;
    const std::string salesBefore = RefreshShopText;
    // Puts the copies back before the banner and the panel's closing. On the PayNow path they have
    // been restored already, and this sets the same values again.
    auto failed = [&](const std::string& whyNot) {
        UserCoins = coinsBefore;
        UserGems = gemsBefore;
        SalesFlags = flagsBefore;
        RefreshShopText = salesBefore;
        PurchaseFailed(whyNot);
    };
    const SalesLook look = LookOf(id, GetStarSalesItem());
    std::string whyNot;
    // Three kinds of grant follow: an item adds a database row, cards update a hero's row, and the
    // rest changes only stored values. The first two go through Run with the database step ahead
    // of `pay`, the last through PayNow.
    if (ShopRules::IsItemOffer(id)) {
        DataItem item;
        // The new row is stored in the purchase's unit: a row that cannot be written pays nothing.
        const bool bought = PurchaseUnit::Run(
            [&](Database&, std::string&) {
                // The item is kept outside the lambda because its picture is needed for the
                // display once the purchase has held.
                item = CreateItem(OfferItemLv, OfferItemStar, OfferItemType);
                return true;
            },
            pay, whyNot);
        if (!bought) {
            failed(whyNot);
            return;
        }
        ShowSold(id);
        inCoins ? BounceCoins() : BounceGems();
        IsBuyItemShown = true;
        BuyItemImage->setImage(ItemRules::ItemPicture(item));
        PlayEffect(inCoins ? "PaidCoin.mp3" : "BuyGem.mp3");
        ShowBuyItemSuccess(true);
        ShowDetailShop(false);
        return;
    }
    if (ShopRules::IsCardOffer(id)) {
        std::vector<DataHero> heroes;
        // The hero rows are read again in the unit; one that is not there refuses the buy.
        const bool bought = PurchaseUnit::Run(
            [&](Database& db, std::string& why) {
                heroes = db.GetDataHero();
                // OfferHero is a position in the list, not a row ID, and is -1 when no hero is
                // set. The update below uses the ID of the row found at that position.
                if (OfferHero < 0 || static_cast<size_t>(OfferHero) >= heroes.size()) {
                    why = ChestOpening::kNoHeroes;
                    return false;
                }
                DataHero& hero = heroes[static_cast<size_t>(OfferHero)];
                // Adds to the count just read, not to the one in ListDataHero. As `hero` refers
                // into `heroes`, the list handed to the screen afterwards already holds the new
                // number.
                hero.HeroNumber = Plus(hero.HeroNumber, OfferCards);
                db.Execute("UPDATE DataHeros SET HeroNumber = " + std::to_string(hero.HeroNumber) +
                           " WHERE ID = " + std::to_string(hero.ID));
                return true;
            },
            pay, whyNot);
        if (!bought) {
            failed(whyNot);
            return;
        }
        ShowSold(id);
        // Replaced only after success, so a refused or failed buy leaves the screen's hero list as
        // it was.
        ListDataHero = std::move(heroes);
        inCoins ? BounceCoins() : BounceGems();
        BuyItemLabel->setString("x" + std::to_string(OfferCards));
    } else {
        // PayNow is needed here because energy changes Timers, which the copies taken above do not
        // include.
        const bool bought = PayNow([this, &pay](eng::Store& store) {
            pay(store);
            if (OfferPoints != 0) {
                UserPoints = Plus(UserPoints, OfferPoints);
                store.setInteger(kUserPoints, UserPoints);
            }
            if (OfferSkillPoints != 0) {
                UserSkillPoints = Plus(UserSkillPoints, OfferSkillPoints);
                store.setInteger(kUserSkillPoints, UserSkillPoints);
            }
            if (OfferEnergy != 0) Timers.GrantEnergy(OfferEnergy);  // kept: the refill counts it
        }, whyNot);
        if (!bought) {
            failed(whyNot);
            return;
        }
        ShowSold(id);
        if (OfferEnergy != 0) SetEnergy();
        BounceCoins();
        // Amounts that are not part of the offer are 0 and add nothing: 5 energy alone gives 0 + 0
        // + 5, shown as "x5".
        BuyItemLabel->setString("x" + std::to_string(OfferPoints + OfferSkillPoints + OfferEnergy));
    }
    BuyItemImage->setImage(look.Picture);
    BuyItemLabel->setBMFontFilePath(look.BoughtFont);
    PlayEffect("PaidCoin.mp3");
    ShowBuySuccess(true);
    ShowDetailShop(false);
}

void Shops::BuyPoints() {
    if (!Affords(false, PriceGems)) return;
    const int index = ShopRules::PointsIndex(IdDetail);
    const int price = PriceGems;
    // Set inside the payment and read for the bought display after it.
    int amount = 0;
    std::string whyNot;
    const bool bought = PayNow([&](eng::Store& store) {
        PayGems(price, store);
        // A balance and its stored key gain the amount; a pack's counter (its price) goes up by one.
        auto grant = [&](int& balance, const char* key, int gained, int* counter, const char* counterKey) {
            amount = gained;
            balance = Plus(balance, gained);
            store.setInteger(key, balance);
            // Coin packs pass no counter: their price does not grow, so there is nothing more to
            // store.
            if (!counter) return;
            *counter = Plus(*counter, 1);
            store.setInteger(counterKey, *counter);
        };
        switch (index) {
            case 0:
                Timers.GrantEnergy(OfferEnergy);  // at 10 or more the refill stops
                amount = OfferEnergy;
                break;
            case 1: grant(UserPoints, kUserPoints, OfferPoints, &TimeBuyPoint, kUserTimeBuyPoint); break;
            case 2: grant(UserSkillPoints, kUserSkillPoints, OfferSkillPoints, &TimeBuySkill, kUserTimeBuySkill); break;
            default: grant(UserCoins, kUserCoins, OfferCoins, nullptr, nullptr); break;
        }
    }, whyNot);
    // PayNow has already put the screen's copies back, so no further restore is needed, unlike in
    // BuySales.
    if (!bought) {
        PurchaseFailed(whyNot);
        return;
    }
    BounceGems();
    // The counters have gone up by now, so the prices written here are those of the next pack.
    switch (index) {
        case 0: SetEnergy(); break;
        case 1: PointsPriceLabels[1]->setString(std::to_string(ShopRules::PackPointsPrice(TimeBuyPoint))); break;
        case 2: PointsPriceLabels[2]->setString(std::to_string(ShopRules::PackSkillsPrice(TimeBuySkill))); break;
        default: RaiseCoins(); break;
    }
    const PointsLook& look = PointsLookOf(index);
    BuyItemImage->setImage(look.Picture);
    BuyItemLabel->setString("x" + std::to_string(amount));
    BuyItemLabel->setBMFontFilePath(look.GetsFont);
    PlayEffect("BuyGem.mp3");
    ShowBuySuccess(true);
    ShowDetailShop(false);
}

void Shops::BuyChest() {
    if (!Affords(false, PriceGems)) return;
    // No PayGems here: OpenChest takes the price within its own unit, and a second charge would
    // make the player pay twice.
    if (!OpenChest()) return;
    ChangeChestShop();
    PlayEffect("BuyGem.mp3");
    ShowDetailShop(false);
}

// ---------------------------------------------------------------- the bought-offer display

void Shops::ShowBuySuccess(bool show) {
    using namespace eng;
    for (Node* n : {static_cast<Node*>(BlackLayer), static_cast<Node*>(BuyItemLabel), static_cast<Node*>(BuyItemImage),
                    static_cast<Node*>(RewardEffect)})
        n->setVisible(show);
    // Stopped for both showing and hiding, so an animation still running cannot go on changing a
    // node after its state is set below.
    BuyItemImage->stopAllActions();
    BuyItemLabel->stopAllActions();
    IsBuySuccessShown = show;
    if (show) {
        // The picture overshoots to 1.8, dips to 1.6 and settles at 1.7. It starts from the state
        // the hiding branch leaves: scale 0, transparent and at -190, from where it rises to 120.
        BuyItemImage->runAction(Sequence::create(
            Spawn::create(FadeIn::create(0.2), ScaleTo::create(0.2, design_.ScaleX(1.8f), design_.ScaleY(1.8f)),
                          MoveTo::create(0.2, design_.FromCentre(0, 120))),
            ScaleTo::create(0.02, design_.ScaleX(1.6f), design_.ScaleY(1.6f)),
            ScaleTo::create(0.05, design_.ScaleX(1.7f), design_.ScaleY(1.7f))));
        BuyItemLabel->runAction(
            Spawn::create(FadeIn::create(0.2), ScaleTo::create(0.2, design_.ScaleX(1.1f), design_.ScaleY(0.95f))));
        RewardEffect->runAction(Spawn::create(FadeIn::create(0.2),
                                              ScaleTo::create(0.2, design_.ScaleX(2.5f), design_.ScaleY(2.5f)),
                                              MoveTo::create(0.2, design_.FromCentre(0, 100))));
        return;
    }
    RewardEffect->stopAllActions();
    // From here the nodes return to the starting state of the next show; without it the next fade
    // and growth would begin from the finished picture.
    BuyItemImage->setOpacity(0);
    for (Node* n : {static_cast<Node*>(BuyItemImage), static_cast<Node*>(BuyItemLabel), static_cast<Node*>(RewardEffect)})
        n->setScale(0);
    Place(RewardEffect, {0, -190});
    RewardEffect->setOpacity(0);
    // Ends the buy begun in BuyPackageClick. It comes with LowerCounts so that a coin bounce still
    // waiting finds the buy over and does not raise the count again.
    SetBuying(false);
    Place(BuyItemImage, {0, -190});
    LowerCounts();
    if (IsPointsShown) ShowPointsShop(true);  // with the new prices
}
