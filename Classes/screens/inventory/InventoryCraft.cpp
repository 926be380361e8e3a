// Crafting: the craft button picks the item to craft (the list turns into its possible materials
// and the craft panel comes in), then a material; the panel's start button asks, and the craft
// pays its coins, gives up the material and, if the draw allows, raises the item one colour. The
// result animation runs for 7.8 s, during which no button of the screen takes a press, and the
// panel is then ready for the next craft.
#include "engine/Engine.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Store.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/PageView.h"
#include "kit/PopInEffect.h"
#include "rules/ItemRules.h"
#include "rules/Saturate.h"
#include "screens/inventory/Inventory.h"
#include "save/ItemStatements.h"
#include "save/StoredKeys.h"

namespace {

constexpr PopScales kCraftMessagePop{{1.15f, 1.15f}, {0.97f, 0.97f}, {1.05f, 1.05f}};
constexpr float kSpin = -360;
constexpr double kSpinTime = 0.27;

}  // namespace

void Inventory::CraftItemClick() {
    if (IsSellItem) ShowSellItem(false);
    if (ItemSelect.ID == 0) {
        Notify(0.8f, "None Item To Craft.", "fonts/GrayFont.fnt");
        return;
    }
    // Gold is the highest colour; a word outside the four colours has no next one either.
    if (CraftRules::NextColour(ItemSelect.ItemLv) == ItemSelect.ItemLv) {
        Notify(0.9f, "This Item Is Highest Rare To Craft.", "fonts/GrayFont.fnt");
        return;
    }
    if (IdItemCraft == 0) {
        ChooseCraftItem();
    } else if (ItemSelect.ID != IdItemCraft && ItemSelect.ID != IdItemMaterial) {
        ChooseMaterial();
    }
}

void Inventory::ChooseCraftItem() {
    using namespace eng;
    Press(CraftBt);
    PlayEffect(ScreenKit::kClickSound);
    IdItemCraft = ItemSelect.ID;
    ItemCraft = ItemSelect;
    ItemCraftResult = GetNextItem(ItemCraft);
    for (const Tab& tab : Tabs()) {
        ShowButton(tab.Button, false);
        tab.Label->setVisible(false);
    }
    ShowButton(SellBt, false);
    SellLabel->setVisible(false);
    SetPageFrame(300, 1.06f, 381);
    if (!IsCraftItem) {
        IsCraftItem = true;
        PageItem->setVisible(false);
        PageItem->runAction(Sequence::create(DelayTime::create(1), Show::create(),
                                             CallFunc::create([this] { ApplyRule(PageItem); })));
    }
    GetSortItem(ItemSelect.ItemType, ItemSelect.ItemStar);
    ChangeListItem();
    CraftItemPicture->setImage(ItemRules::ItemPicture(ItemCraft));
    for (Node* n : {static_cast<Node*>(CraftItemLabel), static_cast<Node*>(CraftMaterialLabel),
                    static_cast<Node*>(CraftSlotItem), static_cast<Node*>(CraftSlotMaterial),
                    static_cast<Node*>(CraftStartBt), static_cast<Node*>(CraftEffect)})
        n->runAction(FadeIn::create(0.5));
    for (Node* n : {static_cast<Node*>(CraftBar), static_cast<Node*>(CraftItemPicture)})
        n->runAction(Sequence::create(DelayTime::create(0.2), FadeIn::create(0.3)));
    for (Node* n : {static_cast<Node*>(CraftRateName), static_cast<Node*>(CraftRateLabel)})
        n->runAction(Sequence::create(DelayTime::create(0.3), FadeIn::create(0.3)));
}

void Inventory::ChooseMaterial() {
    using namespace eng;
    IdItemMaterial = ItemSelect.ID;
    PlayEffect(ScreenKit::kClickSound);
    CraftMaterialPicture->setImage(ItemRules::ItemPicture(ItemSelect));
    CraftMaterialPicture->runAction(FadeIn::create(0.5));
    CraftGlow->setVisible(true);
    CraftGlow->stopAllActions();
    CraftGlow->runAction(RepeatForever::create(Sequence::create(
        Spawn::create(ScaleTo(0.001, 1), FadeIn::create(0.001)), Spawn::create(ScaleTo(0.7, 1.15f), FadeOut::create(0.7)))));
    CraftLabel->setString("Craft");
    // The preview of the item as it is now (it may have been upgraded since it was chosen).
    ItemCraftResult = GetNextItem(StoredCraftItem());
    CraftResultPicture->setImage(ItemRules::ItemPicture(ItemCraftResult));
    CraftResultPicture->runAction(Spawn::create(FadeIn::create(0.5), ScaleTo(0.5, 1.22f)));
    // The rate and cost shown are the chosen material's.
    GetCraftRate();
    ShowCraftOffer();
    GetSortItem(ItemSelect.ItemType, ItemSelect.ItemStar);
    ChangeListItem();
    ChangeDetailItem(ItemCraftResult);
    ApplyRule(CraftStartBt);
    // Pressed last, so it comes back as the preview leaves it: the item's own craft button, off.
    Press(CraftBt);
}

