#pragma once
// The scenes on the galaxy map: the picture with its glints as the first
// prop, and the galaxy route, a fixed path across the picture with the place
// of every chapter as a distance along it.

#include "cutscenes/ContextCutscene.h"
#include "world/BezierPath.h"

class ContextCutsceneGalaxyMap : public ContextCutscene {
public:
    ContextCutsceneGalaxyMap();

    // The route's points and handles in map units; the screen shows them
    // 3.125 times larger, and 0.8 as high again.
    struct RoutePoint {
        float x, y, hx, hy;
    };
    static constexpr RoutePoint kRoute[17] = {
        {100, 75, 79, 91},   {37, 60, 48, 33},    {106, 56, 58, 86},   {15, -17, -29, -23},
        {7, 50, 65, 58},     {47, -21, 17, -32},  {-10, -43, -33, -12}, {-100, 10, -114, 70},
        {-54, 32, -93, -3},  {-11, 63, 38, 31},   {-62, -8, -72, 26},  {11, 13, 52, 2},
        {71, 18, 100, -3},   {82, -57, 54, -24},  {-4, -68, -23, -25}, {-50, -83, -11, -85},
        {-96.8f, -62.72f, -133, -133},
    };
    // Where chapters 0 to 11 lie on a route of kDesignLength; chapter 12 is
    // the route's end.
    static constexpr float kChapterPlaces[12] = {0, 0, 734, 1095, 1775, 2120, 2400, 3000, 3500, 3940, 4420, 4720};
    static constexpr double kDesignLength = 5128.0;

    BezierPath galaxyPath;
    float chapterDistances[13] = {};
};
