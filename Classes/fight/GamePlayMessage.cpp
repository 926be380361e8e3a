// The two overlays that stop the fight: the pause menu (Resume, Replay, Home) and the message
// dialog of the replay and continue offers, each paid for with a rewarded video. The wait for the
// video's reward and the countdown after it are the frame's (GamePlayLoop.cpp).
#include <algorithm>
#include <initializer_list>
#include <string>

#include "engine/Engine.h"
#include "engine/actions/Actions.h"
#include "engine/input/InputMap.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "fight/GamePlay.h"
#include "kit/DesignLayout.h"
#include "kit/KitNodes.h"
#include "kit/KitRow.h"
#include "kit/ScreenId.h"
#include "save/AdmobHelper.h"
#include "save/StoredKeys.h"

namespace {

constexpr const char* kClick = "BtClick.wav";
constexpr const char* kGrayFont = "fonts/GrayFont.fnt";
constexpr const char* kYellowFont = "fonts/YellowFont.fnt";
// The pause key's name in the controls file.
constexpr const char* kPauseKey = "PauseButton";
// What the dialog says when "Yes" or "Watch" finds no video to show.
constexpr const char* kNoVideoText = "No video is ready now. Try again later.";
constexpr float kNoVideoScale = 0.6f;
constexpr float kNoVideoWidth = 540;  // design units inside the dialog's panel

}  // namespace

// ---- the dialog's nodes

void GamePlay::CreateMessage() {
    using namespace eng;
    const DesignLayout layout = DesignLayout::Current();
    MessageMenu = Menu::create();
    MessageMenu->setName("MessageMenu");
    MessageMenu->setPosition(0, 0);
    addChild(MessageMenu.get(), 9998);

    MessageDimmer = KitNodes::Image(this, {"MessageDimmer", {0, 0}, {1, 20}, 0}, "BgBlack.png", layout);
    MessageDimmer->setOpacity(150);
    MessageDimmer->setVisible(false);
    MessagePanel = KitNodes::Image(this, {"MessagePanel", {0, -50}, {0, 0}, 9997}, "BgDetail.png", layout);
    auto text = [&](const char* name, const char* font, const char* words, Vec2 at, Vec2 scale) {
        return KitNodes::Text(this, {name, at, scale, 9999}, font, words, KitNodes::kMiddle, layout);
    };
    MessageTitle = text("MessageTitle", kGrayFont, "MESSAGE", {0, 95}, {0.95f, 0.95f});
    CountdownLabel = text("CountdownLabel", "fonts/GreenFont.fnt", "3", {0, -50}, {3, 3});
    MessageText1 = text("MessageText1", kGrayFont, "", {0, -10}, {0.75f, 0.75f});
    MessageText2 = text("MessageText2", kGrayFont, "", {0, -90}, {0.75f, 0.75f});
    NoVideoLabel = text("NoVideoLabel", kGrayFont, kNoVideoText, {0, -145}, {kNoVideoScale, kNoVideoScale});
    OkLabel = text("OkLabel", kYellowFont, "Watch", {-110, -202}, {0.72f, 0.72f});
    OkButton = KitNodes::Button(MessageMenu.get(), {"OkButton", {-110, -200}, {1.25f, 1.1f}, 0}, "BtMessage.png",
                                [this] { OkMessClick(); }, layout);
    CancelLabel = text("CancelLabel", kYellowFont, "Cancel", {110, -202}, {0.72f, 0.72f});
    CancelButton = KitNodes::Button(MessageMenu.get(), {"CancelButton", {110, -200}, {1.25f, 1.1f}, 0},
                                    "BtMessage.png", [this] { CancelMessClick(); }, layout);
    for (Node* node : std::initializer_list<Node*>{MessagePanel.get(), MessageTitle.get(), CountdownLabel.get(),
                                                   MessageText1.get(), MessageText2.get(), NoVideoLabel.get(),
                                                   OkLabel.get(), OkButton.get(), CancelLabel.get(),
                                                   CancelButton.get()})
        node->setVisible(false);
    OkButton->setEnabled(false);
    CancelButton->setEnabled(false);
}

// ---- the dialog

