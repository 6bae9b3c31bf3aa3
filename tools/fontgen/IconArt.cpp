/*
 * Draws the control-code icons as polygons on a unit square, y up, then scales them to the capital
 * height and shifts them right by a side bearing into an OutlineShape. Small helpers build bars,
 * circles, arc bands and quarter turns; designOf picks a Design of solid and hole polygons for
 * each unit. draw orients every polygon by its signed area so solids run clockwise and holes the
 * other way, and for the help icon scales the face's own question mark into the ring.
 */
#include "IconArt.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

using Point = OutlineShape::Point;
using Polygon = std::vector<Point>;

// Icons are designed on a unit square standing on the baseline, y up.
constexpr double kStroke = 0.2;

// Shoelace formula, positive for a counter-clockwise polygon with y up: the square (0,0), (1,0),
// (1,1), (0,1) gives 2 / 2 = 1. The modulo joins the last corner back to the first.
double signedArea(const Polygon& polygon)
{
    double area = 0.0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Point& a = polygon[i];
        const Point& b = polygon[(i + 1) % polygon.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area / 2.0;
}

// Solid parts run clockwise, holes counter-clockwise.
Polygon oriented(Polygon polygon, bool bSolid)
{
    // A positive area means counter-clockwise, so a solid is reversed when its area is positive
    // and a hole when its area is not.
    if ((signedArea(polygon) > 0.0) == bSolid)
        std::reverse(polygon.begin(), polygon.end());
    return polygon;
}

// A bar of the given thickness along a segment, its ends reaching past the
// segment's ends by half the thickness so that joined bars meet squarely.
Polygon bar(Point from, Point to, double thickness)
{
    // The unit direction divides by the length, so from and to must differ. The normal is the
    // direction turned a quarter left and scaled to half the thickness: a horizontal bar of
    // thickness 0.2 gets corners 0.1 above and below the segment.
    const double length = std::hypot(to.x - from.x, to.y - from.y);
    const double ux = (to.x - from.x) / length;
    const double uy = (to.y - from.y) / length;
    const double half = thickness / 2.0;
    const Point a{from.x - ux * half, from.y - uy * half};
    const Point b{to.x + ux * half, to.y + uy * half};
    const double nx = -uy * half;
    const double ny = ux * half;
    return {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}};
}

