/*
 * Checks how SkeletonData::fromJson turns JSON text into a table of animation lengths in seconds,
 * and what it reports through the problem string. Each test parses a literal text and then queries
 * the object it gets back. Lengths are found by exact name, and a name without one falls back to
 * kDefaultDuration. A text with no "animations" object leaves fromFile() false, while a single bad
 * entry is dropped and reported without spoiling the good ones.
 */
#include "engine/nodes/SkeletonData.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using eng::SkeletonData;

TEST(SkeletonData, EachAnimationLastsTheSecondsTheFileGives) {
    // Starts non-empty, so the check for "" proves that a clean parse clears the string rather
    // than leaving it alone.
    std::string problem = "untouched";
    SkeletonData data = SkeletonData::fromJson(
        "Lee", R"({"animations": {"Lee_Idle": 1.6667, "Lee_Punch": 0.4, "Lee_Pose": 0, "Lee_Long": 12}})",
        &problem);
    EXPECT_EQ(problem, "");
    EXPECT_TRUE(data.fromFile());
    EXPECT_EQ(data.name(), "Lee");
    struct Case {
        const char* anim;
        float duration;
    };
    const Case cases[] = {
        {"Lee_Idle", 1.6667f},
        {"Lee_Punch", 0.4f},
        {"Lee_Pose", 0.0f},  // a still pose is over at once
        {"Lee_Long", 12.0f},
        {"Lee_Walk", SkeletonData::kDefaultDuration},  // not in the file
        {"lee_idle", SkeletonData::kDefaultDuration},  // names are exact
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(data.duration(c.anim), c.duration) << c.anim;
    EXPECT_TRUE(data.hasAnimation("Lee_Pose"));
    EXPECT_FALSE(data.hasAnimation("Lee_Walk"));
    // The zero-length pose counts as an entry, and looking up the two absent names above has not
    // added them.
    EXPECT_EQ(data.durations().size(), 4u);
}

TEST(SkeletonData, OnlyTheAnimationsObjectIsRead) {
    std::string problem;
    // "Break" appears twice on purpose: the 9 outside the animations object must be ignored, which
    // leaves 0.75 and a single entry.
    SkeletonData data = SkeletonData::fromJson(
        "Crate", R"({"note": "crates", "Break": 9, "animations": {"Break": 0.75}, "scale": 2})", &problem);
    EXPECT_EQ(problem, "");
    EXPECT_TRUE(data.fromFile());
    EXPECT_FLOAT_EQ(data.duration("Break"), 0.75f);
    EXPECT_EQ(data.durations().size(), 1u);

    // An empty animations object is still a readable file, unlike the plain {} in the next test,
    // which has no such object.
    SkeletonData empty = SkeletonData::fromJson("Wall", R"({"animations": {}})", &problem);
    EXPECT_EQ(problem, "");
    EXPECT_TRUE(empty.fromFile());
    EXPECT_FLOAT_EQ(empty.duration("Shake"), SkeletonData::kDefaultDuration);
}

TEST(SkeletonData, UnreadableFilesGiveDefaultDurations) {
    const char* cases[] = {
        "",
        "not json",
        R"({"animations": {"Idle": )",
        "[1, 2, 3]",
        "0.4",
        "{}",                                    // no animations at all
        R"({"Animations": {"Idle": 1}})",        // names are exact
        R"({"animations": ["Idle", 1]})",
        R"({"animations": 1.5})",
        R"({"animations": null})",
    };
    for (const char* text : cases) {
        std::string problem;
        SkeletonData data = SkeletonData::fromJson("Boss", text, &problem);
        // Broken syntax and well-formed JSON of the wrong shape give the same message, so callers
        // cannot tell them apart by it.
        EXPECT_EQ(problem, R"(not a readable skeleton ({"animations": {"Name": seconds}}); every animation lasts 0.5 s)")
            << text;
        EXPECT_FALSE(data.fromFile()) << text;
        EXPECT_TRUE(data.durations().empty()) << text;
        EXPECT_FLOAT_EQ(data.duration("Idle"), SkeletonData::kDefaultDuration) << text;
    }
}

TEST(SkeletonData, AnAnimationWithoutAUsableLengthPlaysTheDefaultAndIsNamed) {
    struct Case {
        const char* text;
        const char* problem;
    };
    // "First" goes by name, not by place in the text: the third case lists Punch, Kick, Fall, Hit,
    // yet the message names Fall. All the bad entries share one message, which carries their
    // count.
    const Case cases[] = {
        {R"({"animations": {"Idle": 1, "Punch": -0.4}})",
         R"(1 animation (the first "Punch") without a length in seconds; it lasts 0.5 s)"},
        {R"({"animations": {"Idle": 1, "Punch": "0.4"}})",
         R"(1 animation (the first "Punch") without a length in seconds; it lasts 0.5 s)"},
        {R"({"animations": {"Idle": 1, "Punch": {"seconds": 0.4}, "Kick": [0.3], "Fall": null, "Hit": true}})",
         R"(4 animations (the first "Fall") without a length in seconds; they last 0.5 s)"},
        {R"({"animations": {"Idle": 1, "Punch": 1e300}})",  // beyond any float
         R"(1 animation (the first "Punch") without a length in seconds; it lasts 0.5 s)"},
    };
    for (const Case& c : cases) {
        std::string problem;
        SkeletonData data = SkeletonData::fromJson("Lee", c.text, &problem);
        EXPECT_EQ(problem, c.problem) << c.text;
        EXPECT_TRUE(data.fromFile()) << c.text;
        EXPECT_FLOAT_EQ(data.duration("Idle"), 1.0f) << c.text;  // the good entries are kept
        EXPECT_FLOAT_EQ(data.duration("Punch"), SkeletonData::kDefaultDuration) << c.text;
        // The default is supplied at lookup and not stored, so Punch has a duration yet is not a
        // known animation, and Idle is the one entry left.
        EXPECT_FALSE(data.hasAnimation("Punch")) << c.text;
        EXPECT_EQ(data.durations().size(), 1u) << c.text;
    }
}

}  // namespace
