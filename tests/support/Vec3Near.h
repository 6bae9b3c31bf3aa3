#pragma once
// Compares two points coordinate by coordinate, each within the tolerance.

#include "media/Vec3.h"

#include <gtest/gtest.h>

inline void expectVec3Near(const Vec3& actual, const Vec3& expected, float tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
