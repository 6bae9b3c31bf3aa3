// The star of the story: a living star with one big eye that builds a nest
// next to the Sun. Its eye's iris is its own layer, tinted from white to
// magenta when it gets angry; the nest grows over four variants. At the end
// of the game the star's shell hangs over the screen with ray guns on its
// rim, and its last bit, an egg-white blob round a glowing eye, runs.

#include "CreatureSprites.h"
#include "DrawRandom.h"

#include <cmath>

namespace {

const Rgba kLine = CreatureSprites::outline();
const Rgba kStarGold = {1, 0.82, 0.22, 1};
const Rgba kPlim = {1, 0.3, 0.85, 1};

constexpr int kStarFrame = 464;
constexpr double kStarOuter = 222;
constexpr double kStarInner = 150;
constexpr double kEyeRadius = 120;
constexpr int kIrisFrame = 112;
constexpr double kIrisRadius = 38;

void starBody(cairo_t* cr)
{
    Paint::softDisc(cr, 0, 0, kStarFrame / 2.0, {1, 0.85, 0.3, 0.55}, 0.4);
    // Round the points: fill the star and stroke it wide in its own colour.
    cairo_new_path(cr);
    Paint::star(cr, 0, 4, 5, kStarOuter - 22, kStarInner - 8, -M_PI / 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Paint::setColor(cr, kLine);
    cairo_set_line_width(cr, 46);
    cairo_stroke_preserve(cr);
    Paint::fillBall(cr, -40, -50, kStarOuter * 1.1, kStarGold);
    cairo_set_line_width(cr, 38);
    cairo_pattern_t* rim = cairo_pattern_create_radial(-40, -50, 20, 0, 0, kStarOuter * 1.05);
    cairo_pattern_add_color_stop_rgb(rim, 0, 1, 0.97, 0.7);
    cairo_pattern_add_color_stop_rgb(rim, 0.6, 1, 0.78, 0.2);
    cairo_pattern_add_color_stop_rgb(rim, 1, 0.92, 0.45, 0.1);
    cairo_set_source(cr, rim);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_pattern_destroy(rim);
    // Glints on the upper points.
    CreatureSprites::ellipse(cr, -118, -44, 26, 12);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
    cairo_fill(cr);
    CreatureSprites::ellipse(cr, -30, -168, 10, 22);
    cairo_fill(cr);
}

void starEye(cairo_t* cr)
{
    // The white of its one big eye, a lid line and lashes; the iris is a
    // layer of its own that moves.
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, kEyeRadius + 6, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0.85, 0.5, 0.1, 0.6);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, kEyeRadius, 0, 2 * M_PI);
    cairo_pattern_t* white = cairo_pattern_create_radial(-20, -30, 10, 0, 0, kEyeRadius);
    cairo_pattern_add_color_stop_rgb(white, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(white, 0.8, 0.95, 0.95, 1);
    cairo_pattern_add_color_stop_rgb(white, 1, 0.78, 0.78, 0.9);
    cairo_set_source(cr, white);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(white);
    Paint::setColor(cr, kLine);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, kEyeRadius + 14, M_PI * 1.12, M_PI * 1.88);
    cairo_set_line_width(cr, 7);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    for (int k = 0; k < 3; ++k) {
        const double a = M_PI * (1.3 + 0.2 * k);
        const double c = std::cos(a);
        const double s = std::sin(a);
        cairo_new_path(cr);
        cairo_move_to(cr, (kEyeRadius + 12) * c, (kEyeRadius + 12) * s);
        cairo_curve_to(cr, (kEyeRadius + 26) * c, (kEyeRadius + 26) * s, (kEyeRadius + 34) * c + 8 * (c > 0 ? 1 : -1),
                       (kEyeRadius + 30) * s, (kEyeRadius + 40) * c + 14 * (c > 0 ? 1 : -1), (kEyeRadius + 32) * s);
        cairo_set_line_width(cr, 8);
        cairo_stroke(cr);
    }
}

