#include "rules/FightRules.h"

namespace {

// The five sagas in map order: the background stem and the music of their story fights.
struct Saga {
    const char* stem;
    const char* music;
};
constexpr Saga kSagas[5] = {
    {"Map_ChinaTown", "MapHK.mp3"},  {"Map_Lasvegas", "MapLV.mp3"},   {"Map_NewYork", "MapNY.mp3"},
    {"Map_NinjaVilla", "MapNV.mp3"}, {"Map_CenterCity", "MapCC.mp3"},
};

}  // namespace

FightRules::Stage FightRules::StageFor(int mode, int map) {
    Stage stage;
    switch (mode) {
        case 11:
            stage.Background = "Map_NewYork.jpg";
            stage.Music = "EventCar.mp3";
            stage.Bags = 4;
            break;
        case 12: stage.Background = "Map_ChinaTown.jpg"; stage.Music = "EventBeatRun.mp3"; break;
        case 13: stage.Background = "Map_Lasvegas.jpg"; stage.Music = "EventBeatBox.mp3"; break;
        case 14: stage.Background = "Map_NinjaVilla.jpg"; stage.Music = "EventNinja.mp3"; break;
        case 15: stage.Background = "Map_CenterCity.jpg"; stage.Music = "EventCar.mp3"; break;
        default:
            if (mode <= 10 && map >= 1 && map <= 55) {
                const Saga& saga = kSagas[(map - 1) / 11];
                stage.BossMap = map % 11 == 0;
                stage.Background = std::string(saga.stem) + (stage.BossMap ? "_Boss.jpg" : ".jpg");
                stage.Music = saga.music;
            }
            break;
    }
    if (mode >= 11 && mode <= 15) stage.TimeLeft = 75;
    else if (mode == 2 || mode == 4 || mode == 5) stage.TimeLeft = 120;
    return stage;
}

FightRules::Tutorials FightRules::TutorialsFor(int map, int tutorial, int tutorial2) {
    Tutorials t;
    t.Tutorial2 = tutorial2;
    if (map == 1 && tutorial == 0) {
        t.Tutorial2 = 0;
        return t;
    }
    if (tutorial == 1) {
        t.IsIntro = true;
        t.Tutorial2 = 0;
    } else if (tutorial > 9) {
        t.Tutorial2 = 0;
    } else if (tutorial == 4) {
        t.IsTutorial1 = true;
        t.Tutorial2 = 0;
    }
    if (map == 2 && t.Tutorial2 >= 1 && tutorial == 0) {
        t.IsTutorial2 = true;
        // Only its first step sets a lesson up: the later ones need the enemy the earlier moves
        // left held or kneeling by the hero, which a new fight does not have.
        t.Tutorial2 = 1;
    }
    return t;
}

int FightRules::StoredTutorialStep(int stored, int mode) {
    if (!IsIntroStep(stored)) return stored;
    return IsEventMode(mode) ? 0 : 1;
}
