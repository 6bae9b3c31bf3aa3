/*
 * Roadside scene helpers: they feed route points into a BezierPath, place a ship at a share of the
 * path's length with its heading, and bob a sign.
 */
#include "cutscenes/ShipRoute.h"

#include "cutscenes/CutscenePropSpaceship360.h"
#include "world/BezierPath.h"

#include <cmath>

namespace {

constexpr float kBob = 4.0f;

}  // namespace

void addRoutePoints(BezierPath& path, std::initializer_list<RoutePoint> points)
{
    for (const RoutePoint& point : points)
        path.addPoint(point.position, point.handle);
}

void placeShipOnRoute(CutscenePropSpaceship360& ship, const BezierPath& path, float share)
{
    float heading = 0.0f;
    // A share of 0.5 evaluates the path at half its total length.
    path.evaluate(path.totalLength * share, ship.position, &heading);
    ship.updateXform();
    ship.heading = heading;
}

void placeBobbing(Renderable& sign, float x, float y, double time)
{
    sign.position = Vec3{x, y + kBob * float(std::cos(time)), 0.0f};
    sign.updateXform();
}
