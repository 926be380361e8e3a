#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "PictureFiles.h"
#include "TempDir.h"
#include "TinyImages.h"
#include "engine/nodes/BitmapFont.h"
#include "engine/nodes/ColorRect.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/base/Notices.h"
#include "engine/platform/Files.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/backends/sdl/Placeholders.h"
#include "engine/backends/sdl/SdlCanvas.h"
#include "engine/backends/sdl/SdlOffscreen.h"

namespace eng {
namespace {

using enginetest::ClipNode;
using enginetest::TempDir;

constexpr Color3B kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255},
    kYellow{255, 255, 0}, kBlack{0, 0, 0};

// Writes a PNG into the assets folder: the left `split` columns `left`, the rest `right`.
void writePng(const std::string& path, int w, int h, Color3B left, Color3B right, int split, Uint8 alpha = 255) {
    ASSERT_TRUE(enginetest::writePicture(path, w, h, [&](int x, int) {
        const Color3B c = x < split ? left : right;
        return SDL_Color{c.r, c.g, c.b, alpha};
    })) << IMG_GetError();
}

::testing::AssertionResult near(Color3B got, Color3B want, int tolerance = 3) {
    auto d = [](int a, int b) { return std::abs(a - b); };
    if (d(got.r, want.r) <= tolerance && d(got.g, want.g) <= tolerance && d(got.b, want.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b)
                                         << ") want (" << int(want.r) << "," << int(want.g) << ","
                                         << int(want.b) << ")";
}

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        writePng(assets / "halves.png", 40, 20, kRed, kBlue, 20);
        writePng(assets / "white.png", 80, 20, kWhite, kWhite, 40);
        Engine::Config c;
        c.frameSize = {320, 240};
        c.dataDir = data.path();
        c.assetsDir = assets.path();
        c.seed = 1;
        engine = std::make_unique<Engine>(c);
        scene = Scene::create();
        layer = Layer::create();
        scene->addChild(layer);
        engine->director().runWithScene(scene);
        offscreen = std::make_unique<SdlOffscreen>(engine->files(), engine->resources());
    }
    void TearDown() override {
        offscreen.reset();
        engine.reset();
    }

    Color3B at(int x, int y) { return offscreen->pixel(x, y); }
    // How many pixels of a w x h area from (x0, y0) are near `ink`.
    int inkIn(int x0, int y0, int w, int h, Color3B ink = kWhite) {
        int n = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x)
                if (near(at(x, y), ink, 10)) ++n;
        return n;
    }
    void render() { ASSERT_TRUE(offscreen->render(engine->director())); }

    TempDir data, assets;
    std::unique_ptr<Engine> engine;
    Scene* scene = nullptr;
    Layer* layer = nullptr;
    std::unique_ptr<SdlOffscreen> offscreen;
};

// One node of every kind in one scene, written to a PNG, and each found where and as it should be.
TEST_F(RenderTest, SceneOfEveryKindLandsInThePicture) {
    // A colour rectangle, bottom-left at (10, 10).
    layer->addChild(ColorRect::create(kGreen, {40, 40}));
    layer->getChildren().back()->setPosition(10, 10);

    // A real picture, mirrored: its red left half shows on the right.
    Sprite* halves = Sprite::create("halves.png");
    halves->setPosition(100, 30);
    halves->setScaleX(-1);
    layer->addChild(halves);

    // A picture that is missing, mirrored: the placeholder's corner mark moves to the top right.
    Sprite* missing = Sprite::create("m.png");
    missing->setPosition(210, 70);  // 100 x 100, so it spans 160..260 by 20..120
    missing->setScaleX(-1);
    layer->addChild(missing);

    // A bar at 50 % growing from the left: only its left half is drawn.
    auto* bar = ProgressBar::create(Sprite::create("white.png"));
    bar->setType(ProgressBar::Type::Bar);
    bar->setMidpoint({0, 0.5f});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(50);
    bar->setPosition(60, 200);  // 80 x 20: 20..100 by 190..210
    layer->addChild(bar);

    // A hidden node draws nothing.
    auto* hidden = ColorRect::create(kYellow, {30, 30});
    hidden->setPosition(120, 180);
    hidden->setVisible(false);
    layer->addChild(hidden);

    // Half-transparent blue over red blends.
    auto* under = ColorRect::create(kRed, {30, 30});
    under->setPosition(280, 200);
    layer->addChild(under);
    auto* over = ColorRect::create(kBlue, {30, 30}, 128);
    over->setPosition(280, 200);
    layer->addChild(over);

    // A clip: what its child draws outside the clip's 40 x 40 is missing.
    ClipNode* clip = ClipNode::create({40, 40});
    clip->setPosition(270, 10);
    layer->addChild(clip);
    auto* inside = ColorRect::create(kYellow, {200, 200});
    inside->setPosition(-100, -100);
    clip->addChild(inside);

    // Rotated a quarter turn about its middle, a 60 x 10 bar stands upright.
    auto* rotated = Sprite::create();
    rotated->setTextureRect(Rect(0, 0, 60, 10));
    rotated->setColor(kWhite);
    rotated->setPosition(160, 180);
    rotated->setRotation(90);
    layer->addChild(rotated);

    render();
    const std::string file = data / "scene.png";
    std::string error;
    ASSERT_TRUE(offscreen->savePng(file, &error)) << error;
    // TARVOLIN_RENDER_OUT=picture.png keeps a copy to look at.
    if (const char* keep = std::getenv("TARVOLIN_RENDER_OUT")) offscreen->savePng(keep);

    EXPECT_TRUE(near(at(30, 30), kGreen));
    EXPECT_TRUE(near(at(5, 5), kBlack));

    EXPECT_TRUE(near(at(90, 30), kBlue));   // left of the mirrored picture
    EXPECT_TRUE(near(at(110, 30), kRed));   // right of it

    const Color3B fill = Placeholders::tint("m.png"), edge = Placeholders::darker(fill);
    EXPECT_TRUE(near(at(160 + 90, 120 - 10), edge));  // the corner mark, now top right
    EXPECT_TRUE(near(at(160 + 10, 120 - 10), fill));
    EXPECT_TRUE(near(at(210, 25), fill));

    EXPECT_TRUE(near(at(40, 200), kWhite));
    EXPECT_TRUE(near(at(80, 200), kBlack));

    EXPECT_TRUE(near(at(135, 195), kBlack));

    EXPECT_TRUE(near(at(295, 215), Color3B{127, 0, 128}, 3));

    EXPECT_TRUE(near(at(290, 30), kYellow));
    EXPECT_TRUE(near(at(290, 60), kBlack));
    EXPECT_TRUE(near(at(265, 30), kBlack));

    EXPECT_TRUE(near(at(160, 205), kWhite));  // upright: reaches 30 above its middle
    EXPECT_TRUE(near(at(160, 155), kWhite));
    EXPECT_TRUE(near(at(185, 180), kBlack));  // and no longer 30 to the side

    // The file holds the same picture at the frame's size.
    SDL_Surface* png = IMG_Load(file.c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 320);
    EXPECT_EQ(png->h, 240);
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
    const auto* px = static_cast<const Uint32*>(rgb->pixels);
    Uint8 r, g, b;
    SDL_GetRGB(px[(240 - 1 - 30) * (rgb->pitch / 4) + 30], rgb->format, &r, &g, &b);
    EXPECT_TRUE(near({r, g, b}, kGreen));
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(png);
}

