// Menus, HUD and system pictures. The menus share one look: dark blue glass
// with light-blue rims, the colour of the game's menu text (0xFF80C0FF).
#include "InterfaceSprites.h"
#include "Paint.h"
#include "WorldOutline.h"

#include <cmath>
#include <vector>

namespace {

// The rim colour shared by the menus, HUD panels, bars and touch buttons below.
const Rgba kRim = Paint::argb(0xFF80C0FF);
// The panels behind texts are opaque and dark enough for the menus' texts
// to stand out on them: white, the item blue 0x80C0FF and even the title
// blue 0x0080FF keep a contrast of 4.5:1 or more, and nothing drawn before
// a panel shows through it.
const Rgba kGlassTop = Paint::argb(0xFF0A1632);
const Rgba kGlassBottom = Paint::argb(0xFF040A1E);
// The dark outline of every icon, and of the pushpin heads and medals.
const Rgba kInk = Paint::argb(0xFF061024);
const Rgba kWhite = {1, 1, 1, 1};

// A glass panel: a gradient body and a rim. No gloss lightens its upper
// half, where the titles stand.
void glassPanel(cairo_t* cr, double x, double y, double width, double height, double radius, const Rgba& top,
                const Rgba& bottom, const Rgba& rim, double rimWidth)
{
    cairo_new_path(cr);
    Paint::roundedRect(cr, x, y, width, height, radius);
    // The body gets a vertical gradient from top at y to bottom at y + height. fillVertical leaves
    // the path in place (drawTovanel strokes after it), so a new path is needed before the rim.
    Paint::fillVertical(cr, y, y + height, top, bottom);
    cairo_new_path(cr);
    // The rim path is inset by half the rim width because a stroke straddles its path. With
    // rimWidth 2 and x = 3, the line runs along 4 and covers 3 to 5, flush with the body's edge.
    Paint::roundedRect(cr, x + rimWidth / 2, y + rimWidth / 2, width - rimWidth, height - rimWidth, radius);
    Paint::setColor(cr, rim);
    cairo_set_line_width(cr, rimWidth);
    cairo_stroke(cr);
}

// Rows of a sheet laid out as frames of equal size, top to bottom.
void stackFrames(SpriteSheet& sheet, int frameWidth, int frameHeight, int count)
{
    // Frames are added top to bottom in one column. Callers then draw straight in sheet
    // coordinates, adding k * frameHeight for frame k, without beginFrame.
    for (int k = 0; k < count; ++k)
        sheet.addFrame(0, k * frameHeight, frameWidth, frameHeight);
}

// --- icons shared by the HUD and the medals ---------------------------------------------

void shipIcon(cairo_t* cr, double x, double y, double size, const Rgba& color)
{
    cairo_new_path(cr);
    // Centred on (x, y) and scaled by size, like every icon here: a dart pointing up, its tail
    // notched at the middle, with an ink outline 8% of size.
    cairo_move_to(cr, x, y - size * 0.5);
    cairo_line_to(cr, x + size * 0.45, y + size * 0.4);
    cairo_line_to(cr, x + size * 0.12, y + size * 0.25);
    cairo_line_to(cr, x, y + size * 0.45);
    cairo_line_to(cr, x - size * 0.12, y + size * 0.25);
    cairo_line_to(cr, x - size * 0.45, y + size * 0.4);
    cairo_close_path(cr);
    Paint::fillAndOutline(cr, color, kInk, size * 0.08);
}

void missileIcon(cairo_t* cr, double x, double y, double size, const Rgba& color, double angle)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_new_path(cr);
    // The nose points along +x before the rotation. -π/2 turns it to point up, and -π/4 up and to
    // the right.
    cairo_move_to(cr, size * 0.5, 0);
    cairo_curve_to(cr, size * 0.35, -size * 0.14, size * 0.2, -size * 0.14, size * 0.1, -size * 0.14);
    cairo_line_to(cr, -size * 0.25, -size * 0.14);
    cairo_line_to(cr, -size * 0.45, -size * 0.32);
    cairo_line_to(cr, -size * 0.45, size * 0.32);
    cairo_line_to(cr, -size * 0.25, size * 0.14);
    cairo_line_to(cr, size * 0.1, size * 0.14);
    cairo_curve_to(cr, size * 0.2, size * 0.14, size * 0.35, size * 0.14, size * 0.5, 0);
    cairo_close_path(cr);
    Paint::fillAndOutline(cr, color, kInk, size * 0.08);
    cairo_restore(cr);
}

void boltIcon(cairo_t* cr, double x, double y, double size, const Rgba& color)
{
    cairo_new_path(cr);
    // A lightning bolt from the top right to the bottom left.
    cairo_move_to(cr, x + size * 0.12, y - size * 0.5);
    cairo_line_to(cr, x - size * 0.3, y + size * 0.08);
    cairo_line_to(cr, x - size * 0.02, y + size * 0.08);
    cairo_line_to(cr, x - size * 0.14, y + size * 0.5);
    cairo_line_to(cr, x + size * 0.32, y - size * 0.1);
    cairo_line_to(cr, x + size * 0.04, y - size * 0.1);
    cairo_close_path(cr);
    Paint::fillAndOutline(cr, color, kInk, size * 0.08);
}

void drumstickIcon(cairo_t* cr, double x, double y, double size, const Rgba& color)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // The whole drumstick lies at 45 degrees, with the bone's knob at the lower left and the meat
    // at the upper right.
    cairo_rotate(cr, -M_PI / 4);
    // The bone.
    cairo_new_path(cr);
    // The bone is a bar from -0.5 to 0 along x. Two overlapping circles at its far end form the
    // knob.
    Paint::roundedRect(cr, -size * 0.5, -size * 0.07, size * 0.5, size * 0.14, size * 0.05);
    cairo_arc(cr, -size * 0.5, -size * 0.09, size * 0.08, 0, 2 * M_PI);
    cairo_arc(cr, -size * 0.5, size * 0.09, size * 0.08, 0, 2 * M_PI);
    Paint::fillAndOutline(cr, {1, 0.97, 0.88, 1}, kInk, size * 0.06);
    // The meat.
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, size * 0.12, 0);
    // The unit circle is built under a 0.36 x 0.28 scale to make an ellipse. Restoring before
    // fillAndOutline keeps the outline an even width instead of scaling it with the ellipse.
    cairo_scale(cr, size * 0.36, size * 0.28);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    Paint::fillAndOutline(cr, color, kInk, size * 0.07);
    cairo_restore(cr);
}

