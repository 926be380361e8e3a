#pragma once

#include <string>

// The course of a story fight that needs no node: the clock and how it reads, the texts of the
// continue offer, what follows a cleared wave, where the walk on to the next wave ends, and the
// result banner's picture. Story modes are 1 to 10 (1 to 5 occur), event modes 11 to 15.
class RoundRules {
public:
    // ---- the clock
    // Modes 2, 4 and 5 and every event mode fight against the clock; 1 and 3 have none.
    static bool HasClock(int mode) { return mode == 2 || mode == 4 || mode == 5 || mode > 10; }
    static bool IsTimedStory(int mode) { return mode == 2 || mode == 4 || mode == 5; }
    // One frame of the clock: `second` gathers frame time; once it reaches a whole second the
    // clock drops by one and the gathering starts again from 0 (what is over the second is lost,
    // so a long frame takes one second only).
    struct Clock {
        float Second = 0;
        int Left = 0;
        bool Ticked = false;
    };
    static Clock Tick(float second, int left, float dt);
    // The clock's and the event counters' reading: two digits from 0 to 9 ("07"), else "%d".
    static std::string TwoDigits(int value);

    // ---- the continue offer
    struct Offer {
        const char* Text1 = "";
        const char* Text2 = "";
        const char* Ok = "";
        const char* Cancel = "";
    };
    // The offer after a fall, or after the clock of a timed story mode ran out.
    static Offer ContinueOffer(bool timeOut);

    // ---- after a cleared wave
    enum class Next {
        Wait,       // nothing follows (a round no rule knows)
        NextWave,   // GoNextRound
        BossRound,  // GoRoundBoss
        BossOutro,  // EndBossEvent, which ends in victory
        Victory,
    };
    // `round` the wave just cleared (4 the boss round), on a saga's boss map or not.
    static Next AfterWave(int mode, int round, bool bossMap);

    // ---- walking on
    // Whether the walk after a cleared wave has brought the two background copies (x absolute, in
    // design units) to where the next wave stands. `round` is the wave to come: 2 after the first
    // wave, 3 after the second; each walk scrolls 1000.5 units on from where the last one ended.
    static bool WalkEnded(int round, float bg1, float bg2);

    // ---- the result banner
    // The picture of the banner for the stored outcome: story victory (1 or more), defeat, or a
    // timed mode's time-out; an event fight shows its time-out or defeat. nullptr: a negative
    // story outcome leaves the picture as it is.
    static const char* BannerImage(int mode, int winGame, int timeLeft);
};
