#pragma once
// Compares a volley with the shots a table lists, in order.

#include "weapons/ShotSpot.h"

#include <gtest/gtest.h>

#include <vector>

// The angles the patterns name, as the game stores them.
inline constexpr float kUp = 1.5707964f;
inline constexpr float kRight1 = 1.4726216f, kLeft1 = 1.6689712f;  // pi/32
inline constexpr float kRight2 = 1.3744469f, kLeft2 = 1.7671459f;  // pi/16
inline constexpr float kRight3 = 1.2762721f, kLeft3 = 1.8653207f;  // 3 pi/32

// A level's volley as a table lists it.
struct VolleyRow {
    int32_t level;
    std::vector<ShotSpot> shots;
};

inline void expectVolley(const Volley& actual, const std::vector<ShotSpot>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(actual[i].tier, expected[i].tier);
        EXPECT_FLOAT_EQ(actual[i].dx, expected[i].dx);
        EXPECT_FLOAT_EQ(actual[i].dy, expected[i].dy);
        EXPECT_NEAR(actual[i].angle, expected[i].angle, 1e-6f);
    }
}
