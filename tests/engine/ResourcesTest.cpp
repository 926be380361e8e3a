/*
 * Checks how Resources measures pictures and finds fonts, skeletons and sounds in an assets
 * folder, and what it gives in their place when a file is missing, damaged or too large. The first
 * tests pass raw bytes straight to the static header reader, with no files involved. The rest
 * share a fixture that writes assets into a temporary folder, asks a fresh Resources for them and
 * collects the notices it sends. Many of them call purge() between lookups, because a purge must
 * drop the cached answers but not the memory of what was already reported. Rewriting an asset
 * after it was looked up therefore needs a purge before the new content is expected.
 */
#include "engine/platform/Resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "TempDir.h"
#include "TinyImages.h"
#include "engine/nodes/BitmapFont.h"
#include "engine/platform/Files.h"
#include "engine/base/Notices.h"
#include "engine/nodes/SkeletonData.h"

using enginetest::TempDir;
using enginetest::pngClaiming;
using enginetest::tinyJpeg;
using enginetest::tinyPng;
using eng::Resources;
using eng::Size;

namespace {

// Reads from a buffer of exactly the bytes given, so the sanitizer sees any read past the end.
std::optional<Size> readExact(const std::string& bytes) {
    // At least one byte is allocated, so empty input still passes a real pointer with a size of 0,
    // and the copy is skipped.
    std::unique_ptr<unsigned char[]> buf(new unsigned char[bytes.size() ? bytes.size() : 1]);
    if (!bytes.empty()) std::memcpy(buf.get(), bytes.data(), bytes.size());
    return Resources::readImageHeader(buf.get(), bytes.size());
}

// Both overloads must agree on each picture: the pointer and length one, through the exact buffer,
// and the one that takes the string.
TEST(ImageHeader, ReadsTheSizeOfRealPngAndJpegFiles) {
    struct Case {
        const char* what;
        std::string bytes;
        Size size;
    };
    const Case cases[] = {
        {"png 3x2", tinyPng(3, 2), {3, 2}},
        {"png 300x250", tinyPng(300, 250), {300, 250}},
        {"jpeg 3x2", tinyJpeg(3, 2), {3, 2}},
        {"jpeg with a thumbnail trap", tinyJpeg(37, 21, true), {37, 21}},
        {"progressive jpeg", tinyJpeg(1334, 768, false, 0xC2), {1334, 768}},
        {"jpeg with fill bytes",
         std::string("\xFF\xD8\xFF\xFF\xFF", 5) + tinyJpeg(5, 6).substr(3), {5, 6}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(readExact(c.bytes), c.size) << c.what;
        EXPECT_EQ(Resources::readImageHeader(c.bytes), c.size) << c.what;
    }
}

TEST(ImageHeader, TruncatedDamagedAndForeignBytesGiveNothing) {
    // Every cut of a real file before its size is complete.
    const std::string png = tinyPng(40, 30), jpeg = tinyJpeg(40, 30, true);
    // A PNG's size is complete at byte 24: 8 of signature, 4 of chunk length, 4 of chunk type, 4
    // of width and 4 of height. A cut at 23 still lacks the last byte of the height.
    for (size_t n = 0; n < 24; ++n) EXPECT_EQ(readExact(png.substr(0, n)), std::nullopt) << "png cut at " << n;
    // The pattern is marker, length 11, precision 8 and height 30 (0x1E). Including the height
    // keeps the search from stopping at the thumbnail's frame. The explicit count is needed
    // because the bytes contain zeros.
    size_t sofAt = jpeg.find(std::string("\xFF\xC0\x00\x0B\x08\x00\x1E", 7));  // the real frame, not the trap
    ASSERT_NE(sofAt, std::string::npos);
    // The width takes the two bytes after the seven matched ones, so the size is complete at sofAt
    // + 9 and at no earlier cut, even though the thumbnail's frame has been passed by then.
    for (size_t n = 0; n < sofAt + 9; ++n) EXPECT_EQ(readExact(jpeg.substr(0, n)), std::nullopt) << "jpeg cut at " << n;
    EXPECT_EQ(readExact(jpeg.substr(0, sofAt + 9)), Size(40, 30));

    std::string wrongChunk = png;
    // Offset 12 is the chunk type, after the 8-byte signature and the 4-byte length. The size
    // behind it is intact, so only a check of the type can refuse this file.
    wrongChunk.replace(12, 4, "IHDX");
    std::string zeroWidth = tinyPng(0, 5);
    // A scan starts before any frame was seen. The reader must give up there, although a complete
    // 8x8 picture follows.
    std::string sosFirst = std::string("\xFF\xD8\xFF\xDA\x00\x08\x01\x01\x00\x00\x3F\x00", 12) + tinyJpeg(8, 8).substr(2);
    // A segment's length counts its own two bytes, so 0 and 1 are impossible. In both strings a
    // plausible 8x8 frame follows, which must not be reached by skipping ahead.
    std::string zeroLength("\xFF\xD8\xFF\xE0\x00\x00\xFF\xC0\x00\x0B\x08\x00\x08\x00\x08", 15);
    std::string oneLength("\xFF\xD8\xFF\xE0\x00\x01\xFF\xC0\x00\x0B\x08\x00\x08\x00\x08", 15);
    // The segment claims 65535 bytes and three follow. The literal is split because a, b and c are
    // hex digits and would otherwise be taken into the \xFF escape.
    std::string pastTheEnd("\xFF\xD8\xFF\xE1\xFF\xFF" "abc", 9);
    // A zero byte stands where a marker has to begin. The reader must not search on for the next
    // 0xFF, behind which a valid frame waits.
    std::string gap("\xFF\xD8\x00\xFF\xC0\x00\x0B\x08\x00\x08\x00\x08\x01\x01\x11\x00", 16);
    std::string zeroHeight = tinyJpeg(8, 0);
    std::string shortFrame("\xFF\xD8\xFF\xC0\x00\x05\x08\x00\x08", 9);  // a frame too short for its size
    // C4 and CC lie within the C0 to CF range of the frame markers, so a plain range test would
    // take them for frames.
    std::string onlyTables("\xFF\xD8\xFF\xC4\x00\x02\xFF\xCC\x00\x02\xFF\xD9", 12);  // DHT and DAC are no frames
    const std::string cases[] = {"", "\x89PNG", "GIF89a\x01\x00\x01\x00", "BM6\x00\x00\x00", "RIFF....WEBPVP8 ",
                                 wrongChunk, zeroWidth, sosFirst, zeroLength, oneLength, pastTheEnd, gap,
                                 zeroHeight, shortFrame, onlyTables, std::string(100, '\xFF'),
                                 std::string("\xFF\xD8", 2) + std::string(100, '\xFF')};
    for (const std::string& c : cases) EXPECT_EQ(readExact(c), std::nullopt) << testing::PrintToString(c);
}

TEST(ImageHeader, RandomDamageNeverReadsOutOfBounds) {
    // The fixed seed makes each run try the same inputs, so a failure can be reproduced.
    std::mt19937 rng(2024);
    const std::string seeds[] = {tinyPng(17, 9), tinyJpeg(17, 9, true)};
    for (int round = 0; round < 4000; ++round) {
        std::string b = seeds[round % 2];
        int edits = 1 + static_cast<int>(rng() % 6);
        for (int e = 0; e < edits; ++e) b[rng() % b.size()] = static_cast<char>(rng());
        // The cut comes after the edits, so the indexing above never meets an empty string. The
        // new length runs from 0 up to and including the full one.
        b.resize(rng() % (b.size() + 1));
        auto s = readExact(b);
        // Damaged bytes may still form a readable header. Then the size can be anything except
        // zero or negative.
        if (s) {
            EXPECT_GT(s->width, 0);
            EXPECT_GT(s->height, 0);
        }
    }
}

// Gives each test its own folder, notices and Resources, so nothing cached or reported carries
// over. Resources is declared last and so destroyed first, before the Files and Notices it was
// built from.
struct ResourcesTest : ::testing::Test {
    TempDir tmp;
    eng::Files files;
    eng::Notices notices;
    std::vector<std::string> lines;
    std::unique_ptr<Resources> res;
    void SetUp() override {
        files.setAssetsPath(tmp / "assets");
        notices.setSink([this](const std::string& l) { lines.push_back(l); });
        // Missing assets are reported only in verbose mode. Tests that turn it off again show
        // which notices come through regardless.
        notices.setVerbose(true);
        res = std::make_unique<Resources>(files, notices);
    }
    void asset(const std::string& name, const std::string& bytes) { tmp.write("assets/" + name, bytes); }
    // Counts the lines that contain the text, not its occurrences: a line that has it twice adds
    // 1.
    int linesWith(const std::string& part) const {
        int n = 0;
        for (const auto& l : lines) n += l.find(part) != std::string::npos;
        return n;
    }
};

TEST_F(ResourcesTest, ImageSizesComeFromTheFileThenTheTableThenThePlaceholder) {
    asset("bg/HK1.jpg", tinyJpeg(1334, 768));
    asset("hero.png", tinyPng(120, 200));
    asset("listed.png", tinyPng(10, 10));  // the file wins over the table
    // The file exists but has no readable header, so its size falls through to the table's 7x8
    // while has() and hasFile() stay true.
    asset("broken.png", "not really a picture");
    asset("sizes.json", R"({"listed.png": [1, 1], "ghost.png": [64, 32],
                            "boss.png": {"width": 300, "height": 400}, "broken.png": [7, 8]})");
    struct Case {
        const char* name;
        Size size;
        // has is true for a file or a table entry, hasFile for a file alone: ghost.png, which is
        // only listed, has the first and not the second.
        bool has, hasFile;
    };
    const Case cases[] = {
        {"bg/HK1.jpg", {1334, 768}, true, true},
        {"hero.png", {120, 200}, true, true},
        {"listed.png", {10, 10}, true, true},
        {"ghost.png", {64, 32}, true, false},
        {"boss.png", {300, 400}, true, false},
        {"broken.png", {7, 8}, true, true},
        {"nowhere.png", {100, 100}, false, false},
        {"../assets/hero.png", {100, 100}, false, false},  // never outside the folder
        {"", {0, 0}, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(res->imageSize(c.name), c.size) << c.name;
        EXPECT_EQ(res->has(c.name), c.has) << c.name;
        EXPECT_EQ(res->hasFile(c.name), c.hasFile) << c.name;
    }
}

// The limits are 8192 pixels a side and 64 MB at 4 bytes a pixel. 4096 x 4096 x 4 is 67,108,864
// bytes and just fits; one more column adds 16,384 bytes and is refused.
TEST_F(ResourcesTest, AnImageClaimingTooManyPixelsIsRefusedWithOneNoticeAndAPlaceholder) {
    struct Case {
        const char* name;
        std::string bytes;
        bool refused;
    };
    const Case cases[] = {
        {"huge.png", pngClaiming(30000, 30000), true},
        {"wide.png", pngClaiming(8193, 1), true},
        {"tall.jpg", tinyJpeg(1, 8193), true},
        {"side.png", pngClaiming(8192, 8), false},
        {"full.png", pngClaiming(4096, 4096), false},  // 64 MB exactly
        {"over.png", pngClaiming(4097, 4096), true},
        {"square.png", pngClaiming(8192, 8192), true},  // each side allowed, 256 MB not
    };
    asset("sizes.json", R"({"huge.png": [300, 200]})");
    for (const Case& c : cases) asset(c.name, c.bytes);
    // With verbose off, a refusal must still be told, unlike a missing name.
    notices.setVerbose(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lines.clear();
        // The header reader applies no limits: it gives even 30000x30000 back. The refusal belongs
        // to imageSize() and decodableImage().
        const auto claimed = Resources::readImageHeader(c.bytes);
        ASSERT_TRUE(claimed);
        if (!c.refused) {
            EXPECT_EQ(res->imageSize(c.name), *claimed);
            const auto file = res->decodableImage(c.name);
            ASSERT_TRUE(file);
            // The / binds before the +, so the name is appended as text to the folder path, which
            // already ends in a slash.
            EXPECT_EQ(file->path, tmp / "assets/" + c.name);
            EXPECT_TRUE(lines.empty());
            continue;
        }
        // The placeholder's size: the table's when it lists the name, else the default.
        const Size placeholder = std::string(c.name) == "huge.png" ? Size(300, 200) : Size(100, 100);
        EXPECT_EQ(res->imageSize(c.name), placeholder);
        EXPECT_EQ(res->decodableImage(c.name), std::nullopt);
        EXPECT_TRUE(res->hasFile(c.name));
        // Both lookups above refused the picture, yet together they leave one line.
        ASSERT_EQ(lines.size(), 1u);
        // rfind with position 0 can match only at the very start, so this tests that the line
        // begins with the name.
        EXPECT_EQ(lines[0].rfind(std::string(c.name) + ": its header claims ", 0), 0u) << lines[0];
        EXPECT_NE(lines[0].find("drawn as a placeholder"), std::string::npos) << lines[0];
    }
    // Told once, purges or not.
    lines.clear();
    res->purge();
    EXPECT_EQ(res->imageSize("huge.png"), Size(300, 200));
    EXPECT_EQ(res->decodableImage("huge.png"), std::nullopt);
    EXPECT_TRUE(lines.empty());
}

TEST_F(ResourcesTest, MissingNamesAreReportedOnceEachAndOnlyWhenVerbose) {
    for (int i = 0; i < 3; ++i) {
        res->imageSize("a.png");
        res->imageSize("b.png");
        res->font("fonts/none.fnt");
        res->skeleton("Ghost");
        res->soundPath("sfx/none.mp3");
        res->purge();  // reloading does not repeat the report
    }
    EXPECT_EQ(linesWith("\"a.png\""), 1);
    EXPECT_EQ(linesWith("\"b.png\""), 1);
    EXPECT_EQ(linesWith("fonts/none.fnt"), 1);
    // A skeleton is asked for by its bare name, but the report gives the file that was looked for.
    EXPECT_EQ(linesWith("Ghost.json"), 1);
    EXPECT_EQ(linesWith("sfx/none.mp3"), 1);
    // The total also shows that nothing else was reported: this test has no sizes.json, and its
    // absence adds no line.
    EXPECT_EQ(lines.size(), 5u);

    lines.clear();
    notices.setVerbose(false);
    res->imageSize("c.png");
    res->soundPath("other.mp3");
    EXPECT_TRUE(lines.empty());
}

TEST_F(ResourcesTest, AMalformedSizeTableIsReportedOnceAndIgnored) {
    // The entry for a.png is complete before the error, but a table that fails to parse
    // contributes nothing, so the default 100x100 applies.
    asset("sizes.json", "{\"a.png\": [1, 2], oops");
    EXPECT_EQ(res->imageSize("a.png"), Size(100, 100));
    EXPECT_FALSE(res->has("a.png"));
    res->purge();
    EXPECT_EQ(res->imageSize("a.png"), Size(100, 100));
    notices.setVerbose(false);
    lines.clear();
    res->purge();
    res->imageSize("a.png");
    EXPECT_TRUE(lines.empty());  // already told
    // The history still holds the line that lines.clear() removed, so it can show that the whole
    // test, through both purges, produced a single report.
    const std::vector<std::string> shown = notices.history();
    EXPECT_EQ(std::count_if(shown.begin(), shown.end(), [](const std::string& l) { return l.rfind("sizes.json: ", 0) == 0; }),
              1);
}

TEST_F(ResourcesTest, BadEntriesOfTheSizeTableAreSkippedTheRestUsed) {
    asset("sizes.json", R"({"good.png": [5, 6], "neg.png": [-1, 5], "short.png": [5], "text.png": "10x10",
                            "obj.png": {"width": 3}, "also.png": {"width": 3, "height": 4}})");
    EXPECT_EQ(res->imageSize("good.png"), Size(5, 6));
    EXPECT_EQ(res->imageSize("also.png"), Size(3, 4));
    EXPECT_EQ(res->imageSize("neg.png"), Size(100, 100));
    EXPECT_EQ(res->imageSize("obj.png"), Size(100, 100));
    // The four are neg, short, text and obj. They share one line rather than getting one each.
    EXPECT_EQ(linesWith("sizes.json: 4 entries"), 1);
}

// The table takes the limits a picture's header is held to: a larger entry is told of and
// skipped (its picture is the default placeholder).
TEST_F(ResourcesTest, SizeTableEntriesBeyondTheImageLimitsAreSkipped) {
    asset("sizes.json", R"({"side.png": [8192, 8], "full.png": {"width": 4096, "height": 4096},
                            "wide.png": [8193, 1], "over.png": [4097, 4096], "huge.png": [30000, 30000],
                            "million.png": {"width": 1000000, "height": 1}})");
    const std::pair<const char*, Size> cases[] = {
        {"side.png", {8192, 8}},     {"full.png", {4096, 4096}},  // 64 MB exactly
        {"wide.png", {100, 100}},    {"over.png", {100, 100}},
        {"huge.png", {100, 100}},    {"million.png", {100, 100}},
    };
    notices.setVerbose(false);
    for (const auto& [name, size] : cases) EXPECT_EQ(res->imageSize(name), size) << name;
    // The entry named is the first by name, not by place in the file: huge.png sorts before
    // million, over and wide, though wide.png is written earlier.
    EXPECT_EQ(lines, std::vector<std::string>{
                         "sizes.json: 4 entries (the first \"huge.png\") larger than 8192 a side or 64 MB of pixels; skipped"});
}

