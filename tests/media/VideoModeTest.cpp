/*
 * Checks that VideoMode reduces a width and height to a named aspect ratio when one matches, and
 * orders modes by width before height. Where no name matches, the aspect fields hold the raw width
 * and height and the text leaves out the bracketed ratio.
 */
#include "media/VideoMode.h"

#include "core/Utf8.h"

#include <gtest/gtest.h>

TEST(VideoModeTest, ReducesTheShapeToItsKnownName)
{
    struct Case {
        int width, height;
        int aspectWidth, aspectHeight;
        const char* text;
    };
    const Case cases[] = {
        {1366, 768, 16, 9, "1366x768 (16:9)"},     // 1.7786 is within 0.01 of 1.77
        {1920, 1080, 16, 9, "1920x1080 (16:9)"},
        {1280, 1024, 5, 4, "1280x1024 (5:4)"},
        {1920, 1200, 16, 10, "1920x1200 (16:10)"},
        {800, 600, 4, 3, "800x600 (4:3)"},
        {720, 480, 3, 2, "720x480 (3:2)"},
        {1280, 768, 5, 3, "1280x768 (5:3)"},
        {1024, 1024, 1, 1, "1024x1024 (1:1)"},
        {2048, 1024, 2, 1, "2048x1024 (2:1)"},
        {1000, 700, 1000, 700, "1000x700"},        // 1.4286 has no name
        {2560, 1080, 2560, 1080, "2560x1080"},     // 2.37 is not whole
    };
    for (const Case& c : cases) {
        // The aspect fields are compared as well as the text, so a mode printed correctly but with
        // other aspect fields still fails.
        VideoMode mode(c.width, c.height);
        EXPECT_EQ(mode.width, c.width);
        EXPECT_EQ(mode.height, c.height);
        EXPECT_EQ(mode.aspectWidth, c.aspectWidth) << c.text;
        EXPECT_EQ(mode.aspectHeight, c.aspectHeight) << c.text;
        EXPECT_EQ(wideToUtf8(mode.toString()), c.text);
    }
}

TEST(VideoModeTest, OrdersByWidthThenHeight)
{
    struct Case {
        int width, height, otherWidth, otherHeight;
        bool smaller;
    };
    const Case cases[] = {
        {800, 600, 1024, 768, true},
        {1024, 768, 800, 600, false},
        {1280, 720, 1280, 1024, true},
        {1280, 1024, 1280, 720, false},
        {1280, 1024, 1280, 1024, false},
        {1024, 2000, 1280, 720, true},  // width decides before height
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VideoMode(c.width, c.height).isSmallerThan(c.otherWidth, c.otherHeight), c.smaller)
            << c.width << "x" << c.height << " vs " << c.otherWidth << "x" << c.otherHeight;
    }
}
