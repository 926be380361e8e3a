#pragma once

#include <string>

// The fight's set-up choices that need no node: the stage of a mode and map (background, music,
// clock, boss map, coin bags), the tutorial flags of a fight, and how many of its per-frame steps
// a frame makes. Modes up to 10 are story modes
// (1 to 5 occur), 11 to 15 the event modes.
class FightRules {
public:
    static bool IsEventMode(int mode) { return mode > 10; }

    // The fight's per-frame steps (a walk's step, a car's, the scrolls') are the distances of a
    // sixtieth of a second; a frame of `dt` seconds makes dt / kFrameStep of them (exactly 1 at
    // 60 frames a second, 0 for a frame of no time), so the fight moves by time at any rate.
    static constexpr float kFrameStep = 1.0f / 60.0f;
    static float FrameSteps(float dt) { return dt / kFrameStep; }

    struct Stage {
        std::string Background = "Map_ChinaTown.jpg";
        std::string Music = "MapHK.mp3";  // the map's or the event's; the tutorial fight plays its own
        int TimeLeft = 0;                 // seconds on the clock; 0 is no clock
        bool BossMap = false;             // story fights on maps 11, 22, 33, 44 and 55
        int Bags = 0;                     // coin bags of mode 11
    };
    // An event fight carries its saga's boss map number but never is a boss map. A map outside
    // 1 to 55 in a story mode keeps the first saga's background and music.
    static Stage StageFor(int mode, int map);

    // The tutorial flags of a fight from the stored steps of the first (`tutorial`) and second
    // (`tutorial2`) fight tutorials; the stored keys themselves stay as they are. A second
    // tutorial left at a later step (6 after its sweep throw, or any step a save holds) starts
    // again from step 1, its grab: each later step needs what the moves before it left on the
    // stage.
    struct Tutorials {
        bool IsIntro = false;      // the first fight's intro cutscene
        bool IsTutorial1 = false;  // the first fight tutorial's hints
        bool IsTutorial2 = false;  // the second fight tutorial (map 2)
        int Tutorial2 = 0;         // the fight's copy of the second tutorial's step
    };
    static Tutorials TutorialsFor(int map, int tutorial, int tutorial2);
    // The fight's copy of the stored first-tutorial step in a fight of `mode`. Steps 2 to 4 are the
    // intro's own and are never stored: one found in a hand-edited save replays the intro from its
    // start, as a fight left during the intro does, instead of holding a fight that nothing would
    // release. The intro walks a hero into the gang's car, so it plays only in a story mode: an
    // event fight reads an intro step as 0 and is fought as any other.
    static int StoredTutorialStep(int stored, int mode);
    // Steps 1 to 4 of the first tutorial build the intro's cast and play its music.
    static bool IsIntroStep(int tutorial) { return tutorial >= 1 && tutorial <= 4; }
};
