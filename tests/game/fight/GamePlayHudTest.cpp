// The fight's HUD as the tree dump shows it: every node of the HUD table with its place, scale,
// depth and start state, the nodes only some modes and maps have, the special button's press, and
// the points a keyboard or gamepad drives.
#include <cstdio>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "FightTesting.h"
#include "engine/input/InputMap.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/TreeDump.h"
#include "engine/ui/Button.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"

namespace {

// A frame one and a half times the design's: design units are 1.5 pixels either way.
constexpr float kUnit = 1.5f;
using HudTest = fighttest::FightSceneTest<2001, 1152>;

// One node line of the tree dump.
struct DumpLine {
    // Levels below the dump's top, counted from the indent at two spaces a level.
    int depth = 0;
    // `parent` stays empty for a line at depth 0. `rest` keeps everything after the name, so that
    // image, text, font and percentage can be searched for later.
    std::string kind, name, parent, rest;
    float x = 0, y = 0, sx = 0, sy = 0;
    // `visible` is an int and not a bool because sscanf writes it through %d; the floats above
    // must likewise stay floats for %f.
    int z = 0, visible = 0, opacity = 0;
};

// The dump's node lines by name (the first of each name), with the name of the line they hang from.
std::map<std::string, DumpLine> ParseDump(const std::string& dump) {
    // The lines come in tree order, parents before children, so one pass with a path of the names
    // above the current line is enough to find each parent.
    std::map<std::string, DumpLine> lines;
    std::vector<std::string> path;  // names by depth
    std::istringstream in(dump);
    std::string text;
    std::getline(in, text);  // the scene line
    while (std::getline(in, text)) {
        DumpLine line;
        const size_t start = text.find_first_not_of(' ');
        // Four leading spaces give depth 2, so the parent is the name kept at path[1].
        line.depth = static_cast<int>(start / 2);
        std::istringstream words(text.substr(start));
        // Kind and name are read as single words, so a node's name must hold no space; one such as
        // CoinBags[0] comes through whole.
        words >> line.kind >> line.name;
        std::getline(words, line.rest);
        // All seven numbers have to be read for a line to count. Whatever does not fit the pattern
        // is skipped before it touches the path, so it can become neither an entry nor a parent.
        if (std::sscanf(line.rest.c_str(), " pos=(%f,%f) z=%d visible=%d opacity=%d scale=(%f,%f)", &line.x, &line.y,
                        &line.z, &line.visible, &line.opacity, &line.sx, &line.sy) != 7)
            continue;
        // Resizing cuts off the names of a deeper branch just left: coming back from depth 3 to
        // depth 1 leaves two slots, and the second is then overwritten with this line's name.
        path.resize(static_cast<size_t>(line.depth) + 1);
        path[static_cast<size_t>(line.depth)] = line.name;
        if (line.depth > 0) line.parent = path[static_cast<size_t>(line.depth) - 1];
        // emplace does nothing when the key exists, which is what keeps the first of several nodes
        // sharing a name.
        lines.emplace(line.name, line);
    }
    return lines;
}

// A row of the HUD table: design point, design scale, depth, start state, and a word of the
// dump's description (image, text, font or percentage) it must show.
struct Row {
    const char* name;
    const char* kind;
    // Point and scale are in design units; ExpectRows multiplies both by kUnit before comparing,
    // so the tables stay free of the frame's size.
    float x, y, sx, sy;
    int z;
    int opacity;
    bool visible;
    // Matched as a substring of the line's tail, so a row can give several neighbouring fields at
    // once if they are spelled and ordered as in the dump.
    const char* shows;
    // Last in the struct so that rows directly under the layer can leave it out; the rows of the
    // menu's buttons name HudMenu.
    const char* parent = "GamePlay";
};

// clang-format off
const Row kAlways[] = {
    {"Dimmer", "Sprite", 667, 384, 1, 20, 0, 100, false, "image=BgBlack.png"},
    {"SpecBg1", "Sprite", 667, 154, 1, 3, 0, 0, true, "image=specialBgB.png"},
    {"SpecBg2", "Sprite", 2017, 154, 1, 3, 0, 0, true, "image=specialBgB.png"},
    {"BannerBrush", "Sprite", 667, 439, 6, 6, 0, 0, true, "image=BgBrush2.png"},
    {"BannerBrushBar", "ProgressBar", 667, 434, 1.5f, 1.5f, 0, 0, true, "percent=0 image=BgBrush.png"},
    {"BannerText", "Sprite", 667, 434, 10, 10, 0, 0, true, "image=BattleText.png"},
    {"GoSign", "Sprite", 1247, 494, 1, 1, 0, 0, false, "image=Goes.png"},
    {"SkillNameBar", "ProgressBar", 667, 534, 1.05f, 1.05f, 1, 0, true, "percent=0 image=BgSpecSkill.png"},
    {"SkillNameLabel", "Label", 667, 294, 5, 5, 1, 0, true, "text=\"Tiger Punch\" font=fonts/ComboFont.fnt"},
    {"HitComboBar", "ProgressBar", 157, 486, 1.05f, 1, 9999, 0, true, "percent=0 image=BgHitCombo.png"},
    {"HitCountLabel", "Label", 137, 499, 1.3f, 0, 9999, 0, true, "text=\"1\" font=fonts/RedFont.fnt"},
    {"HitsLabel", "Label", 137, 496, 1.3f, 0, 9999, 0, true, "text=\"Hits\" font=fonts/RedFont.fnt"},
    {"MovePadBase", "Sprite", 247, 219, 0, 0, 9999, 0, false, "image=GamePad.png"},
    {"MovePadThumb", "Sprite", 247, 219, 0, 0, 9999, 0, false, "image=GamePadBt.png"},
    {"PausePanel", "Sprite", 667, 374, 1.3f, 0, 9997, 255, false, "image=BgMessage.png"},
    {"PauseTitle", "Label", 667, 489, 0.95f, 1, 9999, 255, false, "text=\"Pause Game\" font=fonts/YellowFont.fnt"},
    {"ChangeButton", "MenuItemImage", 1217, 684, 1.2f, 1.2f, 0, 255, false, "image=ChangeBt.png", "HudMenu"},
    {"AttackButton", "MenuItemImage", 1157, 134, 0, 0, 0, 0, true, "image=EmptyButton.png", "HudMenu"},
    {"AttackIcon", "Sprite", 1157, 134, 0, 0, 9999, 0, true, "image=AttackBt.png"},
    {"PickUpButton", "MenuItemImage", 1187, 314, 1, 1, 0, 140, false, "image=EmptyButton.png", "HudMenu"},
    {"PickUpIcon", "Sprite", 1187, 314, 1, 1, 9998, 255, false, "image=PickUpBt.png"},
    {"ComboButton", "MenuItemImage", 967, 104, 1, 1, 0, 0, false, "", "HudMenu"},
    {"ComboFrame", "Sprite", 967, 104, 1, 1, 9998, 255, false, "image=EmptyButton.png"},
    {"SpecButton", "Button", 1017, 259, 0, 0, 9999, 0, false, ""},
    {"SpecRing", "ProgressBar", 1017, 259, 0, 0, 9999, 0, false, "percent=100 image=FullButton.png"},
    {"SpecFrame", "Sprite", 1017, 259, 0, 0, 9998, 255, false, "image=EmptyButton.png"},
    {"ActionBar[0]", "Sprite", 250, 629, 0.45f, 0.45f, 9999, 255, false, "image=AttackBt.png"},
    {"ActionBar[3]", "Sprite", 430, 629, 0.45f, 0.45f, 9999, 255, false, "image=AttackBt.png"},
    {"ActionBar[5]", "Sprite", 550, 629, 0.45f, 0.45f, 9999, 255, false, "image=AttackBt.png"},
    {"ResumeButton", "MenuItemImage", 492, 354, 1.2f, 1.2f, 0, 255, false, "image=PauseBt.png", "HudMenu"},
    {"ReplayButton", "MenuItemImage", 667, 354, 1.2f, 1.2f, 0, 255, false, "image=ReplayBt.png", "HudMenu"},
    {"HomeButton", "MenuItemImage", 842, 354, 1.2f, 1.2f, 0, 255, false, "image=HomeBt.png", "HudMenu"},
    {"PauseButton", "MenuItemImage", 667, 684, 1.2f, 1.2f, 0, 255, false, "image=PauseBt.png", "HudMenu"},
    {"TimeLabel", "Label", 667, 584, 2.3f, 2, 0, 0, true, "font=fonts/RedFont.fnt"},
};
// Skulls and strips come in pairs 1350 units apart, 667 and 2017. The design is 1334 wide (2001 /
// 1.5), so the second of each pair is centred beyond the right edge.
const Row kBossMap[] = {
    {"SkullWarn1", "Sprite", 667, 454, 1.014f, 3, 0, 0, true, "image=SkullWarn.png"},
    {"SkullWarn2", "Sprite", 2017, 454, 1.014f, 3, 0, 0, true, "image=SkullWarn.png"},
    {"WarnStrip1", "Sprite", 667, 454, 1.014f, 3, 0, 0, true, "image=WarningBoss.png"},
    {"WarnStrip2", "Sprite", 2017, 454, 1.014f, 3, 0, 0, true, "image=WarningBoss.png"},
    {"WarnBrush", "Sprite", 667, 459, 6, 6, 0, 0, true, "image=BgBrush2.png"},
    {"WarnBrushBar", "ProgressBar", 667, 454, 1.5f, 1.5f, 0, 0, true, "percent=0 image=BgBrush.png"},
    {"TalkBubble", "Sprite", 667, 439, 1, 0, 0, 0, false, "image=BgTalk.png"},
    {"TalkLabel", "Label", 667, 439, 0.65f, 0.7f, 0, 0, false, "text=\"Here You Are!\" font=fonts/GrayFont.fnt"},
};
// The mirror image of the move pad: 247 from the left edge there, 1334 - 1087 = 247 from the right
// edge here. Unlike the move pad, these nodes start visible, though at scale 0 and opacity 0.
const Row kAimPad[] = {
    {"AimPadBase", "Sprite", 1087, 219, 0, 0, 9999, 0, true, "image=GamePad.png"},
    {"AimPadThumb", "Sprite", 1087, 219, 0, 0, 9999, 0, true, "image=GamePadBt.png"},
};
// The row names the font but no text, because the text depends on the mode: the tests find "1P" in
// mode 3 and "VIP" in mode 5.
const Row kMarker[] = {
    {"MarkerLabel", "Label", 667, 384, 0.75f, 0.65f, 9998, 255, false, "font=fonts/ComboFont.fnt"},
};
// Expected in both event modes tested below, 11 and 12, and absent from the mode 3 fight.
const Row kCounters[] = {
    {"CounterPanel", "Sprite", 1032, 694, 1.6f, 2, 9999, 0, false, "image=TextField.png"},
    {"PointsCaption", "Label", 867, 714, 0.95f, 0.9f, 9999, 0, false, "text=\"Points\" font=fonts/YellowFont.fnt"},
    {"PointsLabel", "Label", 877, 664, 0.9f, 0.8f, 9999, 0, false, "text=\"0\" font=fonts/GreenFont.fnt"},
    {"CoinsCaption", "Label", 1022, 714, 0.95f, 0.9f, 9999, 0, false, "text=\"Coins\" font=fonts/YellowFont.fnt"},
    {"CoinsLabel", "Label", 1022, 664, 0.9f, 0.8f, 9999, 0, false, "text=\"0\" font=fonts/GreenFont.fnt"},
    {"TargetCaption", "Label", 1187, 714, 0.95f, 0.9f, 9999, 0, false, "text=\"Cars\" font=fonts/YellowFont.fnt"},
    {"TargetLabel", "Label", 1187, 664, 0.9f, 0.8f, 9999, 0, false, "text=\"0\" font=fonts/GreenFont.fnt"},
};
// The first and last of four bags stand for the whole set; the event test checks the count itself
// through the vectors' sizes.
const Row kCoinBags[] = {
    {"CoinBags[0]", "Sprite", 667, 384, 1, 1, 0, 0, false, "image=CoinBag.png"},
    {"CoinBagTexts[0]", "Label", 667, 384, 7, 6.75f, 9999, 255, false, "text=\"+10\" font=fonts/YellowFont.fnt"},
    {"CoinBags[3]", "Sprite", 667, 384, 1, 1, 0, 0, false, "image=CoinBag.png"},
    {"CoinBagTexts[3]", "Label", 667, 384, 7, 6.75f, 9999, 255, false, "text=\"+10\" font=fonts/YellowFont.fnt"},
};
// clang-format on

template <size_t N>
void ExpectRows(const std::map<std::string, DumpLine>& dump, const Row (&rows)[N], bool present) {
    // The array is taken by reference so that its length N is deduced, and a row added to a table
    // is checked without any other change.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto it = dump.find(row.name);
        if (!present) {
            // For an absent table the name alone matters; the row's other fields are not looked
            // at.
            EXPECT_EQ(it, dump.end());
            continue;
        }
        // Must come before the iterator is used. A failure here returns from this helper only: the
        // table's later rows go unchecked while the calling test carries on.
        ASSERT_NE(it, dump.end());
        const DumpLine& line = it->second;
        EXPECT_EQ(line.kind, row.kind);
        EXPECT_EQ(line.parent, row.parent);
        // A design x of 667 is expected at 1000.5 in the frame. The tolerance takes up the
        // rounding of numbers printed as text.
        EXPECT_NEAR(line.x, row.x * kUnit, 0.01);
        EXPECT_NEAR(line.y, row.y * kUnit, 0.01);
        // Scales grow with the frame too: 1.05 in a row means 1.575 on the node, while a start
        // scale of 0 stays 0.
        EXPECT_NEAR(line.sx, row.sx * kUnit, 0.001);
        EXPECT_NEAR(line.sy, row.sy * kUnit, 0.001);
        // Depth and opacity have no unit of length, so they are compared as written.
        EXPECT_EQ(line.z, row.z);
        EXPECT_EQ(line.opacity, row.opacity);
        EXPECT_EQ(line.visible, row.visible ? 1 : 0);
        EXPECT_NE(line.rest.find(row.shows), std::string::npos) << line.rest;
    }
}

