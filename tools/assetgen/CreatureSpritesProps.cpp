// Props of the story scenes: the space burger diner, the road signs the
// ship meets on its way (food, a confusing crossroads, a billboard), the
// signs at the star's building site, the frying pan the crew holds up and
// the big starship that notices them. Signs carry pictures, never words: the
// game speaks eight languages.

#include "CreatureSprites.h"
#include "DrawRandom.h"

#include <cmath>

namespace {

// Outline color shared by every prop here, taken from CreatureSprites so the props match the
// creatures' ink.
const Rgba kLine = CreatureSprites::outline();
// Pale blue-grey metal used through post() for every mast and pole, and for the billboard's
// thruster blocks.
const Rgba kSteel = {0.7, 0.78, 0.86, 1};

// Strokes the current path as a neon tube. Lit, it glows in the full color; unlit, it is a plain
// round-capped stroke in the color made 60% darker. Both branches end with an empty path, so each
// tube starts from scratch.
void neon(cairo_t* cr, const Rgba& color, double width, bool bLit)
{
    if (bLit) {
        Paint::glowStroke(cr, width, color, 5);
    } else {
        Paint::setColor(cr, Paint::darker(color, 0.6));
        cairo_set_line_width(cr, width);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke_preserve(cr);
    }
    // stroke_preserve keeps the path. Clearing it here stops the next shape from being stroked
    // together with this one.
    cairo_new_path(cr);
}

// Draws a vertical steel post centred on x from top to bottom, lighter at the top and darker at
// the foot, with a 2.5 outline. Starting a fresh path means a leftover path is never filled with
// it. Callers draw posts first, so the boards and signs drawn afterwards cover the post's upper
// end.
void post(cairo_t* cr, double x, double top, double bottom, double width)
{
    cairo_new_path(cr);
    cairo_rectangle(cr, x - width / 2, top, width, bottom - top);
    Paint::fillVertical(cr, top, bottom, Paint::lighter(kSteel, 0.2), Paint::darker(kSteel, 0.3));
    Paint::setColor(cr, kLine);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

// ---------------------------------------------------------------- burger

// A diner shaped like a burger, floating in space, its neon sign blinking:
// the two frames take turns every two seconds.
void spaceBurger(cairo_t* cr, bool bFirst)
{
    // Burger width. The buns, patty, cheese and lettuce all span about ±w/2 around x 0.
    const double w = 240;
    // The sign on its mast: a burger picture in a neon arrow.
    post(cr, 70, -92, -40, 6);
    cairo_new_path(cr);
    Paint::roundedRect(cr, 30, -134, 84, 48, 10);
    Paint::fillAndOutline(cr, {0.15, 0.1, 0.3, 1}, kLine, 3);
    cairo_new_path(cr);
    Paint::roundedRect(cr, 36, -128, 72, 36, 7);
    // With bFirst the pink frame and the cyan arrow glow while the yellow burger icon is dim; with
    // !bFirst it is the reverse. That swap is what blinks between the two frames.
    neon(cr, Paint::argb(0xFFFF4AD8), 2.5, bFirst);
    cairo_new_path(cr);
    // Burger icon: a half-disc closed into a dome, plus two separate strokes for the patty layers.
    // All three subpaths are lit by the one neon call.
    cairo_arc(cr, 72, -110, 11, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    cairo_move_to(cr, 61, -104);
    cairo_line_to(cr, 83, -104);
    cairo_move_to(cr, 61, -100);
    cairo_line_to(cr, 83, -100);
    neon(cr, Paint::argb(0xFFFFD040), 2.2, !bFirst);
    cairo_new_path(cr);
    // Arrow shaft from x 20 to -10 with its head at -12, pointing left, away from the sign toward
    // the diner's centre.
    cairo_move_to(cr, 20, -98);
    cairo_line_to(cr, -10, -98);
    cairo_move_to(cr, -2, -106);
    cairo_line_to(cr, -12, -98);
    cairo_line_to(cr, -2, -90);
    neon(cr, Paint::argb(0xFF40F0FF), 3, bFirst);

    // Bottom bun, patty with portholes, cheese, lettuce, top bun.
    cairo_new_path(cr);
    // Layers go bottom bun (y 36 to 70), patty (4 to 40), cheese, lettuce, top bun. Each later
    // layer covers the seam of the one before.
    Paint::roundedRect(cr, -w / 2, 36, w, 34, 16);
    CreatureSprites::shadeAndOutline(cr, -40, 30, w * 0.6, Paint::argb(0xFFE8A050), 3);
    cairo_new_path(cr);
    Paint::roundedRect(cr, -w / 2 - 6, 4, w + 12, 36, 16);
    CreatureSprites::shadeAndOutline(cr, -40, 0, w * 0.6, Paint::argb(0xFF7A3A1E), 3);
    // Seven portholes at x = -96, -64, …, 96. A porthole is lit when its evenness matches bFirst:
    // frame 0 lights k = 0, 2, 4, 6 and frame 1 lights k = 1, 3, 5, so the lights hop between
    // neighbours. The glow goes down before the porthole, so the porthole sits on top of it.
    for (int k = 0; k < 7; ++k) {
        const double x = -96 + k * 32;
        const bool bLit = (k % 2 == 0) == bFirst;
        if (bLit)
            Paint::softDisc(cr, x, 22, 14, {1, 0.9, 0.5, 0.5});
        cairo_new_path(cr);
        cairo_arc(cr, x, 22, 7, 0, 2 * M_PI);
        Paint::fillAndOutline(cr, bLit ? Rgba{1, 0.95, 0.6, 1} : Rgba{0.45, 0.5, 0.6, 1}, kLine, 2);
    }
    // Cheese: a straight top edge at y 2 from -124 to 124, then six drips walking right to left.
    // For k = 0 the drip tip is (110, 14) and it returns to (98, 4); for k = 5 these are (-110,
    // 14) and (-122, 4). close_path then runs back to the start.
    cairo_new_path(cr);
    cairo_move_to(cr, -w / 2 - 4, 2);
    cairo_line_to(cr, w / 2 + 4, 2);
    for (int k = 0; k < 6; ++k) {
        const double x = w / 2 - k * 44;
        cairo_line_to(cr, x - 10, 14);
        cairo_line_to(cr, x - 22, 4);
    }
    cairo_close_path(cr);
    Paint::fillAndOutline(cr, Paint::argb(0xFFFFD020), kLine, 2.5);
    cairo_new_path(cr);
    // Lettuce is a 13-point zigzag across 260 units, a step of 260/12 ≈ 21.7, alternating between
    // y 0 and y 8.
    cairo_move_to(cr, -w / 2 - 10, 0);
    for (int k = 0; k <= 12; ++k)
        cairo_line_to(cr, -w / 2 - 10 + k * (w + 20) / 12, k % 2 == 0 ? 0 : 8);
    // The same path is stroked twice: a 6-wide outline, then a 3.5-wide green line on top. That
    // leaves 1.25 of outline showing on each side.
    cairo_set_line_width(cr, 6);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Paint::setColor(cr, kLine);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 3.5);
    Paint::setColor(cr, Paint::argb(0xFF50C840));
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, -w / 2, 0);
    // Top bun dome. A cubic with both control points at y -78 peaks at 3/4 of that, about -58.5,
    // which is the height the seed placement below assumes.
    cairo_curve_to(cr, -w / 2, -78, w / 2, -78, w / 2, 0);
    cairo_close_path(cr);
    CreatureSprites::shadeAndOutline(cr, -50, -40, w * 0.6, Paint::argb(0xFFF0A040), 3);
    // Fixed seed. Both frames build the generator afresh with the same seed, so the sesame seeds
    // land in the same places and do not jump when the frames alternate.
    DrawRandom random(0xB0B);
    for (int k = 0; k < 24; ++k) {
        const double x = random.uniform(-95, 95);
        // Approximates the bun's upper edge at x as an ellipse of half-width 120 and height 58. At
        // x = 95 this gives about -35.4, so the seed's y is drawn from about -27.4 to -10, inside
        // the bun. max(0, …) keeps the root real if x ever passes ±120.
        const double top = -58 * std::sqrt(std::max(0.0, 1 - (x / 120) * (x / 120)));
        CreatureSprites::ellipse(cr, x, random.uniform(top + 8, -10), 3.2, 1.8);
        cairo_set_source_rgba(cr, 1, 0.97, 0.85, 1);
        cairo_fill(cr);
    }
    // A glass dome of a dining room on top.
    cairo_new_path(cr);
    cairo_arc(cr, -30, -56, 22, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    Paint::setColor(cr, {0.5, 0.95, 1, 0.55});
    cairo_fill_preserve(cr);
    Paint::setColor(cr, kLine);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    CreatureSprites::glint(cr, -38, -68, 4, 0.8);
}

// Lays out two 288×224 frames side by side, 576 wide in all, matching the recipe size. Frame 0 is
// drawn with bFirst true and frame 1 with it false.
void drawSpaceBurger(SpriteSheet& sheet)
{
    sheet.addFrame(0, 0, 288, 224);
    sheet.addFrame(288, 0, 288, 224);
    for (int k = 0; k < 2; ++k) {
        CreatureSprites::beginFrameAtOrigin(sheet, k);
        // Moves the diner 24 units down. Untranslated, the sign reaches up to y -134 and the
        // bottom bun down to 70.
        cairo_translate(sheet.context(), 0, 24);
        spaceBurger(sheet.context(), k == 0);
        // Each frame's beginFrameAtOrigin is closed by this restore before the next frame begins,
        // so the shift does not pile up across frames.
        cairo_restore(sheet.context());
    }
}

// ---------------------------------------------------------------- signs

void diamondSign(cairo_t* cr, double x, double y, double half)
{
    // Yellow warning diamond centred on (x, y) with half-diagonal half. The inner stroke traces a
    // second diamond 7 units in from each corner as the sign's border.
    cairo_new_path(cr);
    cairo_move_to(cr, x, y - half);
    cairo_line_to(cr, x + half, y);
    cairo_line_to(cr, x, y + half);
    cairo_line_to(cr, x - half, y);
    cairo_close_path(cr);
    Paint::fillAndOutline(cr, Paint::argb(0xFFFFC820), kLine, 4);
    cairo_new_path(cr);
    cairo_move_to(cr, x, y - half + 7);
    cairo_line_to(cr, x + half - 7, y);
    cairo_line_to(cr, x, y + half - 7);
    cairo_line_to(cr, x - half + 7, y);
    cairo_close_path(cr);
    Paint::setColor(cr, kLine);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// The worker digging, black on the yellow sign.
void diggerPictogram(cairo_t* cr, double x, double y)
{
    // Pictogram in outline ink. The head sits at (x-4, y-16), then body, two legs and an arm to
    // the shovel all go into one 5-wide round-capped stroke.
    Paint::setColor(cr, kLine);
    cairo_new_path(cr);
    cairo_arc(cr, x - 4, y - 16, 4.5, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 5);
    cairo_move_to(cr, x - 2, y - 10);
    cairo_line_to(cr, x + 2, y + 4);
    cairo_line_to(cr, x - 6, y + 16);
    cairo_move_to(cr, x + 2, y + 4);
    cairo_line_to(cr, x + 8, y + 16);
    cairo_move_to(cr, x - 1, y - 6);
    cairo_line_to(cr, x + 10, y);
    cairo_stroke(cr);
    // Thinner shovel shaft from upper right down to the blade.
    cairo_set_line_width(cr, 2.5);
    cairo_move_to(cr, x + 16, y - 10);
    cairo_line_to(cr, x + 8, y + 12);
    cairo_stroke(cr);
    // Shovel blade, a filled triangle at the foot of the shaft.
    cairo_move_to(cr, x + 4, y + 12);
    cairo_line_to(cr, x + 12, y + 16);
    cairo_line_to(cr, x + 10, y + 10);
    cairo_close_path(cr);
    cairo_fill(cr);
    // Dirt heap left of the worker: a curve from x-22 to x-6, closed along the ground line at
    // y+17.
    cairo_move_to(cr, x - 22, y + 17);
    cairo_curve_to(cr, -18 + x, y + 4, -8 + x, y + 6, -6 + x, y + 17);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// Red-and-white barrier: a white base, red diagonal stripes clipped to the rounded bar, then the
// outline. Each stripe is a parallelogram one height wide, stepped by two heights so the white
// gaps match. Starting at x - height lets the first stripe enter from the left edge. For (-52,
// width 104, height 10), s takes -62, -42, -22, -2, 18 and 38: six stripes.
void stripedBar(cairo_t* cr, double x, double y, double width, double height)
{
    cairo_new_path(cr);
    Paint::roundedRect(cr, x, y, width, height, 3);
    // save/restore confine the clip to the fills, so the outline drawn afterwards is not clipped
    // to the inside of the bar.
    cairo_save(cr);
    // preserve keeps the bar path for the white fill that follows.
    cairo_clip_preserve(cr);
    Paint::setColor(cr, {1, 1, 1, 1});
    cairo_fill(cr);
    for (double s = x - height; s < x + width; s += 2 * height) {
        cairo_move_to(cr, s, y + height);
        cairo_line_to(cr, s + height, y);
        cairo_line_to(cr, s + 2 * height, y);
        cairo_line_to(cr, s + height, y + height);
        cairo_close_path(cr);
    }
    Paint::setColor(cr, Paint::argb(0xFFE8303A));
    cairo_fill(cr);
    cairo_restore(cr);
    // The fill consumed the path, so the bar is traced again for the outline.
    cairo_new_path(cr);
    Paint::roundedRect(cr, x, y, width, height, 3);
    Paint::setColor(cr, kLine);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

// Cone standing with its base at y: an orange trapezoid 24 high with a white band. A wider base
// plate is drawn last and covers the trapezoid's foot.
void cone(cairo_t* cr, double x, double y)
{
    cairo_new_path(cr);
    cairo_move_to(cr, x - 9, y);
    cairo_line_to(cr, x - 2, y - 24);
    cairo_line_to(cr, x + 2, y - 24);
    cairo_line_to(cr, x + 9, y);
    cairo_close_path(cr);
    Paint::fillAndOutline(cr, Paint::argb(0xFFFF7A1E), kLine, 2);
    cairo_new_path(cr);
    cairo_rectangle(cr, x - 6.5, y - 13, 13, 4);
    Paint::setColor(cr, {1, 1, 1, 1});
    cairo_fill(cr);
    cairo_new_path(cr);
    Paint::roundedRect(cr, x - 13, y - 1, 26, 5, 2);
    Paint::fillAndOutline(cr, Paint::argb(0xFFE0601A), kLine, 2);
}

void drawUnderConstruction(SpriteSheet& sheet)
{
    // Single 128×128 frame, laid out around the origin. The diamond spans x -40 to 40 and y -62 to
    // 18; the barrier and cone stand on y 56.
    sheet.addFrame(0, 0, 128, 128);
    CreatureSprites::beginFrameAtOrigin(sheet, 0);
    cairo_t* cr = sheet.context();
    // Post first, so the diamond drawn next covers its top.
    post(cr, 0, 0, 50, 7);
    diamondSign(cr, 0, -22, 40);
    diggerPictogram(cr, 2, -22);
    post(cr, -40, 30, 56, 5);
    post(cr, 40, 30, 56, 5);
    // The bar runs from -52 to 52, past both barrier posts at ±40, and the cone stands in front at
    // its left end.
    stripedBar(cr, -52, 32, 104, 10);
    cone(cr, -46, 56);
    cairo_restore(cr);
}

// A knife and fork crossed, in white.
void cutlery(cairo_t* cr, double x, double y, double size)
{
    // Draws in a 40-unit design box scaled to size; at size 50 the scale is 1.25. save/restore
    // keep the translation, scale and line cap from reaching the caller.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, size / 40, size / 40);
    Paint::setColor(cr, {1, 1, 1, 1});
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 4);
    // Fork on the left at x -10. Its three tines at x -14, -10 and -6 run from y -18 to -8, joined
    // by a crossbar at -8.
    cairo_move_to(cr, -10, -18);
    cairo_line_to(cr, -10, 18);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 2.2);
    for (int k = -1; k <= 1; ++k) {
        cairo_move_to(cr, -10 + k * 4, -18);
        cairo_line_to(cr, -10 + k * 4, -8);
    }
    cairo_stroke(cr);
    cairo_move_to(cr, -14, -8);
    cairo_line_to(cr, -6, -8);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 4);
    // Knife on the right at x 10: the handle, then a curved blade closed back along x 13 and
    // filled.
    cairo_move_to(cr, 10, 0);
    cairo_line_to(cr, 10, 18);
    cairo_stroke(cr);
    cairo_move_to(cr, 8, 2);
    cairo_curve_to(cr, 6, -10, 10, -18, 13, -18);
    cairo_line_to(cr, 13, 2);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}

void drawRoadSignFood(SpriteSheet& sheet)
{
    // A road sign of the services kind: knife and fork, a burger and a cup,
    // an arrow to the exit; and a plaque with a clock hung on it: closed.
    sheet.addFrame(0, 0, 176, 224);
    CreatureSprites::beginFrameAtOrigin(sheet, 0);
    cairo_t* cr = sheet.context();
    // Posts reach up to y 40, so the board, whose bottom edge is at 46, hides their tops.
    post(cr, -40, 40, 108, 8);
    post(cr, 40, 40, 108, 8);
    cairo_new_path(cr);
    // Board 164×150 spanning y -104 to 46, with a blue vertical gradient. The white border traced
    // next is inset 8 on every side.
    Paint::roundedRect(cr, -82, -104, 164, 150, 14);
    Paint::fillVertical(cr, -104, 46, Paint::argb(0xFF2E6BE8), Paint::argb(0xFF1A48B0));
    Paint::setColor(cr, kLine);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_new_path(cr);
    Paint::roundedRect(cr, -74, -96, 148, 134, 9);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cutlery(cr, -40, -60, 50);
    // The burger, white on blue.
    cairo_new_path(cr);
    // Dome bun, patty bar and lower bun are added with no new path between them, so the single
    // white fill paints all three.
    cairo_move_to(cr, 16, -60);
    cairo_curve_to(cr, 16, -84, 64, -84, 64, -60);
    cairo_close_path(cr);
    Paint::roundedRect(cr, 14, -56, 52, 7, 3);
    Paint::roundedRect(cr, 16, -46, 48, 9, 4);
    Paint::setColor(cr, {1, 1, 1, 1});
    cairo_fill(cr);
    // The exit arrow.
    cairo_new_path(cr);
    // Exit arrow: a shaft from x -50 to 30 between y 10 and 26, and a head widening to y -4 and 40
    // with its tip at x 56.
    cairo_move_to(cr, -50, 10);
    cairo_line_to(cr, 30, 10);
    cairo_line_to(cr, 30, -4);
    cairo_line_to(cr, 56, 18);
    cairo_line_to(cr, 30, 40);
    cairo_line_to(cr, 30, 26);
    cairo_line_to(cr, -50, 26);
    cairo_close_path(cr);
    Paint::setColor(cr, {1, 1, 1, 1});
    cairo_fill(cr);
    // The plaque, hanging askew from two strings.
    cairo_save(cr);
    // Plaque origin at (30, 70), turned 0.12 radians (about 7°) clockwise, so it hangs askew below
    // the board.
    cairo_translate(cr, 30, 70);
    cairo_rotate(cr, 0.12);
    cairo_new_path(cr);
    // Two strings rise from the plaque's upper corners toward points 28 apart above it.
    cairo_move_to(cr, -26, -8);
    cairo_line_to(cr, -14, -24);
    cairo_move_to(cr, 26, -8);
    cairo_line_to(cr, 14, -24);
    cairo_set_source_rgba(cr, 0.9, 0.9, 0.95, 1);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_new_path(cr);
    Paint::roundedRect(cr, -34, -8, 68, 30, 5);
    Paint::fillAndOutline(cr, Paint::argb(0xFFE8303A), kLine, 3);
    cairo_new_path(cr);
    // Clock face on the plaque's left. The hands drawn next point up and to the right from its
    // centre.
    cairo_arc(cr, -16, 7, 9, 0, 2 * M_PI);
    Paint::fillAndOutline(cr, {1, 1, 1, 1}, kLine, 2);
    cairo_move_to(cr, -16, 7);
    cairo_line_to(cr, -16, 1);
    cairo_move_to(cr, -16, 7);
    cairo_line_to(cr, -11, 9);
    cairo_stroke(cr);
    // White cross on the right half, the sign's picture for "closed".
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 2, 1);
    cairo_line_to(cr, 24, 13);
    cairo_move_to(cr, 24, 1);
    cairo_line_to(cr, 2, 13);
    cairo_stroke(cr);
    // The first restore ends the plaque's rotation; the second closes the frame opened by
    // beginFrameAtOrigin.
    cairo_restore(cr);
    cairo_restore(cr);
}

// An arrow board on the post at height y, pointing along angle.
void arrowBoard(cairo_t* cr, double y, double angle, double length, const Rgba& color)
{
    // In the board's own frame the shaft runs along +x. The tail starts 12 behind the post centre,
    // the point sits at length, and the head is 16 long. Cairo's y axis points down, so a positive
    // angle turns the board clockwise on screen.
    cairo_save(cr);
    cairo_translate(cr, 0, y);
    cairo_rotate(cr, angle);
    cairo_new_path(cr);
    cairo_move_to(cr, -12, -11);
    cairo_line_to(cr, length - 16, -11);
    cairo_line_to(cr, length, 0);
    cairo_line_to(cr, length - 16, 11);
    cairo_line_to(cr, -12, 11);
    cairo_close_path(cr);
    Paint::fillVertical(cr, -11, 11, Paint::lighter(color, 0.3), Paint::darker(color, 0.2));
    Paint::setColor(cr, kLine);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // White centre stripe from the post to 24 short of the tip.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, length - 24, 0);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void drawConfusingSign(SpriteSheet& sheet)
{
    // A signpost of arrows that disagree, crowned by a no-entry disc.
    sheet.addFrame(0, 0, 176, 224);
    CreatureSprites::beginFrameAtOrigin(sheet, 0);
    cairo_t* cr = sheet.context();
    // Post from y -70 to the ground line at 104, drawn first so the boards and the disc cover it.
    post(cr, 0, -70, 104, 9);
    // Five boards at rising heights, each pointing a different way: 0.1 is right and slightly
    // down, π - 0.15 left and slightly down, -0.75 up-right, π + 0.6 up-left, and 0.35 right and
    // down.
    arrowBoard(cr, -36, 0.1, 78, Paint::argb(0xFF2EA84A));
    arrowBoard(cr, -6, M_PI - 0.15, 80, Paint::argb(0xFF2E6BE8));
    arrowBoard(cr, 24, -0.75, 62, Paint::argb(0xFFFF9A1E));
    arrowBoard(cr, 52, M_PI + 0.6, 60, Paint::argb(0xFFA35CE6));
    arrowBoard(cr, 76, 0.35, 70, Paint::argb(0xFF30B8C8));
    cairo_new_path(cr);
    // The no-entry disc caps the post. Its white bar is 34×12, centred on the disc at y -78.
    cairo_arc(cr, 0, -78, 26, 0, 2 * M_PI);
    Paint::fillAndOutline(cr, Paint::argb(0xFFE8303A), kLine, 4);
    cairo_new_path(cr);
    Paint::roundedRect(cr, -17, -84, 34, 12, 3);
    Paint::setColor(cr, {1, 1, 1, 1});
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, -70, 104);
    cairo_line_to(cr, 70, 104);
    cairo_set_line_width(cr, 5);
    Paint::setColor(cr, kLine);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// ---------------------------------------------------------------- billboard

void drawBillboard(SpriteSheet& sheet)
{
    // An advertisement in space: a purple gadget with flashing lights, a
    // "two for one" burst, bulbs all round and thrusters keeping it afloat.
    sheet.addFrame(0, 0, 256, 192);
    CreatureSprites::beginFrameAtOrigin(sheet, 0);
    cairo_t* cr = sheet.context();
    // Thrusters at x -70 and 70, each a post stub from y 50 to 82, a steel nozzle block and a blue
    // glow beneath it.
    for (int side = -1; side <= 1; side += 2) {
        post(cr, side * 70, 50, 82, 8);
        cairo_new_path(cr);
        Paint::roundedRect(cr, side * 70 - 14, 78, 28, 12, 4);
        Paint::fillAndOutline(cr, kSteel, kLine, 2.5);
        Paint::softDisc(cr, side * 70, 92, 10, {0.5, 0.9, 1, 0.8});
    }
    cairo_new_path(cr);
    // Dark outer frame spanning x -124 to 124 and y -92 to 54. The pink panel is inset 14 on each
    // side.
    Paint::roundedRect(cr, -124, -92, 248, 146, 10);
    Paint::fillAndOutline(cr, Paint::argb(0xFF2A2238), kLine, 4);
    cairo_new_path(cr);
    Paint::roundedRect(cr, -110, -78, 220, 118, 6);
    Paint::fillVertical(cr, -78, 40, Paint::argb(0xFFFFE8F8), Paint::argb(0xFFFFC0E8));
    Paint::setColor(cr, kLine);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // Thirty bulbs spaced evenly around a 232×130 rectangle from x -116 to 116 and y -85 to 45.
    // The perimeter is 724, so they sit about 24.1 apart. d is the distance along the border, and
    // each branch subtracts the edge just passed, going clockwise from the top-left corner. For k
    // = 10, d = 241.3 passes the top edge and leaves 9.3 down the right edge: (116, -75.7).
    for (int k = 0; k < 30; ++k) {
        double x, y;
        const double perimeter = 2 * (232 + 130);
        double d = perimeter * k / 30;
        if (d < 232) {
            x = -116 + d;
            y = -85;
        } else if ((d -= 232) < 130) {
            x = 116;
            y = -85 + d;
        } else if ((d -= 130) < 232) {
            x = 116 - d;
            y = 45;
        } else {
            d -= 232;
            x = -116;
            y = 45 - d;
        }
        // Every third bulb (k = 0, 3, …, 27) is dark, 10 of 30, which gives the flashing look in a
        // single frame.
        const bool bLit = k % 3 != 0;
        if (bLit)
            Paint::softDisc(cr, x, y, 7, {1, 0.95, 0.5, 0.7});
        cairo_new_path(cr);
        cairo_arc(cr, x, y, 3.2, 0, 2 * M_PI);
        Paint::fillAndOutline(cr, bLit ? Rgba{1, 1, 0.75, 1} : Rgba{0.5, 0.45, 0.3, 1}, kLine, 1.2);
    }
    // The gadget: a purple gizmo with an antenna, blinking lights and stars.
    cairo_new_path(cr);
    // Gadget body on the left half of the panel. The screen, lights, antenna and stars are laid
    // over it in that order.
    Paint::roundedRect(cr, -84, -44, 90, 70, 18);
    CreatureSprites::shadeAndOutline(cr, -60, -30, 80, Paint::argb(0xFF9A40E8), 3);
    cairo_new_path(cr);
    Paint::roundedRect(cr, -72, -32, 46, 30, 6);
    Paint::fillAndOutline(cr, Paint::argb(0xFF30E8FF), kLine, 2.5);
    // Three lights stacked at y -30, -14 and 2 beside the screen, each a halo followed by a
    // 4.5-radius bulb in the same color.
    const uint32_t lights[3] = {0xFFFF3A6A, 0xFFFFE040, 0xFF60FF60};
    for (int k = 0; k < 3; ++k) {
        Paint::softDisc(cr, -14, -30 + k * 16, 9, Paint::withAlpha(Paint::argb(lights[k]), 0.7));
        cairo_new_path(cr);
        cairo_arc(cr, -14, -30 + k * 16, 4.5, 0, 2 * M_PI);
        Paint::fillAndOutline(cr, Paint::argb(lights[k]), kLine, 1.5);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, -40, -44);
    cairo_line_to(cr, -30, -66);
    Paint::setColor(cr, kLine);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, -30, -68, 5, 0, 2 * M_PI);
    Paint::fillAndOutline(cr, Paint::argb(0xFFFF3A6A), kLine, 2);
    // Three small stars at x -96, -46 and 4, with y alternating 32, 24, 32.
    for (int k = 0; k < 3; ++k) {
        Paint::star(cr, -96 + k * 50, 32 - (k % 2) * 8, 4, 7, 2, 0);
        Paint::setColor(cr, {1, 0.9, 0.2, 1});
        cairo_fill(cr);
    }
    // The burst: "2 x 1".
    cairo_new_path(cr);
    // Red burst on the panel's right, centred at (62, -14); the text is placed on the same centre.
    Paint::star(cr, 62, -14, 14, 44, 34, 0);
    Paint::fillAndOutline(cr, Paint::argb(0xFFFF3A3A), kLine, 3);
    cairo_new_path(cr);
    // Only digits and a multiplication sign, so the offer reads the same in every language the
    // game speaks.
    Paint::textPath(cr, "2\u00D71", 30, 62, -14);
    Paint::fillAndOutline(cr, {1, 1, 1, 1}, kLine, 1.5);
    cairo_restore(cr);
}

// ---------------------------------------------------------------- starship

void drawEnterprise(SpriteSheet& sheet)
{
    // A big stately starship seen from the side, its bow to the left: a
    // saucer with a bridge dome, a slim neck, the engineering hull and two
    // glowing engine pods on pylons.
    sheet.addFrame(0, 0, 448, 208);
    CreatureSprites::beginFrameAtOrigin(sheet, 0);
    cairo_t* cr = sheet.context();
    // Unshifted, the saucer reaches x -212 and the near pod 226. The 8-unit nudge left evens the
    // ends to about -220 and 218.
    cairo_translate(cr, -8, 0);
    const Rgba hull = {0.86, 0.88, 0.92, 1};
    // Pods are drawn first, then the hull, neck and saucer over them. Pod 0 sits higher and
    // farther back at (40, -58), and pod 1 at (56, -40) is drawn after it, on top. Only pod 0 gets
    // a pylon, running down to the hull top at y 18.
    for (int pod = 0; pod < 2; ++pod) {
        const double y = pod == 0 ? -58 : -40;
        const double x = pod == 0 ? 40 : 56;
        if (pod == 0) {
            cairo_new_path(cr);
            cairo_move_to(cr, x + 20, y + 12);
            cairo_line_to(cr, x + 46, 18);
            cairo_line_to(cr, x + 66, 18);
            cairo_line_to(cr, x + 44, y + 12);
            cairo_close_path(cr);
            Paint::fillAndOutline(cr, Paint::darker(hull, 0.15), kLine, 2.5);
        }
        cairo_new_path(cr);
        // Each pod is a 170×24 capsule (its corner radius of 12 is half the height), with a
        // glowing strip along its lower side.
        Paint::roundedRect(cr, x, y, 170, 24, 12);
        Paint::fillVertical(cr, y, y + 24, Paint::lighter(hull, 0.3), Paint::darker(hull, 0.25));
        Paint::setColor(cr, kLine);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        cairo_new_path(cr);
        Paint::roundedRect(cr, x + 30, y + 14, 130, 7, 3.5);
        Paint::glowStroke(cr, 2, {0.4, 0.8, 1, 1}, 4);
        cairo_new_path(cr);
        // The arc from π/2 to 3π/2 is the left half of a circle, so the red cap faces the bow.
        cairo_arc(cr, x + 10, y + 12, 9, M_PI / 2, 3 * M_PI / 2);
        cairo_close_path(cr);
        Paint::fillAndOutline(cr, Paint::argb(0xFFFF4A3A), kLine, 2.5);
    }
    // Engineering hull and neck.
    cairo_new_path(cr);
    // Engineering hull from x -30 to 178, its top edge curving from y 34 up to 22 and its
    // underside bulging down to about 58.
    cairo_move_to(cr, -30, 34);
    cairo_curve_to(cr, -20, 14, 60, 10, 170, 22);
    cairo_line_to(cr, 178, 40);
    cairo_curve_to(cr, 100, 54, 0, 58, -30, 46);
    cairo_close_path(cr);
    Paint::fillVertical(cr, 10, 58, Paint::lighter(hull, 0.3), Paint::darker(hull, 0.2));
    Paint::setColor(cr, kLine);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_new_path(cr);
    // Dish at the hull's front end. Its halo is drawn after the dish, over it.
    cairo_arc(cr, -26, 40, 10, 0, 2 * M_PI);
    Paint::fillAndOutline(cr, Paint::argb(0xFFFFB84A), kLine, 2.5);
    Paint::softDisc(cr, -26, 40, 16, {1, 0.8, 0.3, 0.5});
    cairo_new_path(cr);
    // Neck quadrilateral from under the saucer down to the hull top at y 22.
    cairo_move_to(cr, -40, -10);
    cairo_line_to(cr, -10, 22);
    cairo_line_to(cr, 20, 22);
    cairo_line_to(cr, -6, -10);
    cairo_close_path(cr);
    Paint::fillAndOutline(cr, Paint::darker(hull, 0.1), kLine, 2.5);
    // The saucer, seen a little from above, with rows of windows.
    cairo_new_path(cr);
    // Saucer ellipse centred on (-96, -22), 116 wide and 26 high. The faint inner ellipse traced
    // next marks the upper deck.
    CreatureSprites::ellipse(cr, -96, -22, 116, 26);
    Paint::fillVertical(cr, -48, 4, Paint::lighter(hull, 0.4), Paint::darker(hull, 0.25));
    Paint::setColor(cr, kLine);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    cairo_new_path(cr);
    CreatureSprites::ellipse(cr, -96, -26, 78, 14);
    cairo_set_source_rgba(cr, 0.4, 0.45, 0.6, 0.5);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // Sixteen windows every 13 units from x -196 to -1. y = -12 + |x + 96| × 0.04 drops them
    // toward the rim: -8 at x -196 and about -11.8 at x -92, following the saucer's curve.
    for (int k = 0; k < 16; ++k) {
        const double x = -196 + k * 13;
        cairo_new_path(cr);
        cairo_rectangle(cr, x, -12 + std::abs(x + 96) * 0.04, 6, 3);
        cairo_set_source_rgba(cr, 1, 0.95, 0.6, 1);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    CreatureSprites::ellipse(cr, -96, -46, 22, 9);
    Paint::fillVertical(cr, -55, -37, Paint::lighter(hull, 0.3), Paint::darker(hull, 0.2));
    Paint::setColor(cr, kLine);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // The stroke above cleared the path, so this ellipse starts fresh: a translucent white
    // highlight on the saucer's left.
    CreatureSprites::ellipse(cr, -150, -32, 30, 6);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
    cairo_fill(cr);
    cairo_restore(cr);
}

// ---------------------------------------------------------------- opening

void drawGrandOpening(SpriteSheet& sheet)
{
    // The grand opening: a red ribbon with a big bow between two poles, a
    // string of pennants and balloons, a gold star on top.
    sheet.addFrame(0, 0, 192, 160);
    CreatureSprites::beginFrameAtOrigin(sheet, 0);
    cairo_t* cr = sheet.context();
    // Four balloons, two per side. k < 2 picks the left side, and k % 2 picks the outer, higher
    // balloon, giving (-66, -50), (-82, -64), (66, -50) and (82, -64). Each string runs from its
    // pole at y -30 to 14 below the balloon's centre, just under its 13-radius bottom.
    const uint32_t balloonColors[4] = {0xFFFF3A4A, 0xFFFFD23A, 0xFF3A9BFF, 0xFF5ED35A};
    for (int k = 0; k < 4; ++k) {
        const int side = k < 2 ? -1 : 1;
        const double x = side * (66 + (k % 2) * 16);
        const double y = -50 - (k % 2) * 14;
        cairo_new_path(cr);
        cairo_move_to(cr, side * 76, -30);
        cairo_line_to(cr, x, y + 14);
        cairo_set_source_rgba(cr, 0.9, 0.9, 1, 1);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        cairo_new_path(cr);
        CreatureSprites::ellipse(cr, x, y, 11, 13);
        CreatureSprites::shadeAndOutline(cr, x, y, 13, Paint::argb(balloonColors[k]), 2);
    }
    // Poles are drawn after the balloons, so the strings pass behind them. Each pole is topped by
    // a gold ball.
    for (int side = -1; side <= 1; side += 2) {
        post(cr, side * 76, -34, 66, 8);
        cairo_new_path(cr);
        cairo_arc(cr, side * 76, -36, 6, 0, 2 * M_PI);
        CreatureSprites::shadeAndOutline(cr, side * 76, -36, 6, Paint::argb(0xFFFFD040), 2);
    }
    // Pennants between the poles.
    const uint32_t flagColors[5] = {0xFFFF3A4A, 0xFFFFD23A, 0xFF3A9BFF, 0xFF5ED35A, 0xFFFF6ACB};
    // Nine pennants 15.5 apart from x -70, each 14 wide and 16 deep. sag = 10·sin(π(k+0.5)/9)
    // droops the row in the middle: about 1.7 at either end and 10 at k = 4. Colors repeat after
    // five, so pennants 5 to 8 reuse the first four.
    for (int k = 0; k < 9; ++k) {
        const double x0 = -70 + k * 15.5;
        const double sag = 10 * std::sin(M_PI * (k + 0.5) / 9);
        cairo_new_path(cr);
        cairo_move_to(cr, x0, -30 + sag);
        cairo_line_to(cr, x0 + 14, -30 + sag);
        cairo_line_to(cr, x0 + 7, -14 + sag);
        cairo_close_path(cr);
        Paint::fillAndOutline(cr, Paint::argb(flagColors[k % 5]), kLine, 1.5);
    }
    cairo_new_path(cr);
    // The cord is drawn after the pennants, over their tops, between the two pole tops.
    cairo_move_to(cr, -76, -30);
    cairo_curve_to(cr, -30, -14, 30, -14, 76, -30);
    Paint::setColor(cr, kLine);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // The ribbon to be cut, and its bow.
    const Rgba red = Paint::argb(0xFFE8203A);
    cairo_new_path(cr);
    cairo_move_to(cr, -76, 16);
    cairo_curve_to(cr, -30, 24, 30, 24, 76, 16);
    cairo_line_to(cr, 76, 28);
    cairo_curve_to(cr, 30, 36, -30, 36, -76, 28);
    cairo_close_path(cr);
    Paint::fillAndOutline(cr, red, kLine, 2.5);
    // Side -1 and then 1 mirror each bow loop and tail about x 0. The knot drawn afterwards covers
    // where they meet.
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        cairo_move_to(cr, 0, 26);
        cairo_curve_to(cr, side * 14, 0, side * 40, 4, side * 30, 28);
        cairo_curve_to(cr, side * 22, 40, side * 8, 32, 0, 26);
        cairo_close_path(cr);
        Paint::fillAndOutline(cr, Paint::lighter(red, 0.1), kLine, 2.5);
        cairo_new_path(cr);
        cairo_move_to(cr, 0, 28);
        cairo_line_to(cr, side * 18, 58);
        cairo_line_to(cr, side * 10, 54);
        cairo_line_to(cr, side * 4, 60);
        cairo_close_path(cr);
        Paint::fillAndOutline(cr, Paint::darker(red, 0.1), kLine, 2.5);
    }
    cairo_new_path(cr);
    Paint::roundedRect(cr, -8, 19, 16, 15, 5);
    Paint::fillAndOutline(cr, Paint::lighter(red, 0.2), kLine, 2.5);
    cairo_new_path(cr);
    // Gold star above the poles. The shading centre is offset up and left of the star's centre.
    Paint::star(cr, 0, -58, 5, 18, 8, -M_PI / 2);
    CreatureSprites::shadeAndOutline(cr, -4, -62, 18, Paint::argb(0xFFFFD020), 2.5);
    cairo_restore(cr);
}

// ---------------------------------------------------------------- pan

constexpr int kPanFrames = 6;

// Draws one pan in frame coordinates, with shine from 0 to 1 placing the light streak. The handle
// spans y 20 to 60 and is drawn first, so the pan rim, which reaches down to y 23, covers its top.
void fryingPan(cairo_t* cr, double shine)
{
    // Seen from above, handle down: the crew hold it up by the handle.
    cairo_new_path(cr);
    Paint::roundedRect(cr, -5, 20, 10, 40, 5);
    Paint::fillVertical(cr, 20, 60, Paint::argb(0xFF8A5A32), Paint::argb(0xFF5A3418));
    Paint::setColor(cr, kLine);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 54, 2, 0, 2 * M_PI);
    Paint::setColor(cr, kLine);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 0, -8, 31, 0, 2 * M_PI);
    Paint::fillAndOutline(cr, Paint::argb(0xFF4A4E5E), kLine, 3);
    cairo_new_path(cr);
    cairo_arc(cr, 0, -8, 25, 0, 2 * M_PI);
    // Radial gradient from a small spot up-left at (-8, -16) out to radius 26 around the pan
    // centre, from light grey to near black. Releasing the pattern right after setting it is fine
    // because cairo keeps its own reference while it is the source.
    cairo_pattern_t* metal = cairo_pattern_create_radial(-8, -16, 2, 0, -8, 26);
    cairo_pattern_add_color_stop_rgb(metal, 0, 0.5, 0.52, 0.6);
    cairo_pattern_add_color_stop_rgb(metal, 1, 0.16, 0.17, 0.22);
    cairo_set_source(cr, metal);
    cairo_fill(cr);
    cairo_pattern_destroy(metal);
    // A streak of light sweeping across the metal.
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 0, -8, 30, 0, 2 * M_PI);
    // Clipping to a 30-radius circle keeps the streak inside the pan. The save/restore around it
    // lifts the clip afterwards.
    cairo_clip(cr);
    // Shine 0 puts the streak at x -30 and shine 1 at 30. The streak is a slanted band 10 wide
    // from y -44 down to 28.
    const double x = -30 + 60 * shine;
    cairo_new_path(cr);
    cairo_move_to(cr, x - 6, -44);
    cairo_line_to(cr, x + 4, -44);
    cairo_line_to(cr, x - 6, 28);
    cairo_line_to(cr, x - 16, 28);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
    cairo_fill(cr);
    cairo_restore(cr);
}

