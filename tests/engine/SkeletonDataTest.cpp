#include "engine/nodes/SkeletonData.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using eng::SkeletonData;

const char* kLee = R"({
  "skeleton": { "hash": "x", "spine": "3.6", "width": 120, "height": 240 },
  "bones": [ { "name": "root" }, { "name": "hip", "parent": "root", "time": 99 } ],
  "animations": {
    "idle": {
      "bones": { "hip": { "rotate": [ { "time": 0, "angle": 0 }, { "time": 0.8333, "angle": 4 },
                                      { "time": 1.6667, "angle": 0 } ] } }
    },
    "punch": {
      "slots": { "fist": { "attachment": [ { "time": 0.1, "name": "fist" } ] } },
      "bones": { "arm": { "translate": [ { "time": 0.4, "x": 30 } ],
                          "rotate": [ { "time": 0.25, "angle": 10, "curve": [ 0.25, 0, 0.75, 1 ] } ] } },
      "events": [ { "time": 0.3, "name": "hit" } ]
    },
    "dead": { "deform": { "default": { "body": { "body": [ { "time": 2.5, "vertices": [ 1, 2 ] } ] } } } },
    "still": {},
    "odd": { "bones": { "a": { "rotate": [ { "time": "1.5" }, { "time": -3 }, { "time": 0.2 } ] } } }
  }
})";

TEST(SkeletonData, EachAnimationLastsUntilItsLastKey) {
    bool ok = false;
    SkeletonData data = SkeletonData::fromJson("Lee", kLee, &ok);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(data.fromFile());
    EXPECT_EQ(data.name(), "Lee");
    struct Case {
        const char* anim;
        float duration;
    };
    const Case cases[] = {
        {"idle", 1.6667f},
        {"punch", 0.4f},    // the latest key of any timeline, events included
        {"dead", 2.5f},     // found however deep it sits
        {"still", 0.0f},    // no keys
        {"odd", 0.2f},      // times that are not numbers, or negative, do not count
        {"walk", SkeletonData::kDefaultDuration},  // not in the file
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(data.duration(c.anim), c.duration) << c.anim;
    EXPECT_TRUE(data.hasAnimation("still"));
    EXPECT_FALSE(data.hasAnimation("walk"));
    EXPECT_EQ(data.durations().size(), 5u);  // the bones' "time" outside animations is not one
}

TEST(SkeletonData, UnreadableFilesGiveDefaultDurations) {
    const char* cases[] = {
        "",
        "{ \"animations\": { \"idle\": ",
        "not json",
        "[1, 2, 3]",
        "{ \"animations\": [ \"idle\" ] }",
    };
    for (const char* text : cases) {
        bool ok = true;
        SkeletonData data = SkeletonData::fromJson("Boss", text, &ok);
        EXPECT_FALSE(ok) << text;
        EXPECT_FALSE(data.fromFile()) << text;
        EXPECT_TRUE(data.durations().empty());
        EXPECT_FLOAT_EQ(data.duration("idle"), SkeletonData::kDefaultDuration);
    }
}

TEST(SkeletonData, AFileWithoutAnimationsHasNone) {
    bool ok = false;
    SkeletonData data = SkeletonData::fromJson("Crate", R"({"skeleton": {}})", &ok);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(data.fromFile());
    EXPECT_FLOAT_EQ(data.duration("break"), SkeletonData::kDefaultDuration);
}

TEST(SkeletonData, DeepNestingIsReadWithoutRunningOutOfStack) {
    std::string deep = "{\"animations\":{\"a\":";
    for (int i = 0; i < 400; ++i) deep += "{\"x\":[";
    deep += "{\"time\":7}";
    for (int i = 0; i < 400; ++i) deep += "]}";
    deep += "}}";
    SkeletonData data = SkeletonData::fromJson("Deep", deep);
    EXPECT_FLOAT_EQ(data.duration("a"), 7.0f);
}

}  // namespace