// Absent tables are checked as well as present ones, so a node made in the wrong mode fails the
// test just as a missing one does.
TEST_F(HudTest, TheHudTableOfABossMapWithAPair) {
    ASSERT_NE(Open({.mode = 3, .map = 22}), nullptr);
    const auto dump = ParseDump(eng::TreeDump::dumpRunning());
    ExpectRows(dump, kAlways, true);
    ExpectRows(dump, kBossMap, true);
    ExpectRows(dump, kMarker, true);
    ExpectRows(dump, kAimPad, false);
    ExpectRows(dump, kCounters, false);
    ExpectRows(dump, kCoinBags, false);
    // The button menu stands at the origin, unscaled, over the HUD.
    const DumpLine& menu = dump.at("HudMenu");
    EXPECT_EQ(menu.kind, "Menu");
    EXPECT_EQ(menu.parent, "GamePlay");
    EXPECT_EQ(menu.z, 9998);
    EXPECT_EQ(menu.visible, 1);
    EXPECT_EQ(menu.x + menu.y, 0);
    EXPECT_EQ(menu.sx * menu.sy, 1);
    EXPECT_NE(dump.at("MarkerLabel").rest.find("text=\"1P\""), std::string::npos);
    // This fight's clock starts at 0, while the mode 12 fight below starts at 75, which is why the
    // shared TimeLabel row leaves the text out.
    EXPECT_NE(dump.at("TimeLabel").rest.find("text=\"0\""), std::string::npos);
    EXPECT_NE(dump.at("HitCountLabel").rest.find("font"), std::string::npos);
}

