/*
 * Drawing helpers on a cairo context. The colour functions build Rgba values from 0xAARRGGBB words
 * and blend them. The path functions add sub-paths, and the fill and stroke functions paint
 * whatever path is current, most of them with gradient patterns. The two text functions share one
 * FreeType-backed cairo face, created once and held under a mutex while in use. shadePixels
 * computes each pixel in a temporary ARGB32 image and composites it onto the sheet's own context,
 * bypassing the current transform.
 */
#include "Paint.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <mutex>
#include <stdexcept>

namespace {

// FreeType faces may not be used by two threads at once, and drawings run
// on several; every use of the typeface holds this lock.
std::mutex typefaceLock;

// The one typeface of the game's lettering, loaded on first use and kept.
cairo_font_face_t* gameTypeface()
{
    // A function-local static is initialised once, even with several threads. If the lambda
    // throws, it is not counted as initialised, so the next call tries again. The face is never
    // destroyed.
    static cairo_font_face_t* face = [] {
        FT_Library library = nullptr;
        FT_Face ftFace = nullptr;
        if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, QZ7_ASSETGEN_TYPEFACE, 0, &ftFace) != 0)
            throw std::runtime_error(std::string("cannot load the typeface ") + QZ7_ASSETGEN_TYPEFACE);
        // No hinting: outlines then depend on the font file alone.
        return cairo_ft_font_face_create_for_ft_face(ftFace, FT_LOAD_NO_HINTING);
    }();
    return face;
}

void useTypeface(cairo_t* cr, double size)
{
    // Hinting is switched off in the context's options too, so extents and outlines do not shift
    // with the size. cairo_set_font_options copies the options, so the local object can be
    // destroyed at once.
    cairo_set_font_face(cr, gameTypeface());
    cairo_set_font_size(cr, size);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

double channel(uint32_t color, int shift)
{
    // Takes the 8 bits at shift: for 0x80FF0000 and shift 24 this gives 0x80 / 255, about 0.502.
    return double((color >> shift) & 0xFF) / 255.0;
}

}  // namespace

Rgba Paint::argb(uint32_t color)
{
    // 0xFF336699 becomes r 0.2, g 0.4, b 0.6 and a 1.0, with alpha read from the top byte.
    return {channel(color, 16), channel(color, 8), channel(color, 0), channel(color, 24)};
}

Rgba Paint::mix(const Rgba& from, const Rgba& to, double t)
{
    // Linear on all four channels, with t not clamped: t 0 gives from, t 1 gives to, and t 0.5 the
    // midpoint.
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

Rgba Paint::withAlpha(const Rgba& color, double alpha)
{
    return {color.r, color.g, color.b, alpha};
}

Rgba Paint::lighter(const Rgba& color, double amount)
{
    // With amount 0.5, a red of 0.2 becomes 0.6. Alpha is put back afterwards, because mix would
    // pull it towards 1.
    return withAlpha(mix(color, {1, 1, 1, 1}, amount), color.a);
}

Rgba Paint::darker(const Rgba& color, double amount)
{
    return withAlpha(mix(color, {0, 0, 0, 1}, amount), color.a);
}

void Paint::setColor(cairo_t* cr, const Rgba& color)
{
    cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a);
}

