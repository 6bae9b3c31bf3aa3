#pragma once
// Drawing helpers shared by every picture of the asset generator, so that all
// of them have the same bright arcade look: colours, soft discs and glows,
// shaded balls, dark outlines, rounded boxes, stars, lettering, and shading
// pixel by pixel. Every helper draws into the cairo context in the units of
// its current transform unless it says otherwise.

#include "SpriteSheet.h"

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>

// A colour with straight alpha, each channel 0..1.
struct Rgba {
    double r = 0;
    double g = 0;
    double b = 0;
    double a = 1;
};

class Paint {
public:
    // A colour as the game writes it: 0xAARRGGBB.
    static Rgba argb(uint32_t color);
    static Rgba mix(const Rgba& from, const Rgba& to, double t);
    static Rgba withAlpha(const Rgba& color, double alpha);
    // Towards white or black by amount 0..1; alpha is kept.
    static Rgba lighter(const Rgba& color, double amount);
    static Rgba darker(const Rgba& color, double amount);
    static void setColor(cairo_t* cr, const Rgba& color);

    // A disc that fades from its colour at the centre to nothing at the
    // radius; hardness 0..1 is the part of the radius that stays solid.
    static void softDisc(cairo_t* cr, double x, double y, double radius, const Rgba& color, double hardness = 0);
    // Fills the current path with a ball's shading: lit from the upper left,
    // a bright spot, a darker rim. The path is kept.
    static void fillBall(cairo_t* cr, double x, double y, double radius, const Rgba& base);
    // Fills the current path with a gradient from top to bottom (y0 to y1
    // in user units). The path is kept.
    static void fillVertical(cairo_t* cr, double y0, double y1, const Rgba& top, const Rgba& bottom);
    // Strokes the current path as light: wide faint strokes around a bright
    // core of the given width. The path is kept.
    static void glowStroke(cairo_t* cr, double width, const Rgba& color, int layers = 5);
    // Fills the current path and draws its dark outline, the arcade look.
    // The path is consumed.
    static void fillAndOutline(cairo_t* cr, const Rgba& fill, const Rgba& outline, double outlineWidth);

    static void roundedRect(cairo_t* cr, double x, double y, double width, double height, double radius);
    // A star polygon of points tips around (x, y), the first tip at angle
    // rotation (radians, 0 along +x, y downward as cairo has it).
    static void star(cairo_t* cr, double x, double y, int points, double outerRadius, double innerRadius,
                     double rotation);

    // Adds the text's outline to the path, in the game's bold typeface,
    // centred on (x, y) by its ink. Size is the em size in user units.
    static void textPath(cairo_t* cr, const std::string& utf8, double size, double x, double y);
    // The width of the text's ink at that size.
    static double textWidth(cairo_t* cr, const std::string& utf8, double size);

    // Computes each pixel of a rectangle of the sheet (sheet pixels, whatever
    // the current transform) from its centre's position relative to the
    // rectangle's corner and composites the result over what is there. The
    // current clip still applies.
    static void shadePixels(SpriteSheet& sheet, int left, int top, int width, int height,
                            const std::function<Rgba(double x, double y)>& shade);
    // The same over frame k of the sheet.
    static void shadeFrame(SpriteSheet& sheet, int frame, const std::function<Rgba(double x, double y)>& shade);
};