// Two fights are opened in one test because the event modes differ: mode 12 has the aim pad and no
// coin bags, mode 11 the bags and no aim pad.
TEST_F(HudTest, TheHudTableOfTheEventModes) {
    ASSERT_NE(Open({.mode = 12, .map = 11}), nullptr);
    auto dump = ParseDump(eng::TreeDump::dumpRunning());
    ExpectRows(dump, kAlways, true);
    ExpectRows(dump, kAimPad, true);
    ExpectRows(dump, kCounters, true);
    // An event fight on the saga's boss map number is no boss map.
    ExpectRows(dump, kBossMap, false);
    ExpectRows(dump, kMarker, false);
    ExpectRows(dump, kCoinBags, false);
    EXPECT_NE(dump.at("TimeLabel").rest.find("text=\"75\""), std::string::npos);

    ASSERT_NE(Open({.mode = 11, .map = 33}), nullptr);
    // The dump is text taken at one moment, so it has to be made again after the second Open.
    dump = ParseDump(eng::TreeDump::dumpRunning());
    ExpectRows(dump, kCoinBags, true);
    ExpectRows(dump, kCounters, true);
    ExpectRows(dump, kAimPad, false);
    // The table looks at bags 0 and 3 only; this and the two sizes below make sure that there are
    // exactly four.
    EXPECT_EQ(dump.count("CoinBags[4]"), 0u);
    EXPECT_EQ(Layer()->CoinBags.size(), 4u);
    EXPECT_EQ(Layer()->CoinBagTexts.size(), 4u);
}