void iris(cairo_t* cr, double radius)
{
    // White and pale greys, so that the game's tint turns it magenta.
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, radius, 0, 2 * M_PI);
    cairo_pattern_t* ring = cairo_pattern_create_radial(0, 0, radius * 0.3, 0, 0, radius);
    cairo_pattern_add_color_stop_rgb(ring, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(ring, 0.7, 0.88, 0.88, 0.92);
    cairo_pattern_add_color_stop_rgb(ring, 1, 0.62, 0.62, 0.7);
    cairo_set_source(cr, ring);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(ring);
    Paint::setColor(cr, kLine);
    cairo_set_line_width(cr, radius * 0.08);
    cairo_stroke(cr);
    cairo_set_source_rgba(cr, 0.55, 0.55, 0.65, 0.6);
    cairo_set_line_width(cr, radius * 0.03);
    for (int k = 0; k < 24; ++k) {
        const double a = 2 * M_PI * k / 24;
        cairo_move_to(cr, radius * 0.5 * std::cos(a), radius * 0.5 * std::sin(a));
        cairo_line_to(cr, radius * 0.88 * std::cos(a), radius * 0.88 * std::sin(a));
    }
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, radius * 0.45, 0, 2 * M_PI);
    Paint::setColor(cr, kLine);
    cairo_fill(cr);
    CreatureSprites::glint(cr, -radius * 0.28, -radius * 0.3, radius * 0.2, 1);
    CreatureSprites::glint(cr, radius * 0.22, radius * 0.25, radius * 0.08, 0.9);
}

// ------------------------------------------------------------- the nest

void twig(cairo_t* cr, double x0, double y0, double x1, double y1, double width)
{
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, (2 * x0 + x1) / 3, (2 * y0 + y1) / 3 - 4, (x0 + 2 * x1) / 3, (y0 + 2 * y1) / 3 + 4, x1, y1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    Paint::setColor(cr, kLine);
    cairo_set_line_width(cr, width + 3);
    cairo_stroke_preserve(cr);
    Paint::setColor(cr, {0.72, 0.48, 0.24, 1});
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// The woven bowl under the star, from x0 to x1 of its full width.
void nestBowl(cairo_t* cr, double from, double to, uint32_t seed)
{
    const double halfWidth = 220;
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, -halfWidth + 2 * halfWidth * from, 100, 2 * halfWidth * (to - from), 160);
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, -halfWidth, 140);
    cairo_curve_to(cr, -halfWidth + 20, 240, halfWidth - 20, 240, halfWidth, 140);
    cairo_curve_to(cr, 120, 160, -120, 160, -halfWidth, 140);
    cairo_close_path(cr);
    Paint::fillVertical(cr, 140, 230, Paint::argb(0xFFB07838), Paint::argb(0xFF6A4420));
    Paint::setColor(cr, kLine);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    DrawRandom random(seed);
    for (int k = 0; k < 40; ++k) {
        const double x = random.uniform(-halfWidth + 10, halfWidth - 10);
        const double t = x / halfWidth;
        const double y = random.uniform(150, 150 + 70 * (1 - t * t));
        const double a = random.uniform(-0.5, 0.5);
        const double len = random.uniform(30, 60);
        twig(cr, x - len / 2 * std::cos(a), y - len / 2 * std::sin(a), x + len / 2 * std::cos(a),
             y + len / 2 * std::sin(a), random.uniform(3, 5));
    }
    cairo_restore(cr);
}