void drawFryingPans(SpriteSheet& sheet)
{
    // Played forth and back once a second: the shine sweeps across and back.
    sheet.addFrameGrid(72, 128, kPanFrames);
    for (int k = 0; k < kPanFrames; ++k) {
        CreatureSprites::beginFrameAtOrigin(sheet, k);
        // shine = k / 5 gives 0, 0.2, …, 1, so the streak steps -30, -18, -6, 6, 18, 30. The
        // division needs kPanFrames to be at least two.
        fryingPan(sheet.context(), double(k) / (kPanFrames - 1));
        cairo_restore(sheet.context());
    }
}

}  // namespace

// Lists the props as recipes: the output image, a description naming its frame keys, the draw
// routine and the sheet size. In every entry the size equals the frames its routine lays out, for
// example 576 = 2 × 288 for the burger and 216 × 256 for the 3 × 2 pan frames.
std::vector<SpriteRecipe> CreatureSprites::props()
{
    return {
        {"gfx/spaceburger.tga",
         "The space burger diner of the opening and the finale: a burger-shaped station with a neon sign; "
         "\"spaceBurger:0\" and \":1\" take turns every two seconds (lights blinking).",
         drawSpaceBurger, 576, 224},
        {"gfx/underconstruction.tga",
         "\"underConstruction:0\": the construction sign bobbing beside the star's building site (often drawn "
         "mirrored): a digging-worker sign, a striped barrier and a cone.",
         drawUnderConstruction, 128, 128},
        {"gfx/roadSignFood.tga",
         "\"roadSignFood:0\": the services road sign of the food detour (cutlery, burger, exit arrow) with a "
         "\"closed\" plaque hung on it.",
         drawRoadSignFood, 176, 224},
        {"gfx/confusingsign.tga",
         "\"confusingSign:0\": the signpost of the scene where the crew gets lost, arrows pointing every way "
         "under a no-entry disc.",
         drawConfusingSign, 176, 224},
        {"gfx/billboard.tga",
         "\"billboard:0\": a billboard in space advertising a purple gadget with flashing lights, two for one.",
         drawBillboard, 256, 192},
        {"gfx/enterprise.tga",
         "\"enterprise:0\": the big starship that notices the crew pass, side view, bow to the left.",
         drawEnterprise, 448, 208},
        {"gfx/grandopening.tga",
         "\"grandOpening:0\": the grand-opening sign by the finished nest: ribbon and bow between two poles, "
         "pennants, balloons and a star.",
         drawGrandOpening, 192, 160},
        {"gfx/fryingpan.tga",
         "The frying pan the crew holds up against the star's beam, seen from above with the handle down; a "
         "shine sweeps across frames 0 to 5, played forth and back once a second.",
         drawFryingPans, 72 * 3, 128 * 2},
    };
}
