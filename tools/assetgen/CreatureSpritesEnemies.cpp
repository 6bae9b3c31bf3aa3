// The other wave enemies: the armoured egg ship, the bugle drone, the homing
// rocket and the drifting present. Ships that turn to their heading point
// along +x.

#include "CreatureSprites.h"

#include <cmath>

namespace {

// Metal grey shared by the rivets, the egg ship's hatch, the bugle's jets and valves and the
// rocket's nozzle; the lighter and darker shades are derived from it where they are used.
const Rgba kSteel = {0.7, 0.78, 0.86, 1};

// Places count rivets evenly down the vertical line at x, each in the middle of its own slot
// between y0 and y1. With y0 = -34, y1 = 34 and count 5, the slots are 13.6 high and the rivets
// sit at -27.2, -13.6, 0, 13.6 and 27.2, so none touches the ends. A count of zero or less draws
// nothing.
void rivets(cairo_t* cr, double x, double y0, double y1, int count)
{
    for (int k = 0; k < count; ++k) {
        const double y = y0 + (y1 - y0) * (k + 0.5) / count;
        cairo_new_path(cr);
        cairo_arc(cr, x, y, 1.8, 0, 2 * M_PI);
        Paint::fillAndOutline(cr, Paint::lighter(kSteel, 0.4), CreatureSprites::outline(), 1);
    }
}

// An egg lying along x, its point forward (+x), as an armoured hull.
void eggHull(cairo_t* cr, double length, double height)
{
    // The quarter turn lays the egg's long extent along x. cairo keeps a path in device space, so
    // the path built here survives cairo_restore, and callers fill or stroke it without the
    // rotation.
    cairo_save(cr);
    cairo_rotate(cr, M_PI / 2);
    CreatureSprites::egg(cr, 0, 0, height, length);
    cairo_restore(cr);
}

void drawEggShip(SpriteSheet& sheet)
{
    sheet.addFrame(0, 0, 128, 96);
    CreatureSprites::beginFrameAtOrigin(sheet, 0);
    cairo_t* cr = sheet.context();
    const Rgba line = CreatureSprites::outline();
    const Rgba armour = Paint::argb(0xFFFF6A2A);
    // Fins above and below the tail.
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        cairo_move_to(cr, -20, side * 20);
        cairo_line_to(cr, -54, side * 44);
        cairo_line_to(cr, -44, side * 16);
        cairo_close_path(cr);
        Paint::fillAndOutline(cr, armour, line, 2.5);
    }
    // The rear hatch the eggs come out of.
    cairo_new_path(cr);
    // The hatch is drawn before the hull so that the hull, filled later, can overlap its front.
    Paint::roundedRect(cr, -62, -13, 16, 26, 5);
    Paint::fillVertical(cr, -13, 13, Paint::lighter(kSteel, 0.3), Paint::darker(kSteel, 0.4));
    Paint::setColor(cr, line);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_new_path(cr);
    CreatureSprites::ellipse(cr, -62, 0, 4, 9);
    Paint::fillAndOutline(cr, {0.1, 0.05, 0.15, 1}, line, 2);