TEST_F(ResourcesTest, APurgeMakesLaterLookupsReadTheFilesAgain) {
    asset("hero.png", tinyPng(10, 20));
    asset("fonts/a.fnt", "common lineHeight=30 base=20\nchar id=65 xadvance=9\n");
    asset("Lee.json", R"({"animations": {"idle": 1}})");
    EXPECT_EQ(res->imageSize("hero.png"), Size(10, 20));
    EXPECT_EQ(res->font("fonts/a.fnt")->lineHeight(), 30);
    EXPECT_FLOAT_EQ(res->skeleton("Lee")->duration("idle"), 1.0f);
    // Asked for before the file exists, so that the lookup after the purge also shows an earlier
    // miss does not stick.
    EXPECT_FALSE(res->soundPath("hit.mp3"));

    asset("hero.png", tinyPng(30, 40));
    asset("fonts/a.fnt", "common lineHeight=44 base=20\n");
    asset("Lee.json", R"({"animations": {"idle": 2}})");
    asset("hit.mp3", "ID3");
    // Until the purge the cache answers...
    EXPECT_EQ(res->imageSize("hero.png"), Size(10, 20));
    EXPECT_EQ(res->font("fonts/a.fnt")->lineHeight(), 30);
    res->purge();
    // ...after it, the files.
    EXPECT_EQ(res->imageSize("hero.png"), Size(30, 40));
    EXPECT_EQ(res->font("fonts/a.fnt")->lineHeight(), 44);
    EXPECT_FLOAT_EQ(res->skeleton("Lee")->duration("idle"), 2.0f);
    EXPECT_EQ(res->soundPath("hit.mp3"), tmp / "assets/hit.mp3");
}

