#include "engine/backends/sdl/SoundFiles.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "TempDir.h"

namespace eng {
namespace {

using Kind = SoundFiles::Kind;
using namespace std::string_literals;

std::optional<Kind> kindOf(const std::string& bytes) {
    return SoundFiles::kindOf(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

// An Ogg page header with `segments` lacing values, then the first packet.
std::string oggPage(unsigned char segments, const std::string& packet) {
    std::string page = "OggS" + std::string(22, '\0');
    page += static_cast<char>(segments);
    page += std::string(segments, '\x1e');
    return page + packet;
}

// The kinds the mixer is given, by their first bytes whatever the file is called, and the look-alikes
// it is not.
TEST(SoundFiles, TheKindIsToldByTheFirstBytes) {
    struct Case {
        const char* what;
        std::string bytes;
        std::optional<Kind> kind;
    };
    const Case cases[] = {
        {"WAV", "RIFF\x24\0\0\0WAVEfmt "s, Kind::Wav},
        {"AVI, another RIFF", "RIFF\x24\0\0\0AVI LIST"s, std::nullopt},
        {"MP3 with an ID3 tag", "ID3\x04\0\0\0\0\0\0"s, Kind::Mp3},
        {"MP3 frame, MPEG-1", "\xFF\xFB\x90\x00"s, Kind::Mp3},
        {"MP3 frame, MPEG-2.5, no CRC", "\xFF\xE3\x18\xC0"s, Kind::Mp3},
        {"MPEG layer II frame", "\xFF\xFD\x90\x00"s, std::nullopt},
        {"Ogg Vorbis", oggPage(1, "\x01vorbis\0\0\0\0"s), Kind::OggVorbis},
        {"Ogg Vorbis, many lacing values", oggPage(200, "\x01vorbis\0\0\0\0"s), Kind::OggVorbis},
        {"Ogg Opus", oggPage(1, "OpusHead\x01\x02"s), std::nullopt},
        {"Ogg cut short", oggPage(1, "\x01vor"), std::nullopt},
        {"FLAC", "fLaC\0\0\0\x22"s, std::nullopt},
        {"MIDI", "MThd\0\0\0\x06\0\x01"s, std::nullopt},
        {"a tracker module", std::string(1080, '\0') + "M.K.", std::nullopt},
        {"empty", ""s, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(kindOf(c.bytes), c.kind) << c.what;
}

// A WAV file's length as its header and its data tell it: never more than the data the file holds,
// nor than the data chunk claims, past other chunks before it; nothing for a broken header.
TEST(SoundFiles, AWavFilesLengthIsWhatItsDataHolds) {
    enginetest::TempDir dir;
    auto u32 = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
    // Mono 8-bit at 8000 Hz, a LIST chunk of odd length (padded) before the data.
    auto wav = [&](uint32_t claimed, size_t held, uint16_t bits = 8) {
        return "RIFF" + u32(0) + "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(8000) + u32(8000) + u16(1) + u16(bits) +
               "LIST" + u32(3) + "abc" + '\0' + "data" + u32(claimed) + std::string(held, '\x80');
    };
    dir.write("whole.wav", wav(16000, 16000));
    dir.write("claims-more.wav", wav(1u << 30, 8000));
    dir.write("claims-less.wav", wav(4000, 16000));
    dir.write("no-bits.wav", wav(16000, 16000, 0));
    dir.write("no-data.wav", wav(16000, 0).substr(0, 44));
    struct Case {
        const char* file;
        std::optional<double> frames;
    };
    const Case cases[] = {
        {"whole.wav", 16000}, {"claims-more.wav", 8000}, {"claims-less.wav", 4000}, {"no-bits.wav", std::nullopt},
        {"no-data.wav", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto length = SoundFiles::wavLength(dir / c.file);
        ASSERT_EQ(length.has_value(), c.frames.has_value()) << c.file;
        if (!length) continue;
        EXPECT_EQ(length->frames, *c.frames) << c.file;
        EXPECT_EQ(length->rate, 8000u) << c.file;
    }
}

}  // namespace
}  // namespace eng