Polygon circle(Point centre, double radius)
{
    // 48 corners from angle zero, counter-clockwise; oriented sets the final direction.
    constexpr int kSegments = 48;
    Polygon polygon;
    for (int i = 0; i < kSegments; ++i) {
        const double angle = 2.0 * std::numbers::pi * i / kSegments;
        polygon.push_back({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
    }
    return polygon;
}

// The band between two radii from one angle to another (radians, counter-clockwise).
Polygon arcBand(Point centre, double outer, double inner, double from, double to)
{
    constexpr int kSegments = 24;
    Polygon polygon;
    // The outer edge runs from the start angle to the end and the inner edge back, each with
    // kSegments + 1 corners, so the band closes as one contour.
    for (int i = 0; i <= kSegments; ++i) {
        const double angle = from + (to - from) * i / kSegments;
        polygon.push_back({centre.x + outer * std::cos(angle), centre.y + outer * std::sin(angle)});
    }
    for (int i = kSegments; i >= 0; --i) {
        const double angle = from + (to - from) * i / kSegments;
        polygon.push_back({centre.x + inner * std::cos(angle), centre.y + inner * std::sin(angle)});
    }
    return polygon;
}

// Turns a right-pointing design about the square's centre.
Polygon turned(const Polygon& polygon, int quarterTurns)
{
    // Each quarter turn maps (x, y) to (1 - y, x), a counter-clockwise turn about (0.5, 0.5): the
    // tip (1, 0.5) of a right-pointing design goes to (0.5, 1), pointing up.
    Polygon result;
    for (Point p : polygon) {
        for (int i = 0; i < quarterTurns; ++i)
            p = {1.0 - p.y, p.x};
        result.push_back(p);
    }
    return result;
}

struct Design {
    std::vector<Polygon> solids;
    std::vector<Polygon> holes;
};

Design arrow(int quarterTurns)
{
    // The shaft reaches to 0.65 with its end cap, past the head's base at 0.42, so the parts
    // overlap; overlapping solids add up under the non-zero rule.
    const Polygon shaft = bar({0.08, 0.5}, {0.55, 0.5}, kStroke);
    const Polygon head = {{0.42, 0.92}, {1.0, 0.5}, {0.42, 0.08}};
    return {{turned(shaft, quarterTurns), turned(head, quarterTurns)}, {}};
}

Design pointer(int quarterTurns)
{
    return {{turned({{0.15, 0.95}, {0.9, 0.5}, {0.15, 0.05}}, quarterTurns)}, {}};
}

Design ringed(std::vector<Polygon> inside)
{
    // A full disc as solid and a smaller disc as hole leave a ring 0.14 wide; the parts given
    // inside are solids too and fill over the hole.
    inside.push_back(circle({0.5, 0.5}, 0.5));
    return {inside, {circle({0.5, 0.5}, 0.5 - 0.14)}};
}

Design chevrons()
{
    Design design;
    // Two V shapes side by side, each 0.36 wide, from x 0.08 and from x 0.5.
    for (double x : {0.08, 0.5}) {
        design.solids.push_back(bar({x, 0.9}, {x + 0.36, 0.5}, kStroke));
        design.solids.push_back(bar({x + 0.36, 0.5}, {x, 0.1}, kStroke));
    }
    return design;
}

// A hook from the top right down to a shaft that points left at the bottom.
Design backHook()
{
    // The right half of a ring ends at heights 0.20..0.38 and 0.74..0.92, where the two bars
    // continue it to the left; the triangle points left from the lower bar.
    constexpr double kPi = std::numbers::pi;
    const Point centre{0.58, 0.56};
    return {{arcBand(centre, 0.36, 0.18, -kPi / 2.0, kPi / 2.0),
             {{0.30, 0.38}, {0.58, 0.38}, {0.58, 0.20}, {0.30, 0.20}},
             {{0.30, 0.92}, {0.58, 0.92}, {0.58, 0.74}, {0.30, 0.74}},
             {{0.0, 0.29}, {0.34, 0.60}, {0.34, -0.02}}},
            {}};
}

std::optional<Design> designOf(char16_t unit)
{
    // The cases cover exactly the range isIcon accepts; any other unit has no design.
    switch (unit) {
    case 0x01:
        return Design{{bar({0.08, 0.5}, {0.38, 0.16}, kStroke), bar({0.38, 0.16}, {0.95, 0.88}, kStroke)}, {}};
    case 0x02:
        return ringed({bar({0.3, 0.3}, {0.7, 0.7}, 0.14), bar({0.3, 0.7}, {0.7, 0.3}, 0.14)});
    case 0x03:
        return arrow(2);
    case 0x04:
        return arrow(0);
    case 0x05:
        return arrow(1);
    case 0x06:
        return arrow(3);
    case 0x07:
        return pointer(2);
    case 0x08:
        return pointer(0);
    case 0x09:
        return backHook();
    case 0x0A:
        return chevrons();
    case 0x0B:
        return Design{{{{0.05, 0.85}, {0.95, 0.85}, {0.5, 0.15}}}, {}};
    case 0x0C:
        return Design{{{{0.05, 0.15}, {0.5, 0.85}, {0.95, 0.15}}}, {}};
    case 0x0D:
        return ringed({});
    default:
        return std::nullopt;
    }
}

}  // namespace

std::optional<IconArt::Icon> IconArt::draw(char16_t unit, int32_t capHeight, const OutlineShape& questionMark)
{
    const std::optional<Design> design = designOf(unit);
    if (!design)
        return std::nullopt;
    // The bearing is 12% of the capital height, rounded, at least one pixel: a cap height of 20
    // gives 2 pixels and, below, an advance of 20 + 2 * 2 = 24.
    const double size = double(capHeight);
    const double bearing = std::max(1.0, std::round(size * 0.12));
    auto place = [&](const Polygon& polygon) {
        Polygon placed;
        for (const Point& p : polygon)
            placed.push_back({bearing + p.x * size, p.y * size});
        return placed;
    };
    Icon icon;
    for (const Polygon& solid : design->solids)
        icon.shape.addPolygon(oriented(place(solid), true));
    for (const Polygon& hole : design->holes)
        icon.shape.addPolygon(oriented(place(hole), false));
    // Without a question mark from the face the help icon is the bare ring.
    if (unit == 0x0D && !questionMark.isEmpty()) {
        // The face's own question mark, scaled into the ring's hole.
        OutlineShape mark = questionMark;
        const OutlineShape::PixelBox box = mark.pixelBox();
        // The mark is scaled so its box is 56% of the icon's height, max(1, ...) keeping a flat
        // mark from a division by zero; its box centre is then moved onto the ring's centre,
        // (bearing + size / 2, size / 2).
        const double markHeight = std::max(1, box.top - box.bottom);
        const double factor = size * 0.56 / markHeight;
        mark.scale(factor);
        const OutlineShape::PixelBox scaled = mark.pixelBox();
        mark.translate(bearing + size / 2.0 - (scaled.left + scaled.right) / 2.0,
                       size / 2.0 - (scaled.bottom + scaled.top) / 2.0);
        icon.shape.add(mark);
    }
    // The bearing is left on both sides of the icon; the sum is truncated to whole pixels.
    icon.advance = int32_t(size + 2.0 * bearing);
    return icon;
}