void scaffold(cairo_t* cr, double x, double top, int levels)
{
    for (int side = 0; side < 2; ++side) {
        cairo_new_path(cr);
        cairo_rectangle(cr, x + side * 60 - 3, top, 6, 238 - top);
        Paint::fillAndOutline(cr, {0.75, 0.8, 0.88, 1}, kLine, 2);
    }
    for (int k = 0; k < levels; ++k) {
        const double y = top + 12 + k * 34;
        cairo_new_path(cr);
        Paint::roundedRect(cr, x - 10, y, 80, 8, 2);
        Paint::fillAndOutline(cr, Paint::argb(0xFFE0A050), kLine, 2);
        cairo_new_path(cr);
        cairo_move_to(cr, x, y + 8);
        cairo_line_to(cr, x + 60, y + 34);
        cairo_set_source_rgba(cr, 0.6, 0.65, 0.75, 1);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
}

void smallEgg(cairo_t* cr, double x, double y)
{
    cairo_new_path(cr);
    CreatureSprites::egg(cr, x, y, 12, 16);
    CreatureSprites::shadeAndOutline(cr, x - 2, y - 3, 9, {1, 0.98, 0.94, 1}, 1.8);
}

void cementMixer(cairo_t* cr, double x, double y)
{
    // A cement mixer whose drum has hatched: a chick looks out of it.
    cairo_new_path(cr);
    Paint::roundedRect(cr, x - 26, y + 14, 52, 12, 4);
    Paint::fillAndOutline(cr, Paint::argb(0xFFFFB020), kLine, 2.5);
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        cairo_arc(cr, x + side * 16, y + 28, 7, 0, 2 * M_PI);
        Paint::fillAndOutline(cr, {0.2, 0.2, 0.25, 1}, kLine, 2);
    }
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, -0.4);
    cairo_new_path(cr);
    CreatureSprites::egg(cr, 0, 0, 34, 40);
    CreatureSprites::shadeAndOutline(cr, -6, -6, 24, Paint::argb(0xFFFF8A2A), 2.5);
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_arc(cr, x + 4, y - 22, 10, 0, 2 * M_PI);
    CreatureSprites::shadeAndOutline(cr, x + 2, y - 24, 10, Paint::argb(0xFFFFE040), 2);
    CreatureSprites::eye(cr, x + 1, y - 24, 3, 0.3, 0, 1);
    CreatureSprites::eye(cr, x + 8, y - 24, 3, 0.3, 0, 1);
    cairo_new_path(cr);
    cairo_move_to(cr, x + 2, y - 19);
    cairo_line_to(cr, x + 8, y - 19);
    cairo_line_to(cr, x + 5, y - 15);
    cairo_close_path(cr);
    Paint::fillAndOutline(cr, Paint::argb(0xFFFF8A1E), kLine, 1);
    // The broken shell rim round it.
    cairo_new_path(cr);
    cairo_move_to(cr, x - 8, y - 12);
    cairo_line_to(cr, x - 3, y - 18);
    cairo_line_to(cr, x + 2, y - 12);
    cairo_line_to(cr, x + 8, y - 17);
    cairo_line_to(cr, x + 14, y - 11);
    Paint::setColor(cr, kLine);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

void paintPot(cairo_t* cr, double x, double y, const Rgba& paint)
{
    cairo_new_path(cr);
    Paint::roundedRect(cr, x - 11, y - 14, 22, 24, 3);
    Paint::fillAndOutline(cr, {0.8, 0.84, 0.9, 1}, kLine, 2);
    cairo_new_path(cr);
    cairo_move_to(cr, x - 11, y - 14);
    cairo_curve_to(cr, x - 6, y - 4, x - 2, y - 12, x + 2, y - 4);
    cairo_curve_to(cr, x + 5, y - 12, x + 8, y - 6, x + 11, y - 14);
    cairo_close_path(cr);
    Paint::fillAndOutline(cr, paint, kLine, 1.5);
}

void bunting(cairo_t* cr, double x0, double x1, double y, double sag)
{
    const uint32_t colors[5] = {0xFFFF3A4A, 0xFFFFD23A, 0xFF3A9BFF, 0xFF5ED35A, 0xFFFF6ACB};
    const int count = int((x1 - x0) / 20);
    for (int k = 0; k < count; ++k) {
        const double t0 = double(k) / count;
        const double t1 = double(k + 1) / count;
        const double ya = y + sag * std::sin(M_PI * t0);
        const double yb = y + sag * std::sin(M_PI * t1);
        const double xa = x0 + (x1 - x0) * t0;
        const double xb = x0 + (x1 - x0) * t1;
        cairo_new_path(cr);
        cairo_move_to(cr, xa, ya);
        cairo_line_to(cr, xb, yb);
        cairo_line_to(cr, (xa + xb) / 2, (ya + yb) / 2 + 16);
        cairo_close_path(cr);
        Paint::fillAndOutline(cr, Paint::argb(colors[k % 5]), kLine, 1.5);
    }
}