TEST_F(ResourcesTest, FontsFallBackToTheBuiltInOne) {
    asset("fonts/score.fnt", "common lineHeight=38 base=30\npage id=0 file=\"score.png\"\nchar id=48 xadvance=22\n");
    asset("fonts/binary.fnt", std::string("BMF\x03\x01\x00\x00", 7));
    auto score = res->font("fonts/score.fnt");
    EXPECT_FALSE(score->isBuiltIn());
    // The font names its page as score.png, and the page is taken from the font's own folder,
    // hence the fonts/ prefix.
    EXPECT_EQ(score->pageAsset(0), "fonts/score.png");
    EXPECT_EQ(res->font("fonts/score.fnt"), score);  // cached

    // A font that can't be used still yields a usable object, never null, so callers can use the
    // result without a check.
    EXPECT_TRUE(res->font("fonts/missing.fnt")->isBuiltIn());
    EXPECT_TRUE(res->font("fonts/binary.fnt")->isBuiltIn());
    EXPECT_TRUE(res->font("../secret.fnt")->isBuiltIn());
    EXPECT_EQ(linesWith("fonts/binary.fnt: not a readable bitmap font"), 1);
    res->font("fonts/binary.fnt");
    res->purge();
    res->font("fonts/binary.fnt");
    EXPECT_EQ(linesWith("fonts/binary.fnt"), 1);
}

