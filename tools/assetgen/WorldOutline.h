#pragma once
// The earth's land as coarse outlines, for the pictures that show the world:
// the country map and the earth seen from space. Longitudes run from -180 to
// +180 degrees, latitudes from +90 to -90.

#include <cairo.h>

class WorldOutline {
public:
    // Adds every outline to the path, in an equirectangular projection onto
    // a width x height rectangle at the origin (longitude -180 at x = 0,
    // latitude +90 at y = 0).
    static void addLand(cairo_t* cr, double width, double height);
};