TEST_F(RenderTest, ScaledAndTintedPicturesKeepTheirLayout) {
    // Scaled 2x from its middle: 80 x 40 around (160, 120), halves still in place.
    Sprite* s = Sprite::create("halves.png");
    s->setPosition(160, 120);
    s->setScale(2);
    layer->addChild(s);
    // A white picture tinted green at half scale.
    Sprite* t = Sprite::create("white.png");
    t->setPosition(60, 40);
    t->setScale(0.5f);  // 40 x 10: 40..80 by 35..45
    t->setColor(kGreen);
    layer->addChild(t);
    // Faded to a quarter over black.
    Sprite* f = Sprite::create("white.png");
    f->setPosition(240, 40);
    f->setOpacity(64);
    layer->addChild(f);
    render();
    EXPECT_TRUE(near(at(125, 120), kRed));
    EXPECT_TRUE(near(at(195, 120), kBlue));
    EXPECT_TRUE(near(at(118, 120), kBlack));
    EXPECT_TRUE(near(at(160, 142), kBlack));
    EXPECT_TRUE(near(at(60, 40), kGreen));
    EXPECT_TRUE(near(at(60, 48), kBlack));
    EXPECT_TRUE(near(at(240, 40), Color3B{64, 64, 64}, 2));
}

TEST_F(RenderTest, NestedClipsIntersectAndPopBack) {
    ClipNode* outer = ClipNode::create({100, 100});
    outer->setPosition(20, 20);  // 20..120
    layer->addChild(outer);
    ClipNode* innerClip = ClipNode::create({100, 100});
    innerClip->setPosition(50, 50);  // 70..170 in the frame, but only 70..120 survives
    outer->addChild(innerClip);
    auto* fill = ColorRect::create(kGreen, {300, 300});
    fill->setPosition(-150, -150);
    innerClip->addChild(fill);
    // Drawn after both clips end: not clipped at all.
    auto* after = ColorRect::create(kBlue, {20, 20});
    after->setPosition(200, 200);
    layer->addChild(after);
    render();
    EXPECT_TRUE(near(at(100, 100), kGreen));
    EXPECT_TRUE(near(at(60, 60), kBlack));    // inside the outer clip only
    EXPECT_TRUE(near(at(150, 150), kBlack));  // inside the inner clip only
    EXPECT_TRUE(near(at(210, 210), kBlue));
}

TEST_F(RenderTest, RadialBarSweepsClockwiseFromTwelve) {
    auto* bar = ProgressBar::create(Sprite::create("white.png"));
    bar->setType(ProgressBar::Type::Radial);
    bar->setPercentage(25);
    bar->setPosition(160, 120);  // 80 x 20: 120..200 by 110..130
    layer->addChild(bar);
    render();
    EXPECT_TRUE(near(at(180, 125), kWhite));  // top right
    EXPECT_TRUE(near(at(140, 125), kBlack));  // top left
    EXPECT_TRUE(near(at(180, 115), kBlack));  // bottom right
    EXPECT_TRUE(near(at(140, 115), kBlack));
}

TEST_F(RenderTest, RadialBarTurnsAboutItsMidpoint) {
    auto* bar = ProgressBar::create(Sprite::create("white.png"));
    bar->setType(ProgressBar::Type::Radial);
    bar->setMidpoint({0, 0.5f});  // the left edge's middle
    bar->setPercentage(25);       // 12 to 3 o'clock: everything above the midpoint
    bar->setPosition(160, 120);   // 80 x 20: 120..200 by 110..130
    layer->addChild(bar);
    render();
    EXPECT_TRUE(near(at(180, 125), kWhite));
    EXPECT_TRUE(near(at(130, 125), kWhite));  // top left too, unlike a bar turning about its centre
    EXPECT_TRUE(near(at(180, 115), kBlack));
    EXPECT_TRUE(near(at(130, 115), kBlack));
}

