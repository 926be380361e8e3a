#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

#include "TempDir.h"
#include "engine/base/Notices.h"
#include "engine/backends/sdl/SdlAudioOutput.h"

namespace eng {
namespace {

using enginetest::TempDir;

// Silence as a PCM WAV file: `seconds` of it at `rate`, 8 or 16 bits a sample, mono.
void writeWav(const std::string& path, double seconds = 1, uint32_t rate = 22050, uint16_t bits = 16) {
    const auto samples = static_cast<uint32_t>(seconds * rate);
    const uint32_t bytesPerSample = bits / 8u, dataBytes = samples * bytesPerSample;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    u32(36 + dataBytes);
    out << "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * bytesPerSample);
    u16(static_cast<uint16_t>(bytesPerSample));
    u16(bits);
    out << "data";
    u32(dataBytes);
    out << std::string(dataBytes, bits == 8 ? '\x80' : '\0');
}

// `frames` frames of silent MPEG-1 layer III audio, mono, 32 kHz at 32 kbit/s: 144 bytes and
// 36 ms each.
std::string mp3Frames(int frames) {
    std::string frame("\xFF\xFB\x18\xC0", 4);
    frame += std::string(140, '\0');
    std::string out;
    for (int i = 0; i < frames; ++i) out += frame;
    return out;
}

TEST(SdlAudioOutput, NoSoundDeviceMeansNoOutputAndOneLineOfItsOwn) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Notices notices;
    std::vector<std::string> lines;
    notices.setSink([&](const std::string& l) { lines.push_back(l); });
    EXPECT_EQ(SdlAudioOutput::open(notices), nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("no sound device (", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("no-such-driver"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("); the game runs silent"), std::string::npos) << lines[0];
    unsetenv("SDL_AUDIODRIVER");
}

TEST(SdlAudioOutput, EffectsPlayStopAndMissingFilesAreSilent) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    TempDir dir;
    writeWav(dir / "Hit.wav");
    Notices notices;
    notices.setSink([](const std::string&) {});
    auto out = SdlAudioOutput::open(notices);
    ASSERT_NE(out, nullptr);
    out->playEffect(1, dir / "Hit.wav", true, 1, 0, 1);
    out->playEffect(2, dir / "Hit.wav", false, 1, -1, 0.5f);
    EXPECT_EQ(Mix_Playing(-1), 2);
    out->pauseAllEffects();
    EXPECT_EQ(Mix_Paused(-1), 2);
    out->resumeAllEffects();
    EXPECT_EQ(Mix_Paused(-1), 0);
    out->stopAllEffects();
    EXPECT_EQ(Mix_Playing(-1), 0);
    out->playEffect(3, dir / "Gone.wav", false, 1, 0, 1);
    out->playMusic(dir / "Gone.mp3", true);
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    // Music from a file the mixer can read.
    out->playMusic(dir / "Hit.wav", true);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    out->pauseMusic();
    EXPECT_EQ(Mix_PausedMusic(), 1);
    out->resumeMusic();
    EXPECT_EQ(Mix_PausedMusic(), 0);
    out->stopMusic();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    out.reset();
    unsetenv("SDL_AUDIODRIVER");
}

// A mixer on SDL's dummy sound device, and the notices it gives.
class SdlAudioOutputFiles : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        notices.setSink([this](const std::string& l) { lines.push_back(l); });
        out = SdlAudioOutput::open(notices);
        ASSERT_NE(out, nullptr);
    }
    void TearDown() override {
        out.reset();
        unsetenv("SDL_AUDIODRIVER");
    }
    struct Case {
        const char* file;
        const char* said;  // after "<path>: "; nullptr where it is heard
    };
    // Each file played twice by `play`, which answers whether it is heard: heard where it should
    // be, else silent and named once.
    void expectEach(std::initializer_list<Case> cases, const std::function<bool(const std::string&)>& play) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.file);
            lines.clear();
            for (int twice = 0; twice < 2; ++twice) EXPECT_EQ(play(dir / c.file), !c.said);
            EXPECT_EQ(lines, c.said ? std::vector<std::string>{dir / c.file + ": " + c.said} : std::vector<std::string>{});
        }
    }

    // A MIDI tune of one empty track, which the mixer would play.
    const std::string midi{"MThd\0\0\0\x06\0\0\0\x01\0\x60MTrk\0\0\0\x04\0\xFF\x2F\0", 26};
    TempDir dir;
    std::vector<std::string> lines;
    Notices notices;
    std::unique_ptr<SdlAudioOutput> out;
    int id = 0;
};