// Looks at the layer's own pointers instead of the dump: a node this fight does not need must be
// null, not merely missing from the tree. The casts give the list one element type.
TEST_F(HudTest, NodesOfOtherFightsStayUnmade) {
    GamePlay* f = Open({.mode = 1, .map = 5});
    ASSERT_NE(f, nullptr);
    for (const eng::Node* node : {static_cast<eng::Node*>(f->SkullWarn1.get()), static_cast<eng::Node*>(f->WarnBrushBar.get()),
                                  static_cast<eng::Node*>(f->TalkBubble.get()), static_cast<eng::Node*>(f->AimPadBase.get()),
                                  static_cast<eng::Node*>(f->MarkerLabel.get()), static_cast<eng::Node*>(f->CounterPanel.get()),
                                  static_cast<eng::Node*>(f->TargetLabel.get())})
        EXPECT_EQ(node, nullptr);
    EXPECT_TRUE(f->CoinBags.empty());
    // The HUD table samples entries 0, 3 and 5 of the action bar, 60 units apart from x = 250; the
    // full count is checked here.
    EXPECT_EQ(f->ActionBar.size(), 6u);
    f = Open({.mode = 5, .map = 5});
    // The marker was null in the mode 1 fight above, so it is checked before its text is read.
    ASSERT_NE(f->MarkerLabel, nullptr);
    EXPECT_EQ(f->MarkerLabel->getString(), "VIP");
}