    cairo_new_path(cr);
    eggHull(cr, 112, 74);
    // The shading light sits up and behind the hull's middle. The clip just below is taken from
    // this same hull path.
    Paint::fillBall(cr, -10, -14, 70, Paint::argb(0xFFFFF6E6));
    cairo_save(cr);
    // The clip lets the band rectangles, 100 tall, run past the hull and still end exactly on its
    // curved edge. The save before it lets cairo_restore drop the clip afterwards.
    cairo_clip(cr);
    // Two riveted armour bands round the hull.
    for (double x : {-30.0, 8.0}) {
        cairo_new_path(cr);
        cairo_rectangle(cr, x, -50, 14, 100);
        Paint::fillVertical(cr, -40, 40, Paint::lighter(armour, 0.3), Paint::darker(armour, 0.3));
        Paint::setColor(cr, line);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        rivets(cr, x + 7, -34, 34, 5);
    }
    // This removes the clip. cairo_clip also cleared the current path, so the hull is built a
    // second time for its outline.
    cairo_restore(cr);
    cairo_new_path(cr);
    eggHull(cr, 112, 74);
    Paint::setColor(cr, line);
    cairo_set_line_width(cr, 3);
    // The outline is drawn last, so one 3-wide edge covers the ends of the band strokes where the
    // clip cut them.
    cairo_stroke(cr);
    // The cockpit bubble with its pilot's eyes peering ahead.
    cairo_new_path(cr);
    // The bubble sits near the nose at x = 34, ahead of both armour bands.
    CreatureSprites::ellipse(cr, 34, -10, 14, 11);
    Paint::fillAndOutline(cr, {0.12, 0.3, 0.45, 1}, line, 2.5);
    CreatureSprites::eye(cr, 32, -10, 5, 0.8, 0.2, 1.2);
    CreatureSprites::eye(cr, 41, -10, 5, 0.8, 0.2, 1.2);
    CreatureSprites::ellipse(cr, 30, -16, 5, 2.5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
    cairo_fill(cr);
    CreatureSprites::glint(cr, -34, -22, 5, 0.55);
    // The save/restore pairs inside this function are already balanced, so this restore closes the
    // frame opened by beginFrameAtOrigin. Every frame drawer in these files ends the same way.
    cairo_restore(cr);
}

void drawBugle(SpriteSheet& sheet)
{
    // A brass horn drone facing +x: the coiled body where its hit circle is
    // (15 left, 12 down), the bell's mouth at (48, 15 down) where the zap
    // leaves, an antenna lamp under the spot where the warning flash shows.
    sheet.addFrame(0, 0, 128, 96);
    CreatureSprites::beginFrameAtOrigin(sheet, 0);
    cairo_t* cr = sheet.context();
    const Rgba line = CreatureSprites::outline();
    const Rgba brass = Paint::argb(0xFFFFC83A);
    const Rgba darkBrass = Paint::argb(0xFFB07A10);

    // The antenna runs from the top of the coil up to the lamp centred at (-4, -39).
    cairo_new_path(cr);
    cairo_move_to(cr, -8, -14);
    cairo_line_to(cr, -4, -36);
    Paint::setColor(cr, line);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, -4, -39, 5, 0, 2 * M_PI);
    Paint::fillAndOutline(cr, Paint::argb(0xFFFF3A3A), line, 1.8);
    CreatureSprites::glint(cr, -5.5, -40.5, 1.6, 0.9);

    // Jets under the body.
    for (int k = -1; k <= 1; k += 2) {
        cairo_new_path(cr);
        Paint::roundedRect(cr, -15 + k * 14 - 5, 30, 10, 10, 3);
        Paint::fillAndOutline(cr, kSteel, line, 2);
        Paint::softDisc(cr, -15 + k * 14, 43, 7, {0.5, 0.9, 1, 0.7});
    }
    // The tube from the mouthpiece through the coil to the bell.
    cairo_new_path(cr);
    // The tube is two separate segments: the mouthpiece stub from -54 to -36, and the lead from 4
    // to 30 into the bell's throat. The coil drawn later spans x -37 to 7 (centre -15, radius 22),
    // so it covers the gap between them.
    cairo_move_to(cr, -54, 6);
    cairo_line_to(cr, -36, 6);
    cairo_move_to(cr, 4, 14);
    cairo_line_to(cr, 30, 15);
    // The round cap stays in effect for every later stroke in this frame.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    Paint::setColor(cr, line);
    cairo_set_line_width(cr, 10);
    // A 10-wide dark stroke with a 6-wide brass stroke on the same path gives the tube a 2-pixel
    // outline on each side.
    cairo_stroke_preserve(cr);
    Paint::setColor(cr, brass);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    cairo_new_path(cr);
    CreatureSprites::ellipse(cr, -56, 6, 4, 7);
    Paint::fillAndOutline(cr, darkBrass, line, 2);
    // The bell.
    cairo_new_path(cr);
    // The flare widens from the throat at x 24 (y 11 to 19) to the rim at x 50 (y -6 to 36). The
    // mouth ellipse below is centred at (50, 15) with a vertical radius of 21, so it spans the
    // same -6 to 36.
    cairo_move_to(cr, 24, 11);
    cairo_curve_to(cr, 38, 10, 44, 2, 50, -6);
    cairo_line_to(cr, 50, 36);
    cairo_curve_to(cr, 44, 28, 38, 20, 24, 19);
    cairo_close_path(cr);
    Paint::fillVertical(cr, -6, 36, Paint::lighter(brass, 0.4), darkBrass);
    Paint::setColor(cr, line);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_new_path(cr);
    CreatureSprites::ellipse(cr, 50, 15, 5, 21);
    Paint::fillAndOutline(cr, Paint::darker(darkBrass, 0.4), line, 2.5);
    // The coil body with three valves and an eye.
    cairo_new_path(cr);
    // The outer circle plus the inner one traced the other way make a ring with a hole of radius
    // 11 under cairo's default winding fill rule.
    cairo_arc(cr, -15, 12, 22, 0, 2 * M_PI);
    cairo_arc_negative(cr, -15, 12, 11, 2 * M_PI, 0);
    Paint::fillBall(cr, -22, 4, 26, brass);
    Paint::setColor(cr, line);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // The three valves stand at x -25, -17 and -9, each 6 wide, from y -16 to -2. They straddle
    // the ring's top at y -10.
    for (int k = 0; k < 3; ++k) {
        cairo_new_path(cr);
        Paint::roundedRect(cr, -25 + k * 8, -16, 6, 14, 2);
        Paint::fillAndOutline(cr, kSteel, line, 1.8);
    }
    cairo_new_path(cr);
    // The eye fills most of the ring's hole (radius 9 of 11). Its red glow is set 3 to the right,
    // toward +x.
    cairo_arc(cr, -15, 12, 9, 0, 2 * M_PI);
    Paint::fillAndOutline(cr, {0.1, 0.05, 0.15, 1}, line, 2);
    Paint::softDisc(cr, -12, 12, 7, {1, 0.3, 0.3, 0.9}, 0.4);
    CreatureSprites::glint(cr, -30, 0, 3, 0.7);
    cairo_restore(cr);
}

