// The clothed big bird's winter outfit: knitted mittens on its wings, a
// scarf, rubber boots, a bobble hat, trousers, a duffle coat, and under them
// a plaid shirt, boxer shorts and a vest; and the plucked body it has left
// when everything is gone. Every piece is cut around the bird's position,
// as the game draws each one at the bird's part positions (0, 0); when a
// piece falls off, the game throws the same picture from the same point.

#include "CreatureSprites.h"

#include <cmath>
#include <functional>

namespace {

using BigBird = CreatureSprites::BigBird;
using Path = std::function<void(cairo_t*)>;

constexpr double kLine = 3;

// Scales the body path about the point (0, bodyY), so a point p ends up at (0, bodyY) + grow·(p −
// (0, bodyY)). For example, with grow 1.06, a point 50 below bodyY moves to 53 below. The three
// transforms must stay in this order to get that fixed point. Cairo stores path points in device
// space as they are added, so the enlarged path outlives the restore while the transform does not.
void grownBody(cairo_t* cr, double grow)
{
    cairo_save(cr);
    cairo_translate(cr, 0, BigBird::bodyY);
    cairo_scale(cr, grow, grow);
    cairo_translate(cr, 0, -BigBird::bodyY);
    CreatureSprites::bigBirdBodyPath(cr);
    cairo_restore(cr);
}

// A piece that follows the body: the part of the (a little enlarged) body
// inside region, painted by fill and outlined along both edges.
void fitToBody(cairo_t* cr, double grow, const Path& region, const Path& fill)
{
    // The first block clips to the enlarged body and then to region, fills, and strokes region's
    // edge. Since the body clip is still active, only the cut edges such as a neckline or hem get
    // outlined. The second block swaps the roles: clipped to region, it strokes the body's edge,
    // so only the stretch of body outline the piece covers is drawn. Each clip sits inside its own
    // save/restore, so the caller's clip is unchanged afterwards.
    const Rgba line = CreatureSprites::outline();
    cairo_save(cr);
    cairo_new_path(cr);
    grownBody(cr, grow);
    cairo_clip(cr);
    cairo_new_path(cr);
    region(cr);
    // The inner save lets the region clip be dropped after filling. The outline stroke that
    // follows is then only limited by the body, and not cut in half by its own region.
    cairo_save(cr);
    cairo_clip(cr);
    fill(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    region(cr);
    Paint::setColor(cr, line);
    cairo_set_line_width(cr, kLine);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);

    cairo_save(cr);
    cairo_new_path(cr);
    region(cr);
    cairo_clip(cr);
    cairo_new_path(cr);
    grownBody(cr, grow);
    Paint::setColor(cr, line);
    cairo_set_line_width(cr, kLine);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Fills the clip with a soft top-to-bottom shade of a colour.
Path shaded(const Rgba& color)
{
    // The colour is captured by value, so the returned Path stays usable after shaded returns and
    // can be handed to fitToBody.
    return [color](cairo_t* cr) {
        // This box spans x −100..100 and y −60..140, wide enough to cover the regions in this
        // file, whose corners lie at ±90 and down to 140. The actual shape comes from the caller's
        // clip.
        cairo_rectangle(cr, -100, -60, 200, 200);
        Paint::fillVertical(cr, -30, 110, Paint::lighter(color, 0.18), Paint::darker(color, 0.2));
        // The path is cleared so the highlight disc starts from an empty path instead of adding
        // onto the rectangle.
        cairo_new_path(cr);
        // Light from the upper left, as on every ball of the game.
        Paint::softDisc(cr, -34, 10, 50, {1, 1, 1, 0.22});
    };
}

void drawCoat(cairo_t* cr)
{
    const Rgba coat = Paint::argb(0xFF3D62E0);
    const Rgba line = CreatureSprites::outline();
    // Only the top edge is shaped: a straight shoulder line with a neckline dipping between x −40
    // and 40. Elsewhere the box reaches past the region the piece is cut to, so the coat's sides
    // come from the enlarged body.
    const Path region = [](cairo_t* c) {
        cairo_move_to(c, -90, -18);
        cairo_line_to(c, -40, -18);
        cairo_curve_to(c, -26, -4, 26, -4, 40, -18);
        cairo_line_to(c, 90, -18);
        cairo_line_to(c, 90, 140);
        cairo_line_to(c, -90, 140);
        cairo_close_path(c);
    };
    fitToBody(cr, 1.06, region, shaded(coat));
    // Pockets, toggles on loops and a fur collar.
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        // For side −1 the pocket spans x −52..−24, and for side 1 it spans 24..52, so both are
        // centred at ±38.
        Paint::roundedRect(cr, side * 38 - 14, 56, 28, 22, 4);
        Paint::fillAndOutline(cr, Paint::darker(coat, 0.15), line, 2.5);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 2);
    cairo_line_to(cr, 0, 96);
    Paint::setColor(cr, line);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // Toggles are centred at y 20, 42 and 64, each 18×6 and centred on the placket line.
    for (int k = 0; k < 3; ++k) {
        const double y = 20 + k * 22;
        cairo_new_path(cr);
        Paint::roundedRect(cr, -9, y - 3, 18, 6, 3);
        Paint::fillAndOutline(cr, Paint::argb(0xFFFFD23A), line, 2);
    }
    cairo_new_path(cr);
    // The collar is drawn last, after fitToBody, so it lies over the coat's neckline and its
    // outline.
    cairo_move_to(cr, -44, -14);
    cairo_curve_to(cr, -28, 4, 28, 4, 44, -14);
    cairo_curve_to(cr, 46, -4, 36, 12, 24, 12);
    cairo_curve_to(cr, 10, 18, -10, 18, -24, 12);
    cairo_curve_to(cr, -36, 12, -46, -4, -44, -14);
    cairo_close_path(cr);
    Paint::fillVertical(cr, -14, 18, {1, 1, 1, 1}, {0.85, 0.86, 0.92, 1});
    Paint::setColor(cr, line);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

void drawShirt(cairo_t* cr)
{
    const Rgba red = Paint::argb(0xFFD83A3A);
    const Rgba line = CreatureSprites::outline();
    const Path region = [](cairo_t* c) {
        // The V-neck runs from the shoulders down to (0, 16). The collar points drawn below follow
        // the same corners at ±36.
        cairo_move_to(c, -90, -16);
        cairo_line_to(c, -36, -16);
        cairo_line_to(c, 0, 16);
        cairo_line_to(c, 36, -16);
        cairo_line_to(c, 90, -16);
        cairo_line_to(c, 90, 76);
        cairo_curve_to(c, 40, 84, -40, 84, -90, 76);
        cairo_close_path(c);
    };
    const Path plaid = [red](cairo_t* c) {
        shaded(red)(c);
        // Dark stripes both ways make the check.
        cairo_set_source_rgba(c, 0.25, 0.05, 0.1, 0.45);
        // All 26 rectangles go into one path and one fill. Under the default winding rule,
        // crossings of a vertical and a horizontal band are covered once and are not darkened
        // twice. Vertical bands sit at x = 16k − 3 for 7 px, so k −6..6 covers −99..100.
        // Horizontal bands start at 16k + 30.
        for (int k = -6; k <= 6; ++k) {
            cairo_rectangle(c, k * 16 - 3, -40, 7, 160);
            cairo_rectangle(c, -100, k * 16 + 30, 200, 7);
        }
        cairo_fill(c);
        cairo_set_source_rgba(c, 1, 0.95, 0.8, 0.35);
        // The thin light lines are offset by +5 and +38 from the dark bands. That puts them 1 px
        // past each dark band's far edge, in the gap of the check.
        for (int k = -6; k <= 6; ++k) {
            cairo_rectangle(c, k * 16 + 5, -40, 1.5, 160);
            cairo_rectangle(c, -100, k * 16 + 38, 200, 1.5);
        }
        cairo_fill(c);
    };
    fitToBody(cr, 1.04, region, plaid);
    // Collar points and buttons.
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        cairo_move_to(cr, side * 36, -16);
        cairo_line_to(cr, side * 4, 14);
        cairo_line_to(cr, side * 26, 8);
        cairo_close_path(cr);
        Paint::fillAndOutline(cr, Paint::lighter(red, 0.1), line, 2.5);
    }
    // Buttons at y 28, 44 and 60, below the V at 16, each 3 px in radius.
    for (int k = 0; k < 3; ++k) {
        cairo_new_path(cr);
        cairo_arc(cr, 0, 28 + k * 16, 3, 0, 2 * M_PI);
        Paint::fillAndOutline(cr, {1, 1, 0.95, 1}, line, 1.5);
    }
}

void drawUndershirt(cairo_t* cr)
{
    const Path region = [](cairo_t* c) {
        // The scoop neck is cut between x ±42 at the shoulder line and bottoms out near y 19 at
        // the centre.
        cairo_move_to(c, -90, -30);
        cairo_line_to(c, -42, -30);
        cairo_line_to(c, -36, 0);
        cairo_curve_to(c, -20, 26, 20, 26, 36, 0);
        cairo_line_to(c, 42, -30);
        cairo_line_to(c, 90, -30);
        cairo_line_to(c, 90, 72);
        cairo_curve_to(c, 40, 80, -40, 80, -90, 72);
        cairo_close_path(c);
    };
    const Path ribbed = [](cairo_t* c) {
        shaded(Paint::argb(0xFFF4F4F8))(c);
        cairo_set_source_rgba(c, 0.6, 0.65, 0.8, 0.35);
        // Rib lines every 6 px from x −60 to 60, 21 in all, filled in one pass.
        for (int k = -10; k <= 10; ++k)
            cairo_rectangle(c, k * 6, -40, 1.2, 160);
        cairo_fill(c);
    };
    fitToBody(cr, 1.02, region, ribbed);
}

void drawUnderwear(cairo_t* cr)
{
    const Rgba blue = Paint::argb(0xFF7EC8FF);
    const Rgba line = CreatureSprites::outline();
    const Path region = [](cairo_t* c) {
        cairo_move_to(c, -90, 60);
        cairo_curve_to(c, -40, 52, 40, 52, 90, 60);
        cairo_line_to(c, 90, 140);
        cairo_line_to(c, -90, 140);
        cairo_close_path(c);
    };
    const Path hearts = [blue](cairo_t* c) {
        shaded(blue)(c);
        // Three rows of seven hearts at y 68, 80 and 92. Odd rows shift right by 9, half the 18 px
        // spacing, to stagger them. Every heart is added to one path and filled once in pink over
        // the shaded blue.
        for (int row = 0; row < 3; ++row) {
            for (int k = -3; k <= 3; ++k) {
                const double x = k * 18 + (row % 2) * 9;
                const double y = 68 + row * 12;
                cairo_move_to(c, x, y + 4);
                cairo_curve_to(c, x - 7, y - 1, x - 3, y - 6, x, y - 2);
                cairo_curve_to(c, x + 3, y - 6, x + 7, y - 1, x, y + 4);
                cairo_close_path(c);
            }
        }
        cairo_set_source_rgba(c, 1, 0.25, 0.4, 1);
        cairo_fill(c);
    };
    fitToBody(cr, 1.03, region, hearts);
    // The waistband.
    cairo_save(cr);
    // The band repeats the region's top curve exactly and a copy of it 7 px lower, so it sits on
    // the hem. It is clipped to the same enlarged body (1.03), so it ends where the shorts end.
    cairo_new_path(cr);
    grownBody(cr, 1.03);
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, -90, 60);
    cairo_curve_to(cr, -40, 52, 40, 52, 90, 60);
    cairo_line_to(cr, 90, 67);
    cairo_curve_to(cr, 40, 59, -40, 59, -90, 67);
    cairo_close_path(cr);
    Paint::fillAndOutline(cr, {1, 1, 1, 1}, line, 2);
    cairo_restore(cr);
}