// The chance and cost of crafting the chosen item, as it is stored now, with the candidate shown.
void Inventory::GetCraftRate() {
    const CraftRules::CraftOffer offer = CraftRules::GetCraftRate(StoredCraftItem(), ItemSelect);
    RateCraft = offer.RateCraft;
    CostCraft = offer.CostCraft;
}

void Inventory::ShowCraftOffer() {
    CraftRateLabel->setString(Format("%d%s", RateCraft, "%"));
    CraftCostLabel->setString(Format("%d", CostCraft));
    CraftCostLabel->setOpacity(255);
    CraftCoinIcon->setOpacity(255);
}

void Inventory::CraftClick() {
    EffectBtClick(CraftStartBt, false);
    if (IdItemCraft == 0 || IdItemMaterial == 0) return;
    // A candidate touched after the material was chosen showed its own offer: the craft is made
    // with the material chosen, at its rate and cost, and the panel shows them again.
    const CraftRules::CraftOffer offer = CraftRules::GetCraftRate(StoredCraftItem(), GetItemById(IdItemMaterial));
    RateCraft = offer.RateCraft;
    CostCraft = offer.CostCraft;
    ShowCraftOffer();
    if (Coins >= CostCraft) {
        PlayEffect(ScreenKit::kClickSound);
        ShowCraftMess(true);
    } else {
        AskForCoins();
    }
}

void Inventory::ShowCraftMess(bool show) { ShowCraftMess(show, true); }

void Inventory::ShowCraftMess(bool show, bool giveBack) {
    using namespace eng;
    const std::vector<Node*> contents{CraftMessageTitle, CraftMessageTake, CraftMessageCost, CraftMessageCoinIcon,
                                      CraftMessageAsk,   CraftOkLabel,     CraftCancelLabel};
    if (show) {
        if (Kit.Message.Shade) Kit.Message.Shade->setVisible(true);
        EnableClick(false, kCraftAskHold);
        SellBt->setVisible(false);
        SellBt->setEnabled(false);
        SellLabel->setVisible(false);
        CraftMessageCost->setString(Format("%d", CostCraft));
        PopInEffect::Open(
            BgCraftMessage, kCraftMessagePop,
            [this, contents] {
                for (Node* n : contents) n->setVisible(true);
                for (MenuItemImage* b : {CraftOkButton.get(), CraftCancelButton.get()}) {
                    b->setVisible(true);
                    b->setEnabled(true);
                }
            },
            design_);
        return;
    }
    for (Node* n : contents) n->setVisible(false);
    for (MenuItemImage* b : {CraftOkButton.get(), CraftCancelButton.get()}) {
        b->setVisible(false);
        b->setEnabled(false);
    }
    // A craft under way holds the screen itself: the popup's hold goes at once, and nothing is
    // given back when the popup has gone.
    if (!giveBack) EnableClick(true, kCraftAskHold);
    PopInEffect::Close(BgCraftMessage, [this, giveBack] {
        if (Kit.Message.Shade && !Kit.Message.IsOpen()) Kit.Message.Shade->setVisible(false);
        BgCraftMessage->setVisible(false);
        if (giveBack) EnableClick(true, kCraftAskHold);
    });
}

void Inventory::CancelCraftClick() {
    EffectBtClick(CraftCancelButton, false);
    ShowCraftMess(false, true);
    PlayEffect("BtBack.mp3");
}