TEST_F(ResourcesTest, SkeletonsReadTheirJsonOrPlayTheDefaultLength) {
    asset("Stone.json", R"({"animations": {"kick": 0.6}})");
    asset("Broken.json", "{\"animations\": ");
    // One bad length must not cost the whole file: kick keeps its 0.6 s, and only punch falls back
    // to the default.
    asset("Cracked.json", R"({"animations": {"kick": 0.6, "punch": -1}})");
    auto stone = res->skeleton("Stone");
    EXPECT_TRUE(stone->fromFile());
    EXPECT_FLOAT_EQ(stone->duration("kick"), 0.6f);
    EXPECT_FLOAT_EQ(stone->duration("walk"), eng::SkeletonData::kDefaultDuration);
    EXPECT_EQ(res->skeleton("Stone"), stone);  // two nodes share one data set

    auto missing = res->skeleton("Ninja");
    EXPECT_FALSE(missing->fromFile());
    EXPECT_EQ(missing->name(), "Ninja");
    EXPECT_FLOAT_EQ(missing->duration("anything"), 0.5f);
    auto broken = res->skeleton("Broken");
    EXPECT_FALSE(broken->fromFile());
    EXPECT_EQ(linesWith("Broken.json: not a readable skeleton"), 1);

    auto cracked = res->skeleton("Cracked");
    EXPECT_TRUE(cracked->fromFile());
    EXPECT_FLOAT_EQ(cracked->duration("kick"), 0.6f);
    EXPECT_FLOAT_EQ(cracked->duration("punch"), 0.5f);
    EXPECT_EQ(linesWith("Cracked.json: 1 animation (the first \"punch\") without a length in seconds; it lasts 0.5 s"),
              1);

    // Each file is told of once, however often it is read again.
    res->purge();
    res->skeleton("Broken");
    res->skeleton("Cracked");
    EXPECT_EQ(linesWith("Broken.json"), 1);
    EXPECT_EQ(linesWith("Cracked.json"), 1);
}

