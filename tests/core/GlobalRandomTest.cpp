/*
 * Checks the shared linear congruential generator from the known state 1, where every derived draw
 * can be worked out by hand.
 */
#include "core/GlobalRandom.h"

#include <gtest/gtest.h>

TEST(GlobalRandomTest, DrawsFollowTheLinearCongruentialSteps)
{
    randomSeed = 1;
    // 1 * 214013 + 2531011 = 2745024, whose upper 16 bits give 41.
    EXPECT_EQ(globalRandomDraw(), 41u);
    EXPECT_EQ(randomSeed, 2745024u);

    randomSeed = 1;
    uint32_t first = 41;
    // uint32_t arithmetic wraps modulo 2^32, like the generator's 32-bit state.
    uint32_t secondState = 2745024u * 214013u + 2531011u;
    EXPECT_EQ(globalRandom32(), (secondState & 0xFFFF0000u) | first);

    randomSeed = 1;
    EXPECT_EQ(globalRandomInt(10), 1u);
    randomSeed = 1;
    EXPECT_DOUBLE_EQ(globalRandomReal(), 41.0 / 65536.0);
}