// The craft, written as one unit before anything is paid: the material's row goes and, on a
// successful draw, the item and its wearer's row change. A unit that cannot be written pays
// nothing, keeps the material and says why.
void Inventory::Craft() {
    using namespace eng;
    if (IsCrafting) return;
    const DataItem item = StoredCraftItem();
    const DataItem material = GetItemById(IdItemMaterial);
    if (item.ID == 0 || material.ID == 0) {
        ShowCraftMess(false, true);
        return;
    }
    const CraftRules::CraftOffer offer = CraftRules::GetCraftRate(item, material);
    RateCraft = offer.RateCraft;
    CostCraft = offer.CostCraft;
    if (Coins < CostCraft) {
        ShowCraftMess(false, true);
        AskForCoins();
        return;
    }
    const bool success = CraftRules::CraftSucceeds(RateCraft, Draw);
    std::vector<DataItem> items = ListItem;
    std::vector<DataHero> heroes = ListHero;
    std::vector<std::string> statements{DeleteItemInData(items, material.ID)};
    ItemChange change;
    if (success) change = CraftRules::CraftItems(items, heroes, item.ID);
    for (std::string& statement : ItemStatements::Craft(change, heroes)) statements.push_back(std::move(statement));
    const int coins = SaturatedInt(static_cast<long long>(Coins) - CostCraft);
    if (!Commit(statements, [coins](Store& store) { store.setInteger(kUserCoins, coins); })) {
        ShowCraftMess(false, true);
        NotSaved("The item cannot be crafted now");
        return;
    }
    IsCrafting = true;
    EnableClick(false, kCraftHold);
    ShowCraftMess(false, false);
    Coins = coins;
    CoinsPop();
    ListItem = std::move(items);
    ListHero = std::move(heroes);
    ItemSelect = change.Changed ? change.Item : item;
    PlayEffect(change.Changed ? "UpCraftItem.mp3" : "FailCraft.mp3");
    CraftAnimation(change.Changed);
}

// ---------------------------------------------------------------- the result animation

void Inventory::CraftAnimation(bool success) {
    using namespace eng;
    CraftResultPicture->runAction(Sequence::create(FadeOut::create(0.3), ScaleTo(0.1, 0)));
    CraftItemLabel->runAction(FadeOut::create(0.3));
    CraftMaterialLabel->runAction(FadeOut::create(0.3));
    for (Sprite* picture : {CraftItemPicture.get(), CraftMaterialPicture.get()}) {
        picture->runAction(RepeatForever::create(RotateBy::create(kSpinTime, kSpin)));
        picture->runAction(Spawn::create(ScaleTo(0.7, 0), FadeOut::create(0.6)));
        picture->runAction(Sequence::create(DelayTime::create(0.4), MoveTo(0.4, 882, 538)));
    }
    for (Sprite* slot : {CraftSlotItem.get(), CraftSlotMaterial.get()}) {
        slot->runAction(Sequence::create(DelayTime::create(0.1), Spawn::create(ScaleTo(0.7, 0), FadeOut::create(0.6))));
        slot->runAction(Sequence::create(DelayTime::create(0.4), MoveTo(0.4, 882, 534)));
    }
    CraftBar->runAction(Sequence::create(DelayTime::create(0.35), Spawn::create(ScaleTo(0.7, 0, 1), FadeOut::create(0.4))));
    runAction(Sequence::create(DelayTime::create(1.3), CallFunc::create([this] { CraftAtOnePointThree(); }),
                               DelayTime::create(2.0), CallFunc::create([this, success] { CraftResult(success); }),
                               DelayTime::create(kCraftTime - 3.3), CallFunc::create([this] { CraftReset(); })));
}

void Inventory::CraftAtOnePointThree() {
    using namespace eng;
    CraftEffect->runAction(RepeatForever::create(RotateBy::create(kSpinTime, kSpin)));
    for (Node* n : {static_cast<Node*>(CraftRateName), static_cast<Node*>(CraftRateLabel),
                    static_cast<Node*>(CraftCostLabel), static_cast<Node*>(CraftCoinIcon)})
        n->runAction(FadeOut::create(1.7));
}

