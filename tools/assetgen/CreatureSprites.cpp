/*
 * Gathers every creature recipe and holds the helpers that the theme files share. creatureSprites
 * calls each theme function once, in a fixed order, and appends its recipes. The frame helpers
 * turn an anchor point into the centre-relative origin adjustment that SpriteSheet frames store.
 * beginFrameAtOrigin turns that adjustment back into a cairo translation, so drawing code works in
 * the game's coordinates around the object's position. ellipse and egg only add sub-paths and
 * leave painting to the caller. eye and glint build their own paths, while shadeAndOutline paints
 * the caller's path, and all three finish with a fill or stroke that consumes the path.
 */
#include "CreatureSprites.h"

#include <algorithm>
#include <cmath>

std::vector<SpriteRecipe> creatureSprites()
{
    std::vector<SpriteRecipe> all;
    // The order of this list fixes the order of the returned recipes.
    for (auto theme : {&CreatureSprites::zorbels, &CreatureSprites::bigBird, &CreatureSprites::bossClothes,
                       &CreatureSprites::bosses, &CreatureSprites::enemies,
                       &CreatureSprites::pickups, &CreatureSprites::props, &CreatureSprites::star,
                       &CreatureSprites::shell}) {
        std::vector<SpriteRecipe> recipes = theme();
        all.insert(all.end(), recipes.begin(), recipes.end());
    }
    return all;
}

Rgba CreatureSprites::outline()
{
    return {0.11, 0.05, 0.18, 1};
}

// Besides the 2 pixels at size 64: size 100 gives 3.125, anything from 128 up is held at 4, and
// anything under 48 is raised to 1.5.
double CreatureSprites::outlineWidth(double pictureSize)
{
    // About 2 pixels on a 64-pixel bird, a little more on the big ones, so
    // the line reads the same at the sizes the game draws them.
    return std::clamp(pictureSize / 32.0, 1.5, 4.0);
}

// Returns whatever index sheet.addFrame gives the new frame.
int CreatureSprites::addAnchoredFrame(SpriteSheet& sheet, int left, int top, int width, int height, double anchorX,
                                      double anchorY)
{
    // The game keeps the origin as an adjustment from the frame's centre,
    // subtracted along x and added along y, with y pointing up.
    const int adjustX = int(std::lround(width / 2.0 - anchorX));
    // For example, a 64 × 48 frame anchored at (32, 40) gets adjustX = lround(32 − 32) = 0 and
    // adjustY = lround(24 − 40) = −16. lround rounds halves away from zero.
    const int adjustY = int(std::lround(height / 2.0 - anchorY));
    return sheet.addFrame(left, top, width, height, adjustX, adjustY);
}

// Inverts addAnchoredFrame. In the example above, the translation is 32 − 0 = 32 across and 24 −
// (−16) = 40 down, which is the anchor again.
void CreatureSprites::beginFrameAtOrigin(SpriteSheet& sheet, int index)
{
    sheet.beginFrame(index);
    // at() throws std::out_of_range for an index the sheet does not have.
    const SpriteSheet::Frame& frame = sheet.frames().at(size_t(index));
    cairo_translate(sheet.context(), frame.width / 2.0 - frame.originAdjustX, frame.height / 2.0 - frame.originAdjustY);
}

// The unit circle is built under a scaled matrix and the matrix is restored at once. The path
// keeps its shape, and later strokes use the restored matrix, so their width is not stretched. The
// new sub-path keeps a line from being drawn from the current point, so several ellipses can share
// one path and be filled together.
void CreatureSprites::ellipse(cairo_t* cr, double x, double y, double radiusX, double radiusY)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, radiusX, radiusY);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

void CreatureSprites::egg(cairo_t* cr, double x, double y, double width, double height)
{
    // Two half ellipses: a pointed top half and a round bottom half that
    // meet a little below the middle, where the egg is widest.
    const double rx = width / 2;
    // The waist lies 8% of the height below the centre. For the big bird's body (centre 30, height
    // 128) that gives waist 40.24, top −34 and bottom 94.
    const double waist = y + height * 0.08;
    const double top = y - height / 2;
    const double bottom = y + height / 2;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x - rx, waist);
    // The top half's handles stand 62% of the way from the waist to the top and 55% of the
    // half-width in from the sides. The bottom half uses 56% for both, which makes the two halves
    // different in shape.
    cairo_curve_to(cr, x - rx, waist - (waist - top) * 0.62, x - rx * 0.55, top, x, top);
    cairo_curve_to(cr, x + rx * 0.55, top, x + rx, waist - (waist - top) * 0.62, x + rx, waist);
    cairo_curve_to(cr, x + rx, waist + (bottom - waist) * 0.56, x + rx * 0.56, bottom, x, bottom);
    cairo_curve_to(cr, x - rx * 0.56, bottom, x - rx, waist + (bottom - waist) * 0.56, x - rx, waist);
    cairo_close_path(cr);
}

