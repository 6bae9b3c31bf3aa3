// Pick-ups and eggs: the spinning coin, the atom, the gift box with its bow,
// nine kinds of food (and the red herring that may replace the first), the
// eggs the enemies throw, the egg that breaks on the ground and the big egg
// of the opening story. Coins, gift boxes and bows are drawn in white and
// greys, because the game tints them (copper, silver, gold; the weapon's
// colours).

#include "CreatureSprites.h"
#include "DrawRandom.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Pure white, used for the light end of the coin star's gradient and for the gift's knot.
const Rgba kWhite = {1, 1, 1, 1};

// ---------------------------------------------------------------- coin

constexpr int kCoinFrames = 17;
// The recipe gives the coin sheet 6 by 3 cells of this size, which is 18 slots for the 17 frames.
constexpr int kCoinSize = 32;

// A coin turned by angle about its vertical axis: both faces alike, so half
// a turn is a whole cycle.
void coin(cairo_t* cr, double angle)
{
    const Rgba line = CreatureSprites::outline();
    const double r = 13.5;
    // The face narrows with |cos angle| as the coin turns edge-on. The floor of 0.12 keeps an
    // edge-on face about 3 pixels wide (2 × 13.5 × 0.12) instead of letting it vanish. At angle
    // π/3 the half-width is 13.5 × 0.5 = 6.75.
    const double squeeze = std::max(std::abs(std::cos(angle)), 0.12);
    // The sign of sin(angle) picks which side of the face the rim shows on, at most 2.6 pixels out
    // when the coin is edge-on. |cos| and sin take the same values at π as at 0, so half a turn
    // ends on the picture it began with.
    const double edge = 2.6 * std::sin(angle);
    // The rim seen from the side, then the face in front of it.
    cairo_new_path(cr);
    CreatureSprites::ellipse(cr, edge, 0, r * squeeze, r);
    // The rectangle fills the strip from x = 0 to the shifted rim, so the rim reads as a solid
    // edge rather than a second oval.
    cairo_rectangle(cr, std::min(0.0, edge), -r, std::abs(edge), 2 * r);
    Paint::fillAndOutline(cr, {0.55, 0.55, 0.6, 1}, line, 1.6);
    cairo_new_path(cr);
    CreatureSprites::ellipse(cr, 0, 0, r * squeeze, r);
    Paint::fillBall(cr, -4 * squeeze, -4, r * 1.1, {0.9, 0.9, 0.9, 1});
    Paint::setColor(cr, line);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    cairo_save(cr);
    // Scaling x by squeeze narrows the inner ring and the star along with the face. cairo also
    // applies this transform to the pen, so the strokes made here thin horizontally too.
    cairo_scale(cr, squeeze, 1);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, r * 0.72, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0.45, 0.45, 0.5, 0.8);
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    Paint::star(cr, 0, 0, 5, r * 0.55, r * 0.24, -M_PI / 2);
    Paint::fillVertical(cr, -8, 8, kWhite, {0.62, 0.62, 0.66, 1});
    cairo_set_source_rgba(cr, 0.35, 0.35, 0.4, 0.9);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_restore(cr);
    // The glint is placed after cairo_restore, so only its position follows the squeeze, not its
    // shape.
    CreatureSprites::glint(cr, -5 * squeeze, -7, 2, 0.95);
}

void drawCoins(SpriteSheet& sheet)
{
    sheet.addFrameGrid(kCoinSize, kCoinSize, kCoinFrames);
    for (int k = 0; k < kCoinFrames; ++k) {
        CreatureSprites::beginFrameAtOrigin(sheet, k);
        // The angle is π times the phase, which is half a turn per cycle.
        coin(sheet.context(), M_PI * CreatureSprites::cyclePhase(k, kCoinFrames));
        cairo_restore(sheet.context());
    }
}

// ---------------------------------------------------------------- atom

constexpr int kAtomFrames = 17;
// The atom has the same frame count as the coin in 40-pixel cells, and its recipe gives it 6 by 3
// of them.
constexpr int kAtomSize = 40;

