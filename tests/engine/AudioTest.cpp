/*
 * Checks the music and effect states that Audio reports to the game, the record it keeps of the
 * calls made, and the orders it passes on to its output. The fixture installs an output that turns
 * each order into a word in a list, so a test can compare what the game sees with what the mixer
 * was told. The two may differ: a call without effect, a muted Audio or a sound that can't be
 * found still shows in the record while the mixer hears less. Most expectations build on the calls
 * before them, so their order within a test matters.
 */
#include "engine/platform/Audio.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using eng::Audio;
using MS = Audio::MusicState;
using ES = Audio::EffectState;

// Writes what the mixer is told, one word a call.
struct FakeOutput : eng::AudioOutput {
    // Not owned: it points at the fixture's list, which the tests read after the output itself has
    // been handed to Audio.
    std::vector<std::string>* log;
    explicit FakeOutput(std::vector<std::string>* l) : log(l) {}
    void playMusic(const std::string& p, bool loop) override { log->push_back("music " + p + (loop ? " loop" : "")); }
    void stopMusic() override { log->push_back("stopMusic"); }
    void pauseMusic() override { log->push_back("pauseMusic"); }
    void resumeMusic() override { log->push_back("resumeMusic"); }
    // Logs only the id and the path. The unnamed arguments are dropped, so the list of words can't
    // show them; a test that cares about them has to look at the call record.
    void playEffect(int id, const std::string& p, bool, float, float, float) override {
        log->push_back("effect " + std::to_string(id) + " " + p);
    }
    void stopAllEffects() override { log->push_back("stopAllEffects"); }
    void pauseAllEffects() override { log->push_back("pauseAllEffects"); }
    void resumeAllEffects() override { log->push_back("resumeAllEffects"); }
};

struct AudioTest : ::testing::Test {
    Audio audio;
    std::vector<std::string> heard;
    // Audio takes ownership of the output through the unique_ptr, while the words land in the
    // fixture's own heard.
    void SetUp() override { audio.setOutput(std::make_unique<FakeOutput>(&heard)); }
};

TEST_F(AudioTest, MusicRulesStepByStep) {
    // Each step: the call, then the state and file the game would see, and what the mixer heard.
    struct Step {
        const char* op;
        const char* file;
        MS state;
        const char* description;
        const char* mixer;  // nullptr: the mixer is not told
    };
    // All rows act on one Audio, each starting from the state the row above left behind, so a row
    // can't be moved or removed alone. The description is "none" both before any music and after a
    // stop, though the state tells the two apart.
    const Step steps[] = {
        {"resume", "", MS::None, "none", nullptr},  // nothing was paused
        {"pause", "", MS::None, "none", nullptr},
        {"play", "home.mp3", MS::Playing, "home.mp3", "music home.mp3 loop"},
        {"pause", "", MS::Paused, "home.mp3", "pauseMusic"},
        {"pause", "", MS::Paused, "home.mp3", nullptr},
        {"resume", "", MS::Playing, "home.mp3", "resumeMusic"},
        {"resume", "", MS::Playing, "home.mp3", nullptr},
        {"pause", "", MS::Paused, "home.mp3", "pauseMusic"},
        {"play", "fight.mp3", MS::Playing, "fight.mp3", "music fight.mp3 loop"},  // clears the pause
        {"stop", "", MS::Stopped, "none", "stopMusic"},
        {"resume", "", MS::Stopped, "none", nullptr},  // starts nothing after a stop
        {"play", "map.mp3", MS::Playing, "map.mp3", "music map.mp3 loop"},
        {"pause", "", MS::Paused, "map.mp3", "pauseMusic"},
        {"stop", "", MS::Stopped, "none", "stopMusic"},  // a paused tune stops too
        {"resume", "", MS::Stopped, "none", nullptr},
        {"stop", "", MS::Stopped, "none", nullptr},
    };
    for (const Step& s : steps) {
        // Remembers the length of the list, so that a row can also prove that its call added
        // nothing.
        size_t before = heard.size();
        // As a std::string, the comparisons below look at the text; two char pointers would be
        // compared by address.
        std::string op = s.op;
        if (op == "play") audio.playMusic(s.file, true);
        else if (op == "pause") audio.pauseMusic();
        else if (op == "resume") audio.resumeMusic();
        else audio.stopMusic();
        SCOPED_TRACE(op + " " + s.file);
        EXPECT_EQ(audio.musicState(), s.state);
        EXPECT_EQ(audio.musicDescription(), s.description);
        if (s.mixer) {
            // Exactly one new word is required, and the assertion also protects back(), which must
            // not be called on an empty list.
            ASSERT_EQ(heard.size(), before + 1);
            EXPECT_EQ(heard.back(), s.mixer);
        } else {
            EXPECT_EQ(heard.size(), before);
        }
    }
    // Every call is recorded, effective or not.
    EXPECT_EQ(audio.calls().size(), std::size(steps));
}

