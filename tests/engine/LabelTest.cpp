// Bitmap-font labels: the text box of several lines, keeping the node's properties across new
// texts and fonts, the fallback font, and the dump words.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/nodes/BitmapFont.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/TreeDump.h"
#include "EngineTestNodes.h"
#include "WidgetFixture.h"

using namespace eng;

namespace {

// Line height 30; '0' advances 20, '1' advances 10, ' ' advances 8.
const char* kDigits =
    "info face=\"Digits\" size=30\n"
    "common lineHeight=30 base=24 scaleW=64 scaleH=64 pages=1\n"
    "page id=0 file=\"digits.png\"\n"
    "chars count=3\n"
    "char id=48 x=0 y=0 width=18 height=26 xoffset=1 yoffset=2 xadvance=20 page=0\n"
    "char id=49 x=20 y=0 width=8 height=26 xoffset=1 yoffset=2 xadvance=10 page=0\n"
    "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=8 page=0\n";

// Expected sizes are built from the font's own constants, so they follow a change of its cell.
constexpr float kCell = BitmapFont::kBuiltInCellWidth;
constexpr float kLine = BitmapFont::kBuiltInLineHeight;

class LabelTest : public widgettest::WidgetFixture {};

TEST_F(LabelTest, BoxIsAsWideAsTheWidestLineAndAsHighAsTheLines) {
    writeAsset("fonts/Digits.fnt", kDigits);
    struct Case {
        const char* font;
        const char* text;
        Size size;
    };
    // Width adds up the advances, not the narrower glyph widths: "0101" is 20 + 10 + 20 + 10 = 60.
    // For "1\n00 0\n1" the middle line is widest, 20 + 20 + 8 + 20 = 68, and three lines of 30
    // give 90. A space at the end of a line counts too, so "None " takes five cells, while the
    // line break takes none.
    const std::vector<Case> cases = {
        {"", "AB", {2 * kCell, kLine}},
        {"", "AB\nCDEF", {4 * kCell, 2 * kLine}},
        {"", "None \nItem", {5 * kCell, 2 * kLine}},
        {"", "", {0, 0}},
        {"fonts/Digits.fnt", "0101", {60, 30}},
        {"fonts/Digits.fnt", "1\n00 0\n1", {68, 90}},
    };
    for (const Case& c : cases) {
        Label* l = Label::createWithBMFont(c.font, c.text);
        EXPECT_EQ(l->getContentSize(), c.size) << c.font << " '" << c.text << "'";
    }
}

TEST_F(LabelTest, NewTextAndNewFontKeepTheNodesProperties) {
    writeAsset("fonts/Digits.fnt", kDigits);
    struct Case {
        const char* name;
        std::function<void(Label*)> change;
        Size size;
    };
    // Each change starts from "100". In the Digits font that is 10 + 20 + 20 = 50 wide; with the
    // missing font it falls back to three built-in cells.
    const std::vector<Case> cases = {
        {"setString", [](Label* l) { l->setString("10\n1"); }, {2 * kCell, 2 * kLine}},
        {"font change", [](Label* l) { l->setBMFontFilePath("fonts/Digits.fnt"); }, {50, 30}},
        {"font change to a missing font", [](Label* l) { l->setBMFontFilePath("fonts/Gone.fnt"); }, {3 * kCell, kLine}},
    };
    for (const Case& c : cases) {
        Label* l = Label::create("100");
        EXPECT_EQ(l->getAnchorPoint(), Vec2(0.5f, 0.5f));
        layer->addChild(l);
        l->setPosition(300, 200);
        // Differs from the default centre anchor checked above, as the other values differ from a
        // plain node's, so a change that reset the label would show.
        l->setAnchorPoint({0, 0.5f});
        l->setScale(0.75f, 0.7f);
        l->setRotation(15);
        l->setOpacity(120);
        l->setVisible(false);
        c.change(l);
        // The content size leaves out the scale: the Digits case expects 50, not 50 * 0.75 = 37.5.
        EXPECT_EQ(l->getContentSize(), c.size) << c.name;
        EXPECT_EQ(l->getPosition(), Vec2(300, 200)) << c.name;
        EXPECT_EQ(l->getAnchorPoint(), Vec2(0, 0.5f)) << c.name;
        EXPECT_EQ(l->getScaleX(), 0.75f) << c.name;
        EXPECT_EQ(l->getScaleY(), 0.7f) << c.name;
        EXPECT_EQ(l->getRotation(), 15) << c.name;
        EXPECT_EQ(l->getOpacity(), 120) << c.name;
        EXPECT_FALSE(l->isVisible()) << c.name;
        // Empties the layer again, so the next case starts with its own label alone.
        l->removeFromParent();
    }
}

TEST_F(LabelTest, MissingFontWritesWithTheBuiltInOneAndKeepsItsName) {
    Label* l = Label::createWithBMFont("fonts/YellowFont.fnt", "Go");
    EXPECT_TRUE(l->font().isBuiltIn());
    // The requested name is kept although another font draws the text, so the label can still tell
    // which file was asked for.
    EXPECT_EQ(l->getBMFontFilePath(), "fonts/YellowFont.fnt");
    EXPECT_EQ(l->getContentSize(), Size(2 * kCell, kLine));
}

TEST_F(LabelTest, DrawsItsTextAndTheDumpReadsIt) {
    Label* l = Label::createWithBMFont("fonts/GrayFont.fnt", "None \nItem");
    l->setName("NoneItemLabel");
    layer->addChild(l);
    enginetest::RecordingCanvas canvas;
    h.director().drawScene(canvas);
    // The canvas receives the text in one call with its line break intact, while the dump below
    // writes the break as a backslash and n, keeping each node on one line.
    EXPECT_EQ(canvas.drawn, (std::vector<std::string>{"text None \nItem"}));
    const std::string dump = TreeDump::dumpRunning();
    EXPECT_NE(dump.find("Label NoneItemLabel pos=(0,0) z=0 visible=1 opacity=255 scale=(1,1) "
                        "text=\"None \\nItem\" font=fonts/GrayFont.fnt\n"),
              std::string::npos)
        << dump;
    l->setVisible(false);
    // A fresh canvas, because the first still holds the text drawn while the label was visible.
    // The label stays in the scene, so only its visibility can keep this record empty.
    enginetest::RecordingCanvas hidden;
    h.director().drawScene(hidden);
    EXPECT_TRUE(hidden.drawn.empty());
}

}  // namespace