// A file of gigabytes would be read whole: a text asset above the limit is refused by its size,
// once, and the game goes on as for a missing one. (Sparse files: a good start, then zeros.)
TEST_F(ResourcesTest, TextAssetsLargerThanTheLimitAreRefusedWithOneNotice) {
    auto large = [this](const std::string& name, const std::string& start) {
        asset(name, start);
        // One byte over the limit. The start of each file is well-formed, so what is tested is the
        // refusal by size, not a parse error in the opening text.
        std::filesystem::resize_file(tmp / ("assets/" + name), eng::Files::kMaxTextFileBytes + 1);
    };
    large("fonts/big.fnt", "common lineHeight=38 base=30\nchar id=48 xadvance=22\n");
    large("Big.json", R"({"animations": {"kick": 0.6}})");
    large("sizes.json", R"({"big.png": [64, 32]})");
    notices.setVerbose(false);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(res->font("fonts/big.fnt")->isBuiltIn());
        EXPECT_FALSE(res->skeleton("Big")->fromFile());
        EXPECT_FLOAT_EQ(res->skeleton("Big")->duration("kick"), eng::SkeletonData::kDefaultDuration);
        EXPECT_FALSE(res->has("big.png"));
        res->purge();
    }
    // The order follows the lookups: the table's line comes last because the table is first needed
    // by has(), after the font and the skeleton. The second round adds nothing, despite the purge.
    EXPECT_EQ(lines, (std::vector<std::string>{"fonts/big.fnt: larger than 4 MB; the built-in font is used",
                                               "Big.json: larger than 4 MB; every animation lasts 0.5 s",
                                               "sizes.json: larger than 4 MB; ignored"}));

    // One of the limit itself is read.
    const std::string table = R"({"big.png": [64, 32]})";
    // JSON allows blanks after the value, so padding with spaces brings the file to exactly the
    // limit and keeps it valid. The purge that ended the loop is what lets this new table be read.
    asset("sizes.json", table + std::string(eng::Files::kMaxTextFileBytes - table.size(), ' '));
    EXPECT_EQ(res->imageSize("big.png"), Size(64, 32));
}

