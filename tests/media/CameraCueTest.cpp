/*
 * Tests a single CameraCue: where it stands and looks, its defaults, and how tick turns elapsed
 * time into a progress clamped between 0 and 1. Once progress reaches 1 the cue stops counting
 * time.
 */
#include "media/CameraCue.h"

#include "support/ScreenFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

class CameraCueTest : public ScreenFixture {};

}  // namespace

TEST_F(CameraCueTest, StandsAtItsPointAndEasesInAndOutOverOneSecond)
{
    CameraCue cue(30, -20, -300);
    EXPECT_EQ(cue.position.x, 30);
    EXPECT_EQ(cue.position.y, -20);
    EXPECT_EQ(cue.position.z, -300);
    EXPECT_EQ(cue.target.x, 30) << "it looks straight along z";
    EXPECT_EQ(cue.target.y, -20);
    EXPECT_EQ(cue.easingType, 6);
    EXPECT_EQ(cue.duration, 1.0);
    EXPECT_EQ(cue.elapsed, 0.0);
    EXPECT_EQ(cue.progress, 0.0f);
    EXPECT_EQ(cue.delay, 0.0);
}

TEST_F(CameraCueTest, ProgressRunsToOneAndStops)
{
    CameraCue cue(0, 0, -400);
    cue.duration = 2.0;
    cue.tick(0, 0.5);
    EXPECT_FLOAT_EQ(cue.progress, 0.25f);
    cue.tick(0, 2.0);
    EXPECT_EQ(cue.progress, 1.0f) << "clamped";
    EXPECT_EQ(cue.elapsed, 2.5);
    cue.tick(0, 1.0);
    EXPECT_EQ(cue.elapsed, 2.5) << "an arrived cue no longer changes";
}

TEST_F(CameraCueTest, ACueWithoutDurationArrivesAtOnce)
{
    // A zero, negative or NaN duration still gives a progress of 1 on the first tick, so such a
    // cue never divides by its duration.
    for (double duration : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
        CameraCue cue(0, 0, -400);
        cue.duration = duration;
        cue.tick(0, 0.0);
        EXPECT_EQ(cue.progress, 1.0f) << duration;
    }
}
