/*
 * Checks ValueNoise's fractal sum at a grid of points: it must repeat with its period in x and in
 * y, stay within 0 to 1, and still vary by at least 0.3.
 */
#include "ValueNoise.h"

#include <gtest/gtest.h>

#include <algorithm>

// Backgrounds and beams repeat seamlessly only because the noise does.
TEST(ValueNoiseTest, RepeatsEveryPeriodInBothDirectionsAtEveryOctave)
{
    // The shift of 3 matches the 3 passed here, and equality must hold across all four octaves.
    const ValueNoise noise(7, 3);
    for (double x = 0; x < 3; x += 0.37) {
        for (double y = 0; y < 3; y += 0.41) {
            EXPECT_NEAR(noise.fractal(x + 3, y, 4), noise.fractal(x, y, 4), 1e-9) << x << ", " << y;
            EXPECT_NEAR(noise.fractal(x, y - 3, 4), noise.fractal(x, y, 4), 1e-9) << x << ", " << y;
        }
    }
}

TEST(ValueNoiseTest, StaysWithinZeroAndOneAndVaries)
{
    const ValueNoise noise(11, 4);
    double lowest = 1;
    double highest = 0;
    for (double x = 0; x < 4; x += 0.13) {
        for (double y = 0; y < 4; y += 0.17) {
            const double v = noise.fractal(x, y, 3);
            lowest = std::min(lowest, v);
            highest = std::max(highest, v);
        }
    }
    EXPECT_GE(lowest, 0.0);
    EXPECT_LE(highest, 1.0);
    EXPECT_GT(highest - lowest, 0.3);
}
