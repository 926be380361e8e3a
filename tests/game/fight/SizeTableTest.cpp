// The size table of the placeholders that the repository ships: it reads, and the sizes that the
// fight's rules read are in it.
#include <gtest/gtest.h>

#include "engine/nodes/Sprite.h"
#include "engine/platform/Resources.h"
#include "fight/Character.h"
#include "support/Harness.h"

namespace {

TEST(SizeTableTest, TheBlastMarkerHasItsSize) {
    harness::Harness::Options options;
    options.assetsDir = TARVOLIN_SOURCE_ASSETS;
    harness::Harness h(options);
    eng::Resources& resources = h.engine().resources();
    EXPECT_TRUE(resources.has("TargetBoom.png"));
    EXPECT_EQ(resources.imageSize("TargetBoom.png"), eng::Size(200, 80));
    EXPECT_TRUE(h.notices().empty());  // nothing in the table is malformed

    // A thrower's blast area is its marker's bounding box.
    Character* c = Character::createCharacter(DataHero{}, {600, 200}, false);
    c->InitThrow("HK");
    EXPECT_EQ(c->TargetBoomSprite->getBoundingBox().size, eng::Size(200, 80));
}

}  // namespace
