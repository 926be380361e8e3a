/*
 * Checks the reading of text font descriptions into glyphs, pages and line metrics, the measuring
 * of text with them, the built-in font and the decoding of UTF-8. Most tests parse a short
 * description held in a string and then query the resulting font; the name passed along is also
 * the base for the page paths. Measuring ties the parts together, as text is decoded to character
 * codes, each code is looked up as a glyph, and the advances are summed per line. A parsed font
 * and the built-in one differ for a character they lack: the first has no glyph, the second shows
 * a question mark.
 */
#include "engine/nodes/BitmapFont.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using eng::BitmapFont;

// Mixes forms the parser has to accept: CR LF line ends, columns padded with spaces, page names
// with and without quotes, a space inside a quoted name, and keys or lines it has no use for. The
// glyphs are '0' (48), '1' (49), the space (32) and U+1EA5 (7845).
const char* kScoreFont =
    "info face=\"Score Font\" size=32 bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=1,1\r\n"
    "common lineHeight=38 base=30 scaleW=256 scaleH=128 pages=2 packed=0\r\n"
    "page id=0 file=\"score font.png\"\r\n"
    "page id=1 file=score_2.png\r\n"
    "chars count=4\r\n"
    "char id=48   x=2     y=3     width=20    height=28    xoffset=1     yoffset=4     xadvance=22    page=0  chnl=15\r\n"
    "char id=49 x=24 y=3 width=12 height=28 xoffset=-2 yoffset=4 xadvance=14 page=0 chnl=15 letter=\"1\"\r\n"
    "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=30 xadvance=9 page=0\r\n"
    "char id=7845 x=40 y=60 width=18 height=30 xoffset=0 yoffset=0 xadvance=19 page=1\r\n"
    "kernings count=1\r\n"
    "kerning first=48 second=49 amount=-1\r\n";

TEST(BitmapFontParse, ReadsLinesPagesAndGlyphs) {
    auto font = BitmapFont::parse(kScoreFont, "fonts/score.fnt");
    ASSERT_NE(font, nullptr);
    EXPECT_FALSE(font->isBuiltIn());
    EXPECT_EQ(font->name(), "fonts/score.fnt");
    EXPECT_EQ(font->lineHeight(), 38);
    EXPECT_EQ(font->base(), 30);
    ASSERT_EQ(font->pages().size(), 2u);
    EXPECT_EQ(font->pages()[0], "score font.png");
    // Page names are relative to the directory of the font, so "fonts/" is put in front. An index
    // past the last page gives an empty string, as the check for page 2 below shows.
    EXPECT_EQ(font->pageAsset(0), "fonts/score font.png");
    EXPECT_EQ(font->pageAsset(1), "fonts/score_2.png");
    EXPECT_EQ(font->pageAsset(2), "");

    const BitmapFont::Glyph* one = font->glyph('1');
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->source, eng::Rect(24, 3, 12, 28));
    EXPECT_EQ(one->xoffset, -2);
    EXPECT_EQ(one->yoffset, 4);
    EXPECT_EQ(one->xadvance, 14);
    EXPECT_EQ(font->glyph(7845)->page, 1);
    EXPECT_EQ(font->glyph('9'), nullptr);
    EXPECT_EQ(font->usedPages(), (std::vector<int>{0, 1}));
}

// The pages drawn from are those the file names that a glyph is on: not a page no glyph uses, nor
// one a glyph names that the file does not.
TEST(BitmapFontParse, UsedPagesAreThoseAGlyphIsOn) {
    auto font = BitmapFont::parse("common lineHeight=10\npage id=0 file=a.png\npage id=1 file=b.png\n"
                                  "page id=2 file=c.png\npage id=3 file=d.png\n"
                                  "char id=65 width=1 height=1 page=3\nchar id=66 width=1 height=1 page=1\n"
                                  "char id=67 width=1 height=1 page=3\nchar id=68 width=1 height=1 page=9\n",
                                  "f.fnt");
    ASSERT_NE(font, nullptr);
    // The glyphs name pages 3, 1, 3 and 9. The result is sorted, holds 3 once and leaves out 9,
    // which has no page line.
    EXPECT_EQ(font->usedPages(), (std::vector<int>{1, 3}));
    // A font without a single glyph still parses; it just draws from no page.
    EXPECT_TRUE(BitmapFont::parse("common lineHeight=10\npage id=0 file=a.png\n", "g.fnt")->usedPages().empty());
}