// side is −1 or 1 and mirrors the leg about x = 0. The leg runs from y 76–80 down to 116, below
// the trouser body.
void trouserLeg(cairo_t* cr, int side, const Rgba& cloth)
{
    cairo_new_path(cr);
    cairo_move_to(cr, side * 14, 80);
    cairo_line_to(cr, side * 50, 76);
    cairo_line_to(cr, side * 48, 112);
    cairo_curve_to(cr, side * 40, 116, side * 26, 116, side * 18, 112);
    cairo_close_path(cr);
    Paint::fillVertical(cr, 76, 116, cloth, Paint::darker(cloth, 0.25));
    Paint::setColor(cr, CreatureSprites::outline());
    cairo_set_line_width(cr, kLine);
    cairo_stroke(cr);
}

void drawPants(cairo_t* cr)
{
    const Rgba brown = Paint::argb(0xFF9A6438);
    const Rgba line = CreatureSprites::outline();
    // The legs come first so the trouser body painted over them by fitToBody hides their top
    // edges.
    trouserLeg(cr, -1, brown);
    trouserLeg(cr, 1, brown);
    const Path region = [](cairo_t* c) {
        cairo_move_to(c, -90, 50);
        cairo_curve_to(c, -40, 42, 40, 42, 90, 50);
        cairo_line_to(c, 90, 140);
        cairo_line_to(c, -90, 140);
        cairo_close_path(c);
    };
    fitToBody(cr, 1.05, region, shaded(brown));
    // Belt with a buckle, and a patch on the knee.
    cairo_save(cr);
    // The belt is the 10 px band between the region's top curve and a copy at y 60, clipped to the
    // 1.05 body like the trousers.
    cairo_new_path(cr);
    grownBody(cr, 1.05);
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, -90, 50);
    cairo_curve_to(cr, -40, 42, 40, 42, 90, 50);
    cairo_line_to(cr, 90, 60);
    cairo_curve_to(cr, 40, 52, -40, 52, -90, 60);
    cairo_close_path(cr);
    Paint::fillAndOutline(cr, Paint::argb(0xFF3A2A20), line, 2);
    cairo_restore(cr);
    cairo_new_path(cr);
    // The buckle spans y 44..56 and is drawn after the belt so it covers the belt's middle.
    Paint::roundedRect(cr, -8, 44, 16, 12, 2);
    Paint::fillAndOutline(cr, Paint::argb(0xFFFFD23A), line, 2);
    cairo_new_path(cr);
    Paint::roundedRect(cr, 18, 72, 18, 16, 3);
    Paint::fillAndOutline(cr, Paint::argb(0xFF6A9A3A), line, 2);
    const double stitches[2] = {2.5, 2.5};
    cairo_set_dash(cr, stitches, 2, 0);
    cairo_set_line_width(cr, 1.2);
    // The stitching is inset 2.5 px on every side of the 18×16 patch: x 20.5..33.5 and y
    // 74.5..85.5.
    Paint::roundedRect(cr, 20.5, 74.5, 13, 11, 2);
    cairo_set_source_rgba(cr, 1, 1, 0.9, 0.9);
    cairo_stroke(cr);
    // Switches dashing off so no later stroke on this context comes out dashed.
    cairo_set_dash(cr, nullptr, 0, 0);
}

