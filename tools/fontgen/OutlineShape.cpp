/*
 * Keeps a shape as FreeType's three arrays, points in 26.6 units, one tag per point and the index
 * of each contour's last point, and lends FreeType an FT_Outline over them for stroking, measuring
 * and drawing. Polygons and other shapes append to the arrays; translate and scale move the points
 * in place.
 */
#include "OutlineShape.h"

#include FT_STROKER_H

#include <cmath>
#include <stdexcept>

namespace {

// 26.6 fixed point: 1.5 pixels are 96 units.
constexpr double kUnitsPerPixel = 64.0;

FT_Pos toUnits(double pixels)
{
    return FT_Pos(std::lround(pixels * kUnitsPerPixel));
}

}  // namespace

OutlineShape::OutlineShape(const FT_Outline& outline)
{
    points.assign(outline.points, outline.points + outline.n_points);
    tags.assign(outline.tags, outline.tags + outline.n_points);
    contourEnds.assign(outline.contours, outline.contours + outline.n_contours);
}

void OutlineShape::addPolygon(const std::vector<Point>& corners)
{
    for (const Point& corner : corners) {
        points.push_back({toUnits(corner.x), toUnits(corner.y)});
        tags.push_back(FT_CURVE_TAG_ON);
    }
    // Every corner is on-curve, so all segments are straight; the contour is marked by the index
    // of its last point.
    contourEnds.push_back(short(points.size() - 1));
}

void OutlineShape::add(const OutlineShape& other)
{
    // The other shape's contour ends index its own points, so they are shifted by the points
    // already here.
    const short offset = short(points.size());
    points.insert(points.end(), other.points.begin(), other.points.end());
    tags.insert(tags.end(), other.tags.begin(), other.tags.end());
    for (short end : other.contourEnds)
        contourEnds.push_back(short(end + offset));
}

void OutlineShape::translate(double dx, double dy)
{
    for (FT_Vector& point : points) {
        // Each point moves by the same rounded number of units.
        point.x += toUnits(dx);
        point.y += toUnits(dy);
    }
}

void OutlineShape::scale(double factor)
{
    for (FT_Vector& point : points) {
        // Scales about the origin, not about the shape's centre.
        point.x = FT_Pos(std::lround(double(point.x) * factor));
        point.y = FT_Pos(std::lround(double(point.y) * factor));
    }
}

FT_Outline OutlineShape::view() const
{
    FT_Outline outline{};
    outline.n_points = short(points.size());
    outline.n_contours = short(contourEnds.size());
    // The pointers borrow the vectors' storage, so the view is invalid once any of them
    // reallocates.
    outline.points = const_cast<FT_Vector*>(points.data());
    outline.tags = const_cast<char*>(tags.data());
    outline.contours = const_cast<short*>(contourEnds.data());
    outline.flags = FT_OUTLINE_NONE;
    return outline;
}

OutlineShape OutlineShape::grown(FT_Library library, double radius) const
{
    OutlineShape result;
    if (isEmpty())
        return result;
    FT_Stroker stroker = nullptr;
    if (FT_Stroker_New(library, &stroker))
        throw std::runtime_error("FreeType has no stroker");
    // Round caps and joins make the border keep the radius from the shape around corners too.
    FT_Stroker_Set(stroker, toUnits(radius), FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    FT_Outline source = view();
    // The outside border is chosen from the contours' orientation, which is why solids must run
    // clockwise.
    const FT_StrokerBorder outside = FT_Outline_GetOutsideBorder(&source);
    FT_UInt pointCount = 0;
    FT_UInt contourCount = 0;
    // false parses the contours as closed, not as open paths.
    if (FT_Stroker_ParseOutline(stroker, &source, false) ||
        FT_Stroker_GetBorderCounts(stroker, outside, &pointCount, &contourCount)) {
        FT_Stroker_Done(stroker);
        throw std::runtime_error("FreeType could not stroke an outline");
    }
    // The counts give the room; border starts with zero counts, so the export writes from the
    // arrays' start and its final counts cut the vectors.
    result.points.resize(pointCount);
    result.tags.resize(pointCount);
    result.contourEnds.resize(contourCount);
    FT_Outline border{};
    border.points = result.points.data();
    border.tags = result.tags.data();
    border.contours = result.contourEnds.data();
    FT_Stroker_ExportBorder(stroker, outside, &border);
    FT_Stroker_Done(stroker);
    result.points.resize(size_t(border.n_points));
    result.tags.resize(size_t(border.n_points));
    result.contourEnds.resize(size_t(border.n_contours));
    return result;
}

OutlineShape::PixelBox OutlineShape::pixelBox() const
{
    FT_Outline outline = view();
    FT_BBox box;
    FT_Outline_Get_CBox(&outline, &box);
    // Floor on the low sides and ceil on the high sides so every partly inked pixel is inside: an
    // xMin of -10 units (-0.16 px) gives left -1.
    return {int32_t(std::floor(double(box.xMin) / kUnitsPerPixel)), int32_t(std::floor(double(box.yMin) / kUnitsPerPixel)),
            int32_t(std::ceil(double(box.xMax) / kUnitsPerPixel)), int32_t(std::ceil(double(box.yMax) / kUnitsPerPixel))};
}

std::vector<uint8_t> OutlineShape::rasterize(FT_Library library, int32_t left, int32_t bottom, int32_t width,
                                             int32_t height) const
{
    // An empty shape gives an all-zero area.
    std::vector<uint8_t> coverage(size_t(width) * size_t(height), 0);
    if (isEmpty() || width <= 0 || height <= 0)
        return coverage;
    OutlineShape placed = *this;
    // The area's bottom-left corner is moved to the origin, where FreeType's bitmap begins; a
    // positive pitch puts the top row first.
    placed.translate(-left, -bottom);
    FT_Outline outline = placed.view();
    FT_Bitmap bitmap{};
    bitmap.rows = unsigned(height);
    bitmap.width = unsigned(width);
    bitmap.pitch = width;
    bitmap.buffer = coverage.data();
    bitmap.num_grays = 256;
    bitmap.pixel_mode = FT_PIXEL_MODE_GRAY;
    if (FT_Outline_Get_Bitmap(library, &outline, &bitmap))
        throw std::runtime_error("FreeType could not draw an outline");
    return coverage;
}