void electron(cairo_t* cr, double x, double y)
{
    Paint::softDisc(cr, x, y, 6, {0.4, 1, 1, 0.8});
    cairo_new_path(cr);
    cairo_arc(cr, x, y, 2.4, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_fill(cr);
}

void atom(cairo_t* cr, double phase)
{
    const double rx = 17;
    const double ry = 6.5;
    struct Spot {
        double x, y, depth;
    };
    // Each electron's place is worked out while its orbit is drawn. The electrons themselves are
    // painted only after all three orbits, in two passes split by depth.
    std::array<Spot, 3> electrons;
    for (int k = 0; k < 3; ++k) {
        const double tilt = k * M_PI / 3;
        cairo_save(cr);
        cairo_rotate(cr, tilt);
        cairo_new_path(cr);
        // The ellipse is built under the tilt and kept after cairo_restore, so glowStroke draws it
        // in frame coordinates.
        CreatureSprites::ellipse(cr, 0, 0, rx, ry);
        cairo_restore(cr);
        Paint::glowStroke(cr, 1.2, {0.45, 0.95, 1, 0.9}, 3);
        cairo_new_path(cr);
        // The three electrons are a third of a turn apart in orbit angle, and each advances one
        // full turn per cycle.
        const double a = 2 * M_PI * phase + k * 2 * M_PI / 3;
        const double ex = rx * std::cos(a);
        const double ey = ry * std::sin(a);
        // Each point on the untilted ellipse is turned by tilt, as cairo_rotate turned the orbit,
        // so each electron stays on its drawn orbit. For k = 1 at phase 0, a is 120 degrees, ex =
        // -8.5 and ey ≈ 5.63. That gives about (-9.12, -4.55), with depth sin a ≈ 0.87, so this
        // electron is drawn in front.
        electrons[size_t(k)] = {ex * std::cos(tilt) - ey * std::sin(tilt), ex * std::sin(tilt) + ey * std::cos(tilt),
                                std::sin(a)};
    }
    // Electrons with negative depth, on the far half of their orbit, go down before the nucleus so
    // it covers them.
    for (const Spot& e : electrons)
        if (e.depth < 0)
            electron(cr, e.x, e.y);
    // The nucleus: protons and neutrons in a clump.
    const double balls[5][3] = {{-2.5, -2, 0}, {2.5, -2.5, 1}, {0, 2.5, 0}, {3, 2, 1}, {-3, 2.5, 1}};
    for (const auto& b : balls) {
        cairo_new_path(cr);
        cairo_arc(cr, b[0], b[1], 3.4, 0, 2 * M_PI);
        CreatureSprites::shadeAndOutline(cr, b[0], b[1], 3.6, b[2] > 0 ? Rgba{1, 0.3, 0.3, 1} : Rgba{0.35, 0.55, 1, 1},
                                         1);
    }
    for (const Spot& e : electrons)
        if (e.depth >= 0)
            electron(cr, e.x, e.y);
}

void drawAtoms(SpriteSheet& sheet)
{
    sheet.addFrameGrid(kAtomSize, kAtomSize, kAtomFrames);
    for (int k = 0; k < kAtomFrames; ++k) {
        CreatureSprites::beginFrameAtOrigin(sheet, k);
        atom(sheet.context(), CreatureSprites::cyclePhase(k, kAtomFrames));
        cairo_restore(sheet.context());
    }
}

// ---------------------------------------------------------------- gift box

constexpr int kGiftFrames = 13;
// The gift uses 13 frames in 40-pixel cells, and both the box and bow recipes give 5 by 3 cells.
constexpr int kGiftSize = 40;

// A small turning box seen from a little above: points in the box's own
// space (y up, z toward the viewer) are turned about the vertical axis,
// tilted toward the viewer and flattened onto the picture (y down).
struct BoxView {
    // The turn has no default, so it must be set before project or facing is called; giftView sets
    // it.
    double turn;
    double tilt = 0.5;
    double centreY = 4;

    // The projection is orthographic: turn about y, tilt about x, then flip y for the picture,
    // dropping depth. At turn 0, the front top edge's midpoint (0, 10.5, 10.5) gives zr = 10.5 and
    // yt = 10.5 × (cos 0.5 - sin 0.5) ≈ 4.18, so py ≈ -0.18.
    void project(double x, double y, double z, double& px, double& py) const
    {
        const double c = std::cos(turn);
        const double s = std::sin(turn);
        const double xr = c * x + s * z;
        const double zr = -s * x + c * z;
        const double yt = std::cos(tilt) * y - std::sin(tilt) * zr;
        px = xr;
        py = centreY - yt;
    }
    // How much a face with that normal faces the viewer (> 0: visible).
    double facing(double nx, double ny, double nz) const
    {
        const double c = std::cos(turn);
        const double s = std::sin(turn);
        const double zr = -s * nx + c * nz;
        return std::sin(tilt) * ny + std::cos(tilt) * zr;
    }
};

// This is half the cube's side, so the box is 21 pixels across.
constexpr double kGiftHalf = 10.5;

struct Face {
    // Normal, and the face's two in-plane axes (u across, v up the face).
    double n[3], u[3], v[3];
};
// The faces are front, right, back, left and top, in box space. Their drawing order does not
// matter, because only faces turned toward the viewer are drawn, and on a box those never overlap
// on screen.
constexpr std::array<Face, 5> kBoxFaces = {{
    {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
    {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
    {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
}};

// Adds the quad of face f between (u0, v0) and (u1, v1) in face units (-1..1).
void faceQuad(cairo_t* cr, const BoxView& view, const Face& f, double u0, double v0, double u1, double v1)
{
    // Each corner is kGiftHalf × (n + u0·u + v0·v). Face units of ±1 reach the face's edges, and
    // smaller values give a strip across it.
    const double corners[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    // A new sub-path, which cairo_line_to starts at the first corner, lets several quads share one
    // path. giftBow fills two quads at once for the cross on the lid.
    cairo_new_sub_path(cr);
    for (const auto& c : corners) {
        double p[3];
        for (int i = 0; i < 3; ++i)
            p[i] = kGiftHalf * (f.n[i] + c[0] * f.u[i] + c[1] * f.v[i]);
        double px, py;
        view.project(p[0], p[1], p[2], px, py);
        cairo_line_to(cr, px, py);
    }
    cairo_close_path(cr);
}

double faceLight(const BoxView& view, const Face& f)
{
    // The light is 0.55, plus up to 0.45 for how squarely the face looks at the viewer, plus 0.1
    // for the top. The top always gets 0.55 + 0.45 × 0.48 + 0.1 ≈ 0.87. The front at turn 0 gets
    // 0.55 + 0.45 × 0.88 ≈ 0.95. Callers cap the result at 1.
    return 0.55 + 0.45 * std::clamp(view.facing(f.n[0], f.n[1], f.n[2]), 0.0, 1.0) + (f.n[1] > 0 ? 0.1 : 0);
}

void giftBox(cairo_t* cr, const BoxView& view)
{
    for (const Face& f : kBoxFaces) {
        // Faces scoring 0.01 or less are skipped, so a face seen exactly edge-on is not drawn as a
        // sliver.
        if (view.facing(f.n[0], f.n[1], f.n[2]) <= 0.01)
            continue;
        faceQuad(cr, view, f, -1, -1, 1, 1);
        const double l = std::min(faceLight(view, f), 1.0);
        Paint::fillAndOutline(cr, {l, l, l, 1}, CreatureSprites::outline(), 1.5);
    }
}

void giftBow(cairo_t* cr, const BoxView& view)
{
    const Rgba line = CreatureSprites::outline();
    // The ribbon strips span ±0.24 face units, about 5 pixels of the 21-pixel face.
    const double band = 0.24;
    for (const Face& f : kBoxFaces) {
        if (view.facing(f.n[0], f.n[1], f.n[2]) <= 0.01)
            continue;
        const double l = std::min(faceLight(view, f), 1.0);
        cairo_new_path(cr);
        faceQuad(cr, view, f, -band, -1, band, 1);
        // Only the top gets the crosswise strip as well, so the ribbon crosses on the lid and runs
        // straight down each side.
        if (f.n[1] > 0)
            faceQuad(cr, view, f, -1, -band, 1, band);
        Paint::fillAndOutline(cr, {l, l, l, 1}, line, 1.2);
    }
    // Two loops standing on the lid along its u axis, and the knot.
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        // Each loop is 25 points that move out along x in half a cosine step, from the lid centre
        // to 0.7 × kGiftHalf ≈ 7.35, rising up to 8 above the lid and back down. Closing the path
        // returns along the lid. The loops are built in box space, so they turn with the box.
        for (int k = 0; k <= 24; ++k) {
            const double a = M_PI * k / 24;
            const double reach = 0.7 * kGiftHalf * (1 - std::cos(a)) * 0.5;
            double px, py;
            view.project(side * reach, kGiftHalf + 8 * std::sin(a), 0, px, py);
            cairo_line_to(cr, px, py);
        }
        cairo_close_path(cr);
        Paint::fillAndOutline(cr, {0.95, 0.95, 0.95, 1}, line, 1.4);
    }
    double kx, ky;
    // The knot sits 1 above the lid's centre.
    view.project(0, kGiftHalf + 1, 0, kx, ky);
    cairo_new_path(cr);
    cairo_arc(cr, kx, ky, 2.8, 0, 2 * M_PI);
    Paint::fillAndOutline(cr, kWhite, line, 1.2);
}

BoxView giftView(int frame)
{
    // A quarter turn per cycle: the box looks the same every 90 degrees.
    BoxView view;
    // At phase 0 the turn is π/8, where the front, left and top faces pass the facing test. A
    // further quarter turn is added over the cycle.
    view.turn = M_PI / 2 * CreatureSprites::cyclePhase(frame, kGiftFrames) + M_PI / 8;
    return view;
}

void drawGiftBoxes(SpriteSheet& sheet)
{
    sheet.addFrameGrid(kGiftSize, kGiftSize, kGiftFrames);
    for (int k = 0; k < kGiftFrames; ++k) {
        CreatureSprites::beginFrameAtOrigin(sheet, k);
        // Box frames and bow frames both call giftView with the same frame number, so each bow
        // frame lines up with the matching box frame.
        giftBox(sheet.context(), giftView(k));
        cairo_restore(sheet.context());
    }
}

void drawGiftBows(SpriteSheet& sheet)
{
    sheet.addFrameGrid(kGiftSize, kGiftSize, kGiftFrames);
    for (int k = 0; k < kGiftFrames; ++k) {
        CreatureSprites::beginFrameAtOrigin(sheet, k);
        giftBow(sheet.context(), giftView(k));
        cairo_restore(sheet.context());
    }
}

// ---------------------------------------------------------------- food

constexpr int kFoodSize = 40;
constexpr int kFoodKinds = 9;
// The outline colour is read once and shared by the food, the red herring and the eggs.
const Rgba kLine = CreatureSprites::outline();
constexpr double kFoodLine = 1.6;

// Draws a bone from (x0, y0) to (x1, y1) with two knobs at the far end. The two points must
// differ, because the knob offset divides by the bone's length.
void bone(cairo_t* cr, double x0, double y0, double x1, double y1)
{
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    Paint::setColor(cr, kLine);
    cairo_set_line_width(cr, 6.5);
    // A 6.5-wide dark stroke under a 3.5-wide cream stroke leaves a 1.5 outline on each side. The
    // round cap stays set for later strokes in the frame.
    cairo_stroke_preserve(cr);
    cairo_set_source_rgba(cr, 1, 0.97, 0.9, 1);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    const double len = std::hypot(dx, dy);
    // The knob offset is perpendicular to the bone and 2.6 long. For bone(2, -2, 13, -13) the
    // length is about 15.56 and (nx, ny) ≈ (1.84, 1.84), which puts the knobs near (14.84, -11.16)
    // and (11.16, -14.84).
    const double nx = -dy / len * 2.6;
    const double ny = dx / len * 2.6;
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        cairo_arc(cr, x1 + side * nx, y1 + side * ny, 3, 0, 2 * M_PI);
        Paint::fillAndOutline(cr, {1, 0.97, 0.9, 1}, kLine, 1.3);
    }
}

void drumstick(cairo_t* cr)
{
    // The bone goes first, so the meat drawn after it covers its near end.
    bone(cr, 2, -2, 13, -13);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, -4, 4);
    cairo_rotate(cr, -M_PI / 4);
    // The egg is built under the translation and rotation, kept after cairo_restore, and shaded in
    // frame coordinates.
    CreatureSprites::egg(cr, 0, 0, 19, 27);
    cairo_restore(cr);
    CreatureSprites::shadeAndOutline(cr, -6, 0, 16, Paint::argb(0xFFD9822B), kFoodLine);
}

void roastChicken(cairo_t* cr)
{
    for (int side = -1; side <= 1; side += 2)
        bone(cr, side * 8, -2, side * 15, -13);
    cairo_new_path(cr);
    CreatureSprites::ellipse(cr, 0, 4, 17, 12);
    CreatureSprites::shadeAndOutline(cr, -4, 0, 18, Paint::argb(0xFFE8902E), kFoodLine);
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        CreatureSprites::ellipse(cr, side * 8, -2, 6, 7);
        CreatureSprites::shadeAndOutline(cr, side * 8 - 2, -4, 7, Paint::argb(0xFFF0A040), kFoodLine);
    }
    // A plate under it.
    cairo_new_path(cr);
    CreatureSprites::ellipse(cr, 0, 15, 19, 3.5);
    Paint::fillAndOutline(cr, {0.9, 0.95, 1, 1}, kLine, 1.4);
}

void donut(cairo_t* cr)
{
    cairo_new_path(cr);
    // Tracing the inner circle the other way cuts the hole of radius 5.5.
    cairo_arc(cr, 0, 0, 16, 0, 2 * M_PI);
    cairo_arc_negative(cr, 0, 0, 5.5, 2 * M_PI, 0);
    CreatureSprites::shadeAndOutline(cr, -4, -4, 18, Paint::argb(0xFFE0A050), kFoodLine);
    cairo_new_path(cr);
    for (int k = 0; k <= 36; ++k) {
        const double a = 2 * M_PI * k / 36;
        // The icing has radius 13 with five bumps of 1.8 around the ring. The 37 points close the
        // loop, the last one repeating the first.
        const double r = 13 + 1.8 * std::sin(a * 5);
        cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
    }
    cairo_close_path(cr);
    // The icing's own hole, radius 7.5, is a separate sub-path traced backwards.
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, 0, 0, 7.5, 2 * M_PI, 0);
    Paint::fillAndOutline(cr, Paint::argb(0xFFFF7AC0), kLine, 1.2);
    // A fixed seed gives the same sprinkles on every run. The values are drawn in order, so adding
    // or moving a call to random shifts every sprinkle after it.
    DrawRandom random(77);
    const uint32_t colors[4] = {0xFFFFFFFF, 0xFF40C8FF, 0xFFFFE040, 0xFF60E060};
    for (int k = 0; k < 12; ++k) {
        const double a = random.uniform(0, 2 * M_PI);
        // Radii of 8.5 to 12.5 keep the sprinkles on the icing, between its hole and its wavy
        // edge.
        const double r = random.uniform(8.5, 12.5);
        cairo_save(cr);
        cairo_translate(cr, r * std::cos(a), r * std::sin(a));
        cairo_rotate(cr, random.uniform(0, M_PI));
        cairo_rectangle(cr, -1.6, -0.6, 3.2, 1.2);
        cairo_restore(cr);
        // The colours cycle through the four in turn, three sprinkles each.
        Paint::setColor(cr, Paint::argb(colors[k % 4]));
        cairo_fill(cr);
    }
    CreatureSprites::glint(cr, -8, -9, 2, 0.8);
}

