// The map panel's two hero slots and the hero panel they open: the paged hero cards, the record of
// the hero looked at, and the choice written to the team row.
#include <cstdio>

#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/NodeNames.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/PageView.h"
#include "kit/ScreenId.h"
#include "rules/HeroRules.h"
#include "screens/map/Maps.h"
#include "save/Database.h"

namespace {

// Three columns by two rows. The position sums in ChangeListHero (k % 3 and k <= 2) are written
// for six, so another value needs new sums there.
constexpr int kCardsPerPage = 6;

std::string CardPicture(const std::string& heroName) { return "Card" + heroName + ".png"; }

// Either sign is enough: a hero at level 1 with no cards is not owned, while one at level 2 with 0
// cards is.
bool Owned(const DataHero& hero) { return hero.HeroNumber > 0 || hero.HeroLv > 1; }

std::string OneDecimal(float value) {
    char text[64];
    std::snprintf(text, sizeof text, "%0.1f", static_cast<double>(value));
    return text;
}

}  // namespace

// ---------------------------------------------------------------- the slots

void Maps::HeroSelect(int slot) {
    eng::MenuItemImage* own = slot == 0 ? Hero1Button : Hero2Button;
    eng::MenuItemImage* other = slot == 0 ? Hero2Button : Hero1Button;
    EffectBtClick(own, false);
    // Set before ChangeListHero, which reads it to decide which cards count as used and whether to
    // mark the first card.
    SlotIndex = slot;
    Kit.PlayEffect(ScreenKit::kClickSound);
    // A hidden slot button is left as it is; a visible one becomes tappable so the player can
    // switch slots while the panel is open.
    if (other->isVisible()) other->setEnabled(true);
    const bool filled = Team(slot) != kNoHero;
    // For an empty slot the panel describes Lee, while the card list below still gets kNoHero.
    // LastHero has to be set before ChangeDetailHero, because the growth figures are looked up by
    // that name.
    LastHero = filled ? Team(slot) : "Lee";
    PanelHero = GetHeroByName(LastHero);
    ChangeListHero(filled ? Team(slot) : kNoHero);
    ChangeDetailHero();
    ShowHeroDetail(true);
}

// ---------------------------------------------------------------- the cards

void Maps::ChangeListHero(const std::string& highlightName) {
    using namespace eng;
    const DesignLayout& d = Kit.Design();
    // The cards are rebuilt from nothing on each call. The three lists are filled in step, so
    // index i in any of them belongs to ListDataHero[i].
    HeroCardButtons.clear();
    HeroCardMarks.clear();
    HeroUsedMarks.clear();
    HeroCards->removeAllPages();

    const int heroes = static_cast<int>(ListDataHero.size());
    const int cards = heroes == 0 ? kCardsPerPage : heroes;  // no heroes: one page of blank cards
    const Size page = HeroCards->getContentSize();
    // Rounds the page count up: 7 cards give pages for p = 0 (0 < 7) and p = 1 (6 < 7), and the
    // inner loop then puts a single card on the second.
    for (int p = 0; p * kCardsPerPage < cards; ++p) {
        Layout* layout = Layout::create(page);
        layout->setName(NodeNames::indexed("HeroCardPages", p));
        for (int k = 0; k < kCardsPerPage && p * kCardsPerPage + k < cards; ++k) {
            const int i = p * kCardsPerPage + k;
            // Place 0 lands at -170, +75 from the page's middle and place 4 at 0, -75, the centre
            // of the lower row.
            const Vec2 at{page.width / 2 + (-170 + 170 * (k % 3)) * d.UnitX(),
                          page.height / 2 + (k <= 2 ? 75 : -75) * d.UnitY()};
            Sprite* mark = Sprite::create("ItemSelected.png");
            mark->setName(NodeNames::indexed("HeroCardMarks", i));
            SetScale(mark, 0.9f, 0.9f);
            mark->setPosition(at);
            mark->setVisible(false);
            Sprite* used = Sprite::create("UsedSelect.png");
            used->setName(NodeNames::indexed("HeroUsedMarks", i));
            SetScale(used, 0.635f, 0.65f);
            used->setPosition(at + Vec2{0, -37 * d.UnitY()});
            used->setVisible(false);
            Button* card = Button::create("CardHero.png", "CardHero.png");
            card->setName(NodeNames::indexed("HeroCardButtons", i));
            SetScale(card, 0.9f, 0.9f);
            card->setPosition(at);
            // Disabled until the second loop finds an owned hero that is not in use, so blank and
            // unowned cards stay that way.
            card->setEnabled(false);
            card->setTouchEnabled(true);
            card->addTouchEventListener([this, k, p, card](Ref*, Widget::TouchEventType type) {
                if (type == Widget::TouchEventType::Ended) HeroCardTouch(k, kCardsPerPage, p, card);
            });
            layout->addChild(card);
            layout->addChild(mark);
            layout->addChild(used);
            HeroCardButtons.push_back(card);
            HeroCardMarks.push_back(mark);
            HeroUsedMarks.push_back(used);
        }
        HeroCards->addPage(layout);
    }

    const bool twoHeroes = MapRules::NeedsTwoHeroes(ModeGame);
    // Runs over heroes, not cards: blank cards have no record to read.
    for (int i = 0; i < heroes; ++i) {
        const DataHero& hero = ListDataHero[i];
        Button* card = HeroCardButtons[i];
        card->loadTextures(CardPicture(hero.HeroName), CardPicture(hero.HeroName));
        // An unowned hero still shows its picture, but the card stays disabled and gets no mark.
        if (!Owned(hero)) continue;
        card->setEnabled(true);
        if (hero.HeroName == highlightName) HeroCardMarks[i]->setVisible(true);
        // The first slot's hero is used whichever slot is being filled. The second slot's hero is
        // used only while filling slot 2 in a two-hero mode; for slot 1 it stays open, as
        // SelectHeroClick can swap the pair.
        if (hero.HeroName == Team(0) || (hero.HeroName == Team(1) && twoHeroes && SlotIndex == 1)) {
            HeroUsedMarks[i]->setVisible(true);
            card->setEnabled(false);
        }
    }
    // An empty first slot shows the first hero.
    if (highlightName == kNoHero && SlotIndex == 0) HeroCardMarks[0]->setVisible(true);
}