TEST_F(RenderTest, TextFromAFontPageAndFromTheBuiltInFont) {
    // A font whose one glyph "A" is a solid 10 x 12 block of its page.
    assets.write("fonts/Block.fnt", "");
    writePng(assets / "fonts/Block.png", 16, 16, kWhite, kWhite, 8);
    assets.write("fonts/Block.fnt",
                 "info face=\"Block\" size=12\ncommon lineHeight=16 base=12 scaleW=16 scaleH=16 pages=1\n"
                 "page id=0 file=\"Block.png\"\nchars count=1\n"
                 "char id=65 x=0 y=0 width=10 height=12 xoffset=0 yoffset=2 xadvance=12 page=0\n");
    auto font = BitmapFont::parse(*engine->files().readAsset("fonts/Block.fnt"), "fonts/Block.fnt");
    ASSERT_TRUE(font);
    SdlOffscreen& o = *offscreen;
    render();  // makes the surface
    SdlCanvas& canvas = *o.canvas();
    canvas.beginFrame({320, 240});
    Affine at1;
    at1.tx = 20;
    at1.ty = 20;
    canvas.drawText(*font, "AA", at1, 255, kGreen);  // box 24 x 16; glyphs 2..14 down from its top
    Affine at2;
    at2.tx = 100;
    at2.ty = 100;
    canvas.drawText(*BitmapFont::builtIn(), "I", at2, 255, kWhite);
    // The same font without its page writes with the built-in glyphs in its place.
    auto orphan = BitmapFont::parse("common lineHeight=24 base=20\npage id=0 file=\"Gone.png\"\n"
                                    "char id=73 x=0 y=0 width=10 height=12 xoffset=0 yoffset=0 xadvance=16 page=0\n",
                                    "fonts/Gone.fnt");
    ASSERT_TRUE(orphan);
    Affine at3;
    at3.tx = 200;
    at3.ty = 100;
    canvas.drawText(*orphan, "I", at3, 255, kWhite);
    canvas.endFrame();

    EXPECT_TRUE(near(at(25, 28), kGreen));   // first glyph
    EXPECT_TRUE(near(at(37, 28), kGreen));   // second, 12 further on
    EXPECT_TRUE(near(at(31, 28), kBlack));   // the gap between them
    EXPECT_TRUE(near(at(25, 35), kBlack));   // above the glyphs (yoffset 2)
    // The built-in "I" has a vertical stroke through the middle of its 5 columns.
    EXPECT_GT(inkIn(100, 100, 16, 24), 20);
    EXPECT_GT(inkIn(200, 100, 16, 24), 20);
    EXPECT_EQ(inkIn(60, 60, 20, 20), 0);
}

// A crafted font's glyph numbers near the ends of what a number holds: the glyphs that stay within
// reach are drawn where they belong, the others land outside the frame, and no sum of them
// overflows on the way (the sanitizers run this).
TEST_F(RenderTest, AFontWithGlyphNumbersAtTheEndsOfTheirRangeDrawsWhatFits) {
    std::vector<std::string> lines;
    engine->notices().setSink([&](const std::string& line) { lines.push_back(line); });
    assets.write("fonts/Wild.fnt",
                 "common lineHeight=16 base=12\npage id=0 file=\"Wild.png\"\n"
                 "char id=65 x=0 y=0 width=10 height=12 xoffset=0 yoffset=2 xadvance=12 page=0\n"
                 "char id=66 x=0 y=0 width=2147483520 height=2147483520 xoffset=200 yoffset=200 "
                 "xadvance=2147483520 page=0\n"
                 "char id=67 x=-2147483648 y=2147483647 width=10 height=12 xoffset=-2147483520 "
                 "yoffset=-2147483520 xadvance=-2147483520 page=0\n");
    assets.write("fonts/Tall.fnt",
                 "common lineHeight=2147483647 base=-2147483648\npage id=0 file=\"Wild.png\"\n"
                 "char id=65 x=0 y=0 width=10 height=12 xoffset=0 yoffset=2 xadvance=12 page=0\n");
    writePng(assets / "fonts/Wild.png", 16, 16, kWhite, kWhite, 8);
    for (const char* text : {"ABCA", "CA", "B"}) {
        Label* label = Label::createWithBMFont("fonts/Wild.fnt", text);
        label->setAnchorPoint({0, 0});
        label->setPosition(20, 20 + 40 * static_cast<float>(layer->getChildren().size()));
        layer->addChild(label);
    }
    Label* tall = Label::createWithBMFont("fonts/Tall.fnt", "A\nA");
    tall->setAnchorPoint({0, 0});
    tall->setPosition(200, 20);
    layer->addChild(tall);
    render();
    // "ABCA": the first A at its place, the last one 12 on (B's and C's advances cancel out); B
    // lies far below, C far above, "CA" far to the left, the lines of the very tall font far above.
    EXPECT_EQ(inkIn(20, 22, 10, 12), 120);
    EXPECT_EQ(inkIn(32, 22, 10, 12), 120);
    EXPECT_EQ(inkIn(0, 0, 320, 240), 2 * 120);
    // Each font is named once, with what was held back.
    const std::string held = " held to a glyph's place and size of 0 .. 8192, the rest -8192 .. 8192";
    EXPECT_EQ(lines, (std::vector<std::string>{"fonts/Wild.fnt: 8 numbers out of range (the first in char 66)" + held,
                                               "fonts/Tall.fnt: 2 numbers out of range (the first in the common line)" + held}));
}

