#pragma once
// A filled shape as FreeType draws it: closed contours of straight and curved
// segments in 26.6 pixel units, y up, filled by the non-zero rule. Solid parts
// run clockwise, as in TrueType glyphs, and holes the other way, so that parts
// laid over each other add up and the stroker knows the outside.

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cstdint>
#include <vector>

class OutlineShape {
public:
    // A point in whole or fractional pixels.
    struct Point {
        double x = 0.0;
        double y = 0.0;
    };

    OutlineShape() = default;
    // A copy of a FreeType outline.
    explicit OutlineShape(const FT_Outline& outline);

    // Adds a polygon; clockwise (y up) for a solid part.
    void addPolygon(const std::vector<Point>& corners);
    // Adds another shape's contours.
    void add(const OutlineShape& other);
    void translate(double dx, double dy);
    void scale(double factor);

    // The outer border of the shape's stroke of this radius: the shape grown
    // by the radius on every side.
    OutlineShape grown(FT_Library library, double radius) const;

    bool isEmpty() const { return points.empty(); }
    // The smallest whole-pixel box around the ink; meaningless when empty.
    struct PixelBox {
        int32_t left = 0;
        int32_t bottom = 0;
        int32_t right = 0;
        int32_t top = 0;
    };
    PixelBox pixelBox() const;

    // Coverage (0..255, rows from the top) of a width x height pixel area
    // whose bottom-left corner is at pixel (left, bottom).
    std::vector<uint8_t> rasterize(FT_Library library, int32_t left, int32_t bottom, int32_t width,
                                   int32_t height) const;

private:
    // A view of the contours for FreeType; valid until the shape changes.
    FT_Outline view() const;

    std::vector<FT_Vector> points;
    std::vector<char> tags;
    std::vector<short> contourEnds;
};
