#include "cutscenes/ContextCutsceneGalaxyMap.h"
#include "cutscenes/CutscenePropGalaxy.h"

#include "CutsceneFixture.h"

#include <gtest/gtest.h>

#include <cmath>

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

// The route's length as a ruler finds it: the sum of short chords between
// points close together along the whole of it.
float measuredLength(const BezierPath& path)
{
    constexpr int kChords = 20000;
    float length = 0.0f;
    Vec3 last, next;
    path.evaluate(0.0f, last);
    for (int i = 1; i <= kChords; ++i) {
        path.evaluate(path.totalLength * float(i) / float(kChords), next);
        length += std::hypot(next.x - last.x, next.y - last.y);
        last = next;
    }
    return length;
}

TEST_F(GalaxyMapTest, ChapterPlacesAreTheDesignPlacesFittedToTheRoute)
{
    ContextCutsceneGalaxyMap map;
    // The design places lie on a route 5128 long; the chapters lie as far
    // along the route the map draws, in proportion. The route measures its
    // curves with a few chords each, within 2 % of a ruler's length: the
    // design's 5128 is 8 % off it.
    const float length = measuredLength(map.galaxyPath);
    EXPECT_NEAR(map.galaxyPath.totalLength, length, 0.02f * length) << "the route's length is its measure";
    EXPECT_EQ(map.chapterDistances[0], 0.0f);
    EXPECT_EQ(map.chapterDistances[1], 0.0f);
    EXPECT_NEAR(map.chapterDistances[12], length, 0.02f * length);
    const double design[12] = {0, 0, 734, 1095, 1775, 2120, 2400, 3000, 3500, 3940, 4420, 4720};
    for (int k = 0; k < 12; ++k)
        EXPECT_NEAR(map.chapterDistances[k], design[k] / 5128.0 * length, 0.02 * design[k] / 5128.0 * length) << k;
    for (int k = 2; k <= 12; ++k)
        EXPECT_GT(map.chapterDistances[k], map.chapterDistances[k - 1]) << k;
}

}  // namespace