// 3.3 s in: the stamp drops. A success ends in the result popup; a failure fades away.
void Inventory::CraftResult(bool success) {
    using namespace eng;
    if (success) {
        CraftResultLabel->setString("Success");
        Place(CraftResultLabel, 882, 584);
        CraftResultPicture->setImage(ItemRules::ItemPicture(ItemSelect));
        CraftResultPicture->runAction(Sequence::create(DelayTime::create(0.7),
                                                       Spawn::create(FadeIn::create(0.5), ScaleTo(0.5, 1.22f)),
                                                       CallFunc::create([this] { PlayEffect("UpCLass.mp3"); })));
    } else {
        CraftResultLabel->setString("Craft Fail");
        Place(CraftResultLabel, 882, 534);
        runAction(Sequence::create(DelayTime::create(0.7), CallFunc::create([this] { PlayEffect("Back.mp3"); })));
    }
    CraftResultLabel->stopAllActions();
    std::vector<Action*> steps{
        DelayTime::create(1.5), Spawn::create(FadeIn::create(0.2), ScaleTo(0.2, 0.85f, 0.75f)), DelayTime::create(0.1),
        CallFunc::create([this] {
            CraftGlow->stopAllActions();
            CraftGlow->setVisible(false);
            CraftEffect->stopAllActions();
            CraftEffect->setRotation(0);
        }),
        ScaleTo(0.2, 0.95f, 0.85f), ScaleTo(0.03, 0.85f, 0.75f)};
    if (success) {
        steps.push_back(CallFunc::create([this] { ShowItemSuccess(true); }));
    } else {
        steps.push_back(DelayTime::create(1.5));
        steps.push_back(FadeOut::create(1.5));
        steps.push_back(ScaleTo(0, 10, 9));
    }
    CraftResultLabel->runAction(Sequence::create(steps));
}

// 7.8 s in: the panel is empty and ready, still in craft mode, and the screen takes presses again.
void Inventory::CraftReset() {
    using namespace eng;
    CraftResultPicture->runAction(FadeOut::create(0.2));
    PlaceCraftPanel();
    for (Node* n : {static_cast<Node*>(CraftItemLabel), static_cast<Node*>(CraftMaterialLabel),
                    static_cast<Node*>(CraftSlotItem), static_cast<Node*>(CraftSlotMaterial),
                    static_cast<Node*>(CraftStartBt), static_cast<Node*>(CraftEffect)})
        n->runAction(FadeIn::create(0.5));
    CraftBar->runAction(Sequence::create(DelayTime::create(0.2), FadeIn::create(0.5)));
    CraftRateName->runAction(FadeIn::create(1.7));
    CraftRateLabel->runAction(FadeIn::create(1.7));
    CraftCostLabel->setOpacity(0);
    CraftCoinIcon->setOpacity(0);
    CraftRateLabel->setString("0%");
    IdItemCraft = IdItemMaterial = 0;
    GetSortItem(ItemSelect.ItemType);
    ChangeListItem();
    ChangeDetailItem(ItemSelect);
    IsCrafting = false;
    ApplyRule(CraftStartBt);
    EnableClick(true, kCraftHold);
}

// Craft mode ends (the back button): the panel goes transparent, back in its places.
void Inventory::ResetCraftPanel() {
    using namespace eng;
    for (Node* n : {static_cast<Node*>(CraftStartBt), static_cast<Node*>(CraftSlotItem),
                    static_cast<Node*>(CraftSlotMaterial), static_cast<Node*>(CraftBar),
                    static_cast<Node*>(CraftItemLabel), static_cast<Node*>(CraftMaterialLabel),
                    static_cast<Node*>(CraftEffect), static_cast<Node*>(CraftCoinIcon),
                    static_cast<Node*>(CraftResultLabel), static_cast<Node*>(CraftRateName),
                    static_cast<Node*>(CraftRateLabel), static_cast<Node*>(CraftCostLabel),
                    static_cast<Node*>(CraftResultPicture)}) {
        n->stopAllActions();
        n->setOpacity(0);
    }
    CraftLabel->setString("Craft");
    CraftRateLabel->setString("0%");
    CraftGlow->stopAllActions();
    CraftGlow->setVisible(false);
    CraftItemPicture->setOpacity(0);
    CraftMaterialPicture->setOpacity(0);
    PlaceCraftPanel();
}

// The two slots and pictures stop, unturned, in their places; the bar at its full width.
void Inventory::PlaceCraftPanel() {
    for (eng::Sprite* picture : {CraftItemPicture.get(), CraftMaterialPicture.get()}) {
        picture->stopAllActions();
        picture->setRotation(0);
        picture->setImage("SlotItems.png");
        DesignScale(picture, 0.82f, 0.82f);
    }
    Place(CraftItemPicture, 612, 538);
    Place(CraftMaterialPicture, 1152, 538);
    Place(CraftSlotItem, 612, 534);
    Place(CraftSlotMaterial, 1152, 534);
    DesignScale(CraftSlotItem, 0.75f, 0.75f);
    DesignScale(CraftSlotMaterial, 0.75f, 0.75f);
    DesignScale(CraftBar, 1, 1);
}