void GamePlay::ShowMessage(bool show) {
    using namespace eng;
    const DesignLayout layout = DesignLayout::Current();
    // A close that overtakes an opening (or the other way round) cuts the earlier one short.
    MessagePanel->stopAllActions();
    NoVideoLabel->setVisible(false);
    if (show) {
        MessageDimmer->setVisible(true);
        MessagePanel->setVisible(true);
        IsPauseGame = true;
        IsShowMessage = true;
        MessagePanel->runAction(Sequence::create(
            Spawn::create(FadeIn::create(0.07), layout.ScaleAction(0.07, 1.1f)),
            CallFunc::create([](Node* panel) {
                GamePlay* fight = static_cast<GamePlay*>(panel->getParent());
                for (Node* node : fight->MessageContents()) node->setVisible(true);
                for (MenuItemImage* button : {fight->OkButton.get(), fight->CancelButton.get()}) {
                    button->setVisible(true);
                    button->setEnabled(true);
                }
                fight->ShowActionBt(false);
            }),
            layout.ScaleAction(0.03, 0.95f), layout.ScaleAction(0.02, 1.05f)));
        return;
    }
    for (Node* node : MessageContents()) node->setVisible(false);
    for (MenuItemImage* button : {OkButton.get(), CancelButton.get()}) {
        button->setVisible(false);
        button->setEnabled(false);
    }
    MessagePanel->runAction(Sequence::create(
        Spawn::create(FadeOut::create(0.02), layout.ScaleAction(0.02, 0, 1.1f)), CallFunc::create([](Node* panel) {
            GamePlay* fight = static_cast<GamePlay*>(panel->getParent());
            fight->MessageDimmer->setVisible(false);
            panel->setVisible(false);
            // With an offer pending the fight stays stopped while the frame watches its reward.
            if (fight->IsReplayMessage || fight->IsRecoverMessage) return;
            fight->IsPauseGame = false;
            fight->IsShowMessage = false;
            fight->ShowActionBt(true);
        })));
}

void GamePlay::OkMessClick() {
    AdmobHelper::TapTic();
    OkButton->setEnabled(false);
    if (!IsReplayMessage && !IsRecoverMessage) return;
    if (IsWatchVideo) return;  // the video this offer asked for is still on its way
    // No video to pay with, or one whose reward could not be kept (which is not shown): the
    // dialog stays up and says so, the fight stays stopped, and the player can try again or refuse.
    std::string whyNot = kNoVideoText;
    const bool shown = AdmobHelper::IsVideoRequest() &&
                       (IsReplayMessage ? AdmobHelper::ShowReplayVideo(whyNot) : AdmobHelper::ShowRecoverVideo(whyNot));
    if (!shown) {
        if (IsMusicOn) eng::Engine::get().audio().playEffect(kClick);
        SayWhyNoVideo(whyNot);
        OkButton->setEnabled(true);
        return;
    }
    NoVideoLabel->setVisible(false);
    // Only a completion the host reports after this show counts for it.
    IsWatchVideo = true;
    IsVideoFresh = !AdmobHelper::IsComplete();
}

// The line under the dialog's texts, kept inside the panel: a long one (a reward that cannot be
// kept says why) breaks after its first clause and shrinks to the panel's width.
void GamePlay::SayWhyNoVideo(std::string line) {
    if (const size_t colon = line.find(": "); colon != std::string::npos) line.replace(colon, 2, ":\n");
    NoVideoLabel->setString(line);
    const DesignLayout layout = DesignLayout::Current();
    const float width = NoVideoLabel->getContentSize().width;
    const float scale = width > 0 ? std::min(kNoVideoScale, kNoVideoWidth / width) : kNoVideoScale;
    layout.SetScale(NoVideoLabel.get(), scale, scale);
    NoVideoLabel->setVisible(true);
}

void GamePlay::CancelMessClick() {
    AdmobHelper::TapTic();
    ShowMessage(false);
    CancelButton->setEnabled(false);
    eng::Store& store = eng::Engine::get().store();
    if (IsReplayMessage) {
        if (ModeGame > 10) {
            // An event fight ends with what it has scored so far.
            StoreEventOutcome();
        } else {
            store.setInteger(kUserWinGame, 0);
        }
        MoveSceneVictory();
    } else if (IsRecoverMessage) {
        store.setInteger(kUserWinGame, 0);
        MoveSceneVictory();
    }
}

// ---- the pause menu

void GamePlay::FreezeFight(bool frozen) {
    for (auto* list : {&Heroes, &Enemies})
        for (const eng::RefPtr<Character>& c : *list) {
            if (frozen) c->PauseHero();
            else c->ResumeHero();
        }
    if (CountCars > 0)
        for (const eng::RefPtr<Cars>& car : ListCars) car->PauseCar(frozen);
}

std::vector<eng::Node*> GamePlay::MessageContents() const {
    return {MessageTitle.get(), MessageText1.get(), MessageText2.get(), OkLabel.get(), CancelLabel.get()};
}

