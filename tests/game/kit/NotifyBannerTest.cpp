// The notify banner's texts read inside its bar, on every menu screen and at every frame size: a
// short line keeps the bar its screen asks for, as it always did; a longer one (a refusal with its
// reason) gets a bar as wide as it needs, within the frame; one wider than the frame is broken into
// lines of about equal width on a bar high enough for them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "KitTesting.h"
#include "save/AdmobHelper.h"
#include "support/Harness.h"

namespace {

using kittest::KitLayer;
using kittest::Screen;

// What the screen asks the banner to say, and how.
enum class Way {
    Tell,    // a width and a text (the home, map, hero, inventory and shop screens)
    Refuse,  // a reward that cannot be kept (every screen)
    AsBuilt  // a text on the bar as it stands (the result screen)
};

struct Line {
    const char* what;
    Way way;
    float width;
    std::string text;
    bool keepsBar;  // the bar the screen asked for, unchanged
    int fewestLines, mostLines;
};

std::string Words(int count) {
    std::string text = "The purchase cannot be made now: its tables cannot be made:";
    for (int i = 0; i < count; ++i) text += " a reason of the database's own";
    return text + ".";
}

// The text as written, whatever its lines: its characters but the spaces and line breaks.
std::string Letters(std::string text) {
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\n'; }), text.end());
    return text;
}

TEST(NotifyBannerCases, EveryLineReadsInsideItsBar) {
    const std::string path(200, 'x');
    const Line lines[] = {
        {"a short line", Way::Tell, 0.9f, "Win 5 games to open this chest.", true, 1, 1},
        {"a line that just fits", Way::Tell, 1.1f, "The reward cannot be claimed now: the game data is read-only.",
         true, 1, 1},
        {"a refusal", Way::Refuse, 1.1f,
         AdmobHelper::RefusalLine("the settings cannot be saved: the save folder is full or cannot be written"), false,
         1, 1},
        {"a refusal on the bar as built", Way::AsBuilt, 1.1f,
         "The rewards cannot be kept now: the settings cannot be saved: the settings file is read-only.", false, 1, 1},
        {"wider than the frame", Way::Tell, 1.1f, Words(6), false, 2, 3},
        {"far wider", Way::Tell, 1.1f, Words(14), false, 4, 6},
        {"a word wider than the frame", Way::Tell, 1.1f, "The chest cannot be opened now: " + path + ".", false, 2, 3},
    };
    for (const eng::Size frame : {eng::Size{1334, 768}, eng::Size{667, 384}, eng::Size{2560, 600}}) {
        for (Screen kind : {Screen::Result, Screen::Home, Screen::Map, Screen::Hero, Screen::Inventory, Screen::Shop}) {
            harness::Harness::Options o;
            o.frameSize = frame;
            o.assetsDir = TARVOLIN_SOURCE_ASSETS;  // the bar's picture, 600 x 60
            harness::Harness h(o);
            h.runScene(KitLayer::createScene(kind));
            h.frame();
            auto* l = dynamic_cast<KitLayer*>(h.scene()->getChildren().front());
            ASSERT_NE(l, nullptr);
            NotifyBanner& banner = l->Kit.Notify;
            const DesignLayout& design = l->Kit.Design();
            const float barUp = banner.Bar->getScaleY();
            for (const Line& line : lines) {
                SCOPED_TRACE(std::string(line.what) + " on screen " + std::to_string(static_cast<int>(kind)) + " at " +
                             std::to_string(static_cast<int>(frame.width)) + "x" +
                             std::to_string(static_cast<int>(frame.height)));
                float askedUp = 1;
                switch (line.way) {
                    case Way::Tell: banner.Tell(line.width, line.text, NotifyBanner::kFont); break;
                    case Way::Refuse: l->Kit.Refuse(line.text); break;
                    case Way::AsBuilt:
                        // What the result screen shows on: its bar as built.
                        banner.Label->setString(line.text);
                        l->Kit.ShowNotify(true);
                        askedUp = barUp / design.UnitY();
                        break;
                }
                h.frame(0.3f);  // it has risen
                const eng::Rect bar = banner.Bar->getBoundingBox(), text = banner.Label->getBoundingBox();
                EXPECT_GE(text.minX(), bar.minX());
                EXPECT_LE(text.maxX(), bar.maxX());
                EXPECT_GE(text.minY(), bar.minY());
                EXPECT_LE(text.maxY(), bar.maxY());
                EXPECT_GE(bar.minX(), 0);
                EXPECT_LE(bar.maxX(), frame.width);
                const std::string shown = banner.Label->getString();
                EXPECT_EQ(Letters(shown), Letters(line.text));
                const long count = std::count(shown.begin(), shown.end(), '\n') + 1;
                EXPECT_GE(count, line.fewestLines);
                EXPECT_LE(count, line.mostLines);
                if (count == 1) {
                    EXPECT_EQ(shown, line.text);
                }
                if (line.keepsBar) {
                    EXPECT_FLOAT_EQ(banner.Bar->getScaleX(), design.ScaleX(line.width));
                    EXPECT_FLOAT_EQ(banner.Bar->getScaleY(), design.ScaleY(askedUp));
                }
                l->Kit.ShowNotify(false);
                h.frame(0.3f);
            }
            // After the long lines, a short one on the bar as built is shown on that bar again.
            banner.Label->setString("New Saga Lasvegas Is Unlocked.");
            l->Kit.ShowNotify(true);
            EXPECT_FLOAT_EQ(banner.Bar->getScaleX(), design.ScaleX(1.1f));
        }
    }
}

}  // namespace
