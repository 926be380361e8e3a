// The craft result popup: the "Success" stamp drops onto the crafted item's picture over a dark
// shade, and a card lists the new item. Any touch closes it.
#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/MenuItemImage.h"
#include "rules/CraftRules.h"
#include "rules/ItemRules.h"
#include "rules/Saturate.h"
#include "screens/inventory/Inventory.h"

// One method opens and closes the popup, and the two branches depend on each other: the opening
// animates from the pose the closing branch leaves. The label, for example, waits unseen at y 534
// and scale 9.5, then shrinks as it moves to y 644.
void Inventory::ShowItemSuccess(bool show) {
    using namespace eng;
    // Closing within the first 0.2 s also drops the pending SuccessCard call, which would
    // otherwise bring up the card after the popup had gone.
    SuccessPicture->stopAllActions();
    SuccessOverlay->setVisible(show);
    SuccessPicture->setVisible(show);
    SuccessEffect->setVisible(show);
    IsShowItemSuccess = show;
    if (show) {
        CraftResultLabel->stopAllActions();
        CraftResultLabel->setVisible(true);
        CraftResultLabel->runAction(
            Spawn::create(FadeIn::create(0.2), ScaleTo(0.2, 1.25f, 1.15f), MoveTo(0.2, 882, 644)));
        // The picture overshoots to 1.7, drops to 1.5 and settles at 1.6, 0.27 s in all. The card
        // is filled at 0.2 s, between the growth and the settling.
        SuccessPicture->runAction(Sequence::create(
            Spawn::create(FadeIn::create(0.2), ScaleTo(0.2, 1.7f), MoveTo(0.2, 882, 504)),
            CallFunc::create([this] { SuccessCard(); }), ScaleTo(0.02, 1.5f), ScaleTo(0.05, 1.6f)));
        SuccessEffect->runAction(Spawn::create(FadeIn::create(0.2), ScaleTo(0.2, 2.5f, 4.5f), MoveTo(0.2, 882, 354)));
        return;
    }
    // Everything back where the next opening starts from.
    CraftResultLabel->stopAllActions();
    Place(CraftResultLabel, 882, 534);
    DesignScale(CraftResultLabel, 9.5f, 9.5f);
    CraftResultLabel->setOpacity(0);
    SuccessPicture->setOpacity(0);
    DesignScale(SuccessPicture, 0, 0);
    Place(SuccessPicture, 882, 444);
    SuccessEffect->stopAllActions();
    DesignScale(SuccessEffect, 0, 0);
    SuccessEffect->setOpacity(0);
    Place(SuccessEffect, 882, 294);
    // Undoes what SuccessCard switched off, under the same kSuccessHold; the back button is
    // handled separately in both places.
    EnableClick(true, kSuccessHold);
    ShowButton(BackBt, true);
    SetSuccessCard(false);
}

// When the picture has grown: the card of the crafted item. The screen's buttons rest meanwhile.
void Inventory::SuccessCard() {
    EnableClick(false, kSuccessHold);
    BackBt->setVisible(false);
    BackBt->setEnabled(false);
    // Four rows stand 60 units apart, with fields at y 299, 239, 179 and 119 and their texts 5
    // lower. Names start at x 717, values at 802 and gains at 1047.
    const struct {
        eng::Node* node;
        float x, y;
    } places[] = {
        {SuccessUpLvBg, 892, 364},  {SuccessUpLv, 892, 356},   {SuccessStarIcon, 782, 364}, {SuccessStar, 777, 356},
        {SuccessField1, 882, 299},  {SuccessName1, 717, 294},  {SuccessValue1, 802, 294},   {SuccessGain1, 1047, 294},
        {SuccessField2, 882, 239},  {SuccessName2, 717, 234},  {SuccessValue2, 802, 234},   {SuccessGain2, 1047, 234},
        {SuccessField3, 882, 179},  {SuccessReqName, 717, 174}, {SuccessReq, 802, 174},     {SuccessField4, 882, 119},
        {SuccessAddName, 717, 114}, {SuccessAdd, 802, 114},
    };
    // The nodes are placed while the card is still hidden, so they are not seen jumping into
    // position.
    for (const auto& p : places) Place(p.node, p.x, p.y);
    SetSuccessCard(true);
    SuccessPicture->setImage(ItemRules::ItemPicture(ItemSelect));
    SuccessStar->setString(Format("%d", ItemSelect.ItemStar));
    SuccessUpLv->setString(Format("%d/%d", ItemSelect.UpLv, ItemRules::MaxUpLv));
    SetStatRows(ItemSelect, SuccessName1, SuccessValue1, SuccessName2, SuccessValue2, SuccessReqName, SuccessReq,
                SuccessAddName, SuccessAdd);
    const CraftRules::CardGains gains = CraftRules::ResultCardGains(ItemSelect.ItemType, ItemSelect.ItemStar);
    if (gains.Shown) {
        // The first gain is always cut to a whole number. The second keeps one decimal when
        // SecondDecimal is set: 2.5 reads "(2.5)" with it and "(2)" without.
        SuccessGain1->setString(Format("(%d)", TruncatedInt(gains.First)));
        SuccessGain2->setString(gains.SecondDecimal ? Format("(%0.1f)", gains.Second)
                                                    : Format("(%d)", TruncatedInt(gains.Second)));
    }
}

void Inventory::SetSuccessCard(bool shown) {
    // These are the same 18 nodes that SuccessCard places. A node added to the card belongs in
    // both lists, or it will be shown unplaced or left out of the hiding. The casts give the list
    // one element type, since labels and sprites are mixed.
    for (eng::Node* n : {static_cast<eng::Node*>(SuccessName1), static_cast<eng::Node*>(SuccessValue1),
                         static_cast<eng::Node*>(SuccessGain1), static_cast<eng::Node*>(SuccessName2),
                         static_cast<eng::Node*>(SuccessValue2), static_cast<eng::Node*>(SuccessGain2),
                         static_cast<eng::Node*>(SuccessReqName), static_cast<eng::Node*>(SuccessReq),
                         static_cast<eng::Node*>(SuccessAddName), static_cast<eng::Node*>(SuccessAdd),
                         static_cast<eng::Node*>(SuccessField1), static_cast<eng::Node*>(SuccessField2),
                         static_cast<eng::Node*>(SuccessField3), static_cast<eng::Node*>(SuccessField4),
                         static_cast<eng::Node*>(SuccessStarIcon), static_cast<eng::Node*>(SuccessStar),
                         static_cast<eng::Node*>(SuccessUpLvBg), static_cast<eng::Node*>(SuccessUpLv)})
        n->setVisible(shown);
}