void CreatureSprites::eye(cairo_t* cr, double x, double y, double radius, double lookX, double lookY, double line)
{
    // Drops any path the caller left, so only the white disc is painted.
    cairo_new_path(cr);
    cairo_arc(cr, x, y, radius, 0, 2 * M_PI);
    Paint::fillAndOutline(cr, {1, 1, 1, 1}, outline(), line);
    const double pupil = radius * 0.5;
    const double reach = radius - pupil - line * 0.5;
    const double px = x + lookX * reach;
    const double py = y + lookY * reach;
    cairo_arc(cr, px, py, pupil, 0, 2 * M_PI);
    Paint::setColor(cr, outline());
    cairo_fill(cr);
    glint(cr, px - pupil * 0.35, py - pupil * 0.35, pupil * 0.35, 1);
}

void CreatureSprites::glint(cairo_t* cr, double x, double y, double radius, double alpha)
{
    cairo_new_path(cr);
    cairo_arc(cr, x, y, radius, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, alpha);
    cairo_fill(cr);
}

// The stroke outlines the caller's path after fillBall, so this relies on fillBall leaving that
// path in place. Round joins keep sharp corners of the outline from spiking.
void CreatureSprites::shadeAndOutline(cairo_t* cr, double x, double y, double radius, const Rgba& base, double line)
{
    Paint::fillBall(cr, x, y, radius, base);
    Paint::setColor(cr, outline());
    cairo_set_line_width(cr, line);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

int CreatureSprites::addFrameAround(SpriteSheet& sheet, int left, int top, int x0, int y0, int x1, int y1)
{
    // The box's size is (x1 − x0) × (y1 − y0). The drawing's origin sits at (−x0, −y0) inside it.
    return addAnchoredFrame(sheet, left, top, x1 - x0, y1 - y0, -x0, -y0);
}

void CreatureSprites::bigBirdBodyPath(cairo_t* cr)
{
    egg(cr, 0, BigBird::bodyY, BigBird::bodyWidth, BigBird::bodyHeight);
}

int CreatureSprites::addBigBirdBodyFrame(SpriteSheet& sheet, int left, int top)
{
    // A 144 × 144 box around the body egg (x ±62, y −34 to 94). Its anchor is (72, 44), which
    // gives the adjustment (0, 28).
    return addFrameAround(sheet, left, top, -72, -44, 72, 100);
}

int CreatureSprites::addBigBirdFootFrame(SpriteSheet& sheet, int left, int top)
{
    // A 76 × 60 box. Its anchor (−4, −70) lies outside the frame, to the upper left, and gives the
    // adjustment (42, 100).
    return addFrameAround(sheet, left, top, 4, 70, 80, 130);
}

void CreatureSprites::bigBirdWing(cairo_t* cr, const Rgba& feathers, const Rgba& tips)
{
    // Long primaries fanning back from the leading edge near the top of the
    // strip; the root end hides behind the body.
    const double length = BigBird::wingLength;
    // With length 160 and half 36, roots run from x 40 to 122 and tips from 70 to 158. Tip heights
    // fall from 30 to 20 as t goes from 0 to 1.
    const double half = BigBird::wingWidth / 2.0;
    const Rgba line = outline();
    const int count = 6;
    // The outermost feather is drawn first, so each feather nearer the root overlaps the one drawn
    // before it.
    for (int k = count - 1; k >= 0; --k) {
        const double t = double(k) / (count - 1);
        const double rootX = 40 + t * (length - 78);
        const double tipX = rootX + 30 + 6 * t;
        const double tipY = half - 6 - 10 * t * t;
        cairo_new_path(cr);
        cairo_move_to(cr, rootX - 10, -half * 0.35);
        cairo_curve_to(cr, rootX - 12, tipY * 0.5, tipX - 22, tipY, tipX, tipY);
        cairo_curve_to(cr, tipX - 4, tipY - 14, rootX + 20, -half * 0.2, rootX + 18, -half * 0.45);
        cairo_close_path(cr);
        Paint::fillVertical(cr, -half, half, feathers, tips);
        Paint::setColor(cr, line);
        cairo_set_line_width(cr, 2.2);
        cairo_stroke(cr);
    }
    // The arm of the wing: a rounded band along the top.
    cairo_new_path(cr);
    // The arm is drawn last so it covers the feather roots.
    cairo_move_to(cr, 0, -half * 0.55);
    cairo_curve_to(cr, length * 0.35, -half * 0.95, length * 0.75, -half * 0.8, length - 2, -half * 0.2);
    cairo_curve_to(cr, length - 10, half * 0.05, length * 0.6, -half * 0.15, 0, half * 0.3);
    cairo_close_path(cr);
    Paint::fillVertical(cr, -half, half * 0.3, Paint::lighter(feathers, 0.35), feathers);
    Paint::setColor(cr, line);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

double CreatureSprites::cyclePhase(int frame, int frames)
{
    // With 8 frames, frames 0 to 6 give 0, 1/7 … 6/7, and frame 7 gives 7 % 7 = 0 again. Fewer
    // than 2 frames return 0 without dividing by zero. Frame numbers past the end wrap around.
    return frames < 2 ? 0 : double(frame % (frames - 1)) / (frames - 1);
}