// A font loads only the pages its glyphs are on, so a page no glyph uses may be missing or of any
// size; and those pages together hold at most 64 MB of pixels by their headers: past that the font
// writes with the built-in glyphs, named once, and none of its pages is decoded.
TEST_F(RenderTest, AFontLoadsOnlyThePagesItsGlyphsAreOnAndThoseWithinATotal) {
    std::vector<std::string> lines;
    engine->notices().setSink([&](const std::string& line) { lines.push_back(line); });
    // Glyphs "A", "B", ..., solid 10 x 12 blocks, on the pages given; the file names `named` pages.
    auto font = [&](const std::string& name, int named, std::vector<int> pagesOfGlyphs) {
        std::string text = "common lineHeight=24 base=20\n";
        for (int p = 0; p < named; ++p)
            text += "page id=" + std::to_string(p) + " file=\"" + name + std::to_string(p) + ".png\"\n";
        for (size_t g = 0; g < pagesOfGlyphs.size(); ++g)
            text += "char id=" + std::to_string(65 + g) + " x=0 y=0 width=10 height=12 xoffset=0 yoffset=2 xadvance=12 page=" +
                    std::to_string(pagesOfGlyphs[g]) + "\n";
        assets.write("fonts/" + name + ".fnt", text);
    };
    // Sixteen pages, two of them used: green page 2 and blue page 5.
    font("Used", 16, {2, 5});
    for (int p = 0; p < 16; ++p)
        writePng(assets / ("fonts/Used" + std::to_string(p) + ".png"), 16, 16, p == 5 ? kBlue : kGreen,
                 p == 5 ? kBlue : kGreen, 8);
    // Its glyphs on page 0; page 1, used by none, is missing.
    font("Gap", 2, {0, 0});
    writePng(assets / "fonts/Gap0.png", 16, 16, kGreen, kGreen, 8);
    // Two used pages of 4096 x 2048, 64 MB together: within the total (their pixels are a
    // header's claim, so they cannot be decoded, which shows they were let through).
    font("Full", 2, {0, 1});
    // One more used page of a single pixel: past it.
    font("Over", 3, {0, 1, 2});
    for (const char* name : {"Full", "Over"}) {
        assets.write(std::string("fonts/") + name + "0.png", enginetest::pngClaiming(4096, 2048));
        assets.write(std::string("fonts/") + name + "1.png", enginetest::pngClaiming(4096, 2048));
    }
    assets.write("fonts/Over2.png", enginetest::tinyPng(1, 1));

    SdlCanvas& canvas = *[&] {
        render();  // makes the canvas
        return offscreen->canvas();
    }();
    auto draw = [&](const std::string& name) {
        layer->removeAllChildren();
        canvas.clearCache();
        lines.clear();
        Label* label = Label::createWithBMFont("fonts/" + name + ".fnt", "AB");  // box 24 x 24; glyphs 10 to 22 down from its top
        label->setAnchorPoint({0, 0});
        label->setPosition(20, 20);
        layer->addChild(label);
        render();
        render();  // drawn again: nothing more is loaded or said
    };
    draw("Used");
    EXPECT_EQ(canvas.cachedTextureCount(), 2u);
    EXPECT_TRUE(near(at(25, 36), kGreen));  // "A" from page 2
    EXPECT_TRUE(near(at(37, 36), kBlue));   // "B" from page 5
    EXPECT_EQ(lines, std::vector<std::string>{});

    draw("Gap");
    EXPECT_EQ(canvas.cachedTextureCount(), 1u);
    EXPECT_TRUE(near(at(25, 36), kGreen));
    EXPECT_TRUE(near(at(37, 36), kGreen));
    EXPECT_EQ(lines, std::vector<std::string>{});

    draw("Full");  // the first page that cannot be decoded sends it to the built-in font
    EXPECT_EQ(canvas.cachedTextureCount(), 1u);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("fonts/Full0.png: cannot be decoded", 0), 0u) << lines[0];

    draw("Over");
    EXPECT_EQ(canvas.cachedTextureCount(), 0u);
    EXPECT_EQ(lines, std::vector<std::string>{
                         "fonts/Over.fnt: the pages its glyphs are on hold 65 MB of pixels, more than the 64 MB a "
                         "font's pages may hold together; the built-in font is used"});
    EXPECT_GT(inkIn(20, 20, 32, 24), 20);  // the built-in "A" and "B" in the box
    EXPECT_FALSE(near(at(25, 36), kGreen));
}

// How much more memory the process takes at its peak while it runs `work`, in MB: measured in a
// child, so nothing held or freed before counts; -1 when the child does not report.
long peakMegabytesOf(const std::function<void()>& work) {
    int out[2];
    if (::pipe(out) != 0) return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(out[0]);
        auto peakKb = [] {
            rusage u{};
            ::getrusage(RUSAGE_SELF, &u);
            return u.ru_maxrss;
        };
        const long before = peakKb();
        work();
        const long grown = (peakKb() - before) / 1024;
        const bool sent = ::write(out[1], &grown, sizeof grown) == static_cast<ssize_t>(sizeof grown);
        ::_exit(sent ? 0 : 1);
    }
    ::close(out[1]);
    long grown = -1;
    if (pid < 0 || ::read(out[0], &grown, sizeof grown) != static_cast<ssize_t>(sizeof grown)) grown = -1;
    ::close(out[0]);
    int status = 0;
    if (pid > 0) ::waitpid(pid, &status, 0);
    return grown;
}

// A font whose page is missing writes with the built-in letters scaled to its line height, here
// up to 341 times: the software renderer copies only what of them shows (SDL stretched the whole
// text into a picture of its own first, 585 MB for a text at line height 4000), as a picture
// and glyph by glyph (a text too long for one picture), and the frame shows the right part.
TEST_F(RenderTest, BuiltInLettersScaledFarPastTheFrameCostWhatTheFrameShows) {
    engine->notices().setSink([](const std::string&) {});
    struct Case {
        int lineHeight;
        size_t letters;
    };
    for (const Case c : {Case{24, 5}, Case{4000, 5}, Case{8192, 5}, Case{8192, 300}}) {
        SCOPED_TRACE("line height " + std::to_string(c.lineHeight) + ", " + std::to_string(c.letters) + " letters");
        const std::string name = "fonts/Tall" + std::to_string(c.lineHeight) + ".fnt";
        assets.write(name, "common lineHeight=" + std::to_string(c.lineHeight) +
                               " base=20\npage id=0 file=\"Gone.png\"\n"
                               "char id=49 x=0 y=0 width=10 height=12 xoffset=0 yoffset=0 xadvance=16 page=0\n");
        layer->removeAllChildren();
        Label* label = Label::createWithBMFont(name, std::string(c.letters, '1'));
        label->setAnchorPoint({0, 0});
        // The first letter's stem (columns 7 to 9 of its 16 x 24 cell, rows 4 to 18 from its top)
        // from x = 150 on, across y = 120; nothing of the letter to its left there.
        const float scale = static_cast<float>(c.lineHeight) / BitmapFont::kBuiltInLineHeight;
        label->setPosition(150 - 7 * scale, 120 - 13 * scale);
        layer->addChild(label);
        render();
        EXPECT_TRUE(near(at(scale < 4 ? 150 : 152, 120), kWhite));
        EXPECT_TRUE(near(at(148, 120), kBlack));
        const long grown = peakMegabytesOf([this] { (void)offscreen->render(engine->director()); });
        EXPECT_GE(grown, 0);
        EXPECT_LT(grown, 32);
    }
}