TEST(BitmapFontParse, MeasuresTheWidestLineAndEveryLine) {
    auto font = BitmapFont::parse(kScoreFont, "score.fnt");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->pageAsset(0), "score font.png");
    struct Case {
        const char* text;
        eng::Size size;
    };
    // The width is that of the widest line and the height counts every line: "1\n000\n0" gives 3 *
    // 22 = 66 by 3 * 38. A final newline opens one more line, a carriage return adds no width, and
    // empty text has no height at all. In "10 01" the kerning of -1 for '0' before '1' isn't
    // applied, so the sum stays 81.
    const Case cases[] = {
        {"", {0, 0}},
        {"0", {22, 38}},
        {"10 01", {22 + 14 + 9 + 22 + 14, 38}},
        {"1\n000\n0", {66, 3 * 38}},
        {"0\r\n1", {22, 2 * 38}},
        {"0\n", {22, 2 * 38}},
        {"0x0", {44, 38}},                    // no glyph for 'x': it adds nothing
        {"\xe1\xba\xa5" "0", {19 + 22, 38}},  // U+1EA5, three bytes of UTF-8
    };
    for (const Case& c : cases) EXPECT_EQ(font->measure(c.text), c.size) << '"' << c.text << '"';
}

// One bad field rejects the whole font with a null result, instead of giving a font with some
// glyphs missing. Callers therefore have a single thing to test.
TEST(BitmapFontParse, MalformedTextGivesNothing) {
    const char* cases[] = {
        "",
        "just some text",
        "BMF\x03\x01\x02",                                             // the binary format
        "info face=x\nchars count=0\n",                                // no common line
        "common base=30\n",                                            // no line height
        "common lineHeight=0 base=0\n",
        "common lineHeight=abc base=3\n",
        "common lineHeight=38 base=30\nchar id=x x=1\n",
        "common lineHeight=38 base=30\nchar x=1 y=2\n",                // a glyph without id
        "common lineHeight=38 base=30\nchar id=65 width=-3\n",
        "common lineHeight=38 base=30\nchar id=65 x=99999999999\n",    // out of range
        "common lineHeight=38 base=30\npage id=-1 file=\"a.png\"\n",
        "common lineHeight=38 base=30\npage id=100000 file=\"a.png\"\n",
        "common lineHeight=38 base=30\npage file=\"a.png\"\n",
    };
    for (const char* text : cases) EXPECT_EQ(BitmapFont::parse(text, "f.fnt"), nullptr) << '"' << text << '"';
}

TEST(BitmapFontParse, ToleratesOddButReadableFiles) {
    // Unknown keys and lines, a missing final newline, keys in another order, an unclosed quote.
    auto font = BitmapFont::parse(
        "info face=\"x\"\nweird line here\ncommon base=20 lineHeight=25 extra=\"a b c\"\n"
        "page file=\"p.png id=1\" id=0\nchar xadvance=7 id=65 newkey=\"q",
        "f.fnt");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->lineHeight(), 25);
    // The quoted name contains "id=1", which must stay part of the value. The page keeps id 0,
    // given after it on the same line.
    EXPECT_EQ(font->pages()[0], "p.png id=1");
    // Two advances of 7 make 14, so the glyph survives although its line ends in an unclosed quote
    // and has no width or height.
    EXPECT_EQ(font->measure("AA"), eng::Size(14, 25));
}