void hotDog(cairo_t* cr)
{
    cairo_save(cr);
    // The whole hot dog is tilted by -0.5 radians until cairo_restore. The back half of the bun
    // goes first, then the sausage, the mustard, and the front half covering the sausage's lower
    // side.
    cairo_rotate(cr, -0.5);
    cairo_new_path(cr);
    Paint::roundedRect(cr, -17, -2, 34, 10, 5);
    CreatureSprites::shadeAndOutline(cr, 0, 0, 18, Paint::argb(0xFFF0B860), kFoodLine);
    cairo_new_path(cr);
    Paint::roundedRect(cr, -19, -6, 38, 8, 4);
    CreatureSprites::shadeAndOutline(cr, 0, -6, 18, Paint::argb(0xFFD8503A), kFoodLine);
    cairo_new_path(cr);
    cairo_move_to(cr, -13, -2);
    // Eight mustard segments, 3.3 wide, run from x = -13 to about 13.4, alternating between y = -5
    // and y = -2.
    for (int k = 0; k < 8; ++k)
        cairo_line_to(cr, -13 + (k + 1) * 3.3, k % 2 == 0 ? -5 : -2);
    cairo_set_source_rgba(cr, 1, 0.85, 0.1, 1);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    cairo_new_path(cr);
    Paint::roundedRect(cr, -17, 0, 34, 9, 4.5);
    CreatureSprites::shadeAndOutline(cr, 0, 2, 18, Paint::argb(0xFFF0B860), kFoodLine);
    cairo_restore(cr);
}