// The nest as the four story scenes find it: begun, slowed down by eggs on
// the scaffolding and a hatched cement mixer, almost done, and finished for
// its grand opening.
void nestVariant(cairo_t* cr, int variant)
{
    switch (variant) {
    case 0:
        scaffold(cr, -200, 96, 4);
        nestBowl(cr, 0, 0.45, 1);
        twig(cr, 40, 226, 120, 218, 5);
        twig(cr, 60, 232, 140, 230, 5);
        scaffold(cr, 140, 120, 3);
        break;
    case 1:
        scaffold(cr, -200, 96, 4);
        nestBowl(cr, 0, 0.7, 2);
        scaffold(cr, 140, 120, 3);
        smallEgg(cr, -180, 112);
        smallEgg(cr, -156, 180);
        smallEgg(cr, 164, 136);
        cementMixer(cr, 100, 200);
        break;
    case 2:
        nestBowl(cr, 0, 1, 3);
        scaffold(cr, 140, 150, 2);
        paintPot(cr, -150, 226, Paint::argb(0xFF3A9BFF));
        paintPot(cr, -120, 232, Paint::argb(0xFFFF6ACB));
        break;
    default:
        nestBowl(cr, 0, 1, 4);
        bunting(cr, -210, 210, 150, 40);
        for (int k = 0; k < 6; ++k) {
            const double x = -190 + k * 76;
            Paint::star(cr, x, 110 + (k % 2) * 20, 4, 9, 2.5, 0);
            cairo_set_source_rgba(cr, 1, 1, 0.8, 1);
            cairo_fill(cr);
        }
        break;
    }
}

constexpr int kNestLeft = -240;
constexpr int kNestTop = 40;
constexpr int kNestRight = 240;
constexpr int kNestBottom = 248;

void drawStar(SpriteSheet& sheet)
{
    // Frame 0 the star with the white of its eye, frame 1 the iris (the
    // middle layer the scenes move and tint), frames 2 to 5 the nest of
    // variants 0 to 3, all with their origin at the star's centre.
    sheet.addFrame(0, 0, kStarFrame, kStarFrame);
    sheet.addFrame(kStarFrame, 0, kIrisFrame, kIrisFrame);
    const int nestWidth = kNestRight - kNestLeft;
    const int nestHeight = kNestBottom - kNestTop;
    for (int v = 0; v < 4; ++v)
        CreatureSprites::addFrameAround(sheet, (v % 2) * nestWidth, kStarFrame + (v / 2) * nestHeight, kNestLeft,
                                        kNestTop, kNestRight, kNestBottom);
    CreatureSprites::beginFrameAtOrigin(sheet, 0);
    starBody(sheet.context());
    starEye(sheet.context());
    cairo_restore(sheet.context());
    CreatureSprites::beginFrameAtOrigin(sheet, 1);
    iris(sheet.context(), kIrisRadius);
    cairo_restore(sheet.context());
    for (int v = 0; v < 4; ++v) {
        CreatureSprites::beginFrameAtOrigin(sheet, 2 + v);
        nestVariant(sheet.context(), v);
        cairo_restore(sheet.context());
    }
}

// ------------------------------------------------------------- final boss

// The shell: the bottom of a giant egg hanging over the top of the screen,
// its lowest point a little below the boss's position, cracked and glowing
// with plim from inside. The boss's position is the frame's centre: the
// game places the shell's hit disc and its ray guns through the sprite's
// transform, and only with no origin shift does the disc's lowest point
// stand on the boss's position and do the guns ride the rim. The shell never
// sinks below the top edge, so only the frame's lower half is ever seen.
constexpr int kShellLeft = -512;
constexpr int kShellTop = -192;
constexpr int kShellRight = 512;
constexpr int kShellBottom = 192;
constexpr double kShellRadius = 760;
constexpr double kShellDip = 34;