void Maps::HeroCardTouch(int place, int perPage, int page, eng::Button* card) {
    using namespace eng;
    // Place 2 on page 1 is card 6 * 1 + 2 = 8.
    HeroCardIndex = perPage * page + place;
    // A repeated tap restarts the bounce, and the stopped sequence never reaches its callback, so
    // HeroBoxClick runs once, after 0.05 + 0.12 + 0.05 = 0.22 seconds.
    card->stopAllActions();
    card->runAction(Sequence::create(ScaleTo(0.05, 0.675f), ScaleTo(0.12, 0.945f), ScaleTo(0.05, 0.9f),
                                     CallFunc::create([this] { HeroBoxClick(); })));
}

void Maps::HeroBoxClick() {
    // Keeps an index without a record, such as that of a blank card, away from ListDataHero.
    if (HeroCardIndex < 0 || HeroCardIndex >= static_cast<int>(ListDataHero.size())) return;
    for (size_t i = 0; i < HeroCardMarks.size(); ++i)
        HeroCardMarks[i]->setVisible(static_cast<int>(i) == HeroCardIndex);
    // Only the panel's record changes here; the team stays as it was until SelectHeroClick. Name
    // and record must change together, since growth reads LastHero and the rest of the panel reads
    // PanelHero.
    PanelHero = ListDataHero[HeroCardIndex];
    LastHero = PanelHero.HeroName;
    ChangeDetailHero();
    Kit.PlayEffect(ScreenKit::kClickSound);
}

// ---------------------------------------------------------------- the buttons

void Maps::SelectHeroClick() {
    EffectBtClick(SelectHeroButton, true);
    Kit.PlayEffect(ScreenKit::kClickSound);
    const std::string& name = PanelHero.HeroName;
    // The same test that marks cards as used in ChangeListHero; keep the two in step.
    if (Team(0) == name || (SlotIndex == 1 && MapRules::NeedsTwoHeroes(ModeGame) && Team(1) == name)) {
        Notify("This Hero Is Used, Select Another.", 0.9f);
        return;
    }
    Database* db = Database::sharedDB();
    // Leaves before the team or the slot pictures change, so a database that won't open alters
    // nothing.
    if (!db->OpenDBWithFileName("db.db")) return;
    // Putting slot 2's hero into slot 1 swaps the two.
    if (SlotIndex == 0 && Team(1) == name) ListTeam[1] = Team(0) != kNoHero ? Team(0) : kNoHero;
    // Comes after the swap, which needs the first slot's old hero. With A and B in the slots,
    // choosing B for slot 1 first puts A in slot 2, then B in slot 1.
    ListTeam[SlotIndex] = name;
    // Both names are written because a swap changes both. The quoted names are escaped, and there
    // is no WHERE clause, so the table is treated as holding a single team row.
    const std::string statement = "UPDATE Data2Player SET Hero1Name = '" + Database::EscapeText(Team(0)) +
                                  "' , Hero2Name = '" + Database::EscapeText(Team(1)) + "' ";
    Hero1Button->setNormalImage(CardPicture(Team(0)));
    Hero1Button->setDisabledImage(CardPicture(Team(0)));
    Hero1Button->setSelectedImage(CardPicture(Team(0)));
    Hero2Button->setNormalImage(CardPicture(Team(1)));
    Hero2Button->setDisabledImage(CardPicture(Team(1)));
    Hero2Button->setSelectedImage(CardPicture(Team(1)));
    // Rebuilds the cards so that the used marks and disabled cards follow the new team.
    ChangeListHero(name);
    db->Execute(statement);
    db->CloseDB();
}

void Maps::DetailHeroClick() {
    EffectBtClick(DetailHeroButton, false);
    Kit.PlayEffect(ScreenKit::kClickSound);
    GoToScreen(ScreenId::Hero);
}

