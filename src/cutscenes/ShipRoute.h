#pragma once
// What the roadside scenes share: a route built from points with handles, the
// ship put at a share of the route's length facing along it, and a sign that
// bobs 4 pixels up and down around its place, the scene time taken as radians.

#include "media/Vec3.h"

#include <initializer_list>

class BezierPath;
class CutscenePropSpaceship360;
class Renderable;

struct RoutePoint {
    Vec3 position;
    // The way the route passes the point: it leaves towards position + handle
    // and arrives from position - handle.
    Vec3 handle;
};

void addRoutePoints(BezierPath& path, std::initializer_list<RoutePoint> points);
void placeShipOnRoute(CutscenePropSpaceship360& ship, const BezierPath& path, float share);
void placeBobbing(Renderable& sign, float x, float y, double time);