// The built-in font's strokes cast a dark shadow, so its text reads on a stand-in however pale,
// even on one of the text's own colour.
TEST_F(RenderTest, BuiltInTextReadsOnABackgroundOfItsOwnColour) {
    auto* ground = ColorRect::create(kBlack, {200, 100});
    ground->setPosition(50, 50);
    layer->addChild(ground);
    Label* label = Label::create("Create");
    label->setPosition(150, 100);
    layer->addChild(label);
    // The label's box: 6 cells of 16 x 24 about its middle.
    const int x0 = 150 - 6 * 8, y0 = 100 - 12, w = 6 * 16, h = 24;
    // On black only the strokes show: where the letters are.
    render();
    std::vector<bool> letters(static_cast<size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) letters[static_cast<size_t>(y * w + x)] = near(at(x0 + x, y0 + y), kWhite, 10);
    const auto strokes = std::count(letters.begin(), letters.end(), true);
    EXPECT_GT(strokes, 6 * 20);
    // On white, every stroke keeps its ink, and its shadow lies one pixel right and below it
    // wherever no stroke is: the letters' shapes stand out.
    ground->setColor(kWhite);
    render();
    int ink = 0, shadows = 0, shadowsShown = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!letters[static_cast<size_t>(y * w + x)]) continue;
            ink += near(at(x0 + x, y0 + y), kWhite, 10);
            if (y == 0 || x + 1 == w || letters[static_cast<size_t>((y - 1) * w + x + 1)]) continue;
            ++shadows;
            shadowsShown += near(at(x0 + x + 1, y0 + y - 1), kBlack, 10);
        }
    EXPECT_EQ(ink, strokes);
    EXPECT_GT(shadows, 6 * 5);
    EXPECT_EQ(shadowsShown, shadows);
}

TEST_F(RenderTest, SkeletonStandInIsAFigureInTheNamesColourPosedByItsAnimation) {
    render();
    SdlCanvas& canvas = *offscreen->canvas();
    canvas.beginFrame({320, 240});
    // A tenth of its size: 44 x 88 standing 28.5 above the origin, its body 62..97 up.
    canvas.drawSkeletonPlaceholder("Lee", "Lee_Idle", {0, 0}, Affine{0.1f, 0, 0, 0.1f, 60, 20}, 255);
    // Mirrored: the forward arm reaches to the left.
    canvas.drawSkeletonPlaceholder("Lee", "Lee_Idle", {0, 0}, Affine{-0.1f, 0, 0, 0.1f, 160, 20}, 255);
    // Beaten: flat on the ground, head behind.
    canvas.drawSkeletonPlaceholder("Lee", "Lee_Die", {0, 0}, Affine{0.1f, 0, 0, 0.1f, 260, 20}, 255);
    canvas.endFrame();
    const Color3B body = Placeholders::tint("Lee"), dark = Placeholders::darker(body);
    EXPECT_TRUE(near(at(60, 100), body));   // the body's middle
    EXPECT_TRUE(near(at(77, 106), dark));   // the arm reaching forward (+x)
    EXPECT_TRUE(near(at(143, 106), dark));  // mirrored: reaching the other way
    EXPECT_TRUE(near(at(177, 106), kBlack));
    EXPECT_TRUE(near(at(248, 56), body));   // lying
    EXPECT_TRUE(near(at(260, 100), kBlack));
    // One small name above the head (white letters 7 high), none where the head is.
    EXPECT_GT(inkIn(40, 138, 40, 10), 10);
    EXPECT_EQ(inkIn(40, 148, 40, 20), 0);
    EXPECT_EQ(inkIn(40, 20, 40, 117), 0);
}

TEST_F(RenderTest, APictureThatCannotBeDecodedOrClaimsTooMuchIsAPlaceholderWithOneNoticeOfOurs) {
    std::vector<std::string> lines;
    engine->notices().setSink([&](const std::string& line) { lines.push_back(line); });
    const std::string png = enginetest::tinyPng(8, 8);
    assets.write("cut.png", png.substr(0, png.size() - 20));  // the pixels cut short
    assets.write("huge.png", enginetest::pngClaiming(30000, 30000));
    for (const char* name : {"cut.png", "huge.png", "halves.png"}) layer->addChild(Sprite::create(name));

    // The decoder's own lines do not reach stderr: they are part of our notice.
    testing::internal::CaptureStderr();
    render();
    render();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    SdlCanvas& canvas = *offscreen->canvas();
    EXPECT_TRUE(canvas.isPlaceholder("cut.png"));
    EXPECT_TRUE(canvas.isPlaceholder("huge.png"));
    EXPECT_FALSE(canvas.isPlaceholder("halves.png"));
    ASSERT_EQ(lines.size(), 2u) << lines.back();
    const std::string& cut = lines[0].rfind("cut.png", 0) == 0 ? lines[0] : lines[1];
    const std::string& huge = &cut == &lines[0] ? lines[1] : lines[0];
    EXPECT_EQ(cut.rfind("cut.png: cannot be decoded (", 0), 0u) << cut;
    EXPECT_NE(cut.find("); drawn as a placeholder"), std::string::npos) << cut;
    EXPECT_EQ(huge.rfind("huge.png: its header claims 30000 x 30000 pixels", 0), 0u) << huge;
    // The refused picture stands in at the placeholder size, not at the size it claims.
    EXPECT_EQ(layer->getChildren()[1]->getContentSize(), Size(100, 100));
}