void heartIcon(cairo_t* cr, double x, double y, double size, const Rgba& color)
{
    cairo_new_path(cr);
    // A heart with its point 0.42 below the centre and its cleft 0.2 above.
    cairo_move_to(cr, x, y + size * 0.42);
    cairo_curve_to(cr, x - size * 0.6, y, x - size * 0.45, y - size * 0.5, x, y - size * 0.2);
    cairo_curve_to(cr, x + size * 0.45, y - size * 0.5, x + size * 0.6, y, x, y + size * 0.42);
    cairo_close_path(cr);
    Paint::fillAndOutline(cr, color, kInk, size * 0.08);
}

void coinIcon(cairo_t* cr, double x, double y, double size)
{
    // Three flattened discs are stacked 0.16 size apart. The top one (k = 2) is drawn first, and
    // each lower disc goes over it.
    for (int k = 2; k >= 0; --k) {
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, x, y + size * 0.2 - k * size * 0.16);
        cairo_scale(cr, size * 0.4, size * 0.16);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        Paint::fillAndOutline(cr, Paint::argb(0xFFFFD030), kInk, size * 0.06);
    }
}

void crosshairIcon(cairo_t* cr, double x, double y, double size, const Rgba& color)
{
    cairo_new_path(cr);
    cairo_arc(cr, x, y, size * 0.32, 0, 2 * M_PI);
    // cairo_new_sub_path keeps a line from joining the outer ring's end to the inner ring's start.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, size * 0.1, 0, 2 * M_PI);
    for (int k = 0; k < 4; ++k) {
        const double a = k * M_PI / 2;
        // Four ticks run from 0.18 to 0.5 of size, crossing the outer ring at 0.32.
        cairo_move_to(cr, x + std::cos(a) * size * 0.18, y + std::sin(a) * size * 0.18);
        cairo_line_to(cr, x + std::cos(a) * size * 0.5, y + std::sin(a) * size * 0.5);
    }
    Paint::setColor(cr, kInk);
    cairo_set_line_width(cr, size * 0.16);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The same path is stroked twice: a wide ink line, then one half as wide in the colour, which
    // leaves an ink border of 0.04 size on each side.
    cairo_stroke_preserve(cr);
    Paint::setColor(cr, color);
    cairo_set_line_width(cr, size * 0.08);
    cairo_stroke(cr);
}

void burstIcon(cairo_t* cr, double x, double y, double size, const Rgba& color)
{
    cairo_new_path(cr);
    // Nine points, outer radius 0.5 and inner 0.26, with the first point straight up.
    Paint::star(cr, x, y, 9, size * 0.5, size * 0.26, -M_PI / 2);
    Paint::fillAndOutline(cr, color, kInk, size * 0.07);
    cairo_new_path(cr);
    // A smaller pale star is turned 0.3 rad, so its points fall roughly between the outer ones.
    Paint::star(cr, x, y, 9, size * 0.26, size * 0.14, -M_PI / 2 + 0.3);
    Paint::setColor(cr, {1, 1, 0.8, 1});
    cairo_fill(cr);
}

void slash(cairo_t* cr, double x, double y, double size)
{
    cairo_new_path(cr);
    // A red diagonal from top left to bottom right, outlined as in crosshairIcon and drawn over an
    // icon already in place.
    cairo_move_to(cr, x - size * 0.42, y - size * 0.42);
    cairo_line_to(cr, x + size * 0.42, y + size * 0.42);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    Paint::setColor(cr, kInk);
    cairo_set_line_width(cr, size * 0.2);
    cairo_stroke_preserve(cr);
    Paint::setColor(cr, Paint::argb(0xFFFF3030));
    cairo_set_line_width(cr, size * 0.11);
    cairo_stroke(cr);
}

void powerIcon(cairo_t* cr, double x, double y, double size, const Rgba& color)
{
    cairo_new_path(cr);
    // An arrow pointing up: the head runs from y - 0.48 to y - 0.02, then a shaft 0.32 size wide
    // continues down.
    cairo_move_to(cr, x, y - size * 0.48);
    cairo_line_to(cr, x + size * 0.42, y - size * 0.02);
    cairo_line_to(cr, x + size * 0.16, y - size * 0.02);
    cairo_line_to(cr, x + size * 0.16, y + size * 0.46);
    cairo_line_to(cr, x - size * 0.16, y + size * 0.46);
    cairo_line_to(cr, x - size * 0.16, y - size * 0.02);
    cairo_line_to(cr, x - size * 0.42, y - size * 0.02);
    cairo_close_path(cr);
    Paint::fillAndOutline(cr, color, kInk, size * 0.08);
}

}  // namespace