TEST_F(ResourcesTest, SoundsAreFoundByNameAndMissingOnesAreSilent) {
    asset("sfx/punch.mp3", "ID3");
    EXPECT_EQ(res->soundPath("sfx/punch.mp3"), tmp / "assets/sfx/punch.mp3");
    EXPECT_EQ(res->soundPath("sfx/none.mp3"), std::nullopt);
    EXPECT_EQ(res->soundPath("/etc/passwd"), std::nullopt);
    // Going up twice from sfx leaves the assets folder, so the name is refused although it begins
    // inside.
    EXPECT_EQ(res->soundPath("sfx/../../x.mp3"), std::nullopt);
}

TEST_F(ResourcesTest, LargeJpegsWithTheFrameFarInAreMeasured) {
    // An embedded thumbnail of 100 KB pushes the frame header past the first read.
    std::string j = tinyJpeg(64, 48);
    // The 16-bit length counts itself, which leaves at most 65533 bytes of payload, so the filler
    // needs two segments. Each takes 65004 bytes, and the rest of the picture begins at byte
    // 130,010.
    std::string app1 = "\xFF\xE1";
    std::string big(65000, 'x');
    enginetest::putBE16(app1, static_cast<uint32_t>(big.size() + 2));
    std::string app2 = "\xFF\xE2";
    enginetest::putBE16(app2, static_cast<uint32_t>(big.size() + 2));
    asset("big.jpg", j.substr(0, 2) + app1 + big + app2 + big + j.substr(2));
    EXPECT_EQ(res->imageSize("big.jpg"), Size(64, 48));
}