// Effects: a file of another kind than WAV, MP3 or Ogg Vorbis (a MIDI tune under an effect's name),
// a file larger than 8 MB, or one whose sound would take more than 8 MB decoded (measured before it
// is: a WAV file by its header, an MP3 by its decoder) is named once and silent; the rest play, an
// IMA ADPCM WAV file and an MP3 too.
TEST_F(SdlAudioOutputFiles, EffectsOfOtherKindsOrPastTheirLimitsAreNamedOnceAndTheRestPlay) {
    writeWav(dir / "Hit.wav");
    writeWav(dir / "Fits.wav", 47, 11025, 8);  // 47 s, 7.9 MB at the mixer's 44.1 kHz stereo
    writeWav(dir / "Long.wav", 48, 11025, 8);  // 48 s, 8.1 MB
    dir.write("Punch.mp3", mp3Frames(28));     // a second
    dir.write("Speech.mp3", mp3Frames(7000));  // 252 s in 1 MB
    dir.write("Tune.mp3", midi);
    {
        // IMA ADPCM, mono at 11025 Hz: ten blocks of 256 bytes, 505 samples each.
        std::string fmt("\x11\0\x01\0\x11\x2B\0\0\x89\x15\0\0\0\x01\x04\0\x02\0\xF9\x01", 20);
        std::string wav = "WAVEfmt " + std::string("\x14\0\0\0", 4) + fmt + "data" + std::string("\0\x0A\0\0", 4) +
                          std::string(2560, '\0');
        dir.write("Crack.wav", "RIFF" + std::string("\x1C\x0A\0\0", 4) + wav);
    }
    // The size of the file alone: a second of sound, then zeros to 8 MB, and to one byte more.
    for (const auto& [name, bytes] : {std::pair{"AtLimit.wav", SdlAudioOutput::kMaxEffectFileBytes},
                                      std::pair{"Large.wav", SdlAudioOutput::kMaxEffectFileBytes + 1}}) {
        writeWav(dir / name, 1, 11025, 8);
        std::filesystem::resize_file(dir / name, bytes);
    }
    expectEach(
        {
            {"Hit.wav", nullptr},
            {"Fits.wav", nullptr},
            {"Crack.wav", nullptr},
            {"Punch.mp3", nullptr},
            {"Long.wav", "48 s of sound, 9 MB decoded, more than the 8 MB an effect may take decoded; not played"},
            {"Speech.mp3", "252 s of sound, 43 MB decoded, more than the 8 MB an effect may take decoded; not played"},
            {"Tune.mp3", "not a WAV, MP3 or Ogg Vorbis file; not played"},
            {"AtLimit.wav", nullptr},
            {"Large.wav", "larger than 8 MB; not played"},
        },
        [this](const std::string& path) {
            out->stopAllEffects();
            out->playEffect(++id, path, false, 1, 0, 1);
            return Mix_Playing(-1) == 1;
        });
}

// Music is read as it plays, so a long track plays as music; a file of another kind or larger than
// 128 MB is named once, silent, and the music before it stops as for a missing file.
TEST_F(SdlAudioOutputFiles, MusicOfAnotherKindOrPastItsSizeIsNamedOnceAndTheRestPlays) {
    writeWav(dir / "Theme.wav", 600, 11025, 8);  // ten minutes
    dir.write("Map.mp3", mp3Frames(7000));
    dir.write("Tune.mp3", midi);
    writeWav(dir / "Huge.wav", 1, 11025, 8);
    std::filesystem::resize_file(dir / "Huge.wav", SdlAudioOutput::kMaxMusicFileBytes + 1);
    expectEach(
        {
            {"Theme.wav", nullptr},
            {"Tune.mp3", "not a WAV, MP3 or Ogg Vorbis file; not played"},
            {"Map.mp3", nullptr},
            {"Huge.wav", "larger than 128 MB; not played"},
        },
        [this](const std::string& path) {
            out->playMusic(dir / "Theme.wav", true);
            out->playMusic(path, true);
            return Mix_PlayingMusic() == 1;
        });
}

// The effects kept decoded hold at most 64 MB together: those heard longest ago go first and
// are decoded again when played next, but never one that plays.
TEST_F(SdlAudioOutputFiles, EffectsKeptStayWithinTheirBudgetAndNoneThatPlaysGoes) {
    // 30 s each, 5.3 MB decoded: thirteen of them pass the budget.
    auto file = [&](int i) { return dir / ("Effect" + std::to_string(i) + ".wav"); };
    for (int i = 0; i < 20; ++i) writeWav(file(i), 30, 44100, 8);
    for (int i = 0; i < 20; ++i) {
        out->stopAllEffects();
        out->playEffect(++id, file(i), false, 1, 0, 1);
        EXPECT_EQ(Mix_Playing(-1), 1) << i;
        EXPECT_LE(out->effectBytes(), SdlAudioOutput::kEffectsKeptBytes) << i;
    }
    EXPECT_GT(out->effectBytes(), SdlAudioOutput::kEffectsKeptBytes - 5 * (1u << 20));
    // Thirteen at once, the first ones decoded again: all play, past the budget while they do.
    out->stopAllEffects();
    for (int i = 0; i < 13; ++i) out->playEffect(++id, file(i), false, 1, 0, 1);
    EXPECT_EQ(Mix_Playing(-1), 13);
    EXPECT_GT(out->effectBytes(), SdlAudioOutput::kEffectsKeptBytes);
    out->stopAllEffects();
    out->playEffect(++id, file(19), false, 1, 0, 1);
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_LE(out->effectBytes(), SdlAudioOutput::kEffectsKeptBytes);
    EXPECT_EQ(lines, std::vector<std::string>{});
}

}  // namespace
}  // namespace eng