// Only PNG and JPEG files are decoded, whatever their names say: a file of another kind is never
// handed to the decoder (an SVG or a PNM names its own size, past the picture limits here), and
// stands in as a placeholder of the placeholder size, named once.
TEST_F(RenderTest, APictureOfAnotherKindIsAPlaceholderWithOneNotice) {
    std::vector<std::string> lines;
    engine->notices().setSink([&](const std::string& line) { lines.push_back(line); });
    assets.write("svg.png", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8193\" height=\"1\">"
                            "<rect width=\"8193\" height=\"1\" fill=\"red\"/></svg>");
    assets.write("pnm.jpg", "P5\n1 9000\n255\n" + std::string(9000, '\x80'));
    SDL_Surface* bmp = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(bmp, nullptr);
    ASSERT_EQ(SDL_SaveBMP(bmp, (assets / "bmp.png").c_str()), 0);
    SDL_FreeSurface(bmp);
    const std::vector<std::string> names{"svg.png", "pnm.jpg", "bmp.png"};
    for (const std::string& name : names) layer->addChild(Sprite::create(name));
    // A JPEG and a PNG under each other's names are what they are.
    assets.write("jpeg.png", enginetest::tinyJpeg(24, 16));
    assets.write("png.jpg", enginetest::tinyPng(24, 16));
    for (const char* name : {"jpeg.png", "png.jpg"}) layer->addChild(Sprite::create(name));
    render();
    render();
    std::vector<std::string> told;
    for (const std::string& name : names) {
        EXPECT_TRUE(offscreen->canvas()->isPlaceholder(name)) << name;
        told.push_back(name + ": not a PNG or JPEG picture; drawn as a placeholder");
    }
    for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(layer->getChildren()[i]->getContentSize(), Size(100, 100));
    EXPECT_EQ(lines, told);
    for (const char* name : {"jpeg.png", "png.jpg"}) EXPECT_FALSE(offscreen->canvas()->isPlaceholder(name)) << name;
}

// A picture drawn smaller averages its pixels: its one-pixel line at a quarter of its size is a
// quarter as bright, where picking every fourth pixel would lose it (strokes of small text).
TEST_F(RenderTest, ShrunkenPicturesKeepThinStrokes) {
    SDL_Surface* line = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(line, nullptr);
    SDL_FillRect(line, nullptr, SDL_MapRGBA(line->format, 0, 0, 0, 255));
    SDL_Rect column{1, 0, 1, 8};
    SDL_FillRect(line, &column, SDL_MapRGBA(line->format, 255, 255, 255, 255));
    ASSERT_EQ(IMG_SavePNG(line, (assets / "line.png").c_str()), 0);
    SDL_FreeSurface(line);
    Sprite* s = Sprite::create("line.png");
    s->setPosition(100, 100);  // 2 x 2: 99..101 both ways
    s->setScale(0.25f);
    layer->addChild(s);
    render();
    EXPECT_TRUE(near(at(99, 99), Color3B{64, 64, 64}, 4));
    EXPECT_TRUE(near(at(99, 100), Color3B{64, 64, 64}, 4));
    EXPECT_TRUE(near(at(100, 100), kBlack));
}

// A picture shrunk to a third keeps its see-through pixels out of its colours: a red square on a
// transparent white ground (as painting programs save it) gets a dark fringe over black, never a
// pale one.
TEST_F(RenderTest, AShrunkenPictureTakesNoColourFromItsTransparentPixels) {
    ASSERT_TRUE(enginetest::writePicture(assets / "badge.png", 30, 30, [](int x, int y) {
        const bool inside = x >= 10 && x < 20 && y >= 10 && y < 20;
        return inside ? SDL_Color{255, 0, 0, 255} : SDL_Color{255, 255, 255, 0};
    }));
    Sprite* badge = Sprite::create("badge.png");
    badge->setPosition(100.5f, 100.5f);  // 10 x 10, the square in its middle 3 x 3 pixels and more
    badge->setScale(1.0f / 3);
    layer->addChild(badge);
    render();
    int fringe = 0;
    for (int y = 92; y < 108; ++y)
        for (int x = 92; x < 108; ++x) {
            const Color3B c = at(x, y);
            EXPECT_LE(std::max(int(c.g), int(c.b)), 2) << x << "," << y << " is (" << int(c.r) << "," << int(c.g) << "," << int(c.b) << ")";
            fringe += c.r > 10 && c.r < 245;
        }
    EXPECT_GT(fringe, 0);  // the square's edge is blended
    EXPECT_TRUE(near(at(100, 100), kRed));
}

// The frame is cleared before it is drawn unless the first thing drawn hides all of it: a faded
// or see-through layer over the whole frame lies over the background, not over the frame before.
TEST_F(RenderTest, AFadedLayerOverTheWholeFrameLiesOverTheBackgroundNotTheFrameBefore) {
    writePng(assets / "wall.png", 320, 240, kRed, kRed, 0);
    writePng(assets / "veil.png", 320, 240, kWhite, kWhite, 0, 128);
    auto wholeFrame = [](Node* n) {
        n->setAnchorPoint({0, 0});
        return n;
    };
    struct Case {
        const char* name;
        std::function<Node*()> make;
    };
    const std::vector<Case> cases = {
        {"a faded picture", [&] {
             Sprite* s = Sprite::create("wall.png");
             s->setOpacity(128);
             return wholeFrame(s);
         }},
        {"a see-through picture", [&] { return wholeFrame(Sprite::create("veil.png")); }},
        {"a faded rectangle", [&] { return wholeFrame(ColorRect::create(kBlue, {320, 240}, 128)); }},
    };
    const Color3B expected[] = {{128, 0, 0}, {128, 128, 128}, {0, 0, 128}};
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        layer->removeAllChildren();
        layer->addChild(ColorRect::create(kGreen, {320, 240}));
        render();  // the frame before: green all over
        layer->removeAllChildren();
        layer->addChild(cases[i].make());
        render();
        EXPECT_TRUE(near(at(160, 120), expected[i], 2));
        EXPECT_TRUE(near(at(3, 236), expected[i], 2));
    }
}