namespace gui {

void drawTovanel(SpriteSheet& sheet)
{
    cairo_t* cr = sheet.context();
    // The emblem: a hexagon with a T cut into a rising star.
    const double ex = 64;
    const double ey = 64;
    cairo_new_path(cr);
    for (int k = 0; k < 6; ++k) {
        // Corners at 30 + 60k degrees put points at the top and bottom. With radius 48 around (64,
        // 64) the hexagon spans y 16 to 112, the range of the gradient below.
        const double a = M_PI / 6 + k * M_PI / 3;
        cairo_line_to(cr, ex + 48 * std::cos(a), ey + 48 * std::sin(a));
    }
    cairo_close_path(cr);
    Paint::fillVertical(cr, 16, 112, Paint::argb(0xFF3FA8FF), Paint::argb(0xFF123C9A));
    Paint::setColor(cr, kWhite);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_new_path(cr);
    // A five-point star, outer radius 26 and inner 11, centred 8 above the hexagon's centre.
    Paint::star(cr, ex, ey - 8, 5, 26, 11, -M_PI / 2);
    Paint::setColor(cr, Paint::argb(0xFFFFD84A));
    cairo_fill(cr);
    cairo_new_path(cr);
    // The T is a bar 44 wide across y 70 to 79 and a stem 10 wide down to y 100, drawn in white
    // over the star's lower part.
    cairo_rectangle(cr, ex - 22, ey + 6, 44, 9);
    cairo_rectangle(cr, ex - 5, ey + 6, 10, 30);
    Paint::setColor(cr, kWhite);
    cairo_fill(cr);

    // The name, silver over blue.
    cairo_new_path(cr);
    // The 58 size is scaled by 236 / measured width, so the name fits the 236-pixel rule below. A
    // name 295 wide at 58 gets 46.4, and the size never grows above 58.
    const double nameSize = 58 * std::min(1.0, 236 / Paint::textWidth(cr, "TOVANEL", 58));
    // x 246 is the middle of the rule, which runs from 128 to 364.
    Paint::textPath(cr, "TOVANEL", nameSize, 246, 60);
    // The gradient runs from white at 36 to light blue at 84, 24 either side of the baseline at
    // 60. A dark outline follows on the same path.
    Paint::fillVertical(cr, 36, 84, {1, 1, 1, 1}, Paint::argb(0xFF9CC4FF));
    Paint::setColor(cr, Paint::argb(0xFF0E2A66));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, 128, 96, 236, 4);
    Paint::setColor(cr, Paint::argb(0xFF3FA8FF));
    cairo_fill(cr);
    cairo_new_path(cr);
    Paint::textPath(cr, "GAMES", 20, 246, 114);
    Paint::setColor(cr, Paint::argb(0xFFB8D4FF));
    cairo_fill(cr);
}

void drawNetworkPredictor(SpriteSheet& sheet)
{
    cairo_t* cr = sheet.context();
    cairo_new_path(cr);
    // A ring of radius 10 with four diagonal ticks from 6 to 14, each crossing the ring.
    cairo_arc(cr, 16, 16, 10, 0, 2 * M_PI);
    for (int k = 0; k < 4; ++k) {
        const double a = k * M_PI / 2 + M_PI / 4;
        cairo_move_to(cr, 16 + 6 * std::cos(a), 16 + 6 * std::sin(a));
        cairo_line_to(cr, 16 + 14 * std::cos(a), 16 + 14 * std::sin(a));
    }
    // A half-transparent light blue glow. The new path after it clears anything glowStroke leaves.
    Paint::glowStroke(cr, 1.5, Paint::argb(0xB080E0FF), 3);
    cairo_new_path(cr);
}

void drawCrosshair(SpriteSheet& sheet)
{
    cairo_t* cr = sheet.context();
    cairo_new_path(cr);
    // A ring of radius 18 with ticks from 9 to 29 along the axes, which leaves a gap at the centre
    // for the dot.
    cairo_arc(cr, 32, 32, 18, 0, 2 * M_PI);
    for (int k = 0; k < 4; ++k) {
        const double a = k * M_PI / 2;
        cairo_move_to(cr, 32 + 9 * std::cos(a), 32 + 9 * std::sin(a));
        cairo_line_to(cr, 32 + 29 * std::cos(a), 32 + 29 * std::sin(a));
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    Paint::setColor(cr, {0, 0, 0, 0.7});
    cairo_set_line_width(cr, 5);
    // A 5-wide translucent black stroke under a 2-wide white one keeps the crosshair visible on
    // light and dark ground alike.
    cairo_stroke_preserve(cr);
    Paint::setColor(cr, kWhite);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 32, 32, 2.5, 0, 2 * M_PI);
    Paint::fillAndOutline(cr, Paint::argb(0xFFFF4040), {0, 0, 0, 0.7}, 1.5);
}

void drawWorldMap(SpriteSheet& sheet)
{
    cairo_t* cr = sheet.context();
    const double w = sheet.width();
    const double h = sheet.height();
    // The map is equirectangular: longitude -180..180 maps across the width and latitude 90..-90
    // down the height. With w = 512, longitude 0 lands at 256, and latitude 30 lands at h / 3.
    const auto toX = [w](double longitude) { return (longitude + 180) / 360 * w; };
    const auto toY = [h](double latitude) { return (90 - latitude) / 180 * h; };

    // Ocean, darker towards the poles.
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_pattern_t* ocean = cairo_pattern_create_linear(0, 0, 0, h);
    // The ocean is lightest at the equator (stop 0.5) and dark at both poles.
    cairo_pattern_add_color_stop_rgb(ocean, 0, 0.04, 0.12, 0.30);
    cairo_pattern_add_color_stop_rgb(ocean, 0.5, 0.08, 0.28, 0.58);
    cairo_pattern_add_color_stop_rgb(ocean, 1, 0.04, 0.12, 0.30);
    cairo_set_source(cr, ocean);
    cairo_fill(cr);
    cairo_pattern_destroy(ocean);

    // Graticule every 30 degrees.
    cairo_new_path(cr);
    // Eleven meridians from -150 to 150. ±180 fall on the map's edges and are left out.
    for (int longitude = -150; longitude < 180; longitude += 30) {
        cairo_move_to(cr, toX(longitude), 0);
        cairo_line_to(cr, toX(longitude), h);
    }
    // Parallels at -60, -30, 0, 30 and 60.
    for (int latitude = -60; latitude <= 60; latitude += 30) {
        cairo_move_to(cr, 0, toY(latitude));
        cairo_line_to(cr, w, toY(latitude));
    }
    Paint::setColor(cr, {0.5, 0.75, 1, 0.25});
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);

    // Land with a light coast.
    cairo_new_path(cr);
    WorldOutline::addLand(cr, w, h);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Paint::setColor(cr, {0.55, 0.85, 1, 0.5});
    cairo_set_line_width(cr, 4);
    // The coast is a 4-wide stroke whose inner half the fill then covers, so only 2 pixels of
    // light coast show outside the land.
    cairo_stroke_preserve(cr);
    // Equal colours give a flat base colour, and the land path stays in place for the clip below.
    Paint::fillVertical(cr, 0, h, Paint::argb(0xFFE8F0F0), Paint::argb(0xFFE8F0F0));
    cairo_save(cr);
    cairo_clip(cr);
    cairo_new_path(cr);
    // Clipped to the land, the banded gradient over latitudes 66 to -60 colours only land between
    // them. Land farther north or south keeps the pale base colour.
    cairo_rectangle(cr, 0, toY(66), w, toY(-60) - toY(66));
    cairo_pattern_t* land = cairo_pattern_create_linear(0, toY(66), 0, toY(-60));
    cairo_pattern_add_color_stop_rgb(land, 0, 0.45, 0.62, 0.36);
    cairo_pattern_add_color_stop_rgb(land, 0.3, 0.30, 0.62, 0.25);
    cairo_pattern_add_color_stop_rgb(land, 0.45, 0.78, 0.70, 0.40);
    cairo_pattern_add_color_stop_rgb(land, 0.55, 0.24, 0.58, 0.22);
    cairo_pattern_add_color_stop_rgb(land, 0.75, 0.70, 0.64, 0.38);
    cairo_pattern_add_color_stop_rgb(land, 1, 0.40, 0.58, 0.34);
    cairo_set_source(cr, land);
    cairo_fill(cr);
    cairo_pattern_destroy(land);
    // The clip is dropped before the thin dark coastline is drawn round the land again.
    cairo_restore(cr);
    cairo_new_path(cr);
    WorldOutline::addLand(cr, w, h);
    Paint::setColor(cr, {0.10, 0.25, 0.12, 0.9});
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void drawPushpin(SpriteSheet& sheet)
{
    cairo_t* cr = sheet.context();
    const Rgba heads[2] = {Paint::argb(0xFFFF3030), Paint::argb(0xFF30E060)};
    for (int k = 0; k < 2; ++k) {
        // The tip at the bottom centre is the pin's origin.
        const int frame = sheet.addFrame(k * 24, 0, 24, 32, 0, -16);
        sheet.beginFrame(frame);
        cairo_new_path(cr);
        // The needle runs from the tip at 31.5 up into the head. It is dark and 3.5 wide under
        // light and 1.8 wide, so it reads on light and dark ground.
        cairo_move_to(cr, 12, 31.5);
        cairo_line_to(cr, 12, 12);
        Paint::setColor(cr, {0, 0, 0, 0.6});
        cairo_set_line_width(cr, 3.5);
        cairo_stroke_preserve(cr);
        Paint::setColor(cr, Paint::argb(0xFFD8DCE0));
        cairo_set_line_width(cr, 1.8);
        cairo_stroke(cr);
        cairo_new_path(cr);
        // The head is centred at (12, 10) with radius 8. The ink outline is stroked on this arc
        // path after fillBall.
        cairo_arc(cr, 12, 10, 8, 0, 2 * M_PI);
        Paint::fillBall(cr, 12, 10, 8, heads[k]);
        Paint::setColor(cr, kInk);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        // Paired with beginFrame above.
        cairo_restore(cr);
    }
}