void drawShell(SpriteSheet& sheet)
{
    const int frame = CreatureSprites::addFrameAround(sheet, 0, 0, kShellLeft, kShellTop, kShellRight, kShellBottom);
    CreatureSprites::beginFrameAtOrigin(sheet, frame);
    cairo_t* cr = sheet.context();
    const double cy = kShellDip - kShellRadius;
    cairo_new_path(cr);
    cairo_arc(cr, 0, cy, kShellRadius + 14, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, kPlim.r, kPlim.g, kPlim.b, 0.35);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 0, cy, kShellRadius, 0, 2 * M_PI);
    cairo_pattern_t* shade = cairo_pattern_create_radial(-260, cy - 200, 100, 0, cy, kShellRadius);
    cairo_pattern_add_color_stop_rgb(shade, 0, 1, 0.99, 0.95);
    cairo_pattern_add_color_stop_rgb(shade, 0.75, 0.98, 0.92, 0.82);
    cairo_pattern_add_color_stop_rgb(shade, 1, 0.78, 0.66, 0.6);
    cairo_set_source(cr, shade);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(shade);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    DrawRandom random(0x5E11);
    for (int k = 0; k < 120; ++k) {
        cairo_new_path(cr);
        const double x = random.uniform(kShellLeft, kShellRight);
        const double y = random.uniform(kShellTop, kShellDip + 14);
        CreatureSprites::ellipse(cr, x, y, random.uniform(2, 6), random.uniform(2, 5));
        cairo_set_source_rgba(cr, 0.7, 0.5, 0.6, 0.35);
        cairo_fill(cr);
    }
    // Cracks running up from the rim, plim shining through them.
    for (int c = 0; c < 7; ++c) {
        double x = -300 + c * 100 + random.uniform(-20, 20);
        double y = kShellDip - kShellRadius + std::sqrt(kShellRadius * kShellRadius - x * x);
        cairo_new_path(cr);
        cairo_move_to(cr, x, y + 4);
        for (int step = 0; step < 7; ++step) {
            x += random.uniform(-24, 24);
            y -= random.uniform(20, 40);
            cairo_line_to(cr, x, y);
        }
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
        Paint::glowStroke(cr, 3, kPlim, 4);
        Paint::setColor(cr, kLine);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 0, cy, kShellRadius, 0, 2 * M_PI);
    Paint::setColor(cr, kLine);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void drawRaygun(SpriteSheet& sheet)
{
    // A long gun pointing along +x that the shell hangs from its rim
    // (turned to point down): a clamp at the far end, a power cell where its
    // hit circle is (48 ahead) and the muzzle 120 ahead of its centre, where
    // the beam starts.
    sheet.addFrame(0, 0, 256, 64);
    CreatureSprites::beginFrameAtOrigin(sheet, 0);
    cairo_t* cr = sheet.context();
    const Rgba metal = Paint::argb(0xFF5A4A8A);
    cairo_new_path(cr);
    Paint::roundedRect(cr, -126, -22, 40, 44, 8);
    Paint::fillVertical(cr, -22, 22, Paint::lighter(metal, 0.3), Paint::darker(metal, 0.3));
    Paint::setColor(cr, kLine);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_new_path(cr);
    Paint::roundedRect(cr, -92, -9, 200, 18, 8);
    Paint::fillVertical(cr, -9, 9, Paint::lighter(metal, 0.5), Paint::darker(metal, 0.35));
    Paint::setColor(cr, kLine);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (int k = 0; k < 5; ++k) {
        const double x = -70 + k * 18;
        cairo_new_path(cr);
        Paint::roundedRect(cr, x, -13, 8, 26, 3);
        Paint::fillAndOutline(cr, kPlim, kLine, 2);
    }
    cairo_new_path(cr);
    cairo_arc(cr, 48, 0, 22, 0, 2 * M_PI);
    CreatureSprites::shadeAndOutline(cr, 44, -6, 22, metal, 3);
    Paint::softDisc(cr, 48, 0, 16, Paint::withAlpha(kPlim, 0.8));
    cairo_new_path(cr);
    cairo_move_to(cr, 104, -16);
    cairo_line_to(cr, 122, -10);
    cairo_line_to(cr, 122, 10);
    cairo_line_to(cr, 104, 16);
    cairo_close_path(cr);
    Paint::fillAndOutline(cr, Paint::lighter(metal, 0.2), kLine, 3);
    Paint::softDisc(cr, 122, 0, 10, {1, 0.7, 1, 0.9});
    cairo_restore(cr);
}