// Covers what the tables do not compare: whether a button is enabled, which way a bar fills and
// where a node is anchored.
TEST_F(HudTest, ButtonsStartAsTheirRowsSayAndBarsFillTheirWay) {
    GamePlay* f = Open({.mode = 3, .map = 22});
    for (eng::MenuItemImage* off : {f->ChangeButton.get(), f->PickUpButton.get(), f->ComboButton.get(),
                                    f->ResumeButton.get(), f->ReplayButton.get(), f->HomeButton.get(),
                                    f->PauseButton.get()})
        EXPECT_FALSE(off->isEnabled()) << off->getName();
    // Enabled from the start even though its row has it at scale 0 and opacity 0; a node's look
    // and its enabled state are separate.
    EXPECT_TRUE(f->AttackButton->isEnabled());
    EXPECT_FALSE(f->SpecButton->isEnabled());
    // The special button is a child of the layer, not of HudMenu like the other buttons, which
    // matches its row's default parent.
    EXPECT_EQ(f->SpecButton->getParent(), f);
    // The strokes grow from the left, the skill bar and the hit backdrop from the bottom, the
    // cool-down ring about its middle.
    for (eng::ProgressBar* bar : {f->BannerBrushBar.get(), f->WarnBrushBar.get()}) {
        EXPECT_EQ(bar->getType(), eng::ProgressBar::Type::Bar);
        // A rate of (1, 0) changes the width alone, and the midpoint's x of 0 pins the left edge;
        // both are needed for a stroke that grows from the left.
        EXPECT_EQ(bar->getBarChangeRate(), eng::Vec2(1, 0));
        EXPECT_EQ(bar->getMidpoint(), eng::Vec2(0, 0));
    }
    for (eng::ProgressBar* bar : {f->SkillNameBar.get(), f->HitComboBar.get()}) {
        EXPECT_EQ(bar->getType(), eng::ProgressBar::Type::Bar);
        EXPECT_EQ(bar->getBarChangeRate(), eng::Vec2(0, 1));
    }
    EXPECT_EQ(f->SpecRing->getType(), eng::ProgressBar::Type::Radial);
    EXPECT_EQ(f->SpecRing->getMidpoint(), eng::Vec2(0.5f, 0.5f));
    // Anchors: the talk and the caption read from their left end, the count from its right end.
    EXPECT_EQ(f->TalkLabel->getAnchorPoint(), eng::Vec2(0, 0.5f));
    EXPECT_EQ(f->HitsLabel->getAnchorPoint(), eng::Vec2(0, 0.5f));
    // Count and caption share the design x of 137. The count ends there and the caption starts
    // there, so a count with more digits grows to the left, away from the caption.
    EXPECT_EQ(f->HitCountLabel->getAnchorPoint(), eng::Vec2(1, 0.5f));
    EXPECT_EQ(f->TimeLabel->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));
}