// A picture that keeps changing size (a pulse) is drawn SDL's way while its filtered copy waits;
// the canvas marks where, once however many areas of the frame are drawn again, so the window
// draws it again there once the copy is made.
TEST_F(RenderTest, APictureDrawnWhileItsStretchedCopyWaitsIsMarkedOnceForDrawingAgain) {
    render();  // the surface and its canvas are made
    SdlCanvas& canvas = *offscreen->canvas();
    const Rect local(0, 0, 40, 20), all(0, 0, 1, 1);
    auto drawAt = [&](float scale) {
        canvas.drawImage("halves.png", local, all, Affine{scale, 0, 0, scale, 100, 100}, 255, kWhite);
    };
    float scale = 1.2f;
    for (int frame = 0; frame < 6; ++frame, scale += 0.1f) {
        canvas.beginFrame({320, 240});
        drawAt(scale);
        canvas.endFrame();
    }
    // Four new sizes were copies; the fifth and sixth wait.
    ASSERT_EQ(canvas.provisionalAreas().size(), 1u);
    canvas.beginFrame({320, 240});
    for (const SDL_Rect& area : {SDL_Rect{90, 100, 40, 40}, SDL_Rect{120, 100, 40, 40}}) {
        canvas.redrawOnly(area);
        drawAt(scale);
    }
    canvas.endFrame();
    const int w = static_cast<int>(std::lround(40 * scale)), h = static_cast<int>(std::lround(20 * scale));
    ASSERT_EQ(canvas.provisionalAreas().size(), 1u);
    const SDL_Rect& marked = canvas.provisionalAreas()[0];
    EXPECT_EQ((std::vector<int>{marked.x, marked.y, marked.w, marked.h}), (std::vector<int>{100, 240 - 100 - h, w, h}));
    // A picture drawn at its own size waits for nothing.
    canvas.beginFrame({320, 240});
    drawAt(1.0f);
    canvas.endFrame();
    EXPECT_TRUE(canvas.provisionalAreas().empty());
}

// A node that asks for it (a pad over the play) has its stand-in drawn see-through; others hide
// what is under them.
TEST_F(RenderTest, ASeeThroughStandInLetsWhatIsUnderItShow) {
    for (float x : {10.0f, 170.0f}) {
        auto* under = ColorRect::create(kRed, {100, 100});
        under->setPosition(x, 10);
        layer->addChild(under);
    }
    Sprite* pad = Sprite::create("pad.png");  // missing: a 100 x 100 box
    pad->setPosition(60, 60);
    pad->setSeeThroughStandIn(true);
    layer->addChild(pad);
    Sprite* box = Sprite::create("box.png");
    box->setPosition(220, 60);
    layer->addChild(box);
    render();
    const Color3B through = at(60, 60);
    EXPECT_GT(through.r, 180);
    EXPECT_FALSE(near(through, kRed, 10));  // the pad's fill tints it
    EXPECT_TRUE(near(at(220, 60), Placeholders::tint("box.png")));
}

// A label's text is drawn from a picture made once; a new text or font shows in the next frame,
// and the pictures of texts no longer drawn are let go.
TEST_F(RenderTest, ALabelShowsItsNewTextAndFontAndOldTextsAreLetGo) {
    assets.write("fonts/Block.fnt",
                 "common lineHeight=24 base=20\npage id=0 file=\"Block.png\"\n"
                 "char id=73 x=0 y=0 width=10 height=12 xoffset=0 yoffset=0 xadvance=16 page=0\n");
    writePng(assets / "fonts/Block.png", 16, 16, kWhite, kWhite, 8);
    Label* label = Label::create("I");
    label->setAnchorPoint({0, 0});
    label->setPosition(20, 20);  // cells of 16 x 24 from (20, 20)
    layer->addChild(label);
    render();
    EXPECT_GT(inkIn(20, 20, 16, 24), 20);
    EXPECT_EQ(inkIn(36, 20, 16, 24), 0);
    label->setString("II");
    render();
    EXPECT_GT(inkIn(36, 20, 16, 24), 20);
    label->setBMFontFilePath("fonts/Block.fnt");
    render();
    EXPECT_EQ(inkIn(20, 32, 10, 12), 120);  // the block, whole
    EXPECT_EQ(inkIn(36, 32, 10, 12), 120);
    for (uint64_t i = 0; i <= SdlCanvas::kTextUnusedFramesKept; ++i) render();
    EXPECT_EQ(offscreen->canvas()->cachedTextCount(), 1u);
}

TEST_F(RenderTest, TextPicturesStayWithinTheirBudget) {
    Label* label = Label::create("");
    label->setAnchorPoint({0, 0});
    label->setPosition(0, 100);
    layer->addChild(label);
    // Texts of 250 letters, each picture about 0.8 MB with its pixels: 40 of them pass the budget.
    for (int i = 0; i < 40; ++i) {
        label->setString(std::to_string(i) + std::string(250, static_cast<char>('A' + i % 26)));
        render();
        ASSERT_LE(offscreen->canvas()->cachedTextBytes(), SdlCanvas::kTextCacheBytes) << i;
    }
    EXPECT_GT(inkIn(0, 100, 300, 24), 100);  // the latest is drawn
}