void GamePlay::ShowPauseButtons(bool shown) {
    for (eng::MenuItemImage* button : {HomeButton.get(), ReplayButton.get(), ResumeButton.get()}) {
        button->setVisible(shown);
        button->setEnabled(shown);
    }
}

void GamePlay::MapPauseKey(eng::Node* button) {
    eng::InputMap& map = eng::InputMap::instance();
    if (map.isRegistered(kPauseKey) && button) map.registerButton(kPauseKey, button);
}

void GamePlay::ShowPauseMenu(bool show) {
    using namespace eng;
    const DesignLayout layout = DesignLayout::Current();
    // An opening overtaken by a close (or the other way round) is cut short.
    PausePanel->stopAllActions();
    if (show) {
        Dimmer->setVisible(true);
        PausePanel->setVisible(true);
        PausePanel->runAction(Sequence::create(
            layout.ScaleAction(0.2, 1.15f, 1.0f), CallFunc::create([](Node* panel) {
                GamePlay* fight = static_cast<GamePlay*>(panel->getParent());
                fight->PauseTitle->setVisible(true);
                fight->PauseButton->setVisible(false);
                fight->PauseButton->setEnabled(false);
                fight->ShowPauseButtons(true);
                fight->IsPauseGame = true;
                fight->FreezeFight(true);
                fight->pause();  // the frame update and the scene's own timed steps
                fight->ShowActionBt(false);
                // The pause key now resumes.
                fight->MapPauseKey(fight->ResumeButton.get());
            })));
        return;
    }
    // Kept as the game has it: closing the menu thaws every combatant, even under a cut-in.
    PauseTitle->setVisible(false);
    PauseButton->setVisible(true);
    PauseButton->setEnabled(true);
    ShowPauseButtons(false);
    IsPauseGame = false;
    FreezeFight(false);
    resume();
    MapPauseKey(PauseButton.get());
    PausePanel->runAction(Sequence::create(layout.ScaleAction(0.15, 0), CallFunc::create([](Node* panel) {
                                               GamePlay* fight = static_cast<GamePlay*>(panel->getParent());
                                               fight->Dimmer->setVisible(false);
                                               panel->setVisible(false);
                                               fight->ShowActionBt(true);
                                           })));
}

void GamePlay::PauseClick() {
    if (IsMusicOn) {
        eng::Audio& audio = eng::Engine::get().audio();
        audio.playEffect(kClick);
        audio.stopAllEffects();  // the click with them
        audio.pauseMusic();
    }
    AdmobHelper::TapTic();
    ShowPauseMenu(true);
}

void GamePlay::ResumeClick() {
    if (IsMusicOn) {
        eng::Audio& audio = eng::Engine::get().audio();
        audio.resumeAllEffects();
        audio.resumeMusic();
        audio.playEffect(kClick);
    }
    AdmobHelper::TapTic();
    ShowPauseMenu(false);
}

void GamePlay::ReplayClick() {
    using namespace eng;
    if (IsMusicOn) Engine::get().audio().playEffect(kClick);
    AdmobHelper::TapTic();
    // The dialog's animation needs the scene running; the combatants and the music stay paused.
    resume();
    IsPauseGame = true;
    PauseButton->setEnabled(false);
    PauseButton->setVisible(true);  // shown, but it takes no press under the dialog
    ShowPauseButtons(false);
    PausePanel->stopAllActions();
    for (Node* node : std::initializer_list<Node*>{Dimmer.get(), PausePanel.get(), PauseTitle.get()})
        node->setVisible(false);
    MapPauseKey(PauseButton.get());
    ShowActionBt(false);
    AttackButton->setEnabled(false);

    MessageText1->setString("Watch Video to replay game.");
    MessageText2->setString("Or end this game now.");
    OkLabel->setString("Watch");
    CancelLabel->setString("End");
    IsReplayMessage = true;
    ShowMessage(true);
}

void GamePlay::HomeClick() {
    using namespace eng;
    resume();  // so that the step below runs
    AdmobHelper::TapTic();
    for (MenuItemImage* button : {HomeButton.get(), ReplayButton.get(), ResumeButton.get()}) button->setEnabled(false);
    // The fight runs on for the wait, but takes no tap: it is on its way out.
    LeaveAfter(this, 0.1, [this] {
        if (IsMusicOn) {
            Audio& audio = Engine::get().audio();
            audio.playEffect(kClick);
            audio.stopMusic();
            audio.playMusic("BgSound.mp3", true);
        }
        // A first fight left by Home counts as its tutorial done.
        if (Tutorial > 0) Engine::get().store().setInteger(kUserTutorial, 0);
        GoToScreen(ScreenId::Home);
    });
}