void pizza(cairo_t* cr)
{
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 17);
    cairo_line_to(cr, -15, -10);
    cairo_curve_to(cr, -6, -15, 6, -15, 15, -10);
    cairo_close_path(cr);
    Paint::fillAndOutline(cr, Paint::argb(0xFFFFD84A), kLine, kFoodLine);
    cairo_new_path(cr);
    cairo_move_to(cr, -16, -10);
    cairo_curve_to(cr, -6, -17, 6, -17, 16, -10);
    cairo_curve_to(cr, 6, -13, -6, -13, -16, -10);
    cairo_close_path(cr);
    cairo_new_path(cr);
    // The crust lies along the slice's wide end, drawn over the cheese's top edge.
    cairo_move_to(cr, -16, -9);
    cairo_curve_to(cr, -6, -19, 6, -19, 16, -9);
    cairo_line_to(cr, 14, -6);
    cairo_curve_to(cr, 6, -11, -6, -11, -14, -6);
    cairo_close_path(cr);
    Paint::fillAndOutline(cr, Paint::argb(0xFFD08A3A), kLine, kFoodLine);
    const double pepperoni[3][2] = {{-4, -3}, {5, -4}, {0, 6}};
    for (const auto& p : pepperoni) {
        cairo_new_path(cr);
        cairo_arc(cr, p[0], p[1], 3.3, 0, 2 * M_PI);
        Paint::fillAndOutline(cr, Paint::argb(0xFFD8303A), kLine, 1);
    }
    CreatureSprites::glint(cr, -6, -6, 1.4, 0.8);
}

