// The reward-video panel: its window pops in over the dark cover with the panel's nodes and the
// watch button, and goes again. Its counts, tiers and claims come with the daily video tiers,
// which fill the panel as it opens.
#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "screens/home/HomeMenu.h"
#include "shell/AdmobHelper.h"

namespace {

std::vector<eng::Node*> PanelNodes(const HomeMenu& h) {
    std::vector<eng::Node*> nodes = {h.VideoTitleLabel, h.VideoBarBack,    h.VideoBar,      h.WatchVideoButton,
                                     h.WatchVideoLabel, h.VideoTotalLabel, h.VideoCountLabel, h.VideoCoinsText,
                                     h.VideoFullText,   h.VideoResetText,  h.VideoCloseButton};
    for (const auto& n : h.VideoDots) nodes.push_back(n);
    for (const auto& n : h.VideoTierButtons) nodes.push_back(n);
    for (const auto& n : h.VideoAmountLabels) nodes.push_back(n);
    for (const auto& n : h.VideoStepLabels) nodes.push_back(n);
    return nodes;
}

}  // namespace

void HomeMenu::RewardClick() {
    EffectBtClick(RewardButton, true);
    PlayEffect("Warning.mp3");
    ShowRewardVideo(true);
}

void HomeMenu::ShowRewardVideo(bool show) {
    using namespace eng;
    if (show) {
        IsVideoPanelShown = true;
        Kit.Lock.Take(kVideoPanelHold);
        VideoCover->setVisible(true);
        VideoPanelWindow->setVisible(true);
        VideoPanelWindow->stopAllActions();
        VideoPanelWindow->setPosition(design_.Centre());
        VideoPanelWindow->runAction(Sequence::create(
            Spawn::create(FadeIn::create(0.07), ScaleTo::create(0.07, design_.ScaleX(1.8f), design_.ScaleY(1.7f))),
            CallFunc::create([this] {
                for (Node* n : PanelNodes(*this)) n->setVisible(true);
                VideoCloseButton->setEnabled(true);
                WatchVideoButton->setEnabled(true);
            }),
            ScaleTo::create(0.03, design_.ScaleX(1.55f), design_.ScaleY(1.45f)),
            ScaleTo::create(0.02, design_.ScaleX(1.6f), design_.ScaleY(1.5f))));
        return;
    }
    if (!IsVideoPanelShown) return;
    IsVideoPanelShown = false;
    VideoPanelWindow->stopAllActions();
    VideoPanelWindow->runAction(Sequence::create(
        CallFunc::create([this] {
            for (Node* n : PanelNodes(*this)) n->setVisible(false);
            for (auto& glow : VideoTierGlows) {
                glow->stopAllActions();
                glow->setVisible(false);
            }
            for (auto& label : VideoClaimedLabels) label->setVisible(false);
            for (MenuItemImage* b : {VideoCloseButton.get(), WatchVideoButton.get()}) b->setEnabled(false);
            for (auto& b : VideoTierButtons) b->setEnabled(false);
        }),
        Spawn::create(FadeOut::create(0.13), ScaleTo::create(0.13, design_.ScaleX(1.35f), 0.0f),
                      MoveTo::create(0.13, design_.Point(217, 739))),
        CallFunc::create([this] {
            VideoCover->setVisible(false);
            VideoPanelWindow->setVisible(false);
            VideoPanelWindow->setScale(0);
            Kit.Lock.Release(kVideoPanelHold);
        }),
        DelayTime::create(0.05), CallFunc::create([this] { VideoPanelWindow->setPosition(design_.Centre()); })));
}

void HomeMenu::WatchVideoClick() {
    EffectBtClick(WatchVideoButton, false);
    AdmobHelper::TapTic();
    if (AdmobHelper::IsVideoRequest()) AdmobHelper::ShowRewardVideo();
}

void HomeMenu::CloseRewardClick() {
    EffectBtClick(VideoCloseButton, false);
    AdmobHelper::TapTic();
    PlayEffect("BtBack.mp3");
    ShowRewardVideo(false);
}
