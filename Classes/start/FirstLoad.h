#pragma once

#include <string>

#include "engine/nodes/Layer.h"
#include "engine/base/RefPtr.h"

namespace eng {
class Label;
class Scene;
class Sprite;
}  // namespace eng

// The first loading screen: the title animation over the background picture while the game decides
// between its first run (every stored default, the database created and seeded, then the tutorial
// fight) and a later run (the home screen, or the fight again while its tutorial is unfinished).
class FirstLoad : public eng::Layer {
public:
    // A new scene holding one first loading screen, already initialised. With `openInstead` (a
    // name in the Screens table) the screen opens that one when it leaves, in place of the fight or
    // the home screen, and writes none of their hand-off keys: the stored ones choose what it shows.
    static eng::Scene* createScene(const std::string& openInstead = {});
    static FirstLoad* create();

    ~FirstLoad() override;
    void onEnter() override;
    void onExit() override;
    bool init() override;

    // Builds the loading label and starts the first-run or the later-run sequence.
    void loadDefaultSetting();
    // Now as a time stamp "hour:minute:second,day:month:year"; also sets TodayDay.
    std::string CurrentTime();

    eng::RefPtr<eng::Sprite> BgGame;
    eng::RefPtr<eng::Sprite> BgCharacter;
    eng::RefPtr<eng::Sprite> BgOverText;
    eng::RefPtr<eng::Sprite> TitleText;
    eng::RefPtr<eng::Sprite> SubtitleText;
    eng::RefPtr<eng::Sprite> TitleGlow;
    eng::RefPtr<eng::Sprite> SubtitleGlow;
    eng::RefPtr<eng::Label> LoadingLabel;
    int TodayDay = 0;
    // The screen to open when leaving, "" for the usual choice.
    std::string OpenInstead;

private:
    eng::Sprite* AddImage(const std::string& image, const char* name, float up, float sx, float sy);
    void StartTitleAnimation();
    // The first run's work: the stamp, the database with its five tables, every stored default.
    // Any marker below 1 (never written, or a hand-edited save) sets up.
    void FirstRunSetUp();
    // The tutorial fight on map 1, in the first story mode.
    void OpenTutorialFight();
    void LaterRunExit();
    // Opens OpenInstead when one is set; false leaves the usual choice to the caller.
    bool OpenRequestedScreen();
};
