// The daily mission board and the home tutorial. The board here is its frame: a panel over the
// screen with its own button menu and a way back; the day's missions, their counters, claims,
// milestones and the daily reset fill it with the daily missions. The home tutorial's steps
// (their nodes, hints and the hold they keep on the buttons under kTutorialHold) start from
// CreateTutorial and SetTutorial; until they are written a tutorial step shows nothing and
// holds nothing, so the screen stays usable.
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "kit/KitNodes.h"
#include "screens/home/HomeMenu.h"

void HomeMenu::CreateMission() {
    MissionBoardMenu = eng::Menu::create();
    MissionBoardMenu->setName("MissionBoardMenu");
    addChild(MissionBoardMenu, 950);
    MissionBoardMenu->setPosition(0, 0);
    MissionBoard = KitNodes::Image(this, {"MissionBoard", {0, 0}, {1.6f, 1.5f}, 940}, "BgDetail.png", design_);
    MissionBoardTitle = KitNodes::Text(this, {"MissionBoardTitle", {0, 230}, {0.9f, 0.9f}, 945}, "fonts/YellowFont.fnt",
                                       "Daily Mission", KitNodes::kMiddle, design_);
    MissionBackButton = KitNodes::Button(MissionBoardMenu, {"MissionBackButton", {440, 260}, {1, 1}}, "CloseBt.png",
                                         [this] {
                                             EffectBtClick(MissionBackButton, false);
                                             PlayEffect("BtBack.mp3");
                                             ShowMission(false);
                                         },
                                         design_);
    MissionBoard->setVisible(false);
    MissionBoardTitle->setVisible(false);
    MissionBackButton->setVisible(false);
    MissionBackButton->setEnabled(false);
}

void HomeMenu::ShowMission(bool show) {
    IsMissionShown = show;
    MissionBoard->setVisible(show);
    MissionBoardTitle->setVisible(show);
    MissionBackButton->setVisible(show);
    MissionBackButton->setEnabled(show);
    if (show) {
        Kit.Lock.Take(kMissionHold);
        ShowMarks(false);
    } else {
        Kit.Lock.Release(kMissionHold);
        if (PanelIn && TutChest == 0) ShowMarks(true);
    }
}

void HomeMenu::MissionClick() {
    EffectBtClick(MissionButton, false);
    PlayEffect(ScreenKit::kClickSound);
    ShowMission(true);
}

void HomeMenu::CheckRefreshMission() {}

void HomeMenu::CreateTutorial() {}

void HomeMenu::SetTutorial() {}
