/*
 * Builds one WorldMap centred at (10, 20), checks that its pin wears the "pushpin:1" skin, then
 * places that pin from a series of direction vectors and compares each position against offsets
 * worked out from half the map skin's size. The offsets cover the centre, the poles, east, west,
 * straight behind, a direction past a pole and a NaN height.
 */
#include "shell/WorldMap.h"

#include "media/Skin.h"

#include "support/MenuDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

class WorldMapTest : public testing::Test {
protected:
    MenuDriver driver;
};

}  // namespace

// An equirectangular map: longitude across, latitude up; (0, 0, -1) is the
// centre.
TEST_F(WorldMapTest, PinsByDirection)
{
    WorldMap map(10.0f, 20.0f, 0.0f, 0.5f, 1);
    EXPECT_EQ(map.pPin->pSkin, driver.resources().find(true, u"pushpin:1"));
    // The cases put the map's edges w/2 and h/2 from its centre, so (1, 0, 0), a quarter turn
    // east, lands at 10 + w/4.
    const float w = map.pSkin->width * 0.5f;
    const float h = map.pSkin->height * 0.5f;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        float x, y, z;
        float pinX, pinY;
    };
    const Case cases[] = {
        {"centre", 0, 0, -1, 10.0f, 20.0f},
        // atan2(0, 0) is 0: the poles stand a quarter east.
        {"north pole: top edge", 0, 1, 0, 10.0f + w / 4, 20.0f + h / 2},
        {"south pole: bottom edge", 0, -1, 0, 10.0f + w / 4, 20.0f - h / 2},
        {"a quarter east", 1, 0, 0, 10.0f + w / 4, 20.0f},
        {"a quarter west", -1, 0, 0, 10.0f - w / 4, 20.0f},
        {"behind: the right edge", 0, 0, 1, 10.0f + w / 2, 20.0f},
        {"past the pole stands on it", 0, 3, -1, 10.0f, 20.0f + h / 2},
        {"no height at all: the equator", 0, nan, -1, 10.0f, 20.0f},
    };
    // One map and pin serve every case; each placePin moves the same pin, and 0.01 absorbs
    // rounding.
    for (const Case& c : cases) {
        map.placePin(c.x, c.y, c.z);
        EXPECT_NEAR(map.pPin->position.x, c.pinX, 0.01f) << c.name;
        EXPECT_NEAR(map.pPin->position.y, c.pinY, 0.01f) << c.name;
    }
}