void sandwich(cairo_t* cr)
{
    // Each layer holds a y offset and a colour. The colour is stored as a double, which holds any
    // 32-bit value exactly, and is converted back for Paint::argb.
    const double layers[4][2] = {{6, 0xFFF5E2B0}, {2, 0xFF60D050}, {-2, 0xFFE83A3A}, {-6, 0xFFFFD84A}};
    // The back slice of bread goes first, then the fillings as zigzag lines, then the front slice
    // over their upper part.
    cairo_new_path(cr);
    cairo_move_to(cr, -16, 12);
    cairo_line_to(cr, 16, 12);
    cairo_line_to(cr, 0, -14);
    cairo_close_path(cr);
    Paint::fillAndOutline(cr, Paint::argb(0xFFF5E2B0), kLine, kFoodLine);
    for (const auto& layer : layers) {
        cairo_new_path(cr);
        const double y = layer[0] + 2;
        // For the first layer y = 8, so its line runs between y 16 and 18 through 7 zigzag points
        // 4.7 apart.
        cairo_move_to(cr, -14 - y * 0.2, y + 8);
        for (int k = 0; k <= 6; ++k)
            cairo_line_to(cr, -14 + k * 4.7, y + 8 + (k % 2 == 0 ? 0 : 2));
        cairo_set_line_width(cr, 2.4);
        Paint::setColor(cr, Paint::argb(uint32_t(layer[1])));
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, -16, 6);
    cairo_line_to(cr, 16, 6);
    cairo_line_to(cr, 0, -18);
    cairo_close_path(cr);
    Paint::fillVertical(cr, -18, 6, Paint::argb(0xFFFFF0C8), Paint::argb(0xFFE8C080));
    Paint::setColor(cr, kLine);
    cairo_set_line_width(cr, kFoodLine);
    cairo_stroke(cr);
}

void iceCream(cairo_t* cr)
{
    cairo_new_path(cr);
    cairo_move_to(cr, -9, 0);
    cairo_line_to(cr, 9, 0);
    cairo_line_to(cr, 0, 18);
    cairo_close_path(cr);
    Paint::fillAndOutline(cr, Paint::argb(0xFFE0A050), kLine, kFoodLine);
    cairo_save(cr);
    cairo_move_to(cr, -9, 0);
    cairo_line_to(cr, 9, 0);
    cairo_line_to(cr, 0, 18);
    cairo_close_path(cr);
    // The cone's own path clips the waffle lines, so the diagonals can run past its sides.
    cairo_clip(cr);
    cairo_set_source_rgba(cr, 0.6, 0.35, 0.1, 0.7);
    cairo_set_line_width(cr, 1);
    // Six crossing pairs, 5 apart, are all stroked in one pass.
    for (int k = -3; k <= 2; ++k) {
        cairo_move_to(cr, k * 5 - 3, 0);
        cairo_line_to(cr, k * 5 + 9, 14);
        cairo_move_to(cr, k * 5 + 9, 0);
        cairo_line_to(cr, k * 5 - 3, 14);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 0, -3, 9, 0, 2 * M_PI);
    // The chocolate scoop sits lowest, the strawberry scoop above it and the cherry on top, each
    // covering the one before.
    CreatureSprites::shadeAndOutline(cr, -2, -5, 10, Paint::argb(0xFF8A4A2A), kFoodLine);
    cairo_new_path(cr);
    cairo_arc(cr, 0, -12, 8, 0, 2 * M_PI);
    CreatureSprites::shadeAndOutline(cr, -2, -14, 9, Paint::argb(0xFFFF9AC8), kFoodLine);
    cairo_new_path(cr);
    cairo_arc(cr, 2, -20, 2.8, 0, 2 * M_PI);
    Paint::fillAndOutline(cr, Paint::argb(0xFFE8203A), kLine, 1.2);
}

void cake(cairo_t* cr)
{
    // A wedge of layer cake with cream and a strawberry.
    cairo_new_path(cr);
    cairo_move_to(cr, -16, -2);
    cairo_line_to(cr, 14, -8);
    cairo_line_to(cr, 14, 12);
    cairo_line_to(cr, -16, 14);
    cairo_close_path(cr);
    Paint::fillAndOutline(cr, Paint::argb(0xFFF5D8A0), kLine, kFoodLine);
    cairo_new_path(cr);
    cairo_move_to(cr, -16, 5);
    cairo_line_to(cr, 14, 1);
    cairo_line_to(cr, 14, 4);
    cairo_line_to(cr, -16, 8);
    cairo_close_path(cr);
    Paint::setColor(cr, Paint::argb(0xFFFF5A8A));
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, -16, -2);
    cairo_line_to(cr, 14, -8);
    cairo_line_to(cr, 6, -14);
    cairo_line_to(cr, -20, -7);
    cairo_close_path(cr);
    Paint::fillAndOutline(cr, {1, 0.97, 0.95, 1}, kLine, kFoodLine);
    cairo_new_path(cr);
    CreatureSprites::egg(cr, -2, -15, 9, 10);
    CreatureSprites::shadeAndOutline(cr, -3, -16, 6, Paint::argb(0xFFE8203A), 1.3);
}