// One round lasts 0.25 + 0.3 + 0.15 = 0.7 s. The samples at 0.4, 1.1 and 3.2 s all fall 0.4 s into
// a round, inside the wait; the one at 0.7 s falls where two rounds meet.
TEST_F(HudTest, TheMarkerBlinksForEver) {
    GamePlay* f = Open({.mode = 4, .map = 8});
    ASSERT_NE(f->MarkerLabel, nullptr);
    // Fade in 0.25 s, wait 0.3 s, fade out 0.15 s, again and again: full in the waits, nearly
    // clear where a fade-out ends.
    h.advance(0.4);
    EXPECT_EQ(f->MarkerLabel->getOpacity(), 255);
    EXPECT_FALSE(f->MarkerLabel->isVisible());  // until the fight's start shows it
    h.advance(0.3);
    // A limit instead of 0, since the sample may land a little beside the turn: 40 of 255 allows
    // for about 0.02 s of the fade-out or 0.04 s of the next fade-in.
    EXPECT_LE(f->MarkerLabel->getOpacity(), 40);
    h.advance(0.4);
    EXPECT_EQ(f->MarkerLabel->getOpacity(), 255);
    // Three whole rounds keep the place within the round and carry the clock from 1.1 s to 3.2 s,
    // past the start of the fight that shows the marker.
    h.advance(0.7 * 3);
    EXPECT_EQ(f->MarkerLabel->getOpacity(), 255);
    EXPECT_TRUE(f->MarkerLabel->isVisible());  // shown by the start at 2.5 s
}

