// Skeleton nodes keep every animation request made of track 0, as asked, newest last.
#include <gtest/gtest.h>

#include <string>

#include "engine/Director.h"
#include "engine/nodes/SkeletonNode.h"
#include "WidgetFixture.h"

using namespace eng;

namespace {

using SkeletonRequestsTest = widgettest::WidgetFixture;

TEST_F(SkeletonRequestsTest, KeepsEachSetAndQueueAsAskedWithItsFrame) {
    SkeletonNode* s = SkeletonNode::create("Lee");
    layer->addChild(s);
    const uint64_t frame = h.director().frameNumber();
    s->setAnimation(0, "Lee_Hit_1", false);
    s->addAnimation(0, "Lee_Face_Idle", false, 0.5f);
    s->addAnimation(0, "Lee_Idle", true, 0);  // resolved against the entry before it, kept as asked
    s->setAnimation(1, "Other", true);        // other tracks are ignored
    h.frame();
    s->setAnimation(0, "Lee_Walk", true);

    const auto& r = s->getRequests();
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0].animation, "Lee_Hit_1");
    EXPECT_FALSE(r[0].loop);
    EXPECT_FALSE(r[0].queued);
    EXPECT_EQ(r[0].frame, frame);
    EXPECT_EQ(r[1].animation, "Lee_Face_Idle");
    EXPECT_TRUE(r[1].queued);
    EXPECT_EQ(r[1].delay, 0.5f);
    EXPECT_EQ(r[2].animation, "Lee_Idle");
    EXPECT_TRUE(r[2].loop);
    EXPECT_EQ(r[2].delay, 0.0f);
    EXPECT_EQ(r[3].animation, "Lee_Walk");
    EXPECT_EQ(r[3].frame, frame + 1);
    // The log never changes what plays: the last set dropped the queue.
    EXPECT_EQ(s->getCurrentAnimation(), "Lee_Walk");
    EXPECT_TRUE(s->getQueue().empty());

    s->clearRequests();
    EXPECT_TRUE(s->getRequests().empty());
    EXPECT_EQ(s->getCurrentAnimation(), "Lee_Walk");
}

TEST_F(SkeletonRequestsTest, KeepsOnlyTheLatestRequests) {
    SkeletonNode* s = SkeletonNode::create("Lee");
    for (size_t i = 0; i < SkeletonNode::kMaxRequests + 10; ++i) s->setAnimation(0, "A" + std::to_string(i), false);
    const auto& r = s->getRequests();
    ASSERT_EQ(r.size(), SkeletonNode::kMaxRequests);
    EXPECT_EQ(r.front().animation, "A10");
    EXPECT_EQ(r.back().animation, "A" + std::to_string(SkeletonNode::kMaxRequests + 9));
}

}  // namespace