void drawRocket(SpriteSheet& sheet)
{
    sheet.addFrame(0, 0, 72, 32);
    CreatureSprites::beginFrameAtOrigin(sheet, 0);
    cairo_t* cr = sheet.context();
    const Rgba line = CreatureSprites::outline();
    const Rgba red = Paint::argb(0xFFE83A3A);
    // The mirrored tail fins go first, so the body drawn over them hides their roots.
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        cairo_move_to(cr, -14, side * 5);
        cairo_line_to(cr, -32, side * 14);
        cairo_line_to(cr, -28, side * 4);
        cairo_close_path(cr);
        Paint::fillAndOutline(cr, red, line, 2);
    }
    cairo_new_path(cr);
    // The body has straight sides at y ±7 from the tail at -28 to x 16, then two curves that meet
    // at the nose tip (35, 0).
    cairo_move_to(cr, -28, -7);
    cairo_line_to(cr, 16, -7);
    cairo_curve_to(cr, 26, -7, 32, -3, 35, 0);
    cairo_curve_to(cr, 32, 3, 26, 7, 16, 7);
    cairo_line_to(cr, -28, 7);
    cairo_close_path(cr);
    Paint::fillVertical(cr, -7, 7, {1, 1, 1, 1}, {0.7, 0.72, 0.82, 1});
    Paint::setColor(cr, line);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_save(cr);
    // Two rectangles on one path clip to their union: the nose from x 16 onward and a band from x
    // -12 to -6. Refilling the whole body red inside that clip paints only the nose cone and the
    // stripe. cairo_clip cleared the path, so the body is rebuilt next.
    cairo_rectangle(cr, 16, -10, 24, 20);
    cairo_rectangle(cr, -12, -10, 6, 20);
    cairo_clip(cr);
    cairo_move_to(cr, -28, -7);
    cairo_line_to(cr, 16, -7);
    cairo_curve_to(cr, 26, -7, 32, -3, 35, 0);
    cairo_curve_to(cr, 32, 3, 26, 7, 16, 7);
    cairo_line_to(cr, -28, 7);
    cairo_close_path(cr);
    Paint::fillAndOutline(cr, red, line, 2);
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 6, 0, 3.5, 0, 2 * M_PI);
    Paint::fillAndOutline(cr, {0.4, 0.85, 1, 1}, line, 1.5);
    cairo_new_path(cr);
    // This is the nozzle at the tail end, from x -32 to -27.
    Paint::roundedRect(cr, -32, -5, 5, 10, 1.5);
    Paint::fillAndOutline(cr, kSteel, line, 1.5);
    cairo_restore(cr);
}

// The present's box and its ribbon are tinted separately with bright random
// colours, so both are drawn in white and greys.
constexpr double kBoxTop = -28;
// The box spans y -28 to 40 and x -40 to 40. The lid is wider (half-width 46) and runs from y -42
// to just below the box top.
constexpr double kBoxBottom = 40;
constexpr double kBoxHalf = 40;
constexpr double kLidTop = -42;
constexpr double kLidHalf = 46;

