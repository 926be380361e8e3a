/*
 * Drives the hero screen's item picker, item upgrade and skill panels with simulated taps, and
 * checks the labels and buttons against the stored rows and counters. A test writes the hero, item
 * and skill rows it needs, then opens the screen, because the screen is built over what the
 * database holds at that moment. After a tap the harness clock runs for a chosen time: short waits
 * look at the middle of a change, long ones at its end. Results are read back through the database
 * and the store as well as from the screen object, so a change that was only drawn does not pass.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/PageView.h"
#include "screens/inventory/Inventory.h"
#include "screens/shop/Shops.h"
#include "tests/game/screens/hero/HeroScreen.h"

namespace {

using herotest::HeroScreen;

// The test framework builds a new fixture object for each TEST_F, so each starts from the seeding
// in the HeroScreen constructor. Tests that need several starting states use plain TEST and build
// a HeroScreen inside their loop instead.
class SelectMenuItemsTest : public ::testing::Test, public HeroScreen {
protected:
    // Opens the picker of a slot and waits for its first selection.
    void OpenSlot(const std::string& slot) {
        // A failed ASSERT here only leaves this helper, not the calling test, which goes on and
        // reports its own failures as well.
        ASSERT_TRUE(Tap(slot + "Slot", 0.5));
        ASSERT_TRUE(Screen()->IsShowDetailItem);
    }
    // Reads the adds from the database row, not from the screen, so it also proves that they were
    // written.
    StatVector AddsOf(const std::string& hero) {
        const DataHero h = StoredHero(hero);
        return {h.AtkAdd, h.DefAdd, h.HpAdd, h.CritAdd};
    }
    // The tolerance is needed because the adds are floats that may have gone through SQL text:
    // Wear writes them with %f, which keeps six decimals.
    static void ExpectStats(const StatVector& a, const StatVector& b) {
        EXPECT_NEAR(a.Atk, b.Atk, 1e-3);
        EXPECT_NEAR(a.Def, b.Def, 1e-3);
        EXPECT_NEAR(a.Hp, b.Hp, 1e-3);
        EXPECT_NEAR(a.Crit, b.Crit, 1e-3);
    }
};

// ---------------------------------------------------------------- the picker

TEST(SelectMenuPicker, SpareItemsOfTheSlotTwelveAPageInTheListOrder) {
    // An empty picker, one exactly full page, and one item more than a page holds.
    for (int spare : {0, 12, 13}) {
        SCOPED_TRACE(spare);
        HeroScreen s;
        s.Sql("DELETE FROM DataItems");
        // Stars run 1 to 7 and start again, so the rows go in unsorted: for 13 items, 1 to 7 and
        // then 1 to 6. The descending order checked below therefore cannot come from the insertion
        // order.
        for (int i = 0; i < spare; ++i) s.AddItem(1 + i % 7, i % 2 ? "Blue" : "White", "Gloves");
        s.AddItem(7, "Gold", "Gloves", 0, "Stone");  // worn by another hero: not offered
        s.AddItem(7, "Gold", "Helms");               // another slot
        SelectMenu* m = s.Open("Lee");
        ASSERT_TRUE(s.Tap("GlovesSlot", 0.5));
        EXPECT_EQ(m->ListItemSort.size(), static_cast<size_t>(spare));
        EXPECT_EQ(m->ItemPageView->getPageCount(), spare > 12 ? 2u : 1u);
        // Boxes are made for whole pages, so 13 items on two pages give 24 boxes, and an empty
        // picker still has 12.
        EXPECT_EQ(m->ListItemBox.size(), spare > 12 ? 24u : 12u);
        // Starting at 1 compares each item with the one before it and skips the loop when the list
        // is empty. Equal stars are allowed, since the values repeat.
        for (size_t i = 1; i < m->ListItemSort.size(); ++i)
            EXPECT_GE(m->ListItemSort[i - 1].ItemStar, m->ListItemSort[i].ItemStar);
        if (spare == 0) {
            EXPECT_EQ(s.Text(m->ItemActionCaption), "Equip");
            EXPECT_TRUE(m->NoItemLabel->isVisible());
            EXPECT_FALSE(m->ItemActionButton->isEnabled());
        } else {
            EXPECT_EQ(m->ListItemBox[0]->getNormalImage(), ItemRules::ItemPicture(m->ListItemSort[0]));
            EXPECT_TRUE(m->ListItemMark[0]->isVisible());
            EXPECT_EQ(m->ItemSelect.ID, m->ListItemSort[0].ID);
        }
        // Index 12 holds the thirteenth item, so index 13 is the first box on the second page with
        // nothing behind it. It exists but must not take a press.
        if (spare == 13) {
            EXPECT_FALSE(m->ListItemBox[13]->isEnabled());
        }
    }
}

TEST_F(SelectMenuItemsTest, AWornItemShowsWhatTakingItOffCostsAndDropsIt) {
    const int gloves = AddItem(1, "White", "Gloves");
    Wear("Lee", {gloves});
    SelectMenu* m = Open("Lee");
    EXPECT_EQ(m->GlovesSlot->getShownImage(), "Gloves1StarWhite.png");
    OpenSlot("Gloves");
    EXPECT_EQ(Text(m->ItemActionCaption), "Drop");
    // For a worn item the grow labels show the loss: these gloves give 15 attack and 1 defence, so
    // taking them off shows -15 and -1 in the red font.
    EXPECT_EQ(Text(m->AtkGrowLabel), "-15");
    EXPECT_EQ(m->AtkGrowLabel->getBMFontFilePath(), "fonts/RedFont.fnt");
    EXPECT_EQ(Text(m->DefGrowLabel), "-1");
    // This label is hidden by its opacity, not its visible flag, so isVisible would not tell.
    EXPECT_EQ(m->HpGrowLabel->getOpacity(), 0);
    EXPECT_EQ(Text(m->ItemAtkLabel), "15");
    EXPECT_EQ(Text(m->ItemAtkGainLabel), "(15)");
    EXPECT_EQ(Text(m->ItemHpLabel), "Need Hero Lv.1");
    EXPECT_EQ(Text(m->ItemCritLabel), "+15% Full Set");
    ASSERT_TRUE(Tap("ItemActionButton"));
    EXPECT_FALSE(m->IsShowDetailItem);
    // Wearing is stored twice, as the item's HeroUsed and as the hero's slot ID. Dropping must
    // clear both, or the item would be worn by a hero whose slot is empty.
    EXPECT_EQ(StoredItem(gloves).HeroUsed, "Unknow");
    EXPECT_EQ(StoredHero("Lee").GlovesID, 0);
    EXPECT_FLOAT_EQ(StoredHero("Lee").AtkAdd, 0);
    EXPECT_EQ(m->GlovesSlot->getShownImage(), "SlotItems.png");
    EXPECT_EQ(Text(m->AtkLabel), "100");
}

TEST_F(SelectMenuItemsTest, EquippingTakesTheFirstSpareItemAndChecksTheLevel) {
    SelectMenu* m = Open("Lee");
    OpenSlot("Gloves");  // the first run's 1-star White gloves
    EXPECT_EQ(Text(m->ItemActionCaption), "Equip");
    EXPECT_EQ(Text(m->AtkGrowLabel), "+15");
    ASSERT_TRUE(Tap("ItemActionButton"));
    EXPECT_EQ(StoredHero("Lee").GlovesID, 1);
    EXPECT_EQ(StoredItem(1).HeroUsed, "Lee");
    EXPECT_FLOAT_EQ(StoredHero("Lee").AtkAdd, 15);
    // The base attack of 100 plus the gloves' 15.
    EXPECT_EQ(Text(m->AtkLabel), "115");
    // A 3-star Red armour needs level 25.
    const int armour = AddItem(3, "Red", "Armor");
    // Opens a new screen, because the armour row was added after the first one was built. The old
    // pointer must not be used from here on.
    m = Open("Lee");
    OpenSlot("Armor");
    ASSERT_EQ(m->ItemSelect.ID, armour);
    ASSERT_TRUE(Tap("ItemActionButton"));
    EXPECT_EQ(Text(m->Kit.Notify.Label), "This Item Need Hero Lv 25");
    // The refusal writes nothing and leaves the picker open, so another item can still be chosen.
    EXPECT_EQ(StoredHero("Lee").ArmorID, 0);
    EXPECT_TRUE(m->IsShowDetailItem);
}

TEST_F(SelectMenuItemsTest, AWholeSetGivesItsBonusAndLosesItWithAnyItem) {
    SetHero("Lee", "HeroLv = 20");
    std::vector<int> five;
    for (const char* slot : {"Gloves", "Helms", "Armor", "Boots", "Pants"}) five.push_back(AddItem(2, "Red", slot));
    const int rings = AddItem(2, "Red", "Rings");
    Wear("Lee", five);
    // Taken with five slots filled and no bonus rate given to Wear, so it is a plain sum and can
    // serve as the base both before the rings go on and after they come off.
    const StatVector fiveSum = AddsOf("Lee");
    SelectMenu* m = Open("Lee");
    OpenSlot("Rings");
    ASSERT_EQ(m->ItemSelect.ID, rings);
    // A short wait, because the bonus figure and its message show only for a while. Two seconds
    // later the same label holds a bracketed value again.
    ASSERT_TRUE(Tap("ItemActionButton", 0.2));
    const StatVector six = fiveSum + ItemRules::StatsOf(StoredItem(rings));
    // The bonus is 18% of the sum of all six items, not of the hero's base stats.
    const StatVector bonus{18 * six.Atk / 100, 18 * six.Def / 100, 18 * six.Hp / 100, 18 * six.Crit / 100};
    ExpectStats(AddsOf("Lee"), six + bonus);
    EXPECT_EQ(Text(m->Kit.Notify.Label), "Bonus 18% Stat For Equip FullSet Items.");
    EXPECT_EQ(Text(m->HpGrowLabel), "+" + std::to_string(static_cast<int>(bonus.Hp)));
    EXPECT_EQ(m->HpGrowLabel->getBMFontFilePath(), "fonts/GreenFont.fnt");
    h.advance(2.0);
    EXPECT_EQ(Text(m->HpGrowLabel), "(80)");
    // The cast drops the fraction after everything is added. Cutting the parts one by one could
    // give 1 less: 10.6 + 5.6 is 16.2, but 10 + 5 is 15.
    EXPECT_EQ(Text(m->HpLabel), std::to_string(static_cast<int>(2000 + six.Hp + bonus.Hp)));
    // Taking the rings off takes the bonus with them.
    OpenSlot("Rings");
    ASSERT_TRUE(Tap("ItemActionButton", 0.2));
    EXPECT_EQ(Text(m->Kit.Notify.Label), "Sub 18% Stat For Drop FullSet Items.");
    EXPECT_EQ(m->HpGrowLabel->getBMFontFilePath(), "fonts/RedFont.fnt");
    // Both the rings' own stats and the whole bonus must go. If six items summed to 100, 118 would
    // be stored, and dropping rings worth 10 must leave 90, not 108.
    ExpectStats(AddsOf("Lee"), fiveSum);
    h.advance(2.0);
    EXPECT_EQ(Text(m->HpLabel), std::to_string(static_cast<int>(2000 + fiveSum.Hp)));
}

TEST_F(SelectMenuItemsTest, OneItemShortOfASetGivesTheHintOfItsColour) {
    SetHero("Lee", "HeroLv = 20");
    std::vector<int> four;
    // Four worn pieces and the pants make five of the six slots, so this equip gives the hint and
    // no bonus.
    for (const char* slot : {"Gloves", "Helms", "Armor", "Boots"}) four.push_back(AddItem(1, "Blue", slot));
    AddItem(1, "Blue", "Pants");
    Wear("Lee", four);
    SelectMenu* m = Open("Lee");
    OpenSlot("Pants");
    ASSERT_TRUE(Tap("ItemActionButton"));
    EXPECT_EQ(Text(m->Kit.Notify.Label), "Equip FullSet Items Rare I To Get Bonus Stat.");
    // Compares with the screen's selection, since the ID of the added pants is not kept.
    EXPECT_EQ(StoredHero("Lee").PantsID, m->ItemSelect.ID);
}

TEST_F(SelectMenuItemsTest, ASwapHoldsTheButtonsWhileItShowsAndEndsWithTheNewSetsBonus) {
    SetHero("Lee", "HeroLv = 30");
    std::vector<int> set;
    for (const char* slot : {"Gloves", "Helms", "Armor", "Boots", "Pants", "Rings"}) set.push_back(AddItem(3, "Gold", slot));
    const int spare = AddItem(3, "Gold", "Gloves", 4);  // an upgraded pair: more attack
    // AddItem works out stats from type, colour and star only, so upgrade level 4 alone would
    // leave the spare equal to the worn pair. The extra 60 is the exact difference the picker must
    // show as +60.
    Sql("UPDATE DataItems SET AtkAdd = AtkAdd + 60 WHERE ID = " + std::to_string(spare));
    // The rate of 20 stores the adds with the set bonus already in them, as they would stand for a
    // hero wearing all six. The swap then has a bonus to take away.
    Wear("Lee", set, 20);
    SelectMenu* m = Open("Lee");
    OpenSlot("Gloves");
    EXPECT_EQ(Text(m->ItemActionCaption), "Drop");
    // The picker opened on the worn pair, hence the Drop caption. The spare is in the first box,
    // and choosing it turns the button to Equip.
    ASSERT_TRUE(Tap("ListItemBox[0]", 0.3));  // the spare pair
    EXPECT_EQ(Text(m->ItemActionCaption), "Equip");
    EXPECT_EQ(Text(m->AtkGrowLabel), "+60");
    ASSERT_TRUE(Tap("ItemActionButton", 0.1));
    // The swap shows two messages in turn, the lost bonus and then the new one. The lock keeps the
    // buttons off during both, so no other press can act on a half-shown change.
    EXPECT_TRUE(m->Kit.Lock.Holds(SelectMenu::kSwapHold));
    EXPECT_FALSE(m->BackButton->isEnabled());
    EXPECT_EQ(Text(m->Kit.Notify.Label), "Sub 20% Stat For Drop FullSet Items.");
    h.advance(1.5);
    EXPECT_EQ(Text(m->Kit.Notify.Label), "Bonus 20% Stat For Equip FullSet Items.");
    // About 2.6 seconds after the press the hold must be gone. A hold left behind would keep the
    // Back button off.
    h.advance(1.0);
    EXPECT_FALSE(m->Kit.Lock.IsHeld());
    EXPECT_TRUE(Live(m->BackButton));
    const DataHero lee = StoredHero("Lee");
    EXPECT_EQ(lee.GlovesID, spare);
    EXPECT_EQ(StoredItem(set[0]).HeroUsed, "Unknow");
    EXPECT_EQ(StoredItem(spare).HeroUsed, "Lee");
    const StatVector worn = EquipRules::WornStats(lee, StoredItems());
    // The expected adds are worked out afresh from the stored rows, so a bonus counted twice or
    // still based on the old gloves would fail.
    ExpectStats(AddsOf("Lee"), worn + EquipRules::FullSetBonus(lee, StoredItems(), 20));
}

// The picker and a skill's detail belong to the hero they were opened for: a hero change closes
// them, so nothing of one hero is equipped on, or paid by, another.
TEST_F(SelectMenuItemsTest, AHeroChangeClosesThePickerAndTheSkillOfTheHeroWhoLeaves) {
    SetHero("Stone", "HeroNumber = 1, SkillPoint = 5");
    SelectMenu* m = Open("Lee");
    OpenSlot("Gloves");
    Swipe(500, 300, 250);  // begins on the item panel, which keeps it open
    h.advance(1.5);
    EXPECT_EQ(m->CurrentHero.HeroName, "Stone");
    EXPECT_FALSE(m->IsShowDetailItem);
    EXPECT_FALSE(m->ItemActionButton->isVisible());
    EXPECT_EQ(StoredItem(1).HeroUsed, "Unknow");
    ASSERT_TRUE(Tap("SkillRowButtons[0]", 0.5));
    ASSERT_TRUE(Tap("SkillRowButtons[0]", 0.5));
    ASSERT_TRUE(m->IsShowDetailSkill);
    EXPECT_EQ(m->SkillSelect.HeroUsed, "Stone");
    h.advance(1.0);
    // Calls the cell's handler directly instead of tapping it; cell 0 is Lee.
    m->HeroListCellClick(0);
    h.advance(1.5);
    EXPECT_EQ(m->CurrentHero.HeroName, "Lee");
    EXPECT_FALSE(m->IsShowDetailSkill);
    EXPECT_FALSE(m->UpgradeSkillButton->isVisible());
}

// ---------------------------------------------------------------- the item upgrade

TEST_F(SelectMenuItemsTest, TheUpgradeAsksOnceThenPaysAtEachNewPrice) {
    const int gloves = AddItem(1, "White", "Gloves");
    Wear("Lee", {gloves});
    SelectMenu* m = Open("Lee");
    OpenSlot("Gloves");
    ASSERT_TRUE(Tap("UpgradeItemButton"));
    EXPECT_TRUE(m->ItemCostLabel->isVisible());
    EXPECT_EQ(Text(m->ItemCostLabel), "100");
    EXPECT_FALSE(m->UpgradeItemCaption->isVisible());
    // The first press only shows the price, so the coins stay at 500.
    EXPECT_EQ(h.store().getInteger(kUserCoins), 500);
    // The short wait catches the button while it is off, which keeps a quick second press from
    // paying before the new price is seen.
    ASSERT_TRUE(Tap("UpgradeItemButton", 0.3));
    EXPECT_EQ(h.store().getInteger(kUserCoins), 400);
    EXPECT_FALSE(m->UpgradeItemButton->isEnabled());  // until the panel shows the next price
    h.advance(0.6);
    EXPECT_TRUE(Live(m->UpgradeItemButton));
    EXPECT_EQ(Text(m->ItemCostLabel), "110");
    DataItem item = StoredItem(gloves);
    EXPECT_EQ(item.UpLv, 1);
    EXPECT_FLOAT_EQ(item.AtkAdd, 30);
    EXPECT_FLOAT_EQ(item.DefAdd, 2);
    EXPECT_FLOAT_EQ(StoredHero("Lee").AtkAdd, 30);  // the wearer follows
    // Later presses pay at once without asking again: 500 - 100 leaves 400, and 400 - 110 leaves
    // 290.
    ASSERT_TRUE(Tap("UpgradeItemButton", 1.3));
    EXPECT_EQ(h.store().getInteger(kUserCoins), 290);
    EXPECT_EQ(StoredItem(gloves).UpLv, 2);
    EXPECT_EQ(h.store().getInteger(kMissionItem), 2);
    EXPECT_EQ(Text(m->ItemUpLabel), "2/10");
}

TEST_F(SelectMenuItemsTest, TooFewCoinsKeepTheUpgradeWaiting) {
    // One coin short of the first price of 100.
    h.store().setInteger(kUserCoins, 99);
    AddItem(1, "White", "Boots");
    SelectMenu* m = Open("Lee");
    OpenSlot("Boots");
    ASSERT_TRUE(Tap("UpgradeItemButton"));
    ASSERT_TRUE(Tap("UpgradeItemButton"));
    EXPECT_EQ(Text(m->Kit.Message.Text1), "Not Enough Coins!");
    // Refusing the payment does not undo the question: the confirm state stays, and after Cancel
    // the button is live again.
    EXPECT_TRUE(m->IsConfirmUpgrade);
    ASSERT_TRUE(Tap("CancelButton"));
    EXPECT_TRUE(Live(m->UpgradeItemButton));
    EXPECT_EQ(h.store().getInteger(kUserCoins), 99);
}

TEST(SelectMenuUpgrade, LevelTenEndsTheUpgradesAndOffersCraftingButForGold) {
    for (const char* colour : {"Blue", "Gold"}) {
        SCOPED_TRACE(colour);
        HeroScreen s;
        s.h.store().setInteger(kUserCoins, 5000);
        s.Sql("DELETE FROM DataItems");
        // Level 9 leaves one upgrade before the limit of 10, and 5000 coins keep the price from
        // stopping it.
        const int boots = s.AddItem(1, colour, "Boots", 9);
        SelectMenu* m = s.Open("Lee");
        ASSERT_TRUE(s.Tap("BootsSlot", 0.5));
        EXPECT_EQ(s.Text(m->ItemDefCaption), "CRIT");
        ASSERT_TRUE(s.Tap("UpgradeItemButton"));
        ASSERT_TRUE(s.Tap("UpgradeItemButton", 1.2));
        EXPECT_EQ(s.StoredItem(boots).UpLv, 10);
        EXPECT_EQ(s.Text(m->UpgradeItemCaption), "Limited");
        EXPECT_FALSE(m->UpgradeItemButton->isEnabled());
        EXPECT_FALSE(m->ItemAtkGainLabel->isVisible());
        // Drawn again, the panel offers crafting for any colour but Gold.
        ASSERT_TRUE(s.Tap("BootsSlot", 0.5));
        if (std::string(colour) == "Gold") {
            EXPECT_EQ(s.Text(m->UpgradeItemCaption), "Limited");
            EXPECT_FALSE(m->UpgradeItemButton->isEnabled());
            // Gold has no craft step, so the scene change below is tested for Blue only.
            continue;
        }
        EXPECT_EQ(s.Text(m->UpgradeItemCaption), "Craft");
        ASSERT_TRUE(s.Tap("UpgradeItemButton"));
        s.h.frame();
        // The item's ID reaches the inventory screen through the store, so it must be written by
        // the time the scene has changed.
        EXPECT_EQ(s.h.store().getInteger(kUserIdCraft), boots);
        EXPECT_TRUE(s.Runs<Inventory>());
    }
}

TEST_F(SelectMenuItemsTest, AnUpgradeThatCannotBeWrittenCostsNothingAndSaysSo) {
    const int gloves = AddItem(1, "White", "Gloves");
    SelectMenu* m = Open("Lee");
    OpenSlot("Gloves");
    ASSERT_TRUE(Tap("UpgradeItemButton"));
    // Done between the asking press and the paying one: AddItem and the opening need a database
    // that can be written, and only the payment should meet the failure.
    MakeDatabaseReadOnly();
    ASSERT_TRUE(Tap("UpgradeItemButton", 1.0));
    // The coins are kept both on the screen and in the store, and the item level in the selection
    // and in the list. All must stay as they were when the row cannot be written.
    EXPECT_EQ(m->UserCoins, 500);
    EXPECT_EQ(h.store().getInteger(kUserCoins), 500);
    EXPECT_EQ(m->ItemSelect.UpLv, 0);
    EXPECT_EQ(h.store().getInteger(kMissionItem), 0);
    EXPECT_NE(Text(m->Kit.Notify.Label).find("The item cannot be upgraded now"), std::string::npos);
    EXPECT_TRUE(Live(m->UpgradeItemButton));
    EXPECT_EQ(ItemRules::GetItemById(m->ItemList, gloves).UpLv, 0);
}

// ---------------------------------------------------------------- skills

class SelectMenuSkillsTest : public SelectMenuItemsTest {
protected:
    // The list opens on the first touch; the second shows the skill of that row.
    void OpenSkill(int row) {
        // Expects the list to be closed. If it were open, this first touch would already show the
        // skill of row 0.
        ASSERT_TRUE(Tap("SkillRowButtons[0]", 0.5));
        ASSERT_TRUE(Screen()->IsShowBarSkill);
        ASSERT_TRUE(Tap("SkillRowButtons[" + std::to_string(row) + "]", 0.5));
        ASSERT_TRUE(Screen()->IsShowDetailSkill);
    }
};

TEST_F(SelectMenuSkillsTest, UpgradesSpendTheHerosPointsFirstAndStopAtLevelNine) {
    // The 19 shared points and Lee's own 2 make the 21 shown. The eight upgrades from level 1 to 9
    // cost exactly 21 together, so both stores must end at 0.
    h.store().setInteger(kUserSkillPoints, 19);
    SetHero("Lee", "SkillPoint = 2");
    SelectMenu* m = Open("Lee");
    OpenSkill(0);
    EXPECT_EQ(Text(m->SkillNowLabel1), "Add 10% Base Stat Each Level");
    EXPECT_EQ(Text(m->SkillNextLabel1), "Add 11% Base Stat Each Level");
    EXPECT_EQ(Text(m->SkillPointLabel), "21");
    EXPECT_EQ(Text(m->SkillCostLabel), "01 point");
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(Live(m->UpgradeSkillButton));
        // The wait outlasts the button's rest after a press, so the next turn finds it live.
        ASSERT_TRUE(Tap("UpgradeSkillButton", 0.9));
    }
    const DataSkill skill = StoredSkill(1);
    EXPECT_EQ(skill.SkillLv, 9);
    EXPECT_FLOAT_EQ(skill.AtkAdd, 46);
    EXPECT_EQ(Text(m->UpgradeSkillCaption), "Limited");
    EXPECT_FALSE(m->UpgradeSkillButton->isEnabled());
    EXPECT_FALSE(m->SkillCostLabel->isVisible());
    EXPECT_FLOAT_EQ(m->SkillBar->getPercentage(), 100);
    EXPECT_EQ(StoredHero("Lee").SkillPoint, 0);
    EXPECT_EQ(h.store().getInteger(kUserSkillPoints), 0);
    EXPECT_EQ(h.store().getInteger(kMissionSkill), 8);
}

TEST_F(SelectMenuSkillsTest, ALockedOrFullSkillsUpgradeStaysOffAfterAnyBoxCloses) {
    Sql("UPDATE DataSkills SET SkillLv = 9 WHERE ID = 2");
    h.store().setInteger(kUserSkillPoints, 50);
    SelectMenu* m = Open("Lee");
    // Row 2 is locked, and row 1 is the skill with ID 2 that was set to level 9 above. The 50
    // points make sure that a lack of points is not what keeps the button off.
    for (int row : {2, 1}) {
        SCOPED_TRACE(row);
        OpenSkill(row);
        EXPECT_EQ(Text(m->UpgradeSkillCaption), row == 2 ? "LOCKED" : "Limited");
        EXPECT_FALSE(m->UpgradeSkillButton->isEnabled());
        // Setting this value while the screen runs makes it open a message box, which needs no
        // press on the skill panel.
        h.store().setInteger(kUserEnergyReward, 1);
        h.advance(0.5);
        ASSERT_TRUE(m->Kit.Message.IsOpen());
        ASSERT_TRUE(Tap("OkButton"));
        ASSERT_FALSE(m->Kit.Lock.IsHeld());
        EXPECT_TRUE(Live(m->BackButton));
        // Closing the box frees the lock and brings the Back button back, but it must not switch
        // on a button that was off for its own reason.
        EXPECT_FALSE(m->UpgradeSkillButton->isEnabled());
        ASSERT_TRUE(Tap("BackButton"));  // the detail closes; the open list stays
        // Closes the list too, so OpenSkill starts from a closed list on the next turn.
        ASSERT_TRUE(Tap("BackButton"));
    }
}

TEST_F(SelectMenuSkillsTest, TheUpgradeRestsFromItsPressUntilTheNewCostIsShown) {
    h.store().setInteger(kUserSkillPoints, 10);
    SelectMenu* m = Open("Lee");
    OpenSkill(1);  // the area skill: 2 points at level 1, then 3
    EXPECT_EQ(Text(m->SkillCostLabel), "02 point");
    ASSERT_TRUE(Tap("UpgradeSkillButton", 0.0));
    // At 0.3 seconds the old cost is still shown and the button is off; by 0.5 the new cost is
    // there and the button is live. The two change together, so a press never pays a price that is
    // not shown.
    h.advance(0.3);
    EXPECT_FALSE(m->UpgradeSkillButton->isEnabled());
    EXPECT_EQ(Text(m->SkillCostLabel), "02 point");
    h.advance(0.2);
    EXPECT_EQ(Text(m->SkillCostLabel), "03 point");
    EXPECT_TRUE(Live(m->UpgradeSkillButton));
    EXPECT_EQ(StoredSkill(2).SkillLv, 2);
    // The upgrade takes the 2 points shown at the press, not the 3 shown afterwards: 10 - 2 is 8.
    EXPECT_EQ(h.store().getInteger(kUserSkillPoints), 8);
}

TEST_F(SelectMenuSkillsTest, TooFewSkillPointsAskToBuyThem) {
    SelectMenu* m = Open("Lee");
    OpenSkill(0);
    ASSERT_TRUE(Tap("UpgradeSkillButton"));
    EXPECT_EQ(Text(m->Kit.Message.Text1), "Not Enough Points!");
    ASSERT_TRUE(Tap("OkButton"));
    // The extra frame lets the scene change take effect before Runs looks at the current scene.
    h.frame();
    EXPECT_TRUE(Runs<Shops>());
    EXPECT_EQ(h.store().getInteger(kUserShopMode), 5);
    // Agreeing to buy points leads to the shop without raising the skill.
    EXPECT_EQ(StoredSkill(1).SkillLv, 1);
}

}  // namespace
