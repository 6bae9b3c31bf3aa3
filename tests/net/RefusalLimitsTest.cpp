#include "net/RefusalLimits.h"

#include <gtest/gtest.h>

#include <cstdint>

// One line a second; the next line that goes, or the count on its own once a
// second has passed, tells how many were held back.
TEST(LogLineLimiterTest, OneLineASecondAndTheCountOfTheRest)
{
    LogLineLimiter lines;
    EXPECT_FALSE(lines.admitHeldBackCount(0.0)) << "nothing held back yet";
    EXPECT_TRUE(lines.admit(10.0));
    for (double time : {10.0, 10.3, 10.99})
        EXPECT_FALSE(lines.admit(time)) << time;
    EXPECT_FALSE(lines.admitHeldBackCount(10.99)) << "within the second of the last line";
    EXPECT_TRUE(lines.admit(11.0));
    EXPECT_EQ(lines.takeHeldBack(), 3);
    EXPECT_EQ(lines.takeHeldBack(), 0);

    EXPECT_FALSE(lines.admit(11.5));
    EXPECT_FALSE(lines.admit(11.6));
    EXPECT_FALSE(lines.admitHeldBackCount(11.9));
    EXPECT_TRUE(lines.admitHeldBackCount(12.0));
    EXPECT_EQ(lines.takeHeldBack(), 2);
    EXPECT_FALSE(lines.admit(12.5)) << "the count was the line of its second";
    EXPECT_TRUE(lines.admit(13.0));
}

// A source answered is not answered again within a second; a table full of
// sources answered within the second answers no new one until the oldest
// answer is a second old.
TEST(ReplyLimiterTest, OneAnswerASecondPerSourceFromATableOfBoundedSize)
{
    ReplyLimiter replies;
    const NetAddress first(0x0A000001, 5000);
    EXPECT_TRUE(replies.admit(first, 0.0));
    EXPECT_FALSE(replies.admit(first, 0.5));
    EXPECT_TRUE(replies.admit(NetAddress(0x0A000001, 5001), 0.5)) << "another port is another source";
    EXPECT_TRUE(replies.admit(first, 1.0));

    // Answers a 1024th of a second apart: times that add up exactly.
    ReplyLimiter flooded;
    for (uint32_t source = 0; source < ReplyLimiter::kMaxSources; ++source)
        ASSERT_TRUE(flooded.admit(NetAddress(0x0B000000 + source, 1), double(source) / 1024.0));
    const NetAddress late(0x0C000000, 1);
    EXPECT_FALSE(flooded.admit(late, 0.9));
    EXPECT_EQ(flooded.size(), ReplyLimiter::kMaxSources);
    EXPECT_TRUE(flooded.admit(late, 1.0)) << "the oldest answer is a second old and makes room";
    EXPECT_LE(flooded.size(), ReplyLimiter::kMaxSources);
    EXPECT_FALSE(flooded.admit(NetAddress(0x0B000000, 1), 1.0)) << "its place went to the newcomer";
    EXPECT_TRUE(flooded.admit(NetAddress(0x0B000000, 1), 1.0 + 1.0 / 1024.0)) << "the next one makes room for it";
}