// A picture file of a gigabyte is not read whole to find its size: its header is looked for in the
// first 4 MB only. (Sparse files: a JPEG's start, APP segments of 64 KB whose payloads are holes,
// then the frame header, or more segments; zeros up to a gigabyte.)
TEST_F(ResourcesTest, AJpegsHeaderIsLookedForInItsFirstMegabytesOnly) {
    constexpr uintmax_t kGigabyte = uintmax_t{1} << 30;
    // The length bytes FF FF mean 65535, of which two are the length field itself, so a segment
    // spans 65537 bytes with its marker.
    constexpr size_t kSegment = 4 + 65533;  // marker, length, payload
    const std::string frame = tinyJpeg(64, 48).substr(2);
    auto sparseJpeg = [&](const std::string& name, size_t segments, bool withFrame) {
        const std::string path = tmp / ("assets/" + name);
        tmp.write("assets/" + name, "\xFF\xD8");
        // Opening for both reading and writing keeps the two bytes just written; output mode alone
        // would truncate the file.
        std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
        for (size_t k = 0; k < segments; ++k) {
            // Seeking past the end and writing there leaves a gap that reads as zeros, so each
            // segment costs four written bytes instead of 64 KB.
            out.seekp(static_cast<std::streamoff>(2 + k * kSegment));
            out.write("\xFF\xE1\xFF\xFF", 4);
        }
        out.seekp(static_cast<std::streamoff>(2 + segments * kSegment));
        if (withFrame) out.write(frame.data(), static_cast<std::streamsize>(frame.size()));
        // Closing flushes the buffered writes, which must reach the file before it is resized
        // through its path.
        out.close();
        std::filesystem::resize_file(path, kGigabyte);
    };
    // The most whole segments that leave room for the frame within the limit. With 4,194,304 bytes
    // and a frame of, say, 200, that is 4,194,102 / 65537, rounded down to 63.
    const size_t inside = (Resources::kMaxImageHeaderBytes - 2 - frame.size()) / kSegment;
    // Rounding down only proves that one more segment would make the frame end too late. The test
    // needs it to begin too late as well: with 64 segments it starts at 4,194,370, past 4,194,304.
    ASSERT_GT(2 + (inside + 1) * kSegment, Resources::kMaxImageHeaderBytes);
    sparseJpeg("near.jpg", inside, true);        // the frame header ends within the first 4 MB
    sparseJpeg("far.jpg", inside + 1, true);     // it begins past them
    sparseJpeg("endless.jpg", inside + 2, false);
    notices.setVerbose(false);
    EXPECT_EQ(res->imageSize("near.jpg"), Size(64, 48));
    const auto near = res->decodableImage("near.jpg");
    ASSERT_TRUE(near);
    EXPECT_EQ(near->path, tmp / "assets/near.jpg");
    EXPECT_EQ(near->format, Resources::ImageFormat::Jpeg);
    EXPECT_TRUE(lines.empty());
    for (const std::string name : {"far.jpg", "endless.jpg"}) {
        SCOPED_TRACE(name);
        lines.clear();
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(res->imageSize(name), Size(100, 100));
            EXPECT_EQ(res->decodableImage(name), std::nullopt);
            // The file counts as present even though its picture is refused, so hasFile() does not
            // tell whether an image can be decoded.
            EXPECT_TRUE(res->hasFile(name));
            res->purge();
        }
        EXPECT_EQ(lines, std::vector<std::string>{name + ": no JPEG frame header in its first 4 MB; drawn as a placeholder"});
    }
}

}  // namespace