void burger(cairo_t* cr)
{
    cairo_new_path(cr);
    // The burger is built from the bottom up: bottom bun, patty, cheese with a drip, lettuce
    // zigzag, then the top bun.
    Paint::roundedRect(cr, -17, 6, 34, 9, 4);
    CreatureSprites::shadeAndOutline(cr, 0, 8, 18, Paint::argb(0xFFE8A050), kFoodLine);
    cairo_new_path(cr);
    Paint::roundedRect(cr, -18, 0, 36, 8, 4);
    CreatureSprites::shadeAndOutline(cr, 0, 2, 18, Paint::argb(0xFF7A3A1E), kFoodLine);
    cairo_new_path(cr);
    cairo_move_to(cr, -17, 0);
    cairo_line_to(cr, 17, 0);
    cairo_line_to(cr, 12, 5);
    cairo_line_to(cr, 6, 1);
    cairo_line_to(cr, -17, 1);
    cairo_close_path(cr);
    Paint::fillAndOutline(cr, Paint::argb(0xFFFFD020), kLine, 1.2);
    cairo_new_path(cr);
    cairo_move_to(cr, -18, -1);
    for (int k = 0; k <= 8; ++k)
        cairo_line_to(cr, -18 + k * 4.5, k % 2 == 0 ? -1 : 2);
    cairo_set_line_width(cr, 2.6);
    Paint::setColor(cr, Paint::argb(0xFF50C840));
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, -17, -1);
    cairo_curve_to(cr, -17, -19, 17, -19, 17, -1);
    cairo_close_path(cr);
    CreatureSprites::shadeAndOutline(cr, -4, -12, 20, Paint::argb(0xFFF0A040), kFoodLine);
    // A fixed seed places the seven sesame seeds the same way on every run.
    DrawRandom random(88);
    for (int k = 0; k < 7; ++k) {
        CreatureSprites::ellipse(cr, random.uniform(-11, 11), random.uniform(-11, -5), 1.2, 0.7);
        cairo_set_source_rgba(cr, 1, 0.97, 0.85, 1);
        cairo_fill(cr);
    }
}

void drawFood(SpriteSheet& sheet)
{
    // Worth more food and points from left to right, the roast (10 food) and
    // the burger ("Super size me!") being the big ones.
    void (*const kinds[kFoodKinds])(cairo_t*) = {drumstick, roastChicken, donut, hotDog, pizza,
                                                 sandwich,  iceCream,     cake,  burger};
    sheet.addFrameGrid(kFoodSize, kFoodSize, kFoodKinds);
    for (int k = 0; k < kFoodKinds; ++k) {
        CreatureSprites::beginFrameAtOrigin(sheet, k);
        kinds[k](sheet.context());
        cairo_restore(sheet.context());
    }
}