// A picture far larger than the frame, drawn mirrored (a fighter's shadow at its full size, faded)
// or turned: every pixel of the frame shows the block of the picture that lands there.
TEST_F(RenderTest, ALargePictureDrawnMirroredOrTurnedShowsItsImage) {
    // 16 x 16 blocks of 64 pixels, each of its own colour.
    constexpr int kSide = 1024, kBlock = 64;
    auto blockColor = [](int column, int row) {
        return Color3B{static_cast<uint8_t>(column * 16 + 8), static_cast<uint8_t>(row * 16 + 8), 128};
    };
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(s, nullptr);
    for (int row = 0; row < kSide / kBlock; ++row)
        for (int column = 0; column < kSide / kBlock; ++column) {
            const Color3B c = blockColor(column, row);
            SDL_Rect r{column * kBlock, row * kBlock, kBlock, kBlock};
            SDL_FillRect(s, &r, SDL_MapRGBA(s->format, c.r, c.g, c.b, 255));
        }
    ASSERT_EQ(IMG_SavePNG(s, (assets / "big.png").c_str()), 0);
    SDL_FreeSurface(s);

    struct Case {
        float scaleX, scaleY, rotation;
        int opacity;
    };
    for (const Case& c : {Case{-0.75f, 0.75f, 0, 255}, Case{0.75f, -0.75f, 0, 255}, Case{-0.75f, -0.75f, 0, 255},
                          Case{-0.75f, 0.75f, 0, 80}, Case{0.75f, 0.75f, 30, 255}, Case{-0.75f, 0.75f, 150, 80}}) {
        SCOPED_TRACE(testing::Message() << c.scaleX << " x " << c.scaleY << ", turned " << c.rotation << ", opacity "
                                        << c.opacity);
        layer->removeAllChildren();
        Sprite* big = Sprite::create("big.png");
        big->setPosition(150, 110);
        big->setScaleX(c.scaleX);
        big->setScaleY(c.scaleY);
        big->setRotation(c.rotation);
        big->setOpacity(c.opacity);
        layer->addChild(big);
        render();
        const Affine toPicture = big->nodeToWorldTransform().inverse();
        int wrong = 0;
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x) {
                // The picture's pixel under this one's middle (its rows counted from the top).
                const Vec2 p = toPicture.apply({x + 0.5f, y + 0.5f});
                const float column = p.x, row = kSide - p.y;
                auto offEdge = [&](float v) {
                    const float inBlock = std::fmod(v, static_cast<float>(kBlock));
                    return v > 0 && v < kSide && inBlock > 3 && inBlock < kBlock - 3;  // blends along an edge differ
                };
                if (!offEdge(column) || !offEdge(row)) continue;
                const Color3B block = blockColor(static_cast<int>(column) / kBlock, static_cast<int>(row) / kBlock);
                auto faded = [&](uint8_t v) { return static_cast<uint8_t>(v * c.opacity / 255); };  // over black
                if (!near(at(x, y), Color3B{faded(block.r), faded(block.g), faded(block.b)})) ++wrong;
            }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(Screenshot, WorksWithNoDisplay) {
    // No video driver is ever started: the picture comes from a software renderer on a surface.
    TempDir data;
    Engine::Config c;
    c.frameSize = {64, 48};
    c.dataDir = data.path();
    Engine engine(c);
    Scene* scene = Scene::create();
    auto* r = ColorRect::create(kRed, {64, 48});
    scene->addChild(r);
    engine.director().runWithScene(scene);
    std::string error;
    ASSERT_TRUE(writeScreenshot(data / "shot.png", &error)) << error;
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    SDL_Surface* png = IMG_Load((data / "shot.png").c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 64);
    EXPECT_EQ(png->h, 48);
    SDL_FreeSurface(png);
    // An unwritable place is an error with its reason, not a crash.
    EXPECT_FALSE(writeScreenshot(data / "no/such/folder/shot.png", &error));
    EXPECT_FALSE(error.empty());
}

// SDL's memory functions, and the largest block they hand out while limited.
struct SdlMemory {
    SDL_malloc_func malloc = nullptr;
    SDL_calloc_func calloc = nullptr;
    SDL_realloc_func realloc = nullptr;
    SDL_free_func free = nullptr;
};
SdlMemory g_sdlMemory;
size_t g_sdlBlockLimit = 0;

// While it lives, SDL finds no memory for any one block larger than `limit` bytes (as under a
// limit on the process's memory when a frame is large).
class SdlMemoryLimit {
public:
    explicit SdlMemoryLimit(size_t limit) {
        SDL_GetMemoryFunctions(&g_sdlMemory.malloc, &g_sdlMemory.calloc, &g_sdlMemory.realloc, &g_sdlMemory.free);
        g_sdlBlockLimit = limit;
        SDL_SetMemoryFunctions(
            [](size_t n) { return n > g_sdlBlockLimit ? nullptr : g_sdlMemory.malloc(n); },
            [](size_t n, size_t size) { return n * size > g_sdlBlockLimit ? nullptr : g_sdlMemory.calloc(n, size); },
            [](void* p, size_t n) { return n > g_sdlBlockLimit ? nullptr : g_sdlMemory.realloc(p, n); },
            [](void* p) { g_sdlMemory.free(p); });
    }
    ~SdlMemoryLimit() {
        SDL_SetMemoryFunctions(g_sdlMemory.malloc, g_sdlMemory.calloc, g_sdlMemory.realloc, g_sdlMemory.free);
    }
    SdlMemoryLimit(const SdlMemoryLimit&) = delete;
    SdlMemoryLimit& operator=(const SdlMemoryLimit&) = delete;
};

// A picture the PNG encoder cannot make (no memory for the copy of the frame it encodes) is an
// error that says so, and no file is written; with the memory there, the same frame is written.
TEST_F(RenderTest, AScreenshotThatCannotBeEncodedIsAnErrorAndWritesNothing) {
    auto* fill = ColorRect::create(kGreen, {320, 240});
    layer->addChild(fill);
    render();
    const std::string file = data / "shot.png";
    std::string error;
    {
        SdlMemoryLimit limit(320 * 240 * 4 / 2);  // the frame itself is already there
        EXPECT_FALSE(offscreen->savePng(file, &error));
    }
    EXPECT_EQ(error, "the picture cannot be encoded: Out of memory");
    EXPECT_FALSE(std::filesystem::exists(file));

    ASSERT_TRUE(offscreen->savePng(file, &error)) << error;
    SDL_Surface* png = IMG_Load(file.c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, 320);
    EXPECT_EQ(png->h, 240);
    SDL_FreeSurface(png);
}

}  // namespace
}  // namespace eng