void Maps::BackHeroClick() {
    EffectBtClick(BackHeroButton, false);
    ShowHeroDetail(false);
    Kit.PlayEffect("BtBack.mp3");
}

// ---------------------------------------------------------------- the panel

void Maps::ChangeDetailHero() {
    // One flag is set per call to pick the stat.
    GrowAtk = GetGrowUpStat(true, false, false, false);
    GrowDef = GetGrowUpStat(false, true, false, false);
    GrowHp = GetGrowUpStat(false, false, true, false);
    GrowCrit = GetGrowUpStat(false, false, false, true);
    const DataHero& h = PanelHero;
    HeroNameLabel->setString(h.HeroName);
    const int need = NextLvHero();
    // Converted before dividing, as whole numbers would give 0 for any part-filled bar: 20 of 50
    // cards is 40 percent. More cards than needed count as full.
    const float percent = static_cast<float>(h.HeroNumber) / static_cast<float>(need) * 100;
    const bool full = percent >= 100;
    if (full) HeroCardBarFull->setPercentage(100);
    else HeroCardBar->setPercentage(percent);
    HeroCardBarFull->setVisible(full);
    HeroCardBar->setVisible(!full);
    HeroLevelLabel->setString(std::to_string(h.HeroLv));
    HeroCardLabel->setString(std::to_string(h.HeroNumber) + "/" + std::to_string(need));
    // A level of two digits is squeezed to fit the star.
    SetScale(HeroLevelLabel, h.HeroLv > 9 ? 0.65f : 1.0f, 0.7f);
    // Base and bonus are added first and then cut to a whole number; only CRIT keeps a decimal.
    StatLabels[0]->setString(std::to_string(static_cast<int>(h.Atk + h.AtkAdd)));
    StatLabels[1]->setString(std::to_string(static_cast<int>(h.Def + h.DefAdd)));
    StatLabels[2]->setString(std::to_string(static_cast<int>(h.Hp + h.HpAdd)));
    StatLabels[3]->setString(OneDecimal(h.Crit + h.CritAdd));
    StatGrowLabels[0]->setString("(" + std::to_string(static_cast<int>(GrowAtk)) + ")");
    StatGrowLabels[1]->setString("(" + std::to_string(static_cast<int>(GrowDef)) + ")");
    StatGrowLabels[2]->setString("(" + std::to_string(static_cast<int>(GrowHp)) + ")");
    StatGrowLabels[3]->setString("(" + OneDecimal(GrowCrit) + ")");
}

// Leaves out the two card bars, because which of them may show depends on the record.
Maps::Nodes Maps::HeroPanelNodes() const {
    Nodes nodes{HeroPanelBack,   HeroPanelTitleBack, HeroPanelTitle,   HeroCards,       HeroNameLabel,
                HeroCardBarBack, HeroLevelStar,      HeroLevelLabel,   HeroCardLabel,   DetailHeroButton,
                SelectHeroButton, BackHeroButton,    DetailHeroLabel,  SelectHeroLabel, BackHeroLabel};
    for (int i = 0; i < 4; ++i) nodes.insert(nodes.end(), {StatFields[i], StatCaptions[i], StatLabels[i], StatGrowLabels[i]});
    return nodes;
}

void Maps::SetHeroPanel(bool show) {
    SetVisible(HeroPanelNodes(), show);
    // Shown, only the card bar the panel's record picked shows (ChangeDetailHero).
    if (!show) SetVisible({HeroCardBar, HeroCardBarFull}, false);
    for (eng::MenuItemImage* b : {DetailHeroButton.get(), SelectHeroButton.get(), BackHeroButton.get()})
        b->setEnabled(show);
}

void Maps::ShowHeroDetail(bool show) {
    SetHeroPanel(show);
    // The middle of the map panel gives way to the hero panel, and comes back after it: the
    // difficulties only on a story map's (the event map has none).
    SetVisible(PanelMiddle(), !show);
    // The levels return only when the hero panel closes on a node below kEventNode.
    const bool levels = !show && MapIndex < kEventNode;
    SetVisible(LevelNodes(), levels);
    BattleGlow->setVisible(!show);
    for (eng::MenuItemImage* b : {EasyButton.get(), NormalButton.get(), HardButton.get()}) b->setEnabled(levels);
    SetRewardOpacity(show ? 0 : 255);
    if (show) {
        FirstWinLabel2->stopAllActions();
        return;
    }
    Hero1Button->setEnabled(true);
    Hero2Button->setEnabled(true);
}

// ---------------------------------------------------------------- lookups

float Maps::GetGrowUpStat(bool atk, bool def, bool hp, bool crit) const {
    return MapRules::GrowUpStat(LastHero, atk, def, hp, crit);
}

int Maps::NextLvHero() const { return HeroRules::NextLvHero(PanelHero.HeroLv); }

DataHero Maps::GetHeroByName(const std::string& name) const {
    DataHero hero;  // the record's defaults: Lee at level 1, everything else 0
    // No early exit, so of two rows with the same name the later one wins.
    for (const DataHero& row : ListDataHero)
        if (row.HeroName == name) hero = row;
    return hero;
}