void drawLadder(SpriteSheet& sheet)
{
    cairo_t* cr = sheet.context();
    // Frame 0: one dash and one gap per texture width, laid along the route.
    const int line = sheet.addFrame(0, 0, 64, 8);
    sheet.beginFrame(line);
    cairo_new_path(cr);
    // The dash runs from 8 to 40. With round caps of width 7 it covers 4.5 to 43.5 of the 64-pixel
    // frame, which leaves a gap of 25 that wraps round to the next dash.
    cairo_move_to(cr, 8, 4);
    cairo_line_to(cr, 40, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The glow is 7 wide at half alpha, under a 3.5-wide bright core.
    Paint::setColor(cr, {1, 0.85, 0.2, 0.5});
    cairo_set_line_width(cr, 7);
    cairo_stroke_preserve(cr);
    Paint::setColor(cr, {1, 0.97, 0.7, 1});
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    cairo_restore(cr);
    // Frame 1: the glowing head.
    const int head = sheet.addFrame(0, 8, 24, 24);
    sheet.beginFrame(head);
    // A wide faint disc of radius 12 lies under a bright one of radius 5.
    Paint::softDisc(cr, 12, 12, 12, {1, 0.85, 0.2, 0.9}, 0.2);
    Paint::softDisc(cr, 12, 12, 5, {1, 1, 0.9, 1}, 0.6);
    cairo_restore(cr);
}

void drawMapMarker(SpriteSheet& sheet)
{
    cairo_t* cr = sheet.context();
    // A soft halo fills the 24-pixel frame.
    Paint::softDisc(cr, 12, 12, 12, {1, 1, 1, 0.35}, 0.3);
    cairo_new_path(cr);
    cairo_arc(cr, 12, 12, 7.5, 0, 2 * M_PI);
    Paint::setColor(cr, kWhite);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // The stroke cleared the path, so this small disc alone is filled, in the white still set.
    cairo_arc(cr, 12, 12, 3, 0, 2 * M_PI);
    cairo_fill(cr);
}

void drawDebugCircle(SpriteSheet& sheet)
{
    cairo_t* cr = sheet.context();
    cairo_new_path(cr);
    cairo_arc(cr, 32, 32, 31, 0, 2 * M_PI);
    Paint::setColor(cr, {1, 1, 1, 0.15});
    cairo_fill_preserve(cr);
    Paint::setColor(cr, kWhite);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void drawDebugGroup(SpriteSheet& sheet)
{
    cairo_t* cr = sheet.context();
    cairo_new_path(cr);
    // A square from 2 to 30 with both diagonals.
    cairo_rectangle(cr, 2, 2, 28, 28);
    cairo_move_to(cr, 2, 2);
    cairo_line_to(cr, 30, 30);
    cairo_move_to(cr, 30, 2);
    cairo_line_to(cr, 2, 30);
    Paint::setColor(cr, kWhite);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void drawLogo(SpriteSheet& sheet)
{
    cairo_t* cr = sheet.context();
    struct Line {
        const char* text;
        double size;
        // text and size for the letters, top for the row of the line's glow frame, and width and
        // height shared by both of its frames.
        int top;
        int width;
        int height;
    };
    // Glow and letters of each line share their frame size, so the glow
    // sits exactly behind the letters when both are drawn at one place.
    const Line lines[2] = {{"PELLORINE", 100, 0, 640, 128}, {"QUENTARIS", 44, 256, 512, 64}};
    // The letters lean forward, as if in flight.
    const cairo_matrix_t lean = {1, 0, -0.18, 1, 0, 0};
    for (const Line& line : lines) {
        const double cx = line.width / 2.0;
        const double cy = line.height / 2.0;
        // letters builds the text path centred in the frame under the shear, then restores, so
        // strokes drawn later use unsheared widths while the path keeps its shape.
        const auto letters = [&] {
            cairo_new_path(cr);
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            cairo_transform(cr, &lean);
            Paint::textPath(cr, line.text, line.size, 0, 0);
            cairo_restore(cr);
        };
        // The glow: a soft orange halo made of many wide, faint strokes.
        sheet.beginFrame(sheet.addFrame(0, line.top, line.width, line.height));
        letters();
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        const int layers = 14;
        // Fourteen strokes from 0.448 of the size down to 0.032, each 5% opaque. Where all of them
        // overlap at the letters' edge, they add up to about 51% opacity.
        for (int k = layers; k >= 1; --k) {
            Paint::setColor(cr, Paint::withAlpha(Paint::argb(0xFFFF8A30), 0.05));
            cairo_set_line_width(cr, line.size * 0.032 * k);
            cairo_stroke_preserve(cr);
        }
        // A half-opaque pale orange fill of the letters follows.
        Paint::setColor(cr, Paint::withAlpha(Paint::argb(0xFFFFC060), 0.5));
        cairo_fill(cr);
        cairo_restore(cr);

        sheet.beginFrame(sheet.addFrame(0, line.top + line.height, line.width, line.height));
        letters();
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // The dark outline is 0.1 of the size wide. The chrome fill covers its inner half.
        Paint::setColor(cr, Paint::argb(0xFF06123A));
        cairo_set_line_width(cr, line.size * 0.1);
        cairo_stroke_preserve(cr);
        // Chrome: sky above a horizon, dark below it, a bright edge.
        const double top = cy - line.size * 0.38;
        const double bottom = cy + line.size * 0.38;
        cairo_pattern_t* chrome = cairo_pattern_create_linear(0, top, 0, bottom);
        cairo_pattern_add_color_stop_rgb(chrome, 0, 1, 1, 1);
        cairo_pattern_add_color_stop_rgb(chrome, 0.42, 0.55, 0.80, 1);
        cairo_pattern_add_color_stop_rgb(chrome, 0.5, 0.10, 0.22, 0.60);
        cairo_pattern_add_color_stop_rgb(chrome, 0.62, 0.40, 0.55, 0.95);
        cairo_pattern_add_color_stop_rgb(chrome, 1, 0.95, 0.85, 1);
        cairo_set_source(cr, chrome);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(chrome);
        Paint::setColor(cr, {1, 1, 1, 0.8});
        // The edge is at least one pixel wide. For QUENTARIS at 44, 0.015 * 44 = 0.66 becomes 1.
        cairo_set_line_width(cr, std::max(1.0, line.size * 0.015));
        cairo_stroke(cr);
        cairo_restore(cr);
    }
}

void drawEditBox(SpriteSheet& sheet)
{
    cairo_t* cr = sheet.context();
    // Two 128 x 48 frames, both drawn in sheet coordinates below.
    stackFrames(sheet, 128, 48, 2);
    // Frame 0: a sunken field.
    glassPanel(cr, 3, 3, 122, 42, 10, Paint::argb(0xFF060E22), Paint::argb(0xFF0E1E40), Paint::withAlpha(kRim, 0.75),
               2);
    // Frame 1: the hover light, over the field.
    cairo_new_path(cr);
    // y 51 is frame 1's top at 48 plus the same 3-pixel margin as frame 0.
    Paint::roundedRect(cr, 3, 51, 122, 42, 10);
    // A translucent blue wash, stronger at the top, under a glowing rim.
    Paint::fillVertical(cr, 51, 93, {0.5, 0.8, 1, 0.35}, {0.5, 0.8, 1, 0.1});
    Paint::glowStroke(cr, 2, Paint::argb(0xFFB0E0FF), 3);
    cairo_new_path(cr);
}

void drawButton(SpriteSheet& sheet)
{
    cairo_t* cr = sheet.context();
    // Three 128 x 48 frames, drawn in sheet coordinates at 3, 51 and 99.
    stackFrames(sheet, 128, 48, 3);
    // Frame 0: a raised glass button.
    glassPanel(cr, 3, 3, 122, 42, 14, kGlassTop, kGlassBottom, kRim, 2.5);
    // Frame 1: the hover light over it.
    cairo_new_path(cr);
    Paint::roundedRect(cr, 3, 51, 122, 42, 14);
    Paint::fillVertical(cr, 51, 93, {0.6, 0.85, 1, 0.45}, {0.3, 0.6, 1, 0.15});
    Paint::glowStroke(cr, 2.5, Paint::argb(0xFFD0F0FF), 3);
    cairo_new_path(cr);
    // Frame 2: a highlighted panel: the body as dark as the button's, for
    // the titles' sake; a bright rim marks it.
    glassPanel(cr, 3, 99, 122, 42, 14, kGlassTop, kGlassBottom, Paint::argb(0xFFE0F4FF), 3);
}

void drawSpeechBubble(SpriteSheet& sheet)
{
    cairo_t* cr = sheet.context();
    // Nine-sliced with 25 at either side and 15 at the top and the bottom:
    // the round top corners stay in the top band, the body ends in the bottom
    // band with small corners, and the tail hangs below it inside the bottom
    // band's side corner, so that a bubble of any size keeps its shape and
    // its text (10 in from the sides, 15 up from the bottom) clear of both.
    constexpr double kTop = 2, kBodyBottom = 53, kTipY = 62;
    constexpr double kTopRadius = 12, kBottomRadius = 4;
    // Tail base from x0 to x1 on the body's bottom edge, tip at tipX.
    const double tails[2][3] = {{9, 21, 4}, {43, 55, 60}};
    for (int k = 0; k < 2; ++k) {
        const int frame = sheet.addFrame(k * 64, 0, 64, 64);
        sheet.beginFrame(frame);
        const double* t = tails[k];
        const double left = 2, right = 62;
        cairo_new_path(cr);
        // The outline runs clockwise from the top right: both right corners, along the bottom to
        // the tail, out to the tip and back, then the left corners.
        cairo_arc(cr, right - kTopRadius, kTop + kTopRadius, kTopRadius, -M_PI / 2, 0);
        cairo_arc(cr, right - kBottomRadius, kBodyBottom - kBottomRadius, kBottomRadius, 0, M_PI / 2);
        cairo_line_to(cr, t[1], kBodyBottom);
        cairo_line_to(cr, t[2], kTipY);
        cairo_line_to(cr, t[0], kBodyBottom);
        cairo_arc(cr, left + kBottomRadius, kBodyBottom - kBottomRadius, kBottomRadius, M_PI / 2, M_PI);
        cairo_arc(cr, left + kTopRadius, kTop + kTopRadius, kTopRadius, M_PI, 3 * M_PI / 2);
        cairo_close_path(cr);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        Paint::setColor(cr, kRim);
        cairo_set_line_width(cr, 3);
        // Stroking before filling lets the fill cover the inner half of the 3-wide rim, so 1.5
        // pixels of it show outside the body.
        cairo_stroke_preserve(cr);
        Paint::fillVertical(cr, 2, 62, Paint::argb(0xFF162E5C), Paint::argb(0xFF0A1838));
        cairo_new_path(cr);
        // A faint gloss band along the top, inside the top band.
        Paint::roundedRect(cr, 6, 5, 52, 8, 4);
        Paint::fillVertical(cr, 5, 13, {1, 1, 1, 0.18}, {1, 1, 1, 0.02});
        cairo_new_path(cr);
        cairo_restore(cr);
    }
}

void drawScoreboard(SpriteSheet& sheet)
{
    cairo_t* cr = sheet.context();
    // Hanging from the top edge of the screen, lower the more players there
    // are: square at the top, round at the bottom left.
    cairo_new_path(cr);
    // The body is 210 x 98, with a round corner of radius 14 at the bottom left. The arc runs from
    // the bottom point (14, 98) to the left point (0, 84).
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 210, 0);
    cairo_line_to(cr, 210, 98);
    cairo_line_to(cr, 14, 98);
    cairo_arc(cr, 14, 84, 14, M_PI / 2, M_PI);
    cairo_close_path(cr);
    Paint::fillVertical(cr, 0, 100, Paint::argb(0xB0102040), Paint::argb(0xC0081428));
    cairo_new_path(cr);
    // The rim follows only the bottom and the left side. It ends at (1, 0), half the line width in
    // from the frame's edge.
    cairo_move_to(cr, 210, 98);
    cairo_line_to(cr, 14, 98);
    cairo_arc(cr, 14, 84, 14, M_PI / 2, M_PI);
    cairo_line_to(cr, 1, 0);
    Paint::setColor(cr, Paint::withAlpha(kRim, 0.8));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

namespace {

// A HUD panel: dark glass with a slanted end and a light rim; bSlantRight
// puts the slant on the right.
void hudPanelPath(cairo_t* cr, double left, double top, double width, double height, bool bSlantRight,
                  bool bTopEdge)
{
    // The slant is 0.8 of the height. With bTopEdge false the top keeps its full length and the
    // bottom corner is pulled in; true does the reverse. For the top HUD panel (width 252, height
    // 36, left -2), the top corner sits at 250 and the bottom one at 221.2.
    const double slant = height * 0.8;
    cairo_new_path(cr);
    if (bSlantRight) {
        cairo_move_to(cr, left, top);
        cairo_line_to(cr, left + width - (bTopEdge ? slant : 0), top);
        cairo_line_to(cr, left + width - (bTopEdge ? 0 : slant), top + height);
        cairo_line_to(cr, left, top + height);
    } else {
        cairo_move_to(cr, left + width, top);
        cairo_line_to(cr, left + (bTopEdge ? slant : 0), top);
        cairo_line_to(cr, left + (bTopEdge ? 0 : slant), top + height);
        cairo_line_to(cr, left + width, top + height);
    }
    cairo_close_path(cr);
}

void hudPanel(cairo_t* cr, double left, double top, double width, double height, bool bSlantRight, bool bTopEdge)
{
    hudPanelPath(cr, left, top, width, height, bSlantRight, bTopEdge);
    Paint::fillVertical(cr, top, top + height, Paint::argb(0xC0183466), Paint::argb(0xD0081430));
    Paint::setColor(cr, Paint::withAlpha(kRim, 0.85));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// The four icons of a bottom panel, each ending just before its number.
void bottomPanelIcons(cairo_t* cr, double firstNumberX, double centreY)
{
    const double size = 15;
    for (int k = 0; k < 4; ++k) {
        // The numbers are 40 apart. Each icon is centred 10 before its number and, at size 15,
        // ends 2.5 before it. With firstNumberX 95, the icons sit at 85, 125, 165 and 205.
        const double x = firstNumberX + 40 * k - 10;
        switch (k) {
        case 0:
            shipIcon(cr, x, centreY, size, Paint::argb(0xFF60C0FF));
            break;
        case 1:
            missileIcon(cr, x, centreY, size, Paint::argb(0xFFFF8040), -M_PI / 2);
            break;
        case 2:
            boltIcon(cr, x, centreY, size, Paint::argb(0xFFFFE040));
            break;
        default:
            drumstickIcon(cr, x, centreY, size, Paint::argb(0xFFC87838));
            break;
        }
    }
}

}  // namespace

void drawHud(SpriteSheet& sheet)
{
    cairo_t* cr = sheet.context();
    // Frame 0: the top panel, its top-left corner at the screen's corner.
    sheet.beginFrame(sheet.addFrame(0, 0, 256, 40));
    // Starting at -2 pushes the top and left rim lines wholly past the frame's edges, so only the
    // bottom and the slant show a rim.
    hudPanel(cr, -2, -2, 252, 36, true, false);
    cairo_new_path(cr);
    // A dark box at the left, 92 x 22.
    Paint::roundedRect(cr, 6, 5, 92, 22, 6);
    Paint::setColor(cr, Paint::argb(0xC0040A18));
    cairo_fill(cr);
    // The heat gauge's slot around the fill (120 x 10 centred at 172, 14).
    cairo_new_path(cr);
    // The slot is 126 x 16 around the fill's 120 x 10, leaving 3 pixels on each side. Its centre
    // is 109 + 63 = 172 and 6 + 8 = 14.
    Paint::roundedRect(cr, 109, 6, 126, 16, 5);
    Paint::setColor(cr, Paint::argb(0xE0040A18));
    cairo_fill_preserve(cr);
    Paint::setColor(cr, Paint::withAlpha(kRim, 0.6));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_restore(cr);

    // Frames 1 and 2: the bottom panels, 66 pixels of each beyond the
    // screen's edge; the numbers sit 14 above the bottom edge.
    sheet.beginFrame(sheet.addFrame(0, 40, 256, 32));
    // The slant shortens the top edge at the right. The panel runs 2 past the left edge.
    hudPanel(cr, -2, 1, 250, 33, true, true);
    bottomPanelIcons(cr, 95, 18);
    cairo_restore(cr);
    sheet.beginFrame(sheet.addFrame(0, 72, 256, 32));
    // The mirror image: slanted at the left and running 2 past the right edge. 256 - 207 = 49 puts
    // its icons at 39, 79, 119 and 159.
    hudPanel(cr, 0, 1, 258, 33, false, true);
    bottomPanelIcons(cr, 256 - 207, 18);
    cairo_restore(cr);

    // Frame 3: the heat gauge's fill, from hot at the left to cool.
    sheet.beginFrame(sheet.addFrame(0, 104, 120, 10));
    cairo_new_path(cr);
    Paint::roundedRect(cr, 0, 0, 120, 10, 4);
    // The gradient runs from red-orange at the left through yellow at 35% to green at the right.
    cairo_pattern_t* heat = cairo_pattern_create_linear(0, 0, 120, 0);
    cairo_pattern_add_color_stop_rgb(heat, 0, 1.0, 0.35, 0.15);
    cairo_pattern_add_color_stop_rgb(heat, 0.35, 1.0, 0.85, 0.2);
    cairo_pattern_add_color_stop_rgb(heat, 1, 0.35, 1.0, 0.6);
    cairo_set_source(cr, heat);
    cairo_fill(cr);
    cairo_pattern_destroy(heat);
    cairo_new_path(cr);
    // A white sheen 3.5 high along the top.
    Paint::roundedRect(cr, 2, 1, 116, 3.5, 1.75);
    Paint::setColor(cr, {1, 1, 1, 0.45});
    cairo_fill(cr);
    cairo_restore(cr);

    // Frame 4: the bonus notice, tinted by the bonus' colour.
    sheet.beginFrame(sheet.addFrame(0, 116, 192, 24));
    cairo_new_path(cr);
    // The notice is grey so the bonus colour can tint it. It starts at -2, so no rim shows at the
    // left edge, and it ends in a half circle of radius 11 centred at (180, 12).
    cairo_move_to(cr, -2, 1);
    cairo_line_to(cr, 180, 1);
    cairo_arc(cr, 180, 12, 11, -M_PI / 2, M_PI / 2);
    cairo_line_to(cr, -2, 23);
    cairo_close_path(cr);
    Paint::fillVertical(cr, 1, 23, {0.75, 0.75, 0.75, 0.85}, {0.35, 0.35, 0.35, 0.85});
    Paint::setColor(cr, {1, 1, 1, 0.95});
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_restore(cr);
}

namespace {

// A bar of the given height in a frame: the empty trough or its fill.
void barTrough(cairo_t* cr, double top, double width, double height)
{
    cairo_new_path(cr);
    // The trough is inset by 1, with a radius of half its height, so its ends are full half
    // circles. A 24-high bar gets a trough 22 high with radius 11.
    Paint::roundedRect(cr, 1, top + 1, width - 2, height - 2, (height - 2) / 2);
    Paint::fillVertical(cr, top, top + height, Paint::argb(0xE0040A18), Paint::argb(0xE0102448));
    Paint::setColor(cr, Paint::withAlpha(kRim, 0.9));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void barFill(cairo_t* cr, double top, double width, double height, const Rgba& light, const Rgba& dark)
{
    cairo_new_path(cr);
    // The fill sits 2 inside the trough and 3 from the frame: 18 high with radius 9 for a 24-high
    // bar.
    Paint::roundedRect(cr, 3, top + 3, width - 6, height - 6, (height - 6) / 2);
    Paint::fillVertical(cr, top + 3, top + height - 3, light, dark);
    cairo_new_path(cr);
    // The gloss is 0.4 of the inner height (6.4 for 24), near the top.
    Paint::roundedRect(cr, 6, top + 4, width - 12, (height - 8) * 0.4, (height - 8) * 0.2);
    Paint::setColor(cr, {1, 1, 1, 0.45});
    cairo_fill(cr);
}

}  // namespace

void drawPercentageBar(SpriteSheet& sheet)
{
    cairo_t* cr = sheet.context();
    // Frame 0 is the empty trough and frame 1, at y 24, the fill alone, each drawn in sheet
    // coordinates.
    stackFrames(sheet, 256, 24, 2);
    barTrough(cr, 0, 256, 24);
    barFill(cr, 24, 256, 24, Paint::argb(0xFF80F0FF), Paint::argb(0xFF1060D0));
}

void drawProgressBoss(SpriteSheet& sheet)
{
    cairo_t* cr = sheet.context();
    // The same layout, 20 high: trough at 0, fill at 20.
    stackFrames(sheet, 256, 20, 2);
    barTrough(cr, 0, 256, 20);
    barFill(cr, 20, 256, 20, Paint::argb(0xFFFFA060), Paint::argb(0xFFC01040));
}

void drawMedals(SpriteSheet& sheet)
{
    cairo_t* cr = sheet.context();
    const Rgba bronze = Paint::argb(0xFFD08A48);
    const Rgba silver = Paint::argb(0xFFD8E0EC);
    const Rgba gold = Paint::argb(0xFFFFCC30);
    const Rgba ribbons[4][2] = {{Paint::argb(0xFF2060E0), Paint::argb(0xFFFFFFFF)},
                                {Paint::argb(0xFFE02040), Paint::argb(0xFFFFFFFF)},
                                {Paint::argb(0xFF8020C0), Paint::argb(0xFFFFD040)},
                                {Paint::argb(0xFF20A060), Paint::argb(0xFFFFD040)}};
    for (int k = 0; k < 13; ++k) {
        // Eight medals per row: 0-7 on the first row and 8-12 on the second, at y 96.
        const int frame = sheet.addFrame((k % 8) * 64, (k / 8) * 96, 64, 96);
        // Tiers are 0-3 bronze, 4-7 silver and 8-9 gold. Tier 3 (10, 11 and 12) takes bronze,
        // silver and gold in turn, with a star shape.
        const int tier = k < 4 ? 0 : k < 8 ? 1 : k < 10 ? 2 : 3;
        const Rgba metal = tier == 0 ? bronze : tier == 1 ? silver : tier == 2 ? gold : k == 10 ? bronze : k == 11 ? silver : gold;
        sheet.beginFrame(frame);
        // The ribbon: a V of two stripes.
        cairo_new_path(cr);
        cairo_move_to(cr, 12, 2);
        cairo_line_to(cr, 52, 2);
        cairo_line_to(cr, 40, 44);
        cairo_line_to(cr, 24, 44);
        cairo_close_path(cr);
        // The ribbon colours come from the tier, so all medals of a tier share them.
        Paint::fillAndOutline(cr, ribbons[tier][0], kInk, 2);
        cairo_new_path(cr);
        cairo_move_to(cr, 27, 2);
        cairo_line_to(cr, 37, 2);
        cairo_line_to(cr, 34, 40);
        cairo_line_to(cr, 30, 40);
        cairo_close_path(cr);
        Paint::setColor(cr, ribbons[tier][1]);
        cairo_fill(cr);
        // The medal.
        const double cx = 32;
        const double cy = 64;
        cairo_new_path(cr);
        // Tier 3 medals are eight-point stars (outer radius 30, inner 24), the others discs of
        // radius 27. Both get the same ball shading and ink outline.
        if (tier == 3)
            Paint::star(cr, cx, cy, 8, 30, 24, -M_PI / 2);
        else
            cairo_arc(cr, cx, cy, 27, 0, 2 * M_PI);
        Paint::fillBall(cr, cx, cy, 30, metal);
        Paint::setColor(cr, kInk);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        cairo_new_path(cr);
        // An inner ring of darker metal at radius 20 surrounds the 24-pixel emblem.
        cairo_arc(cr, cx, cy, 20, 0, 2 * M_PI);
        Paint::setColor(cr, Paint::darker(metal, 0.25));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        // The emblem.
        const double s = 24;
        switch (k) {
        case 0:
            burstIcon(cr, cx, cy, s, Paint::argb(0xFFFF7030));
            break;
        case 1:
            coinIcon(cr, cx, cy + 2, s);
            break;
        case 2:
            crosshairIcon(cr, cx, cy, s, Paint::argb(0xFFFF4040));
            break;
        case 3:
            drumstickIcon(cr, cx, cy, s, Paint::argb(0xFFC87838));
            break;
        case 4:
            boltIcon(cr, cx, cy, s, Paint::argb(0xFFFFE040));
            break;
        case 5:
        case 9:
            heartIcon(cr, cx, cy, s, Paint::argb(0xFFFF3060));
            break;
        case 6:
        case 8:
            missileIcon(cr, cx, cy, s, Paint::argb(0xFFFF8040), -M_PI / 4);
            slash(cr, cx, cy, s);
            break;
        case 7:
            powerIcon(cr, cx, cy, s, Paint::argb(0xFF40E0FF));
            slash(cr, cx, cy, s);
            break;
        default: {
            // Medals 10, 11 and 12 show one, two and three stars, 11 apart and centred. For three
            // they sit at cx - 11, cx and cx + 11.
            const int stars = k - 9;
            for (int n = 0; n < stars; ++n) {
                const double x = cx + (n - (stars - 1) / 2.0) * 11;
                cairo_new_path(cr);
                Paint::star(cr, x, cy, 5, 7, 3, -M_PI / 2);
                Paint::fillAndOutline(cr, {1, 1, 1, 1}, kInk, 1.2);
            }
            break;
        }
        }
        // Paired with beginFrame above.
        cairo_restore(cr);
    }
}

void drawHudTouchscreen(SpriteSheet& sheet)
{
    cairo_t* cr = sheet.context();
    for (int k = 0; k < 5; ++k) {
        const int frame = sheet.addFrame(k * 96, 0, 96, 96);
        sheet.beginFrame(frame);
        // Button 4 is red, 3 orange and 2 grey, while 0 and 1 use the rim blue.
        const Rgba ring = k == 4 ? Paint::argb(0xFFFF4040) : k == 3 ? Paint::argb(0xFFFF9040)
                                                        : k == 2 ? Paint::argb(0xFF808080)
                                                                 : kRim;
        cairo_new_path(cr);
        cairo_arc(cr, 48, 48, 42, 0, 2 * M_PI);
        // The fill is a darker shade of the ring. Button 0's is fainter, at 0.15 against 0.45.
        Paint::setColor(cr, Paint::withAlpha(Paint::darker(ring, 0.7), k == 0 ? 0.15 : 0.45));
        cairo_fill_preserve(cr);
        Paint::setColor(cr, Paint::withAlpha(ring, 0.85));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        switch (k) {
        case 1:
            cairo_new_path(cr);
            // Two bars, 11 wide and 40 high.
            Paint::roundedRect(cr, 32, 28, 11, 40, 3);
            Paint::roundedRect(cr, 53, 28, 11, 40, 3);
            Paint::setColor(cr, {1, 1, 1, 0.9});
            cairo_fill(cr);
            break;
        case 2:
        case 3:
            // A missile 52 pixels long pointing up: grey on button 2, orange on 3.
            missileIcon(cr, 48, 48, 52, k == 3 ? Paint::argb(0xFFFF8040) : Paint::argb(0xFF707070), -M_PI / 2);
            break;
        case 4:
            cairo_new_path(cr);
            cairo_arc(cr, 48, 48, 24, 0, 2 * M_PI);
            // A red ball of radius 24 with three vertical strokes at x 38, 48 and 58, from y 38 to
            // 58.
            Paint::fillBall(cr, 48, 48, 24, Paint::argb(0xFFFF3030));
            cairo_new_path(cr);
            for (int n = 0; n < 3; ++n) {
                const double x = 38 + n * 10;
                cairo_move_to(cr, x, 58);
                cairo_line_to(cr, x, 38);
            }
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            Paint::setColor(cr, {1, 1, 0.85, 0.95});
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
            break;
        // Button 0 has only its ring and fill.
        default:
            break;
        }
        cairo_restore(cr);
    }
}

}  // namespace gui