void Paint::softDisc(cairo_t* cr, double x, double y, double radius, const Rgba& color, double hardness)
{
    // The stops are full colour at 0 and at hardness (capped at 0.99), then four stops between
    // hardness and 1 whose alpha is scaled by (1 - t)^2, then clear at the radius. For hardness
    // 0.5 the extra stops sit at 0.6, 0.7, 0.8 and 0.9 with alpha factors 0.64, 0.36, 0.16 and
    // 0.04.
    cairo_pattern_t* pattern = cairo_pattern_create_radial(x, y, 0, x, y, radius);
    cairo_pattern_add_color_stop_rgba(pattern, 0, color.r, color.g, color.b, color.a);
    cairo_pattern_add_color_stop_rgba(pattern, std::clamp(hardness, 0.0, 0.99), color.r, color.g, color.b, color.a);
    // A smooth fall-off: more stops than a straight ramp, so no hard ring shows.
    for (int k = 1; k <= 4; ++k) {
        const double t = double(k) / 5.0;
        const double at = hardness + (1 - hardness) * t;
        const double falloff = (1 - t) * (1 - t);
        cairo_pattern_add_color_stop_rgba(pattern, std::min(at, 1.0), color.r, color.g, color.b, color.a * falloff);
    }
    cairo_pattern_add_color_stop_rgba(pattern, 1, color.r, color.g, color.b, 0);
    cairo_set_source(cr, pattern);
    // The current path is replaced by the full circle and consumed by the fill. The pattern stays
    // set as the source after its own reference is dropped.
    cairo_new_path(cr);
    cairo_arc(cr, x, y, radius, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(pattern);
}

void Paint::fillBall(cairo_t* cr, double x, double y, double radius, const Rgba& base)
{
    const Rgba light = lighter(base, 0.55);
    const Rgba dark = darker(base, 0.45);
    // The inner circle is shifted up and left by 0.35 and 0.4 of the radius, giving the highlight.
    // The outer circle reaches 1.05 radius, so the darkest stop lies just past the rim.
    cairo_pattern_t* pattern =
        cairo_pattern_create_radial(x - radius * 0.35, y - radius * 0.4, radius * 0.05, x, y, radius * 1.05);
    cairo_pattern_add_color_stop_rgba(pattern, 0, light.r, light.g, light.b, base.a);
    cairo_pattern_add_color_stop_rgba(pattern, 0.45, base.r, base.g, base.b, base.a);
    cairo_pattern_add_color_stop_rgba(pattern, 1, dark.r, dark.g, dark.b, base.a);
    cairo_set_source(cr, pattern);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(pattern);
}

void Paint::fillVertical(cairo_t* cr, double y0, double y1, const Rgba& top, const Rgba& bottom)
{
    // The gradient runs along y only, so x is irrelevant. Cairo pads gradients by default, so
    // above y0 and below y1 the end colours simply continue.
    cairo_pattern_t* pattern = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(pattern, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(pattern, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, pattern);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(pattern);
}

void Paint::glowStroke(cairo_t* cr, double width, const Rgba& color, int layers)
{
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Wide, faint layers are drawn first. spread is k / layers, the width is width * (1 + 3 *
    // spread), and alpha is a * 0.18 * (1.2 - spread). With 5 layers this goes from 4 times the
    // width at 0.036 a down to 1.6 times the width at 0.18 a. With layers 0 or less, only the core
    // and the highlight are drawn.
    for (int k = layers; k >= 1; --k) {
        const double spread = double(k) / layers;
        setColor(cr, withAlpha(color, color.a * 0.18 * (1.2 - spread)));
        cairo_set_line_width(cr, width * (1 + 3 * spread));
        cairo_stroke_preserve(cr);
    }
    // A solid core at the given width, then a thinner line of 0.4 width in a much lighter colour
    // on top.
    setColor(cr, color);
    cairo_set_line_width(cr, width);
    cairo_stroke_preserve(cr);
    setColor(cr, withAlpha(lighter(color, 0.7), color.a));
    cairo_set_line_width(cr, width * 0.4);
    cairo_stroke_preserve(cr);
    // Restores the line cap, join, width and source. The path is not part of the saved state, so
    // it survives.
    cairo_restore(cr);
}

void Paint::fillAndOutline(cairo_t* cr, const Rgba& fill, const Rgba& outline, double outlineWidth)
{
    setColor(cr, fill);
    // The stroke comes after the fill, so the outline covers the fill's edge by half its width.
    // Source, line width and join are left changed.
    cairo_fill_preserve(cr);
    setColor(cr, outline);
    cairo_set_line_width(cr, outlineWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void Paint::roundedRect(cairo_t* cr, double x, double y, double width, double height, double radius)
{
    // The radius is capped at half the shorter side so the corner arcs never overlap: width 10,
    // height 4 and radius 5 give r 2, a capsule.
    const double r = std::min({radius, width / 2, height / 2});
    // Starting a new sub-path avoids a line from the previous current point. The arcs then run
    // top-right, bottom-right, bottom-left and top-left, clockwise on screen.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + width - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + width - r, y + height - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + height - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void Paint::star(cairo_t* cr, double x, double y, int points, double outerRadius, double innerRadius,
                 double rotation)
{
    cairo_new_sub_path(cr);
    // Makes 2 * points vertices, alternating outer and inner, each π / points apart: 36° for 5
    // points. A rotation of -π / 2 puts the first tip straight up.
    for (int k = 0; k < points * 2; ++k) {
        const double radius = k % 2 == 0 ? outerRadius : innerRadius;
        const double angle = rotation + M_PI * k / points;
        cairo_line_to(cr, x + radius * std::cos(angle), y + radius * std::sin(angle));
    }
    cairo_close_path(cr);
}

void Paint::textPath(cairo_t* cr, const std::string& utf8, double size, double x, double y)
{
    std::lock_guard<std::mutex> hold(typefaceLock);
    cairo_save(cr);
    useTypeface(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, utf8.c_str(), &extents);
    // Centres the ink box, not the advance. With an x_bearing of 1 and a width of 40, the pen
    // starts at x - 21, so the ink spans x - 20 to x + 20; y works the same way.
    cairo_move_to(cr, x - extents.x_bearing - extents.width / 2, y - extents.y_bearing - extents.height / 2);
    cairo_text_path(cr, utf8.c_str());
    cairo_restore(cr);  // the path survives cairo_restore
}

double Paint::textWidth(cairo_t* cr, const std::string& utf8, double size)
{
    std::lock_guard<std::mutex> hold(typefaceLock);
    cairo_save(cr);
    useTypeface(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, utf8.c_str(), &extents);
    cairo_restore(cr);
    // The width of the ink extents, which can differ from how far the text advances.
    return extents.width;
}

void Paint::shadePixels(SpriteSheet& sheet, int left, int top, int width, int height,
                        const std::function<Rgba(double x, double y)>& shade)
{
    // One temporary image per call. shade runs once per pixel, row by row, at pixel centres
    // relative to the rectangle's corner.
    cairo_surface_t* patch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    uint8_t* data = cairo_image_surface_get_data(patch);
    const int stride = cairo_image_surface_get_stride(patch);
    for (int y = 0; y < height; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(data + size_t(y) * size_t(stride));
        for (int x = 0; x < width; ++x) {
            const Rgba c = shade(x + 0.5, y + 0.5);
            const double a = std::clamp(c.a, 0.0, 1.0);
            // Cairo's ARGB32 stores premultiplied alpha in native-endian words. So c = (1, 0.5, 0,
            // 0.5) is stored as alpha 128, red 128, green 64, blue 0.
            const auto premultiplied = [a](double v) { return uint32_t(std::lround(std::clamp(v, 0.0, 1.0) * a * 255)); };
            row[x] = uint32_t(std::lround(a * 255)) << 24 | premultiplied(c.r) << 16 | premultiplied(c.g) << 8 |
                     premultiplied(c.b);
        }
    }
    // Required after writing the image data directly, before cairo reads the surface.
    cairo_surface_mark_dirty(patch);
    cairo_t* cr = sheet.context();
    cairo_save(cr);
    // The identity matrix makes left and top sheet pixels whatever the caller's transform. The
    // clip and operator are untouched and still apply.
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, patch, left, top);
    cairo_new_path(cr);
    cairo_rectangle(cr, left, top, width, height);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_surface_destroy(patch);
}

void Paint::shadeFrame(SpriteSheet& sheet, int frame, const std::function<Rgba(double x, double y)>& shade)
{
    const SpriteSheet::Frame& f = sheet.frames().at(size_t(frame));
    shadePixels(sheet, f.left, f.top, f.width, f.height, shade);
}
