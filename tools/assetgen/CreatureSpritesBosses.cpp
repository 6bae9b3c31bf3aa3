// The saucers and the machine and monster bosses: the small flying saucer,
// the UFO boss with its tentacle arms and the guns at their tips, the brood
// mother (a giant egg that cracks a little more at every kill) and the
// rolling sphere ship.

#include "CreatureSprites.h"
#include "DrawRandom.h"

#include <cmath>

namespace {

// The glass's alpha of 0.55 lets the pilot under the dome show through.
const Rgba kSteel = {0.7, 0.78, 0.86, 1};
const Rgba kGlass = {0.45, 0.95, 1, 0.55};

// A little Zorbel head peeking out of a cockpit, for the pilots.
void pilotHead(cairo_t* cr, double x, double y, double radius, const Rgba& feathers)
{
    const Rgba line = CreatureSprites::outline();
    // Three crest feathers, ellipses rotated by −0.4, 0 and 0.4 around points above the head,
    // share one path and are filled together. They are drawn before the head, so the head covers
    // their bases. Line widths scale with radius, so the pilot looks the same at any size.
    cairo_new_path(cr);
    for (int k = -1; k <= 1; ++k) {
        cairo_save(cr);
        cairo_translate(cr, x + k * radius * 0.3, y - radius * 0.8);
        cairo_rotate(cr, k * 0.4);
        CreatureSprites::ellipse(cr, 0, -radius * 0.35, radius * 0.22, radius * 0.45);
        cairo_restore(cr);
    }
    Paint::fillAndOutline(cr, {1, 0.3, 0.3, 1}, line, radius * 0.12);
    // A fresh path keeps the head circle from joining the feather ellipses.
    cairo_new_path(cr);
    cairo_arc(cr, x, y, radius, 0, 2 * M_PI);
    CreatureSprites::shadeAndOutline(cr, x, y, radius, feathers, radius * 0.12);
    // Both pupils look down and inward, toward the middle of the face.
    CreatureSprites::eye(cr, x - radius * 0.38, y - radius * 0.15, radius * 0.32, 0.3, 0.3, radius * 0.08);
    CreatureSprites::eye(cr, x + radius * 0.38, y - radius * 0.15, radius * 0.32, -0.3, 0.3, radius * 0.08);
    cairo_new_path(cr);
    cairo_move_to(cr, x - radius * 0.22, y + radius * 0.25);
    cairo_line_to(cr, x + radius * 0.22, y + radius * 0.25);
    cairo_line_to(cr, x, y + radius * 0.6);
    cairo_close_path(cr);
    Paint::fillAndOutline(cr, {1, 0.65, 0.12, 1}, line, radius * 0.08);
}

// A round lamp that glows when lit.
void lamp(cairo_t* cr, double x, double y, double radius, const Rgba& color, bool bLit)
{
    // The halo, three times the lamp's radius, goes under the glass. A lit lamp gets lighter
    // glass, an unlit one darker.
    if (bLit)
        Paint::softDisc(cr, x, y, radius * 3, Paint::withAlpha(color, 0.55));
    cairo_new_path(cr);
    cairo_arc(cr, x, y, radius, 0, 2 * M_PI);
    const Rgba glass = bLit ? Paint::lighter(color, 0.5) : Paint::darker(color, 0.55);
    Paint::fillAndOutline(cr, glass, CreatureSprites::outline(), 1.2);
}

// A saucer: hull disc, glass dome with a pilot and a ring of lamps whose lit
// one moves on with phase 0..1.
struct Saucer {
    // The full width of the rim.
    double width;
    // The rim's height. The rim is centred a quarter of it below the origin.
    double hullHeight;
    double domeRadius;
    // The number of lamps along the front of the rim.
    int lamps;
    Rgba hull;
    Rgba lampColor;
};

// Parts are drawn back to front: the bowl underneath, the dark inside of the dome, the pilot, the
// glass over the pilot, then the rim and its lamps. For the UFO (188 × 44), rx is 94, ry is 22 and
// the rim centre is y 11.
void drawSaucer(cairo_t* cr, const Saucer& s, double phase, double line)
{
    const Rgba outline = CreatureSprites::outline();
    const double rx = s.width / 2;
    const double ry = s.hullHeight / 2;
    const double y = ry * 0.5;
    // Underside bowl with the tractor light.
    cairo_new_path(cr);
    CreatureSprites::ellipse(cr, 0, y + ry * 0.6, rx * 0.55, ry * 0.9);
    Paint::fillAndOutline(cr, Paint::darker(s.hull, 0.35), outline, line);
    Paint::softDisc(cr, 0, y + ry * 1.3, rx * 0.3, {0.6, 1, 0.9, 0.6});
    // Dome behind the rim.
    cairo_new_path(cr);
    // With y pointing down, π to 2π is the upper half of the circle. The dome is a half disc
    // resting on y − 0.3 ry.
    cairo_arc(cr, 0, y - ry * 0.3, s.domeRadius, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    Paint::setColor(cr, {0.1, 0.25, 0.35, 1});
    cairo_fill(cr);
    // The pilot's head is 0.42 of the dome's radius, centred 0.38 of it above the dome's base.
    pilotHead(cr, 0, y - ry * 0.3 - s.domeRadius * 0.38, s.domeRadius * 0.42, Paint::argb(0xFFF6EEDC));
    cairo_new_path(cr);
    // The same half disc again, this time translucent glass over the pilot. fill_preserve keeps
    // the path for the outline.
    cairo_arc(cr, 0, y - ry * 0.3, s.domeRadius, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    Paint::setColor(cr, kGlass);
    cairo_fill_preserve(cr);
    Paint::setColor(cr, outline);
    cairo_set_line_width(cr, line);
    cairo_stroke(cr);
    // The stroke cleared the path, so the highlight ellipse starts one of its own.
    CreatureSprites::ellipse(cr, -s.domeRadius * 0.4, y - ry * 0.3 - s.domeRadius * 0.6, s.domeRadius * 0.22,
                             s.domeRadius * 0.12);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
    cairo_fill(cr);
    // The rim.
    cairo_new_path(cr);
    // The rim comes after the dome and bowl, so it covers their edges where they meet it.
    CreatureSprites::ellipse(cr, 0, y, rx, ry);
    Paint::fillVertical(cr, y - ry, y + ry, Paint::lighter(s.hull, 0.5), Paint::darker(s.hull, 0.3));
    Paint::setColor(cr, outline);
    cairo_set_line_width(cr, line);
    cairo_stroke(cr);
    cairo_new_path(cr);
    CreatureSprites::ellipse(cr, 0, y - ry * 0.25, rx * 0.82, ry * 0.45);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_set_line_width(cr, line * 0.6);
    cairo_stroke(cr);
    // Lamps round the rim's front; one runs along with the phase.
    for (int k = 0; k < s.lamps; ++k) {
        // Angles run from 0 to π, offset by half a step. With y pointing down, sin is positive, so
        // the lamps lie along the rim's lower, front half, with lamp 0 at the left.
        const double a = M_PI * (k + 0.5) / s.lamps;
        const double x = -rx * 0.86 * std::cos(a);
        const double ly = y + ry * 0.45 * std::sin(a);
        // Counts how far, in lamps, the phase position lies past lamp k, wrapped into 0 to lamps.
        // Adding 2 × lamps keeps fmod's argument positive. With 9 lamps at phase 0, lamp 0 gives 0
        // and lamp 8 gives 1, so both are lit. At phase 2/7, only lamp 2 (0.571) is.
        const double lit = std::fmod(phase * s.lamps - k + s.lamps * 2, double(s.lamps));
        lamp(cr, x, ly, ry * 0.22, s.lampColor, lit < 1.5);
    }
}

// Eight 208 × 120 cells. The recipe's sheet is four cells wide and two high.
constexpr int kUfoFrames = 8;
constexpr int kUfoWidth = 208;
constexpr int kUfoHeight = 120;

void drawUfo(SpriteSheet& sheet)
{
    sheet.addFrameGrid(kUfoWidth, kUfoHeight, kUfoFrames);
    // The fields in order: width 188, hull height 44, dome radius 44, 9 lamps, then hull and lamp
    // colours.
    const Saucer ufo = {188, 44, 44, 9, Paint::argb(0xFF7FB8C8), Paint::argb(0xFFFF4AD8)};
    for (int k = 0; k < kUfoFrames; ++k) {
        CreatureSprites::beginFrameAtOrigin(sheet, k);
        cairo_t* cr = sheet.context();
        cairo_translate(cr, 0, 6);
        drawSaucer(cr, ufo, CreatureSprites::cyclePhase(k, kUfoFrames), 3);
        // Rivets and two side engines that pulse with the cycle.
        for (int side = -1; side <= 1; side += 2) {
            // Glow runs 0 to 1 once per cycle, and the engines' alpha runs from 0.35 to 0.8. The
            // +side offset of ±1 radian puts the two engines 2 radians out of step. They sit at x
            // ±88, near the rim's ends at ±94.
            const double glow = 0.5 + 0.5 * std::sin(2 * M_PI * CreatureSprites::cyclePhase(k, kUfoFrames) + side);
            Paint::softDisc(cr, side * 88, 14, 14, {0.6, 1, 0.4, 0.35 + 0.45 * glow});
        }
        cairo_restore(cr);
    }
}

// A tentacle arm along +x from the root at the frame's left middle, thinning
// to the tip, with rings and suckers; the gun sits at its tip.
void tentacle(cairo_t* cr, double length, double thickness, const Rgba& skin, const Rgba& suckers)
{
    const Rgba line = CreatureSprites::outline();
    const double h = thickness / 2;
    // The body tapers from full thickness at the root to 0.45 of it near the tip. The tip rounds
    // out to length + 1.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -h);
    cairo_curve_to(cr, length * 0.5, -h * 0.9, length * 0.8, -h * 0.55, length - 2, -h * 0.45);
    cairo_curve_to(cr, length + 1, -h * 0.4, length + 1, h * 0.4, length - 2, h * 0.45);
    cairo_curve_to(cr, length * 0.8, h * 0.55, length * 0.5, h * 0.9, 0, h);
    cairo_close_path(cr);
    Paint::fillVertical(cr, -h, h, Paint::lighter(skin, 0.35), Paint::darker(skin, 0.3));
    Paint::setColor(cr, line);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Eight rings sit at x = length × k / 9.5, and their size shrinks linearly along the arm. For
    // length 142 and thickness 26, ring 8 is at x ≈ 119.6 with r ≈ 13 × 0.579 ≈ 7.5.
    for (int k = 1; k < 9; ++k) {
        const double x = length * k / 9.5;
        const double r = h * (1 - 0.5 * x / length);
        cairo_new_path(cr);
        cairo_move_to(cr, x, -r * 0.9);
        cairo_curve_to(cr, x + r * 0.3, -r * 0.3, x + r * 0.3, r * 0.3, x, r * 0.9);
        cairo_set_source_rgba(cr, line.r, line.g, line.b, 0.35);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        // A sucker lies below and just right of each ring. The stroke before it cleared the path.
        CreatureSprites::ellipse(cr, x + r * 0.55, r * 0.45, r * 0.24, r * 0.2);
        Paint::setColor(cr, suckers);
        cairo_fill(cr);
    }
}

void drawTentacles(SpriteSheet& sheet)
{
    // Frame 0 the long purple arm of the beam and laser guns, frame 1 the
    // shorter green one.
    sheet.addFrame(0, 0, 144, 30);
    // The second strip lies under the first, at y 30, which makes the sheet 144 × 54.
    sheet.addFrame(0, 30, 112, 24);
    sheet.beginFrame(0);
    // Moves y 0 to the strip's middle, half of its 30-pixel height. Frame 1 below uses 12, half of
    // 24.
    cairo_translate(sheet.context(), 0, 15);
    // Lengths of 142 and 110 leave room inside the 144- and 112-wide frames for the tip's 1-pixel
    // bulge.
    tentacle(sheet.context(), 142, 26, Paint::argb(0xFFA050E0), Paint::argb(0xFFFFB8F0));
    cairo_restore(sheet.context());
    sheet.beginFrame(1);
    cairo_translate(sheet.context(), 0, 12);
    tentacle(sheet.context(), 110, 21, Paint::argb(0xFF4CC860), Paint::argb(0xFFE8FFB0));
    cairo_restore(sheet.context());
}

// The ball joint every gun sits on, behind its centre.
void gunMount(cairo_t* cr, const Rgba& metal)
{
    cairo_new_path(cr);
    // The ball spans x −29 to −7, behind the muzzle that points along +x.
    cairo_arc(cr, -18, 0, 11, 0, 2 * M_PI);
    CreatureSprites::shadeAndOutline(cr, -18, 0, 11, metal, 2);
}

void barrel(cairo_t* cr, double x0, double x1, double half, const Rgba& metal)
{
    cairo_new_path(cr);
    // A bar from x0 to x1, 2 × half tall, with corners rounded at half / 2.
    Paint::roundedRect(cr, x0, -half, x1 - x0, 2 * half, half * 0.5);
    Paint::fillVertical(cr, -half, half, Paint::lighter(metal, 0.5), Paint::darker(metal, 0.35));
    Paint::setColor(cr, CreatureSprites::outline());
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void laserCannon(cairo_t* cr)
{
    gunMount(cr, kSteel);
    barrel(cr, -14, 32, 6, kSteel);
    for (int k = 0; k < 3; ++k) {
        cairo_new_path(cr);
        // Three green bands at x −6, 4 and 14, each 6 wide and 20 tall, cross the 12-tall barrel.
        Paint::roundedRect(cr, -6 + k * 10, -10, 6, 20, 2);
        Paint::fillAndOutline(cr, Paint::argb(0xFF40FF00), CreatureSprites::outline(), 1.5);
    }
    // The muzzle glow sits at x 33, just past the barrel's end at 32.
    Paint::softDisc(cr, 33, 0, 8, {0.5, 1, 0.3, 0.8});
}

void beamEmitter(cairo_t* cr)
{
    gunMount(cr, kSteel);
    cairo_new_path(cr);
    // A housing that widens from 16 tall at the root to 32 at x 22. The red tip then points out to
    // x 34.
    cairo_move_to(cr, -12, -8);
    cairo_line_to(cr, 22, -16);
    cairo_line_to(cr, 22, 16);
    cairo_line_to(cr, -12, 8);
    cairo_close_path(cr);
    Paint::fillVertical(cr, -16, 16, Paint::lighter(kSteel, 0.4), Paint::darker(kSteel, 0.4));
    Paint::setColor(cr, CreatureSprites::outline());
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 22, -12);
    cairo_line_to(cr, 34, 0);
    cairo_line_to(cr, 22, 12);
    cairo_close_path(cr);
    Paint::fillAndOutline(cr, Paint::argb(0xFFFF3030), CreatureSprites::outline(), 2);
    Paint::softDisc(cr, 28, 0, 10, {1, 0.5, 0.4, 0.7});
}

void eggTube(cairo_t* cr)
{
    gunMount(cr, kSteel);
    barrel(cr, -12, 20, 11, Paint::argb(0xFFE8C040));
    cairo_new_path(cr);
    // A dark opening at the gold barrel's mouth, with the pale end of an egg inside it.
    CreatureSprites::ellipse(cr, 20, 0, 4, 11);
    Paint::fillAndOutline(cr, {0.15, 0.1, 0.2, 1}, CreatureSprites::outline(), 2);
    cairo_new_path(cr);
    CreatureSprites::ellipse(cr, 19, 0, 2.5, 6);
    cairo_set_source_rgba(cr, 1, 1, 0.95, 1);
    cairo_fill(cr);
}

void twinCannon(cairo_t* cr)
{
    gunMount(cr, kSteel);
    // Three barrels in all: one on the centre line, then one at −9 and one at +9. The save/restore
    // undoes the net translation of +9.
    barrel(cr, -10, 28, 4, kSteel);
    cairo_save(cr);
    cairo_translate(cr, 0, -9);
    barrel(cr, -10, 28, 4, kSteel);
    cairo_translate(cr, 0, 18);
    barrel(cr, -10, 28, 4, kSteel);
    cairo_restore(cr);
}

void boltProjector(cairo_t* cr)
{
    gunMount(cr, kSteel);
    for (int side = -1; side <= 1; side += 2) {
        // Two curved prongs, mirrored by side, with the purple glow and orb between them.
        cairo_new_path(cr);
        cairo_move_to(cr, -6, side * 4);
        cairo_curve_to(cr, 10, side * 16, 26, side * 14, 32, side * 7);
        cairo_line_to(cr, 26, side * 5);
        cairo_curve_to(cr, 18, side * 8, 8, side * 6, -6, side * 1);
        cairo_close_path(cr);
        Paint::fillAndOutline(cr, kSteel, CreatureSprites::outline(), 2);
    }
    Paint::softDisc(cr, 14, 0, 14, {0.7, 0.3, 1, 0.7});
    cairo_new_path(cr);
    cairo_arc(cr, 12, 0, 7, 0, 2 * M_PI);
    CreatureSprites::shadeAndOutline(cr, 12, 0, 7, Paint::argb(0xFFB050FF), 1.5);
}

void drawGuns(SpriteSheet& sheet)
{
    // Frame index = the gun class's number: 0 green laser, 1 red beam, 2 egg
    // tube, 4 purple bolts; 3 has no class and is a plain twin cannon.
    void (*const guns[5])(cairo_t*) = {laserCannon, beamEmitter, eggTube, twinCannon, boltProjector};
    // Five 72 × 40 cells. The recipe's sheet, 360 × 40, holds them in one row. Array index k is
    // frame index k.
    sheet.addFrameGrid(72, 40, 5);
    for (int k = 0; k < 5; ++k) {
        CreatureSprites::beginFrameAtOrigin(sheet, k);
        guns[k](sheet.context());
        cairo_restore(sheet.context());
    }
}

// Eight 64 × 44 cells on a sheet four cells wide and two high (256 × 88).
constexpr int kSaucerFrames = 8;
constexpr int kSaucerWidth = 64;
constexpr int kSaucerHeight = 44;

void drawFlyingSaucer(SpriteSheet& sheet)
{
    sheet.addFrameGrid(kSaucerWidth, kSaucerHeight, kSaucerFrames);
    // Width 60, hull height 16, dome radius 15 and 5 lamps. The outline of 1.8 is thinner than the
    // UFO's 3.
    const Saucer saucer = {60, 16, 15, 5, Paint::argb(0xFFC8CCD8), Paint::argb(0xFFFFE040)};
    for (int k = 0; k < kSaucerFrames; ++k) {
        CreatureSprites::beginFrameAtOrigin(sheet, k);
        cairo_translate(sheet.context(), 0, 3);
        drawSaucer(sheet.context(), saucer, CreatureSprites::cyclePhase(k, kSaucerFrames), 1.8);
        cairo_restore(sheet.context());
    }
}

// The egg is centred 16 below the origin and spans y −91 to 123 and x ±92, inside the 224 × 256
// frame.
constexpr int kBroodWidth = 224;
constexpr int kBroodHeight = 256;
constexpr double kBroodY = 16;
constexpr double kBroodEggWidth = 184;
constexpr double kBroodEggHeight = 214;

// Parts are drawn back to front: feet and wings, the egg shell, speckles and band clipped to the
// shell, the shell's outline, then the face, hair and glint.
void broodMother(cairo_t* cr)
{
    const Rgba line = CreatureSprites::outline();
    const Rgba shell = Paint::argb(0xFFFFF0D8);
    // Little orange feet and stubby wings behind the egg.
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        // The foot ellipses sit at (±40, 124). Their shading centre is 4 above that.
        CreatureSprites::ellipse(cr, side * 40, kBroodY + 108, 24, 12);
        CreatureSprites::shadeAndOutline(cr, side * 40, kBroodY + 104, 24, Paint::argb(0xFFFF9A1E), 3);
        cairo_save(cr);
        // Each wing pivots at (±66, 26) and is tilted ±0.5 radians. Its ellipse lies 10 further
        // out.
        cairo_translate(cr, side * 66, kBroodY + 10);
        cairo_rotate(cr, side * 0.5);
        cairo_new_path(cr);
        CreatureSprites::ellipse(cr, side * 10, 0, 20, 30);
        CreatureSprites::shadeAndOutline(cr, side * 10, -8, 30, Paint::argb(0xFFFF7AB8), 3);
        cairo_restore(cr);
    }
    cairo_new_path(cr);
    CreatureSprites::egg(cr, 0, kBroodY, kBroodEggWidth, kBroodEggHeight);
    Paint::fillBall(cr, -30, kBroodY - 30, 150, shell);
    cairo_save(cr);
    // As on the big bird's body, the clip uses the egg path still current after fillBall.
    cairo_clip(cr);
    // Violet speckles and a pink band round the middle.
    DrawRandom random(0xB00D);
    // The fixed seed makes the speckles the same on every run and thread. Each speckle draws x, y
    // and r in that order, so changing the count or order moves every later speckle. Speckles
    // outside the egg are hidden by the clip.
    for (int k = 0; k < 40; ++k) {
        const double x = random.uniform(-95, 95);
        const double y = random.uniform(-100, 130);
        const double r = random.uniform(2.5, 7);
        cairo_new_path(cr);
        CreatureSprites::ellipse(cr, x, y, r, r * 0.8);
        cairo_set_source_rgba(cr, 0.6, 0.3, 0.75, 0.55);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    // A zigzag band from x −120 to 120, with its top edge alternating between y 70 and 58 every 20
    // pixels and its bottom between 92 and 80. It is wider than the egg and is cut by the clip.
    cairo_move_to(cr, -120, 70);
    for (int k = 0; k <= 12; ++k)
        cairo_line_to(cr, -120 + k * 20, k % 2 == 0 ? 70 : 58);
    for (int k = 12; k >= 0; --k)
        cairo_line_to(cr, -120 + k * 20, k % 2 == 0 ? 92 : 80);
    cairo_close_path(cr);
    Paint::fillAndOutline(cr, Paint::argb(0xFFFF5FA8), line, 2.5);
    cairo_restore(cr);
    // The restore lifted the clip, and the band's fill consumed its path, so the egg is rebuilt
    // for the outline.
    cairo_new_path(cr);
    CreatureSprites::egg(cr, 0, kBroodY, kBroodEggWidth, kBroodEggHeight);
    Paint::setColor(cr, line);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);

    // A stern mother's face: big eyes under angry brows and a little beak.
    CreatureSprites::eye(cr, -32, -4, 24, 0.3, 0.5, 3.5);
    CreatureSprites::eye(cr, 32, -4, 24, -0.3, 0.5, 3.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    Paint::setColor(cr, line);
    // Both brows share one 8-wide path. Each slants from its outer end at y −40 down to its inner
    // end at −28.
    cairo_set_line_width(cr, 8);
    cairo_move_to(cr, -58, -40);
    cairo_line_to(cr, -12, -28);
    cairo_move_to(cr, 58, -40);
    cairo_line_to(cr, 12, -28);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, -14, 26);
    cairo_curve_to(cr, -6, 20, 6, 20, 14, 26);
    cairo_line_to(cr, 0, 46);
    cairo_close_path(cr);
    Paint::fillAndOutline(cr, Paint::argb(0xFFFFA51E), line, 3);
    // A curl of hair on top, like a nest.
    cairo_new_path(cr);
    // Five strands start at y 16 − 107 + 6 = −85, just inside the egg's top. Each curves out
    // further the further its k is from 0. Stroking at 7 in the outline colour and then at 4 in
    // brown gives outlined hair.
    for (int k = -2; k <= 2; ++k) {
        cairo_move_to(cr, k * 10, kBroodY - kBroodEggHeight / 2 + 6);
        cairo_rel_curve_to(cr, k * 6, -14, k * 10 + 10, -22, k * 12, -28);
    }
    cairo_set_line_width(cr, 7);
    Paint::setColor(cr, line);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 4);
    Paint::setColor(cr, Paint::argb(0xFFB07A40));
    cairo_stroke(cr);
    CreatureSprites::glint(cr, -52, -62, 12, 0.55);
}

// The crack drawing laid over the egg, shown more and more opaque as the
// mother takes kills.
void broodCracks(cairo_t* cr)
{
    // The clip is 6 pixels smaller than the egg, so the cracks stay inside the shell's outline.
    DrawRandom random(0xC4AC);
    cairo_save(cr);
    cairo_new_path(cr);
    CreatureSprites::egg(cr, 0, kBroodY, kBroodEggWidth - 6, kBroodEggHeight - 6);
    cairo_clip(cr);
    // Six starting points near the shell's edge. Each crack heads toward the centre (atan2(−y,
    // −x)), turned by up to ±0.5 radians.
    const double starts[6][2] = {{-70, -60}, {60, -80}, {-20, 110}, {80, 40}, {-88, 40}, {10, -100}};
    for (const auto& start : starts) {
        double x = start[0];
        double y = start[1];
        const double heading = std::atan2(-y, -x) + random.uniform(-0.5, 0.5);
        cairo_new_path(cr);
        cairo_move_to(cr, x, y);
        // Six 14-pixel steps, each turned by up to ±0.9 radians from the heading, so a crack
        // wanders toward the middle and reaches at most 84 pixels. Each crack uses 7 random draws,
        // 42 in all.
        for (int step = 0; step < 6; ++step) {
            const double a = heading + random.uniform(-0.9, 0.9);
            x += std::cos(a) * 14;
            y += std::sin(a) * 14;
            cairo_line_to(cr, x, y);
        }
        // Miter joins keep the zigzag corners sharp.
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
        cairo_set_source_rgba(cr, 1, 0.85, 0.4, 0.5);
        cairo_set_line_width(cr, 7);
        // A wide translucent yellow stroke under a 3.5-wide dark core.
        cairo_stroke_preserve(cr);
        Paint::setColor(cr, CreatureSprites::outline());
        cairo_set_line_width(cr, 3.5);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void drawBroodMother(SpriteSheet& sheet)
{
    sheet.addFrame(0, 0, kBroodWidth, kBroodHeight);
    // Both frames are the same size, and both are begun with beginFrameAtOrigin, so the cracks
    // line up with the egg when drawn over it.
    sheet.addFrame(kBroodWidth, 0, kBroodWidth, kBroodHeight);
    CreatureSprites::beginFrameAtOrigin(sheet, 0);
    broodMother(sheet.context());
    cairo_restore(sheet.context());
    CreatureSprites::beginFrameAtOrigin(sheet, 1);
    broodCracks(sheet.context());
    cairo_restore(sheet.context());
}

void drawSphereship(SpriteSheet& sheet)
{
    sheet.addFrame(0, 0, 176, 176);
    CreatureSprites::beginFrameAtOrigin(sheet, 0);
    cairo_t* cr = sheet.context();
    const Rgba line = CreatureSprites::outline();
    const Rgba hull = Paint::argb(0xFF5EC27A);
    // The ball's radius is 82, within the 176 × 176 frame.
    const double r = 82;
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
    Paint::fillBall(cr, 0, 0, r, hull);
    cairo_save(cr);
    cairo_clip(cr);
    // Panel seams: meridians and parallels, and a band of lamps all round,
    // even enough that the ball reads the same however far it has rolled.
    cairo_set_source_rgba(cr, 0.05, 0.2, 0.1, 0.55);
    cairo_set_line_width(cr, 2);
    // Seam ellipses have one radius of |k| × 0.3 r + 1 (1, 25.6 or 50.2) and the other of r. They
    // are drawn both upright and lying down, and clipped to the ball.
    for (int k = -2; k <= 2; ++k) {
        cairo_new_path(cr);
        CreatureSprites::ellipse(cr, 0, 0, std::abs(k) * r * 0.3 + 1, r);
        cairo_stroke(cr);
        cairo_new_path(cr);
        CreatureSprites::ellipse(cr, 0, 0, r, std::abs(k) * r * 0.3 + 1);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    cairo_new_path(cr);
    // The outer arc runs one way and the inner arc the other. Under cairo's default winding rule
    // this makes the inner disc a hole, leaving a ring between 0.5 r and 0.62 r.
    cairo_arc(cr, 0, 0, r * 0.62, 0, 2 * M_PI);
    cairo_arc_negative(cr, 0, 0, r * 0.5, 2 * M_PI, 0);
    Paint::fillAndOutline(cr, Paint::argb(0xFF2E5A40), line, 2.5);
    // Twelve lamps, 30° apart, on the ring at 0.56 r. Every other one is lit.
    for (int k = 0; k < 12; ++k) {
        const double a = 2 * M_PI * k / 12;
        lamp(cr, r * 0.56 * std::cos(a), r * 0.56 * std::sin(a), 3.5, Paint::argb(0xFF80FF60), k % 2 == 0);
    }
    // The glowing core window.
    Paint::softDisc(cr, 0, 0, r * 0.55, {0.7, 1, 0.5, 0.6});
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, r * 0.32, 0, 2 * M_PI);
    CreatureSprites::shadeAndOutline(cr, 0, 0, r * 0.32, Paint::argb(0xFFB8FF60), 3);
    CreatureSprites::glint(cr, -8, -9, 6, 0.85);
    cairo_new_path(cr);
    // The outer outline is drawn last so it lies over the seams and glow.
    cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
    Paint::setColor(cr, line);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_new_path(cr);
    // With y pointing down, 1.1π to 1.45π is an arc at the upper left of the rim.
    cairo_arc(cr, 0, 0, r - 8, M_PI * 1.1, M_PI * 1.45);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // Matches the beginFrameAtOrigin at the top.
    cairo_restore(cr);
}

}  // namespace

std::vector<SpriteRecipe> CreatureSprites::bosses()
{
    // Each sheet's size matches the frames its function lays out, for example 4 × 2 saucer cells
    // or five gun cells in one row.
    return {
        {"gfx/flyingSaucer.tga",
         "\"flyingSaucer\": the small saucer of the saucer waves (drawn at 0.5 to 1.5 scale) and the neighbour's "
         "saucer of the first Meanwhile scene; its lamps run round in frames 0 to 6, frame 7 repeats frame 0 "
         "(the game shows trunc((n - 1) x phase)).",
         drawFlyingSaucer, kSaucerWidth * 4, kSaucerHeight * 2},
        {"gfx/ufoboss.tga",
         "\"bossUfo\": the UFO boss's saucer with a Zorbel in its dome, drawn over its tentacle arms; the lamps "
         "run round in frames 0 to 6 (four cycles a second, trunc((n - 1) x phase)); frame 7 repeats frame 0.",
         drawUfo, kUfoWidth * 4, kUfoHeight * 2},
        {"gfx/tentacle.tga",
         "The UFO boss's arms, laid as bent strips from their root (left edge, middle) to the gun at the tip: "
         "\"tentacle:0\" the long purple arm, \"tentacle:1\" the shorter green one.",
         drawTentacles, 144, 54},
        {"gfx/lasergun.tga",
         "Guns at the tentacle tips, pointing along +x on a ball joint: \"lasergun:0\" green laser cannon "
         "(Lasergun0), \":1\" red beam emitter (Lasergun1), \":2\" egg tube (Lasergun2), \":4\" purple bolt "
         "projector (Lasergun4); \":3\" has no gun class and is a twin cannon.",
         drawGuns, 72 * 5, 40},
        {"gfx/broodMother.tga",
         "\"bossBroodMother:0\": the brood mother, a giant speckled egg with a stern face, tiny wings and feet; "
         "\":1\" the cracks laid over it, more opaque at every kill it survives.",
         drawBroodMother, kBroodWidth * 2, kBroodHeight},
        {"gfx/sphereship.tga",
         "\"sphereship:0\": the rolling sphere ship boss, a green ball of panels with a band of lamps round its "
         "glowing core; it turns as it rolls, so it looks alike at any angle.",
         drawSphereship, 176, 176},
    };
}