void drawRedHerring(SpriteSheet& sheet)
{
    sheet.addFrame(0, 0, kFoodSize, kFoodSize);
    CreatureSprites::beginFrameAtOrigin(sheet, 0);
    cairo_t* cr = sheet.context();
    // The whole fish is tilted by π/5 against the clock, which raises its head end at +x. Tail,
    // body and dorsal fin follow, then the eye and three pale arcs bulging toward the head.
    cairo_rotate(cr, -M_PI / 5);
    const Rgba red = Paint::argb(0xFFE8303A);
    cairo_new_path(cr);
    cairo_move_to(cr, -10, 0);
    cairo_line_to(cr, -19, -7);
    cairo_line_to(cr, -17, 0);
    cairo_line_to(cr, -19, 7);
    cairo_close_path(cr);
    Paint::fillAndOutline(cr, Paint::darker(red, 0.15), kLine, kFoodLine);
    cairo_new_path(cr);
    cairo_move_to(cr, -13, 0);
    cairo_curve_to(cr, -6, -9, 10, -9, 17, 0);
    cairo_curve_to(cr, 10, 8, -6, 8, -13, 0);
    cairo_close_path(cr);
    CreatureSprites::shadeAndOutline(cr, 0, -3, 16, red, kFoodLine);
    cairo_new_path(cr);
    cairo_move_to(cr, -2, -6);
    cairo_line_to(cr, 4, -11);
    cairo_line_to(cr, 7, -6);
    cairo_close_path(cr);
    Paint::fillAndOutline(cr, Paint::darker(red, 0.15), kLine, 1.2);
    CreatureSprites::eye(cr, 10, -1.5, 2.6, 0.3, 0, 0.8);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_set_line_width(cr, 1);
    for (int k = 0; k < 3; ++k) {
        cairo_new_path(cr);
        cairo_arc(cr, -4 + k * 4.5, 0, 4, -0.9, 0.9);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// ---------------------------------------------------------------- eggs

constexpr int kEggSize = 32;

// An egg lying along x, blunt end forward (+x): shots turn it to their
// heading, so a falling egg falls blunt end first.
void lyingEgg(cairo_t* cr, double length, double width)
{
    cairo_save(cr);
    // This rotation is the opposite of the egg ship's eggHull.
    cairo_rotate(cr, -M_PI / 2);
    CreatureSprites::egg(cr, 0, 0, width, length);
    cairo_restore(cr);
}

void speckles(cairo_t* cr, uint32_t seed, const Rgba& color)
{
    // Nine dots land at random within ±9 by ±6, and the seed fixes their layout.
    DrawRandom random(seed);
    for (int k = 0; k < 9; ++k) {
        cairo_new_path(cr);
        cairo_arc(cr, random.uniform(-9, 9), random.uniform(-6, 6), random.uniform(0.7, 1.5), 0, 2 * M_PI);
        Paint::setColor(cr, color);
        cairo_fill(cr);
    }
}

void plainEgg(cairo_t* cr, const Rgba& shell, const Rgba* spots, uint32_t seed)
{
    cairo_new_path(cr);
    lyingEgg(cr, 24, 18);
    Paint::fillBall(cr, -2, -4, 14, shell);
    if (spots) {
        cairo_save(cr);
        // Clipping to the egg keeps the speckles inside the shell. speckles replaces the path, so
        // the egg is rebuilt below for its outline. A null spots pointer skips all of this, and
        // seed then goes unused.
        cairo_clip_preserve(cr);
        speckles(cr, seed, *spots);
        cairo_restore(cr);
        cairo_new_path(cr);
        lyingEgg(cr, 24, 18);
    }
    Paint::setColor(cr, kLine);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    CreatureSprites::glint(cr, -2, -4.5, 2.2, 0.9);
}

void bombEgg(cairo_t* cr)
{
    // The egg ships' and bosses' hard-boiled shot: a steel egg with a
    // yellow and black band.
    cairo_new_path(cr);
    lyingEgg(cr, 24, 18);
    Paint::fillBall(cr, -2, -4, 14, Paint::argb(0xFF6A7488));
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    // A yellow band runs from x -2 to 4, then seven black slanted stripes are laid on it in one
    // fill. The clip keeps both inside the shell.
    cairo_rectangle(cr, -2, -12, 6, 24);
    Paint::setColor(cr, Paint::argb(0xFFFFD020));
    cairo_fill(cr);
    for (int k = -3; k <= 3; ++k) {
        cairo_move_to(cr, -2, k * 4);
        cairo_line_to(cr, 4, k * 4 - 3);
        cairo_line_to(cr, 4, k * 4 - 1);
        cairo_line_to(cr, -2, k * 4 + 2);
        cairo_close_path(cr);
    }
    Paint::setColor(cr, kLine);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    lyingEgg(cr, 24, 18);
    Paint::setColor(cr, kLine);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    CreatureSprites::glint(cr, -5, -4.5, 2, 0.9);
}

void drawEggs(SpriteSheet& sheet)
{
    // The four frames match the recipe's 4 by 1 cells.
    sheet.addFrameGrid(kEggSize, kEggSize, 4);
    const Rgba brownSpots = {0.55, 0.3, 0.15, 0.6};
    const Rgba blueSpots = {0.2, 0.35, 0.55, 0.6};
    for (int k = 0; k < 4; ++k) {
        CreatureSprites::beginFrameAtOrigin(sheet, k);
        cairo_t* cr = sheet.context();
        switch (k) {
        case 0:
            // Frame 0 is plain white, 1 brown speckled, 2 blue speckled and 3 the bomb egg. Seeds
            // 11 and 12 give the two speckled eggs different patterns.
            plainEgg(cr, {1, 0.98, 0.94, 1}, nullptr, 0);
            break;
        case 1:
            plainEgg(cr, Paint::argb(0xFFE0A070), &brownSpots, 11);
            break;
        case 2:
            plainEgg(cr, Paint::argb(0xFFB8E8F8), &blueSpots, 12);
            break;
        default:
            bombEgg(cr);
            break;
        }
        cairo_restore(cr);
    }
}

// The broken egg on the ground, frame by frame: it lands, cracks, bursts,
// spreads into a puddle with its yolk, and fades.
constexpr int kBreakFrames = 8;
constexpr int kBreakWidth = 64;
constexpr int kBreakHeight = 40;

void shellShard(cairo_t* cr, double x, double y, double angle, double size)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_new_path(cr);
    cairo_move_to(cr, -size, 0);
    cairo_curve_to(cr, -size, -size * 1.3, size, -size * 1.3, size, 0);
    cairo_line_to(cr, size * 0.5, -size * 0.3);
    cairo_line_to(cr, 0, 0);
    cairo_line_to(cr, -size * 0.5, -size * 0.3);
    cairo_close_path(cr);
    Paint::fillAndOutline(cr, {1, 0.98, 0.94, 1}, kLine, 1.4);
    cairo_restore(cr);
}

void eggBreak(cairo_t* cr, int frame)
{
    const double ground = 8;
    if (frame <= 1) {
        // Landing: squashed on the ground; then cracked.
        const double squash = frame == 0 ? 0.9 : 0.78;
        cairo_save(cr);
        cairo_translate(cr, 0, ground);
        cairo_scale(cr, 1 / squash, squash);
        cairo_new_path(cr);
        CreatureSprites::egg(cr, 0, -12, 18, 24);
        cairo_restore(cr);
        CreatureSprites::shadeAndOutline(cr, -3, ground - 14, 14, {1, 0.98, 0.94, 1}, 1.8);
        if (frame == 1) {
            cairo_new_path(cr);
            cairo_move_to(cr, -10, ground - 9);
            cairo_line_to(cr, -5, ground - 13);
            cairo_line_to(cr, -1, ground - 9);
            cairo_line_to(cr, 3, ground - 14);
            cairo_line_to(cr, 7, ground - 9);
            cairo_line_to(cr, 10, ground - 12);
            Paint::setColor(cr, kLine);
            cairo_set_line_width(cr, 1.4);
            cairo_stroke(cr);
        }
        return;
    }
    // Splat: the white spreads, the yolk sits in it, shell bits fly off and
    // come to rest; the last frames fade.
    const double spread = std::min(1.0, 0.45 + 0.18 * (frame - 2));
    const double fade = frame <= 5 ? 1.0 : (frame == 6 ? 0.6 : 0.25);
    // Drawing into a group and painting it once with alpha fades the splat as one picture, so
    // overlapping parts do not show through each other.
    cairo_push_group(cr);
    cairo_new_path(cr);
    for (int k = 0; k <= 40; ++k) {
        const double a = 2 * M_PI * k / 40;
        const double wobble = 1 + 0.15 * std::sin(a * 5 + 1) + 0.08 * std::sin(a * 9);
        // The white is a wobbly ellipse, 28 by 7 times the spread, centred on the ground line.
        cairo_line_to(cr, 28 * spread * wobble * std::cos(a), ground + 7 * spread * wobble * std::sin(a));
    }
    cairo_close_path(cr);
    Paint::fillAndOutline(cr, {1, 1, 1, 0.92}, kLine, 1.4);
    cairo_new_path(cr);
    // The yolk grows and shifts down a little as the white spreads.
    CreatureSprites::ellipse(cr, 0, ground - 2 + 2 * spread, 7 + 2 * spread, 5 + spread);
    CreatureSprites::shadeAndOutline(cr, -2, ground - 3, 8, Paint::argb(0xFFFFB820), 1.4);
    CreatureSprites::glint(cr, -3, ground - 4, 1.8, 0.9);
    // The shards fly out 0.5, 1 and then 1.2 of their reach, and rise 8, 6 and then 0 above the
    // ground. So they are in the air in frames 2 and 3 and rest from frame 4 on. In frame 2 the
    // left shard is at x = -14, y = -2.
    const double fly = frame == 2 ? 0.5 : (frame == 3 ? 1.0 : 1.2);
    const double rise = frame == 2 ? 8 : (frame == 3 ? 6 : 0);
    shellShard(cr, -10 - 8 * fly, ground - rise - 2, -0.3 - 0.4 * fly, 3.5);
    shellShard(cr, 10 + 8 * fly, ground - rise - 3, 0.4 + 0.4 * fly, 4);
    cairo_pop_group_to_source(cr);
    // With a fade of 1, the group is painted unchanged.
    cairo_paint_with_alpha(cr, fade);
}

void drawEggBreaks(SpriteSheet& sheet)
{
    // The eight 64 by 40 frames fit the recipe's 4 by 2 cells.
    sheet.addFrameGrid(kBreakWidth, kBreakHeight, kBreakFrames);
    for (int k = 0; k < kBreakFrames; ++k) {
        CreatureSprites::beginFrameAtOrigin(sheet, k);
        eggBreak(sheet.context(), k);
        cairo_restore(sheet.context());
    }
}

void drawIntroEgg(SpriteSheet& sheet)
{
    sheet.addFrame(0, 0, 128, 160);
    CreatureSprites::beginFrameAtOrigin(sheet, 0);
    cairo_t* cr = sheet.context();
    cairo_new_path(cr);
    CreatureSprites::egg(cr, 0, 2, 112, 148);
    Paint::fillBall(cr, -22, -26, 100, {1, 0.98, 0.93, 1});
    cairo_save(cr);
    cairo_clip_preserve(cr);
    // A fixed seed scatters the 30 faint blotches the same way on every run, and the clip keeps
    // them on the shell.
    DrawRandom random(0xE66);
    for (int k = 0; k < 30; ++k) {
        cairo_new_path(cr);
        CreatureSprites::ellipse(cr, random.uniform(-55, 55), random.uniform(-70, 75), random.uniform(1.5, 4),
                                 random.uniform(1.5, 3));
        cairo_set_source_rgba(cr, 0.75, 0.6, 0.45, 0.35);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // The clip also cleared the path, so the egg is built again for its 4-wide outline.
    cairo_new_path(cr);
    CreatureSprites::egg(cr, 0, 2, 112, 148);
    Paint::setColor(cr, kLine);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // The highlight is filled after the outline, so it sits on top of it.
    CreatureSprites::ellipse(cr, -28, -36, 10, 18);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace

std::vector<SpriteRecipe> CreatureSprites::pickups()
{
    // In each entry, the last two numbers are the cell size times the sheet's columns and rows.
    // Each grid holds at least its frame count: coin and atom 6 by 3 for 17, gift box and bow 5 by
    // 3 for 13, food 5 by 2 for 9.
    return {
        {"gfx/coin.tga",
         "The spinning coin in white and greys, tinted copper (100), silver (1000) or gold (10000) by its type; "
         "frames 0 to 15 spin half a turn (the last frame, a copy of the first, is never shown).",
         drawCoins, kCoinSize * 6, kCoinSize * 3},
        {"gfx/giftbox.tga",
         "The gift's box, white and grey (tinted with the weapon's colour), turning a quarter turn over frames 0 "
         "to 11; frame 12 repeats frame 0 and is never shown.",
         drawGiftBoxes, kGiftSize * 5, kGiftSize * 3},
        {"gfx/giftbow.tga",
         "The gift's ribbon and bow over the box, one frame per box frame, white (tinted with the weapon's "
         "second colour).",
         drawGiftBows, kGiftSize * 5, kGiftSize * 3},
        {"gfx/atom.tga",
         "The atom power-up: a nucleus with three electrons on their orbits, frames 0 to 15 one round; the last "
         "frame repeats the first and is never shown. A halo in the reserved player's colour goes under it.",
         drawAtoms, kAtomSize * 6, kAtomSize * 3},
        {"gfx/food.tga",
         "Food by type, \"food:0\" to \":8\": drumstick, roast chicken (worth 10), doughnut, hot dog, pizza slice, "
         "sandwich, ice cream, cake, and the big burger (\"Super size me!\"). The pick-up spins.",
         drawFood, kFoodSize * 5, kFoodSize * 2},
        {"gfx/redherring.tga", "\"redherring:0\": the red herring that replaces \"food:0\" when that unlockable is on.",
         drawRedHerring, kFoodSize, kFoodSize},
        {"gfx/egg.tga",
         "Eggs, lying along +x blunt end first (turned to their flight): \"egg:0\" the white egg the birds lay, "
         "\":1\" brown and \":2\" blue speckled (unused by the waves), \":3\" the steel egg with a hazard band "
         "that the egg ship, the UFO's egg tubes and the clothed big bird fire.",
         drawEggs, kEggSize * 4, kEggSize},
        {"gfx/eggbreak.tga",
         "An egg breaking on the ground, played once: lands, cracks, bursts into white and yolk, spreads, "
         "fades (frame trunc(progress x (n - 1))).",
         drawEggBreaks, kBreakWidth * 4, kBreakHeight * 2},
        {"gfx/introEgg.tga",
         "\"introEgg:0\": the big egg of the opening story that flies at the viewer and splats on the glass "
         "(centred, anchor 5).",
         drawIntroEgg, 128, 160},
    };
}
