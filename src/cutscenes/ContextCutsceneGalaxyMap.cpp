/*
 * Builds the galaxy route from kRoute, scaled to screen units, then rescales the design chapter
 * places by the built route's real length and pins the last chapter to its very end.
 */
#include "cutscenes/ContextCutsceneGalaxyMap.h"

#include "cutscenes/CutscenePropGalaxy.h"

namespace {

constexpr float kMapScale = 3.125f;
constexpr float kMapHeightShare = 0.8f;

}  // namespace

ContextCutsceneGalaxyMap::ContextCutsceneGalaxyMap()
{
    pProps->addChild(new CutscenePropGalaxy);
    for (const RoutePoint& p : kRoute) {
        // Single precision, in this order, so the route is the same everywhere.
        const float y = p.y * kMapHeightShare;
        const float hy = p.hy * kMapHeightShare;
        // Handles are offsets from their point; the first point lands at (312.5, 187.5) with
        // handle (−65.625, 40).
        galaxyPath.addPoint(Vec3{kMapScale * p.x, kMapScale * y, 0.0f},
                            Vec3{kMapScale * (p.hx - p.x), kMapScale * (hy - y), 0.0f});
    }
    // For example, a built route measuring 10256 gives fit 2, which puts chapter 2 at 1468.
    const double fit = double(galaxyPath.totalLength) / kDesignLength;
    for (int k = 0; k < 12; ++k)
        chapterDistances[k] = float(double(kChapterPlaces[k]) * fit);
    chapterDistances[12] = galaxyPath.totalLength;
}
