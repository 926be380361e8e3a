// The message box's one question and its answers (the shop for what is short, the paid stat
// reset), the notify banner's failures, the counts of the top bar, closing every panel and the
// back button.
#include "engine/Engine.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Store.h"
#include "engine/ui/MenuItemImage.h"
#include "kit/ScreenId.h"
#include "rules/HeroRules.h"
#include "rules/Saturate.h"
#include "screens/hero/SelectMenu.h"
#include "save/AdmobHelper.h"
#include "save/Database.h"
#include "save/StoredKeys.h"

// ---------------------------------------------------------------- the message box

void SelectMenu::ShowMessage(bool show) {
    if (show) {
        Kit.ShowMessage(true, IsEnergyReward ? MessageBox::Kind::Reward : MessageBox::Kind::Question);
        return;
    }
    Kit.ShowMessage(false);
    ClearQuestions();
}

// The box asks one thing at a time: a new question replaces whatever the last one was.
void SelectMenu::Ask(bool& question, const std::string& text1, const std::string& text2) {
    ClearQuestions();
    question = true;
    Kit.Message.Text1->setString(text1);
    Kit.Message.Text2->setString(text2);
    ShowMessage(true);
    PlayEffect("Warning.mp3");
}

void SelectMenu::ClearQuestions() {
    IsBuyCoins = IsBuyGems = IsBuyPoints = IsBuySkillPoints = IsEnergyReward = IsResetAsked = false;
}

void SelectMenu::OkMessClick() {
    EffectBtClick(Kit.Message.Ok, false);
    auto shop = [this](int page) {
        ClearQuestions();
        if (page > 0) {
            Kit.OpenShopPage(page);
        } else {
            GoToScreen(ScreenId::Shop);
        }
        PlayEffect(ScreenKit::kClickSound);
    };
    if (IsBuyCoins) {
        shop(6);
    } else if (IsBuyGems) {
        shop(0);  // the shop as it last stood: gems are not sold on its points page
    } else if (IsBuyPoints) {
        shop(4);
    } else if (IsBuySkillPoints) {
        shop(5);
    } else if (IsEnergyReward) {
        ShowMessage(false);
        PlayEffect(ScreenKit::kClickSound);
    } else if (IsResetAsked && IsResetStat && IsShowStat) {
        StatReset();
    } else {
        ShowMessage(false);
    }
}

void SelectMenu::CancelMessClick() {
    Kit.CancelMessClick();
    ClearQuestions();
    ResetPriceLabel->setVisible(false);
    ResetPriceIcon->setVisible(false);
}

void SelectMenu::CloseMessClick() {
    Kit.CloseMessClick();
    ClearQuestions();
    ResetPriceLabel->setVisible(false);
    ResetPriceIcon->setVisible(false);
}

// For 100 gems the hero gets back every point he ever placed, his starting stats and his items.
void SelectMenu::StatReset() {
    using namespace eng;
    if (UserGems < HeroRules::StatResetGems) {
        ResetPriceLabel->setVisible(false);
        ResetPriceIcon->setVisible(false);
        Ask(IsBuyGems, "Not Enough Gems!", "Want Buy More Gems?");
        return;
    }
    std::vector<DataHero> heroes = HeroList;
    std::vector<DataItem> items = ItemList;
    std::vector<std::string> statements;
    const int row = CurrentRow();
    if (row < 0) {
        ShowMessage(false);
        return;
    }
    DataHero& hero = heroes[static_cast<size_t>(row)];
    HeroRules::ResetStats(hero);
    statements.push_back(Format(
        "UPDATE DataHeros SET GlovesID =%d , HelmsID =%d , ArmorID = %d , BootsID =%d , PantsID= %d , RingsID = %d , "
        "Atk = %f ,Def = %f ,Hp = %f ,Crit = %f , HeroPoint = %d , PointUsed = %d , AtkAdd = %d , DefAdd = %d , "
        "HpAdd = %d , CritAdd = %d WHERE ID = %d",
        0, 0, 0, 0, 0, 0, hero.Atk, hero.Def, hero.Hp, hero.Crit, hero.HeroPoint, 0, 0, 0, 0, 0, hero.ID));
    // The items the hero wore go back to the spare ones, by the hero's own name.
    for (int id : HeroRules::ReleaseItems(items, hero.HeroName))
        statements.push_back(Format("UPDATE DataItems SET HeroUsed = '%s' WHERE ID = %d", "Unknow", id));
    const int gems = SaturatedInt(static_cast<long long>(UserGems) - HeroRules::StatResetGems);
    if (!Commit(statements, [gems](Store& store) { store.setInteger(kUserGems, gems); })) {
        NotSaved("The stats cannot be reset now");
        EffectBtClick(Kit.Message.Ok, true);  // the question stays, to be confirmed again
        return;
    }
    IsResetStat = false;
    UserGems = gems;
    TopBar::Bounce(Kit.Bar.GemsLabel, UserGems, Kit.Design(), true);
    ResetPriceLabel->setVisible(false);
    ResetPriceIcon->setVisible(false);
    ShowMessage(false);
    HeroList = std::move(heroes);
    ItemList = std::move(items);
    CurrentHero = HeroList[static_cast<size_t>(row)];
    PlayEffect("Notify.mp3");
    Notify(0.65f, "Reset Stat Successfull!", "fonts/GreenFont.fnt");
    ChangeDetailHero();
    ChangeItemHero();
}

bool SelectMenu::Commit(const std::vector<std::string>& statements, const std::function<void(eng::Store& store)>& stores) {
    return Database::sharedDB()->WriteUnit(statements, stores, WhyNotSaved);
}

void SelectMenu::NotSaved(const std::string& what) {
    Notify(1.1f, what + ": " + (WhyNotSaved.empty() ? "the game data could not be written" : WhyNotSaved) + ".",
           "fonts/RedFont.fnt");
}

// ---------------------------------------------------------------- the top bar's counts

void SelectMenu::CoinsPop() { Kit.Bar.PopCoins(UserCoins); }

// ---------------------------------------------------------------- closing the panels, back

void SelectMenu::ResetBarMenu(bool keepItem) {
    if (Kit.Popup.IsOpen()) ShowAddShop(false);
    if (IsShowStat) {
        MoveStatBarDown(0);
        IsShowUpgrade = false;
        HeroPointLeft = CurrentHero.HeroPoint;
    }
    if (IsShowDetailItem && !keepItem) {
        ShowDetailItem(false, 0);
        MoveStatBarDown(0);
    }
    if (IsShowDetailSkill) {
        ShowDetailSkill(false, 0);
        ShowBarSkill(false, 0);
    }
    if (IsShowBarSkill) ShowBarSkill(false, 0);
    IsShowStat = IsShowDetailItem = IsShowBarSkill = IsShowDetailSkill = false;
    ResetItemBt();
    SlotFrame->setVisible(false);
}

void SelectMenu::BackClick() {
    EffectBtClick(BackButton, true);
    if (IsShowDetailSkill) {
        IsShowStat = IsShowDetailItem = IsShowDetailSkill = false;
        IsShowBarSkill = true;
        ShowDetailSkill(false, 0.02f);
        PlayEffect("BtBack.mp3");
    } else if (IsShowStat || IsShowDetailItem || IsShowBarSkill) {
        ResetBarMenu(false);
        PlayEffect("BtBack.mp3");
    } else {
        PlayEffect("BtClose.mp3");
        if (eng::Engine::get().store().getBool(kUserShowAd) && TutorialStep == 0) AdmobHelper::hideBannerBotAd();
        GoToScreen(ScreenId::Home);
    }
}