TEST_F(HudTest, TheSpecialButtonAnswersTheEndOfATouchOnly) {
    GamePlay* f = Open({.mode = 1, .map = 5});
    eng::Button* skill = f->SpecButton.get();
    // As the fight's start will leave it: shown, enabled, at full size.
    for (eng::Node* node : {static_cast<eng::Node*>(skill), static_cast<eng::Node*>(f->SpecRing.get()),
                            static_cast<eng::Node*>(f->SpecFrame.get())}) {
        // The rows start all three nodes hidden, with scale 0, so without this set-up there would
        // be no full size for the bounce to leave and return to.
        node->setVisible(true);
        // Full size is scale 1 in the design, hence 1.5 in this frame; every scale expected below
        // is a multiple of it.
        node->setScale(kUnit);
    }
    skill->setEnabled(true);
    skill->setOpacity(140);
    const eng::Vec2 at = skill->getPosition();
    h.down(1, at.x, at.y);
    h.move(1, at.x + 2, at.y);
    h.frame();
    EXPECT_FLOAT_EQ(skill->getScaleX(), kUnit);  // beginning and moving do nothing
    // Also catches a bounce that has been started but has not yet changed the scale.
    EXPECT_EQ(skill->getNumberOfRunningActions(), 0u);
    h.up(1, at.x + 2, at.y);
    // The bounce: to 0.8 in 0.05 s, to 1.05 in 0.12 s, to 1 in 0.05 s, on all three.
    h.advance(0.05);
    for (eng::Node* node : {static_cast<eng::Node*>(skill), static_cast<eng::Node*>(f->SpecRing.get()),
                            static_cast<eng::Node*>(f->SpecFrame.get())})
        EXPECT_NEAR(node->getScaleX(), 0.8f * kUnit, 0.02f) << node->getName();
    // Now 0.17 s after the release, at the peak of the second leg: 1.05 * 1.5 = 1.575.
    h.advance(0.12);
    EXPECT_NEAR(skill->getScaleY(), 1.05f * kUnit, 0.02f);
    // Twice the last leg's 0.05 s, so the bounce is over and the scale can be compared without the
    // wider tolerance used on the way.
    h.advance(0.1);
    EXPECT_FLOAT_EQ(skill->getScaleX(), kUnit);
    EXPECT_FLOAT_EQ(f->SpecFrame->getScaleY(), kUnit);
}

TEST_F(HudTest, PadsAndButtonsAreKeyMappedByTheirControlNames) {
    eng::InputMap& map = eng::InputMap::instance();
    // The map is one instance shared by the whole program, so it is cleared before the fight
    // registers its points and again at the end, to leave nothing for other tests.
    map.clear();
    map.setBindings(eng::InputMap::defaultBindings());
    // Mode 12 is used because the list below includes the aim pad, which the mode 1 fight further
    // down does not register.
    GamePlay* f = Open({.mode = 12, .map = 11});
    for (const char* name : {"MovePad", "AimPad", "AttackButton", "PickUpButton", "ComboButton", "SpecButton",
                             "ChangeButton", "PauseButton"})
        EXPECT_TRUE(map.isRegistered(name)) << name;
    // A held direction key holds a touch on the move pad, 0.6 of its radius (half the pad
    // picture) out.
    EXPECT_TRUE(map.press("Left", h.engine().events()));
    const std::optional<eng::Vec2> held = map.heldPoint("MovePad");
    ASSERT_TRUE(held.has_value());
    // Taken from the picture's size and the frame's unit, not from the node's current scale, which
    // its row starts at 0. A picture 200 wide would give a radius of 150 and a touch 90 left of
    // the centre.
    const float radius = f->MovePadBase->getContentSize().width / 2 * kUnit;
    EXPECT_NEAR(held->x, f->MovePadBase->getPositionX() - eng::InputMap::kWalkReach * radius, 0.01);
    EXPECT_NEAR(held->y, f->MovePadBase->getPositionY(), 0.01);
    // Ends the held touch before the next fight is opened.
    map.release("Left", h.engine().events());

    // A fight without the aim pad registers none; leaving the fight lets every point go.
    map.clear();
    Open({.mode = 1, .map = 5});
    // Shows the name registered by this fight, so that its absence after the scene change can only
    // come from leaving.
    EXPECT_TRUE(map.isRegistered("MovePad"));
    EXPECT_FALSE(map.isRegistered("AimPad"));
    h.runScene(eng::Scene::create());
    // A frame is run after the change of scene, before the names are asked for again.
    h.frame();
    EXPECT_FALSE(map.isRegistered("MovePad"));
    EXPECT_FALSE(map.isRegistered("PauseButton"));
    map.clear();
}

}  // namespace