// Follows three effects through pause, resume and stop. A pause holds only the effects playing at
// that moment, and a stop is final for its ids.
TEST_F(AudioTest, EffectsPauseResumeAndStoppedStayStopped) {
    int a = audio.playEffect("punch.mp3");
    int b = audio.playEffect("kick.mp3", true);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    audio.pauseAllEffects();
    EXPECT_EQ(audio.effectState(a), ES::Paused);
    EXPECT_EQ(audio.effectState(b), ES::Paused);
    int c = audio.playEffect("coin.mp3");  // new effects play while others are held
    EXPECT_EQ(audio.effectState(c), ES::Playing);
    audio.resumeAllEffects();
    EXPECT_EQ(audio.effectState(a), ES::Playing);
    EXPECT_EQ(audio.effectState(b), ES::Playing);

    audio.stopAllEffects();
    audio.resumeAllEffects();
    EXPECT_EQ(audio.effectState(a), ES::Stopped);
    EXPECT_EQ(audio.effectState(b), ES::Stopped);
    EXPECT_EQ(audio.effectState(c), ES::Stopped);
    // The pause must not turn a stopped effect into a paused one, since the resume after it would
    // then bring the sound back.
    audio.pauseAllEffects();
    audio.resumeAllEffects();
    EXPECT_EQ(audio.effectState(b), ES::Stopped);

    int d = audio.playEffect("punch.mp3");
    // The ids 1 to 3 were given out above, and stopping those effects doesn't free them. An old id
    // therefore can't come to mean a newer sound.
    EXPECT_EQ(d, 4);  // ids are never reused
    EXPECT_EQ(audio.effectState(d), ES::Playing);
    // An id that was never given out reads as Stopped, so a caller needs no separate check.
    EXPECT_EQ(audio.effectState(999), ES::Stopped);
}

TEST_F(AudioTest, EveryCallIsRecordedWithTheGameTimeAndItsArguments) {
    audio.setGameTime(1.5);
    audio.playMusic("home.mp3", false);
    // The time set here stamps every later call until it is set again, which is why both the
    // effect and the stop carry 2.25.
    audio.setGameTime(2.25);
    int id = audio.playEffect("hit.mp3", true, 1.2f, -0.5f, 0.8f);
    audio.stopAllEffects();
    const auto& calls = audio.calls();
    // Asserted because the lines below index the first three records.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].time, 1.5);
    EXPECT_EQ(calls[0].op, "playMusic");
    EXPECT_EQ(calls[0].file, "home.mp3");
    EXPECT_FALSE(calls[0].loop);
    EXPECT_EQ(calls[1].time, 2.25);
    EXPECT_EQ(calls[1].op, "playEffect");
    EXPECT_EQ(calls[1].id, id);
    EXPECT_TRUE(calls[1].loop);
    EXPECT_FLOAT_EQ(calls[1].pitch, 1.2f);
    EXPECT_FLOAT_EQ(calls[1].pan, -0.5f);
    EXPECT_FLOAT_EQ(calls[1].gain, 0.8f);
    EXPECT_EQ(calls[2].op, "stopAllEffects");
    EXPECT_EQ(calls[2].time, 2.25);
    audio.clearCalls();
    EXPECT_TRUE(audio.calls().empty());
}

TEST_F(AudioTest, TheMixerGetsPathsAndMissingSoundsAreSilent) {
    // The resolver turns a name into the path for the mixer; an empty optional means there is no
    // such sound.
    audio.setResolver([](const std::string& name) -> std::optional<std::string> {
        if (name == "missing.mp3") return std::nullopt;
        return "/assets/" + name;
    });
    audio.playMusic("home.mp3", true);
    audio.playMusic("missing.mp3", true);  // replaces the old tune with silence
    audio.playEffect("missing.mp3");
    audio.playEffect("hit.mp3");
    // The missing tune reaches the mixer as stopMusic, or home.mp3 would go on playing under the
    // wrong name. The missing effect sends nothing but still takes id 1, so hit.mp3 gets id 2.
    EXPECT_EQ(heard, (std::vector<std::string>{"music /assets/home.mp3 loop", "stopMusic", "effect 2 /assets/hit.mp3"}));
    // The game still sees its music as playing: it asked for it.
    EXPECT_EQ(audio.musicDescription(), "missing.mp3");
}

TEST_F(AudioTest, MutedKeepsStateAndRecordsButTheMixerHearsNothing) {
    audio.setMuted(true);
    audio.playMusic("home.mp3", true);
    audio.pauseMusic();
    int id = audio.playEffect("hit.mp3");
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(audio.musicState(), MS::Paused);
    EXPECT_EQ(audio.effectState(id), ES::Playing);
    // Three records for playMusic, pauseMusic and playEffect: setMuted() itself isn't recorded.
    EXPECT_EQ(audio.calls().size(), 3u);
}

// Uses no fixture, so no output is ever set. States and ids have to work the same without one.
TEST(Audio, WorksWithoutAMixer) {
    Audio audio;
    audio.playMusic("a.mp3", true);
    audio.pauseMusic();
    audio.resumeMusic();
    EXPECT_EQ(audio.musicState(), MS::Playing);
    EXPECT_EQ(audio.playEffect("b.mp3"), 1);
}

}  // namespace
