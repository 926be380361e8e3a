/*
 * Opens each listed screen twice, leaving it first by its button and then by a key, and checks the
 * label's text before and the home screen after.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Scene.h"
#include "screens/home/HomeMenu.h"
#include "screens/Inventory.h"
#include "support/Harness.h"

namespace {

// Looks at the scene's first child only; a null or childless scene gives false.
bool HomeRuns(harness::Harness& h) {
    eng::Scene* s = h.scene();
    return s && !s->getChildren().empty() && dynamic_cast<HomeMenu*>(s->getChildren().front());
}

TEST(PlaceholderScreenTest, EachNamesItselfAndLeadsBackHome) {
    struct Case {
        std::function<eng::Scene*()> scene;
        const char* text;
    };
    const Case cases[] = {
        {&Inventory::createScene, "Inventory: coming soon"},
    };
    for (const Case& c : cases) {
        for (bool byKey : {false, true}) {
            // A new harness for each pass, so the key pass starts on the listed screen, not where
            // the button pass ended.
            harness::Harness h;
            h.runScene(c.scene());
            h.frame();
            auto* label = dynamic_cast<eng::Label*>(h.find("ComingSoonLabel"));
            ASSERT_NE(label, nullptr) << c.text;
            EXPECT_EQ(label->getString(), c.text);
            if (byKey) h.key(6);
            else ASSERT_TRUE(h.tapNode("BackButton"));
            h.frame();
            EXPECT_TRUE(HomeRuns(h)) << c.text << (byKey ? " by the back key" : " by the button");
        }
    }
}

}  // namespace
