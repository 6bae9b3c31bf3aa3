#include "cutscenes/ContextCutsceneGalaxyMap.h"
#include "cutscenes/CutscenePropGalaxy.h"

#include "CutsceneFixture.h"

#include <gtest/gtest.h>

namespace {

class GalaxyMapTest : public CutsceneFixture {};

TEST_F(GalaxyMapTest, RouteRunsFromTheUpperRightToTheLowerLeftThroughEveryPoint)
{
    ContextCutsceneGalaxyMap map;
    EXPECT_EQ(map.galaxyPath.segmentCount(), 16);
    Vec3 start, end;
    map.galaxyPath.evaluate(0.0f, start);
    map.galaxyPath.evaluate(map.galaxyPath.totalLength, end);
    EXPECT_NEAR(start.x, 312.5f, 1e-3f);
    EXPECT_NEAR(start.y, 187.5f, 1e-3f);
    EXPECT_NEAR(end.x, -302.5f, 1e-2f);
    EXPECT_NEAR(end.y, -156.8f, 1e-2f);
    EXPECT_EQ(start.z, 0.0f);
    // The route is long: its 16 bends wind across the whole picture.
    EXPECT_GT(map.galaxyPath.totalLength, 3000.0f);
    EXPECT_LT(map.galaxyPath.totalLength, 8000.0f);
    ASSERT_NE(map.pProps->getFirstChild(), nullptr);
    EXPECT_NE(dynamic_cast<CutscenePropGalaxy*>(map.pProps->getFirstChild()), nullptr);
}

TEST_F(GalaxyMapTest, ChapterPlacesAreTheDesignPlacesFittedToTheRoute)
{
    ContextCutsceneGalaxyMap map;
    const float length = map.galaxyPath.totalLength;
    EXPECT_EQ(map.chapterDistances[0], 0.0f);
    EXPECT_EQ(map.chapterDistances[1], 0.0f);
    EXPECT_EQ(map.chapterDistances[12], length);
    const double design[12] = {0, 0, 734, 1095, 1775, 2120, 2400, 3000, 3500, 3940, 4420, 4720};
    for (int k = 0; k < 12; ++k)
        EXPECT_EQ(map.chapterDistances[k], float(design[k] * (double(length) / 5128.0))) << k;
    for (int k = 2; k <= 12; ++k)
        EXPECT_GT(map.chapterDistances[k], map.chapterDistances[k - 1]) << k;
}

}  // namespace