TEST(BitmapFontBuiltIn, CoversPrintableAsciiInFixedCells) {
    auto font = BitmapFont::builtIn();
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(font->isBuiltIn());
    EXPECT_EQ(font, BitmapFont::builtIn());  // one shared font
    EXPECT_EQ(font->lineHeight(), BitmapFont::kBuiltInLineHeight);
    for (int c = 32; c <= 126; ++c) {
        const BitmapFont::Glyph* g = font->glyph(c);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->id, c);
        EXPECT_EQ(g->xadvance, BitmapFont::kBuiltInCellWidth);
    }
    // The lookup returns the glyph of '?' itself, id included, where a parsed font returns null.
    EXPECT_EQ(font->glyph(0x1EA5)->id, '?');  // characters it lacks show as '?'
    EXPECT_EQ(font->measure("Hello\nyou"), eng::Size(5 * 16, 2 * 24));
    // Three bytes form one character, so the text is one cell of 16 wide and not three.
    EXPECT_EQ(font->measure("\xe1\xba\xa5"), eng::Size(16, 24));
    // The glyph fits its cell at the given scale.
    EXPECT_LE(BitmapFont::kBuiltInGlyphOrigin.x + BitmapFont::kBuiltInGlyphColumns * BitmapFont::kBuiltInScale,
              BitmapFont::kBuiltInCellWidth);
    // The scaled rows plus their offset must fit the line height, or the glyphs of one line would
    // run into the next.
    EXPECT_LE(BitmapFont::kBuiltInGlyphOrigin.y + BitmapFont::kBuiltInGlyphRows * BitmapFont::kBuiltInScale,
              BitmapFont::kBuiltInLineHeight);
}

// Draws a glyph as text, one line per row byte. Bit 4 is the leftmost of the five columns, so a
// row of binary 10000 comes out as "#....".
std::string picture(int c) {
    std::string out;
    for (uint8_t row : BitmapFont::builtInGlyphBits(c)) {
        for (int bit = 4; bit >= 0; --bit) out += (row >> bit & 1) ? '#' : '.';
        out += '\n';
    }
    return out;
}

TEST(BitmapFontBuiltIn, GlyphBitmapsDrawRealLetters) {
    EXPECT_EQ(picture('T'), "#####\n..#..\n..#..\n..#..\n..#..\n..#..\n..#..\n");
    EXPECT_EQ(picture('L'), "#....\n#....\n#....\n#....\n#....\n#....\n#####\n");
    EXPECT_EQ(picture('0'), ".###.\n#...#\n#..##\n#.#.#\n##..#\n#...#\n.###.\n");
    EXPECT_EQ(picture(' '), ".....\n.....\n.....\n.....\n.....\n.....\n.....\n");
    // Codes outside the printable range, negative ones too, fall back to the picture of the
    // question mark instead of reading outside the table.
    EXPECT_EQ(picture(200), picture('?'));
    EXPECT_EQ(picture(-5), picture('?'));
    // Every printable character has its own picture, and only the space is blank.
    std::set<std::string> seen;
    for (int c = 32; c <= 126; ++c) {
        std::string p = picture(c);
        // insert() reports false in second when the same picture is already in the set, which
        // catches two characters drawn alike.
        EXPECT_TRUE(seen.insert(p).second) << "'" << static_cast<char>(c) << "' looks like another character";
        if (c != ' ') {
            EXPECT_NE(p, picture(' ')) << static_cast<char>(c);
        }
    }
}

TEST(BitmapFontText, DecodesUtf8AndReplacesBrokenBytes) {
    using V = std::vector<int>;
    // Takes one character each of one, two, three and four bytes. For the second, 0xc3 gives the
    // high bits 3 and 0xa9 the low six bits 0x29, so 3 * 64 + 0x29 = 0xE9.
    EXPECT_EQ(BitmapFont::decodeUtf8("A\xc3\xa9\xe1\xba\xa5\xf0\x9f\x98\x80"), (V{'A', 0xE9, 0x1EA5, 0x1F600}));
    // A broken byte costs one U+FFFD and decoding goes on with the very next byte, so the 'A'
    // survives. The literal is split because 'A' is a hex digit and would be read as part of the
    // escape.
    EXPECT_EQ(BitmapFont::decodeUtf8("\xff" "A"), (V{0xFFFD, 'A'}));
    EXPECT_EQ(BitmapFont::decodeUtf8("\xe1\xba"), (V{0xFFFD, 0xFFFD}));       // cut short
    // Taken at face value the two bytes would give 0x2F, which fits in one byte. The longer form
    // is refused, and each of its bytes is replaced on its own.
    EXPECT_EQ(BitmapFont::decodeUtf8("\xc0\xaf"), (V{0xFFFD, 0xFFFD}));       // overlong '/'
    // The bits would give 0xD800, which is no character by itself, so all three bytes are
    // replaced.
    EXPECT_EQ(BitmapFont::decodeUtf8("\xed\xa0\x80"), (V{0xFFFD, 0xFFFD, 0xFFFD}));  // a surrogate
}

}  // namespace