void drawScarf(cairo_t* cr)
{
    const Rgba red = Paint::argb(0xFFE8343C);
    const Rgba line = CreatureSprites::outline();
    const Path stripes = [red](cairo_t* c) {
        // cairo_paint floods the whole current clip, so the piece's outline shape alone decides
        // where red appears. White stripes repeat every 14 px, each 6 wide.
        Paint::setColor(c, red);
        cairo_paint(c);
        cairo_set_source_rgba(c, 1, 1, 1, 1);
        for (int k = -8; k <= 8; ++k)
            cairo_rectangle(c, k * 14, -40, 6, 140);
        cairo_fill(c);
        cairo_new_path(c);
        Paint::softDisc(c, -20, -8, 40, {1, 1, 1, 0.2});
    };
    // The hanging end first, then the loop round the neck over it.
    const Path tail = [](cairo_t* c) {
        cairo_move_to(c, 14, -4);
        cairo_line_to(c, 36, -2);
        cairo_curve_to(c, 42, 20, 50, 40, 54, 58);
        cairo_line_to(c, 34, 62);
        cairo_curve_to(c, 30, 40, 22, 20, 14, -4);
        cairo_close_path(c);
    };
    const Path loop = [](cairo_t* c) {
        cairo_move_to(c, -46, -18);
        cairo_curve_to(c, -26, -6, 26, -6, 46, -18);
        cairo_curve_to(c, 50, -6, 46, 4, 40, 6);
        cairo_curve_to(c, 20, 16, -20, 16, -40, 6);
        cairo_curve_to(c, -46, 4, -50, -6, -46, -18);
        cairo_close_path(c);
    };
    // Tail before loop, so the loop covers the tail's top end. Each part is filled under its own
    // clip. Its outline is stroked after the restore so the full line width shows and not just the
    // inner half.
    for (const Path* part : {&tail, &loop}) {
        cairo_save(cr);
        cairo_new_path(cr);
        (*part)(cr);
        cairo_clip_preserve(cr);
        cairo_new_path(cr);
        stripes(cr);
        cairo_restore(cr);
        cairo_new_path(cr);
        (*part)(cr);
        Paint::setColor(cr, line);
        cairo_set_line_width(cr, kLine);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    // Fringe at the end.
    cairo_new_path(cr);
    // The five strands start at x 36, 40.4, … 53.6. y drops 0.9 per step because the tail's bottom
    // edge runs from (34, 62) to (54, 58), a slope of −4/20: 4.4 × 0.2 = 0.88.
    for (int k = 0; k < 5; ++k) {
        const double x = 36 + k * 4.4;
        const double y = 61 - k * 0.9;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + 1, y + 8);
    }
    Paint::setColor(cr, line);
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // A 4 px dark stroke under a 2 px red one gives each strand a 1 px outline on either side.
    // stroke_preserve keeps the path for the second pass.
    cairo_stroke_preserve(cr);
    Paint::setColor(cr, red);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void drawCap(cairo_t* cr)
{
    const Rgba blue = Paint::argb(0xFF2FA8E8);
    const Rgba line = CreatureSprites::outline();
    // top is the topmost point of the head circle. Every y in the hat is measured from it.
    const double top = BigBird::headY - BigBird::headRadius;
    // The dome of the hat, a white stripe, the folded brim and the bobble.
    cairo_new_path(cr);
    cairo_move_to(cr, -42, top + 30);
    cairo_curve_to(cr, -44, top - 14, 44, top - 14, 42, top + 30);
    cairo_close_path(cr);
    cairo_save(cr);
    // The dome's shading and its white stripe (y top+2..top+10) are both clipped to the dome.
    cairo_clip_preserve(cr);
    Paint::fillBall(cr, -10, top, 50, blue);
    cairo_new_path(cr);
    cairo_rectangle(cr, -50, top + 2, 100, 8);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    // The dome is rebuilt without close_path so its straight bottom edge is not outlined. The brim
    // drawn next covers that edge.
    cairo_move_to(cr, -42, top + 30);
    cairo_curve_to(cr, -44, top - 14, 44, top - 14, 42, top + 30);
    Paint::setColor(cr, line);
    cairo_set_line_width(cr, kLine);
    cairo_stroke(cr);
    cairo_new_path(cr);
    Paint::roundedRect(cr, -46, top + 22, 92, 18, 8);
    Paint::fillVertical(cr, top + 22, top + 40, Paint::lighter(blue, 0.2), Paint::darker(blue, 0.2));
    Paint::setColor(cr, line);
    cairo_set_line_width(cr, kLine);
    cairo_stroke(cr);
    cairo_set_source_rgba(cr, 0.1, 0.2, 0.5, 0.45);
    cairo_set_line_width(cr, 1.5);
    // Eleven rib lines at x −40..40, step 8, running from y top+25 to top+37 inside the 18 px
    // brim.
    for (int k = -5; k <= 5; ++k) {
        cairo_move_to(cr, k * 8, top + 25);
        cairo_line_to(cr, k * 8, top + 37);
    }
    cairo_stroke(cr);
    cairo_new_path(cr);
    // The bobble is centred 8 above the head's top and overlaps the dome's peak.
    cairo_arc(cr, 0, top - 8, 12, 0, 2 * M_PI);
    CreatureSprites::shadeAndOutline(cr, 0, top - 8, 13, {1, 1, 1, 1}, kLine);
}

void mitten(cairo_t* cr, double x, double y, double size, const Rgba& wool)
{
    // A mitten pointing right from its cuff at (x, y), thumb on top.
    const Rgba line = CreatureSprites::outline();
    // Every offset is a multiple of s. For size 70, the cuff edge is 22.4 tall above and below y,
    // the thumb rises to y − 43.4, and the tip reaches x + 77.
    const double s = size;
    cairo_new_path(cr);
    cairo_move_to(cr, x, y - s * 0.32);
    cairo_line_to(cr, x + s * 0.38, y - s * 0.34);
    cairo_curve_to(cr, x + s * 0.42, y - s * 0.62, x + s * 0.68, y - s * 0.62, x + s * 0.64, y - s * 0.34);
    cairo_curve_to(cr, x + s * 1.05, y - s * 0.4, x + s * 1.1, y + s * 0.36, x + s * 0.7, y + s * 0.36);
    cairo_line_to(cr, x, y + s * 0.32);
    cairo_close_path(cr);
    Paint::fillBall(cr, x + s * 0.4, y - s * 0.1, s * 0.8, wool);
    Paint::setColor(cr, line);
    cairo_set_line_width(cr, kLine);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // The ribbed cuff.
    cairo_new_path(cr);
    Paint::roundedRect(cr, x - s * 0.08, y - s * 0.38, s * 0.24, s * 0.76, s * 0.06);
    Paint::fillAndOutline(cr, {1, 1, 1, 1}, line, kLine * 0.8);
    cairo_set_source_rgba(cr, 0.6, 0.65, 0.8, 0.8);
    cairo_set_line_width(cr, 1.2);
    for (int k = 1; k <= 3; ++k) {
        // The rib lines fall at x − 0.08s + 0.06s·k. For s = 70 that is x − 1.4, x + 2.8 and x +
        // 7.0, inside the 0.24s-wide cuff.
        cairo_move_to(cr, x - s * 0.08 + k * s * 0.06, y - s * 0.34);
        cairo_line_to(cr, x - s * 0.08 + k * s * 0.06, y + s * 0.34);
    }
    cairo_stroke(cr);
}

constexpr Rgba kWool = {1, 0.78, 0.2, 1};

void drawGloves(SpriteSheet& sheet)
{
    // Frame 0 is the gloved wing the boss bends like its bare wing; frame 1
    // is one mitten on its own, the one that falls off.
    sheet.addFrame(0, 0, BigBird::wingLength, BigBird::wingWidth);
    // Frame 1 sits right of frame 0 at x wingLength, so the recipe's sheet width of wingLength +
    // 64 holds both frames side by side.
    sheet.addFrame(BigBird::wingLength, 0, 64, 64);
    sheet.beginFrame(0);
    cairo_t* cr = sheet.context();
    // Moves y = 0 of the wing drawing to the frame's middle row.
    cairo_translate(cr, 0, BigBird::wingWidth / 2.0);
    CreatureSprites::bigBirdWing(cr, BigBird::feathers, BigBird::featherTips);
    mitten(cr, 84, -4, 70, kWool);
    cairo_restore(cr);
    sheet.beginFrame(1);
    // With size 52 at (6, 34), the mitten spans x about 1.8..63.2 and y about 1.8..52.7, so it
    // fits inside its 64 px square.
    mitten(sheet.context(), 6, 34, 52, kWool);
    cairo_restore(sheet.context());
}

void drawBoots(cairo_t* cr)
{
    const Rgba green = Paint::argb(0xFF3CB44A);
    const Rgba line = CreatureSprites::outline();
    const double x = BigBird::footX;
    const double y = BigBird::footY;
    // The bare leg above the boot's shaft.
    cairo_new_path(cr);
    // The leg is a 12 px dark stroke under a 6 px coloured one, giving a 3 px outline on either
    // side. It ends at y 96, below the shaft's top at 90, so the boot hides its lower end.
    cairo_move_to(cr, x - 8, 80);
    cairo_line_to(cr, x - 4, 96);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    Paint::setColor(cr, line);
    cairo_set_line_width(cr, 12);
    cairo_stroke_preserve(cr);
    Paint::setColor(cr, Paint::argb(0xFFFFA51E));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, x - 16, 90);
    cairo_line_to(cr, x + 6, 90);
    cairo_line_to(cr, x + 8, y + 2);
    cairo_curve_to(cr, x + 26, y + 2, x + 34, y + 8, x + 34, y + 16);
    cairo_line_to(cr, x - 16, y + 16);
    cairo_close_path(cr);
    Paint::fillBall(cr, x - 6, 96, 36, green);
    Paint::setColor(cr, line);
    cairo_set_line_width(cr, kLine);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_new_path(cr);
    // The sole strip spans y+12..y+19 across 54 px. The light band at y 86..93 is the shaft's rim.
    Paint::roundedRect(cr, x - 18, y + 12, 54, 7, 3);
    Paint::fillAndOutline(cr, Paint::argb(0xFF2A3A2A), line, 2);
    cairo_new_path(cr);
    Paint::roundedRect(cr, x - 18, 86, 26, 7, 3);
    Paint::fillAndOutline(cr, Paint::lighter(green, 0.3), line, 2);
}