void presentBox(cairo_t* cr)
{
    const Rgba line = CreatureSprites::outline();
    cairo_new_path(cr);
    cairo_rectangle(cr, -kBoxHalf, kBoxTop, 2 * kBoxHalf, kBoxBottom - kBoxTop);
    Paint::fillVertical(cr, kBoxTop, kBoxBottom, {1, 1, 1, 1}, {0.66, 0.66, 0.7, 1});
    Paint::setColor(cr, line);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_new_path(cr);
    // A half-transparent white stripe, inset 4 from the box's left and top edges and 60 tall,
    // gives the box its sheen.
    cairo_rectangle(cr, -kBoxHalf + 4, kBoxTop + 4, 10, kBoxBottom - kBoxTop - 8);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
    cairo_fill(cr);
    cairo_new_path(cr);
    // The lid height is kBoxTop - kLidTop + 2 = 16, so the lid runs from -42 to -26 and overlaps
    // the box's top edge by 2. Because the lid is drawn after the box, it hides the box outline
    // there.
    cairo_rectangle(cr, -kLidHalf, kLidTop, 2 * kLidHalf, kBoxTop - kLidTop + 2);
    Paint::fillVertical(cr, kLidTop, kBoxTop, {1, 1, 1, 1}, {0.78, 0.78, 0.82, 1});
    Paint::setColor(cr, line);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// One bow loop runs from the knot at (0, kLidTop) out to x = side * 30, with its top pulled toward
// kLidTop - 30 by the curve controls. side = -1 mirrors it to the left.
void bowLoop(cairo_t* cr, int side)
{
    cairo_new_path(cr);
    cairo_move_to(cr, 0, kLidTop);
    cairo_curve_to(cr, side * 10, kLidTop - 30, side * 40, kLidTop - 26, side * 30, kLidTop - 4);
    cairo_curve_to(cr, side * 24, kLidTop + 2, side * 10, kLidTop, 0, kLidTop);
    cairo_close_path(cr);
    Paint::fillVertical(cr, kLidTop - 28, kLidTop, {1, 1, 1, 1}, {0.72, 0.72, 0.78, 1});
    Paint::setColor(cr, CreatureSprites::outline());
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void presentRibbon(cairo_t* cr)
{
    const Rgba line = CreatureSprites::outline();
    cairo_new_path(cr);
    // The vertical band runs from the lid top to the box bottom, 82 tall and 16 wide, centred on x
    // = 0.
    cairo_rectangle(cr, -8, kLidTop, 16, kBoxBottom - kLidTop);
    Paint::fillVertical(cr, kLidTop, kBoxBottom, {1, 1, 1, 1}, {0.7, 0.7, 0.76, 1});
    Paint::setColor(cr, line);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Two tails hanging over the lid, then the loops and the knot.
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        cairo_move_to(cr, 0, kLidTop);
        cairo_line_to(cr, side * 22, kLidTop + 22);
        cairo_line_to(cr, side * 16, kLidTop + 16);
        cairo_line_to(cr, side * 12, kLidTop + 24);
        cairo_close_path(cr);
        Paint::fillAndOutline(cr, {0.86, 0.86, 0.9, 1}, line, 2.5);
    }
    bowLoop(cr, -1);
    bowLoop(cr, 1);
    cairo_new_path(cr);
    Paint::roundedRect(cr, -8, kLidTop - 8, 16, 14, 5);
    Paint::fillAndOutline(cr, {0.92, 0.92, 0.95, 1}, line, 3);
}

void drawPresent(SpriteSheet& sheet)
{
    // Two 128-square frames sit side by side, and the recipe's 256 by 128 sheet holds exactly
    // these two.
    sheet.addFrame(0, 0, 128, 128);
    sheet.addFrame(128, 0, 128, 128);
    // The box goes in frame 0 and the ribbon in frame 1, kept apart so each frame can take its own
    // tint.
    CreatureSprites::beginFrameAtOrigin(sheet, 0);
    presentBox(sheet.context());
    cairo_restore(sheet.context());
    CreatureSprites::beginFrameAtOrigin(sheet, 1);
    presentRibbon(sheet.context());
    cairo_restore(sheet.context());
}

}  // namespace

std::vector<SpriteRecipe> CreatureSprites::enemies()
{
    // Each entry gives the output image, its description text, the function that draws the frames,
    // and the sheet's width and height. The width and height equal the area covered by the frames
    // that function adds.
    return {
        {"gfx/eggship.tga",
         "\"eggShip:0\": the armoured egg ship, an egg-shaped hull with riveted bands and a Zorbel in the cockpit, "
         "nose along +x; its eggs leave by the hatch at the tail.",
         drawEggShip, 128, 96},
        {"gfx/bugle.tga",
         "\"bugle:0\": the bugle drone, a brass horn on jets facing +x (mirrored when it faces left); the zap "
         "leaves the bell's mouth, the warning flash shows above its antenna lamp.",
         drawBugle, 128, 96},
        {"gfx/rocket.tga", "\"rocket:0\": the homing rocket, nose along +x, smoke puffs 25 behind it.", drawRocket,
         72, 32},
        {"gfx/present.tga",
         "The drifting present: \"present:0\" the box and lid, \"present:1\" the ribbon and bow drawn over it; both "
         "white and grey, each tinted with its own bright random colour.",
         drawPresent, 256, 128},
    };
}