void drawPlimCore(SpriteSheet& sheet)
{
    // The glowing eye at the heart of the star's last bit: pale, so that
    // the game's tint can drain its green toward magenta.
    sheet.addFrame(0, 0, 112, 112);
    CreatureSprites::beginFrameAtOrigin(sheet, 0);
    cairo_t* cr = sheet.context();
    Paint::softDisc(cr, 0, 0, 56, {1, 0.95, 1, 0.9}, 0.75);
    iris(cr, 46);
    cairo_restore(cr);
}

void drawPlimWhite(SpriteSheet& sheet)
{
    // A wobbly egg-white blob, clear in its middle where the core shows.
    sheet.addFrame(0, 0, 144, 144);
    CreatureSprites::beginFrameAtOrigin(sheet, 0);
    cairo_t* cr = sheet.context();
    cairo_new_path(cr);
    for (int k = 0; k <= 72; ++k) {
        const double a = 2 * M_PI * k / 72;
        const double r = 60 + 5 * std::sin(5 * a) + 3 * std::sin(3 * a + 1);
        cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
    }
    cairo_close_path(cr);
    cairo_pattern_t* white = cairo_pattern_create_radial(0, 0, 18, 0, 0, 64);
    cairo_pattern_add_color_stop_rgba(white, 0, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(white, 0.22, 1, 1, 1, 0.1);
    cairo_pattern_add_color_stop_rgba(white, 0.4, 0.98, 0.98, 1, 0.92);
    cairo_pattern_add_color_stop_rgba(white, 0.85, 0.94, 0.94, 1, 1);
    cairo_pattern_add_color_stop_rgba(white, 1, 0.8, 0.8, 0.92, 1);
    cairo_set_source(cr, white);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(white);
    Paint::setColor(cr, kLine);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 27, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0.6, 0.55, 0.8, 0.5);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    CreatureSprites::ellipse(cr, -30, -34, 12, 6);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace

std::vector<SpriteRecipe> CreatureSprites::star()
{
    const int nestWidth = kNestRight - kNestLeft;
    const int nestHeight = kNestBottom - kNestTop;
    return {
        {"gfx/plimstar-intro.tga",
         "The star of the story (CutscenePropIntroPlimStar): \"introPlimStar:0\" the golden star with the white "
         "of its one big eye, \":1\" the iris, moved by the scenes and tinted white to magenta, \":2\" to \":5\" "
         "its nest for variants 0 to 3 (begun; eggs on the scaffolding and a hatched cement mixer; nearly done; "
         "finished, with bunting). All centred on the star.",
         drawStar, 2 * nestWidth, kStarFrame + 2 * nestHeight},
        {"gfx/plimSurface.tga",
         "\"plimSurface:0\": the final boss's shell, the bottom of a giant cracked egg glowing with plim; its "
         "origin is the frame's centre, 34 pixels above the egg's lowest point, so it hangs just into the screen "
         "from the top edge.",
         drawShell, kShellRight - kShellLeft, kShellBottom - kShellTop},
        {"gfx/plimRaygun.tga",
         "\"plimRaygun:0\": a ray gun on the shell's rim, pointing along +x (turned down by the game), muzzle "
         "120 ahead of its centre where the plim beam starts.",
         drawRaygun, 256, 64},
        {"gfx/plimPlim.tga",
         "\"plimPlim:0\": the plim core of the final boss, a pale glowing eye drawn under the white (tinted "
         "toward magenta as it is hurt); also the inner layer of the finale's fleeing blob.",
         drawPlimCore, 112, 112},
        {"gfx/plimWhite.tga",
         "\"plimWhite:0\": the final boss's wobbly egg-white blob, clear in the middle where its core shows; it "
         "spins and shrinks from double size as it is hurt.",
         drawPlimWhite, 144, 144},
    };
}