void drawNaked(cairo_t* cr)
{
    const Rgba skin = Paint::argb(0xFFF9B4AE);
    const Rgba line = CreatureSprites::outline();
    cairo_new_path(cr);
    CreatureSprites::bigBirdBodyPath(cr);
    Paint::fillBall(cr, -8, BigBird::bodyY - 8, 74, skin);
    cairo_save(cr);
    cairo_clip(cr);
    // Goose bumps.
    cairo_set_source_rgba(cr, 0.75, 0.35, 0.38, 0.55);
    // Nine staggered rows of 11 dots, from y −22 to 82. Odd rows shift by 6, half the 12 px
    // spacing. The body clip trims dots that fall outside.
    for (int row = 0; row < 9; ++row) {
        for (int k = -5; k <= 5; ++k) {
            const double x = k * 12 + (row % 2) * 6;
            const double y = -22 + row * 13;
            cairo_new_path(cr);
            cairo_arc(cr, x, y, 1.6, 0, 2 * M_PI);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
    // The outline is stroked after the clip is restored, so its full width shows around the body.
    cairo_new_path(cr);
    CreatureSprites::bigBirdBodyPath(cr);
    Paint::setColor(cr, line);
    cairo_set_line_width(cr, kLine);
    cairo_stroke(cr);
    // One last feather on the chest and a shy belly button.
    cairo_new_path(cr);
    cairo_move_to(cr, -4, 24);
    cairo_curve_to(cr, -16, 10, -12, -2, -6, -6);
    cairo_curve_to(cr, -2, 4, 2, 14, -4, 24);
    Paint::fillAndOutline(cr, BigBird::feathers, line, 2);
    cairo_new_path(cr);
    // From 0 to π in cairo's y-down space, the arc passes below the centre, so only the lower half
    // of the circle is drawn.
    cairo_arc(cr, 0, 62, 3, 0, M_PI);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    CreatureSprites::glint(cr, -34, 0, 6, 0.45);
}

// Draws one piece of clothing into a sheet of its own size: a single frame
// cut around the bird's position.
void drawPiece(SpriteSheet& sheet, int x0, int y0, void (*draw)(cairo_t*))
{
    // The frame covers bird coordinates x0..x0+width and y0..y0+height, that is, the whole sheet.
    // For the coat, that is x −72..72 and y −20..104 on a 144×124 sheet.
    const int frame = CreatureSprites::addFrameAround(sheet, 0, 0, x0, y0, x0 + sheet.width(), y0 + sheet.height());
    CreatureSprites::beginFrameAtOrigin(sheet, frame);
    draw(sheet.context());
    cairo_restore(sheet.context());
}

void coatSheet(SpriteSheet& sheet) { drawPiece(sheet, -72, -20, drawCoat); }
void shirtSheet(SpriteSheet& sheet) { drawPiece(sheet, -68, -20, drawShirt); }
void undershirtSheet(SpriteSheet& sheet) { drawPiece(sheet, -68, -34, drawUndershirt); }
void underwearSheet(SpriteSheet& sheet) { drawPiece(sheet, -68, 48, drawUnderwear); }
void pantsSheet(SpriteSheet& sheet) { drawPiece(sheet, -70, 38, drawPants); }
void scarfSheet(SpriteSheet& sheet) { drawPiece(sheet, -52, -24, drawScarf); }
void capSheet(SpriteSheet& sheet) { drawPiece(sheet, -48, -124, drawCap); }

void bootsSheet(SpriteSheet& sheet)
{
    // The foot frame helper is used so the boot shares the origin of the bare foot frame it
    // replaces.
    const int frame = CreatureSprites::addBigBirdFootFrame(sheet, 0, 0);
    CreatureSprites::beginFrameAtOrigin(sheet, frame);
    drawBoots(sheet.context());
    cairo_restore(sheet.context());
}

void nakedSheet(SpriteSheet& sheet)
{
    // The body frame helper gives the plucked body the same origin as the bare body it is drawn in
    // place of.
    const int frame = CreatureSprites::addBigBirdBodyFrame(sheet, 0, 0);
    CreatureSprites::beginFrameAtOrigin(sheet, frame);
    drawNaked(sheet.context());
    cairo_restore(sheet.context());
}

}  // namespace

// Each recipe gives the output file, a description of its frames, the drawing function and the
// sheet's width and height. A sheet's size must cover the box its function cuts. For example, the
// scarf's 124×96 at (−52, −24) reaches x 72 and y 72, past the tail's tip near x 54 and the
// fringe's bottom near y 70.
std::vector<SpriteRecipe> CreatureSprites::bossClothes()
{
    // The game loads each of these files twice ("bossClothesX" for the worn
    // piece and "bossClothesX_0" for the falling one); they are made once.
    return {
        {"gfx/bossclothes_gloves.tga",
         "Mittens of the clothed big bird: frame 0 the gloved wing, bent like \"zorbelBossWing:0\" while worn; "
         "frame 1 one mitten alone, the falling piece (\"bossClothesGloves_0:1\").",
         drawGloves, BigBird::wingLength + 64, BigBird::wingWidth},
        {"gfx/bossclothes_scarf.tga", "\"bossClothesScarf:0\": striped scarf round the big bird's neck; also falls.",
         scarfSheet, 124, 96},
        {"gfx/bossclothes_boots.tga",
         "\"bossClothesBoots:0\": a rubber boot in place of the foot \"zorbelBoss:1\" (same origin, mirrored for "
         "the left foot); also falls.",
         bootsSheet, 76, 60},
        {"gfx/bossclothes_cap.tga", "\"bossClothesCap:0\": bobble hat over the big bird's head; also falls.",
         capSheet, 96, 76},
        {"gfx/bossclothes_pants.tga", "\"bossClothesPants:0\": trousers with a belt and a patch; also fall.",
         pantsSheet, 140, 84},
        {"gfx/bossclothes_coat.tga", "\"bossClothesCoat:0\": blue duffle coat with a fur collar; also falls.",
         coatSheet, 144, 124},
        {"gfx/bossclothes_shirt.tga", "\"bossClothesShirt:0\": plaid shirt, shown when the coat is gone; also falls.",
         shirtSheet, 136, 108},
        {"gfx/bossclothes_underwear.tga", "\"bossClothesUnderwear:0\": boxer shorts with hearts; also fall.",
         underwearSheet, 136, 56},
        {"gfx/bossclothes_undershirt.tga", "\"bossClothesUndershirt:0\": ribbed white vest; also falls.",
         undershirtSheet, 136, 114},
        {"gfx/bossclothes_naked.tga",
         "\"bossClothesNaked:0\": the clothed big bird's plucked pink body, drawn in place of \"zorbelBoss:0\" "
         "under the clothes.",
         nakedSheet, 144, 144},
    };
}
