// Effects: particles, flares, rings, smoke and fire. Most are white so that
// the game can tint them; the ones it draws untinted carry their own colour.
#include "DrawRandom.h"
#include "InterfaceSprites.h"
#include "Paint.h"
#include "ValueNoise.h"

#include <algorithm>
#include <cmath>

namespace {

double clamp01(double v)
{
    return std::clamp(v, 0.0, 1.0);
}

double smoothstep(double edge0, double edge1, double v)
{
    // Works in either direction. With edge0 above edge1 the curve falls: smoothstep(0.5, 0.42, v)
    // gives 1 below 0.42, 0.5 at 0.46 and 0 from 0.5 up. The polynomial t * t * (3 - 2t) has zero
    // slope at both ends, so a fade meets the flat parts without a crease.
    const double t = clamp01((v - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

// A gaussian disc that reaches exactly nothing at the frame's edge.
void gaussianDisc(SpriteSheet& sheet, int frame, const Rgba& color, double sharpness)
{
    const SpriteSheet::Frame& f = sheet.frames().at(size_t(frame));
    // The disc fits the shorter side, so on a frame that is not square the longer side keeps a
    // clear margin.
    const double radius = std::min(f.width, f.height) / 2.0;
    const double edge = std::exp(-sharpness);
    Paint::shadeFrame(sheet, frame, [&](double x, double y) {
        const double d = std::hypot(x - f.width / 2.0, y - f.height / 2.0) / radius;
        // exp(-sharpness) is the gaussian's value at d = 1. Subtracting it and rescaling by 1 -
        // edge makes alpha exactly 1 at the centre and 0 at the rim, with no step. With sharpness
        // 3, edge is 0.0498, and at d = 0.5 alpha is (0.4724 - 0.0498) / 0.9502 = 0.445.
        const double a = d >= 1 ? 0 : (std::exp(-sharpness * d * d) - edge) / (1 - edge);
        // The colour's own alpha scales the result, so a half-transparent colour gives a
        // half-strength disc.
        return Paint::withAlpha(color, color.a * a);
    });
}

// Fire colours by heat: smoke, red, orange, yellow, white.
Rgba fireRamp(double heat)
{
    static const Rgba stops[5] = {{0.28, 0.25, 0.24, 1}, {0.85, 0.18, 0.05, 1}, {1, 0.55, 0.1, 1},
                                  {1, 0.9, 0.4, 1},      {1, 1, 0.92, 1}};
    // Heat 0..1 spans the four gaps between the five stops. Heat 0.6 gives h = 2.4, so k = 2 and
    // the colour lies 40% of the way from orange to yellow. At heat 1, h = 4 and min holds k at 3,
    // so stops[k + 1] is the last stop, mixed in fully.
    const double h = clamp01(heat) * 4;
    const int k = std::min(3, int(h));
    return Paint::mix(stops[k], stops[k + 1], h - k);
}

// The density of a billowing puff at (x, y) in a frame of side size, grown
// by scale 0..1: lumpy at its edge and inside, clear at the frame's edge.
double puffDensity(double x, double y, double size, double scale, const ValueNoise& noise, double seedShift)
{
    // px and py run from -0.5 to 0.5 across the frame, with 0 at its centre.
    const double px = x / size - 0.5;
    const double py = y / size - 0.5;
    const double angle = std::atan2(py, px);
    // Sampling the noise on a circle of radius 1.3 makes the lumps depend only on the angle, so
    // they join up at ±π. seedShift moves the circle, which gives each frame its own outline.
    const double lumps = noise.fractal(std::cos(angle) * 1.3 + 2 + seedShift, std::sin(angle) * 1.3 + 2, 2);
    // Before the lumps widen or narrow it, the base radius grows from 0.16 of the frame at scale 0
    // to 0.44 at scale 1.
    const double radius = (0.16 + 0.28 * scale) * (0.8 + 0.45 * lumps);
    const double r = std::hypot(px, py) / radius;
    // 1 - r² falls from 1 at the centre to 0 at the lumpy outline, and is clamped to 0 beyond it.
    const double body = clamp01(1 - r * r);
    const double grain = noise.fractal(px * 5 + 7 + seedShift, py * 5 + 7, 3);
    // Whatever the radius, this brings density to 0 between 0.42 and 0.5 of the frame from the
    // centre, so even a large puff never reaches the frame's sides.
    const double rim = smoothstep(0.5, 0.42, std::hypot(px, py));
    return clamp01(body * (0.6 + 0.8 * grain)) * rim;
}

// A streak along +x in a frame: its head at the right end, fading to the left.
void streak(SpriteSheet& sheet, int frame, const Rgba& core, const Rgba& edge, double headFraction)
{
    const SpriteSheet::Frame& f = sheet.frames().at(size_t(frame));
    Paint::shadeFrame(sheet, frame, [&](double x, double y) {
        const double u = x / f.width;
        // u runs from 0 at the tail to 1 at the head, and the streak thickens towards the head. In
        // an 8-pixel frame the half thickness is 0.6 pixels at the tail and 2 at the head. The 0.5
        // floor on the next line keeps the division away from zero.
        const double halfThickness = (0.15 + 0.35 * u) * f.height / 2;
        const double dy = std::abs(y - f.height / 2.0) / std::max(halfThickness, 0.5);
        const double across = clamp01(1 - dy * dy);
        // u^1.5 fades the tail. The reversed smoothstep brings the last headFraction of the length
        // down to 0 at the right edge, so with 0.12 in a 32-pixel frame the last 3.8 pixels fall
        // off.
        const double along = std::pow(u, 1.5) * smoothstep(1.0, 1 - headFraction, u);
        const double a = across * along;
        // Mixing by across² keeps the core colour on the centre line and lets the edge colour take
        // over towards the sides.
        return Paint::withAlpha(Paint::mix(edge, core, across * across), a);
    });
}

}  // namespace

namespace effects {

void drawCircleBlur(SpriteSheet& sheet)
{
    const int sides[5] = {64, 48, 32, 24, 16};
    // Each disc starts where the previous one ends: x = 0, 64, 112, 144 and 168, so the row spans
    // 184 pixels.
    int x = 0;
    for (int side : sides) {
        const int frame = sheet.addFrame(x, 0, side, side);
        gaussianDisc(sheet, frame, {1, 1, 1, 1}, 3.0);
        x += side;
    }
}

void drawSmoke(SpriteSheet& sheet)
{
    const ValueNoise noise(11, 4);
    // The eight frames are indexed first to first + 7, one per step of the particle's life.
    const int first = sheet.addFrameGrid(32, 32, 8);
    for (int k = 0; k < 8; ++k) {
        // The puff swells and thins out over the particle's life.
        const double t = k / 7.0;
        // fade runs from 0.95 in frame 0 to 0.95 * 0.12^1.3 ≈ 0.06 in frame 7, so the last frames
        // are nearly clear.
        const double fade = 0.95 * std::pow(1 - 0.88 * t, 1.3);
        Paint::shadeFrame(sheet, first + k, [&](double x, double y) {
            // The puff grows from scale 0.25 to 1. The shift of k * 0.37 gives each frame
            // different lumps and grain.
            const double density = puffDensity(x, y, 32, 0.25 + 0.75 * t, noise, k * 0.37);
            // Light comes from the top left. light is 1 where x + y is at most 9.6 and falls to
            // 0.68 wherever x + y reaches 57.6.
            const double light = 0.68 + 0.32 * clamp01(1.2 - (x + y) / 48);
            return Rgba{light, light, light * 1.02, clamp01(density * 1.4) * fade};
        });
    }
}

void drawExplosion(SpriteSheet& sheet)
{
    const ValueNoise noise(13, 4);
    const int first = sheet.addFrameGrid(32, 32, 8);
    for (int k = 0; k < 8; ++k) {
        // White-hot at first, burning down through orange and red to smoke.
        const double t = k / 7.0;
        // fade falls with t²: 1 in frame 0 and 0.15 in frame 7.
        const double fade = 1 - 0.85 * t * t;
        Paint::shadeFrame(sheet, first + k, [&](double x, double y) {
            const double density = puffDensity(x, y, 32, 0.2 + 0.8 * t, noise, k * 0.41);
            // Heat falls with age and rises with density. In frame 0 a density of 1 gives 1.2,
            // which fireRamp clamps to white. In frame 7 heat is 0, the smoke stop.
            const double heat = std::pow(1 - t, 1.2) * (0.45 + 0.75 * density);
            // The colour comes from fireRamp, so the explosion carries its own colour rather than
            // a tint.
            return Paint::withAlpha(fireRamp(heat), clamp01(density * 1.6) * fade);
        });
    }
}

void drawRing(SpriteSheet& sheet)
{
    for (int player = 0; player < 4; ++player) {
        // There is one 64 x 16 row per player, stacked down the sheet at y = 0, 16, 32 and 48.
        const int frame = sheet.addFrame(0, player * 16, 64, 16);
        const Rgba color = Paint::lighter(Paint::argb(kPlayerColors[player]), 0.25);
        Paint::shadeFrame(sheet, frame, [&](double x, double y) {
            const double v = y / 16;  // 0 on the outer edge
            const double band = std::sin(M_PI * v);
            // band is a half sine across the ring's width. core is a bright gaussian line about
            // 0.12 wide, at 0.3 of the width in from the outer edge.
            const double core = std::exp(-std::pow((v - 0.3) / 0.12, 2));
            // The ripple repeats every 32 pixels, twice across the frame, so its value at x = 0
            // equals its value at x = 64 and the two ends join.
            const double ripple = 0.75 + 0.25 * std::sin(2 * M_PI * x / 32);
            const double a = clamp01(band * 0.55 * ripple + core);
            // The colour goes up to 80% white on the core line.
            return Paint::withAlpha(Paint::mix(color, {1, 1, 1, 1}, core * 0.8), a);
        });
    }
}

void drawRing2(SpriteSheet& sheet)
{
    const int frame = sheet.addFrame(0, 0, 64, 32);
    const ValueNoise noise(23, 4);
    Paint::shadeFrame(sheet, frame, [&](double x, double y) {
        const double v = y / 32;  // 0 on the outer edge
        // front rises from 0 over the first 8% of the height (2.6 pixels), then decays as exp(-3.2
        // v), down to about 0.04 at v = 1.
        const double front = smoothstep(0, 0.08, v) * std::exp(-v * 3.2);
        const double grain = 0.8 + 0.4 * noise.fractal(x / 16, v * 2, 2);
        return Rgba{1, 1, 1, clamp01(front * grain * 1.3)};
    });
}

void drawGlint(SpriteSheet& sheet)
{
    const int frame = sheet.addFrame(0, 0, 32, 32);
    Paint::shadeFrame(sheet, frame, [](double x, double y) {
        // dx and dy are 0 at the centre and 1 at the frame's sides.
        const double dx = std::abs(x - 16) / 16;
        const double dy = std::abs(y - 16) / 16;
        // exp(-400 d²) keeps each ray about a pixel thick: at 0.05 off the axis (0.8 pixels) it is
        // already down to 0.37. Each ray then shortens linearly to nothing at the frame's side.
        const double rayX = std::exp(-dy * dy * 400) * clamp01(1 - dx);
        const double rayY = std::exp(-dx * dx * 400) * clamp01(1 - dy);
        const double centre = std::exp(-(dx * dx + dy * dy) * 12);
        // Taking the max rather than the sum keeps the crossing of the rays and the centre from
        // over-brightening.
        return Rgba{1, 1, 1, clamp01(std::max({rayX, rayY, centre}) * 1.1)};
    });
}

void drawWarningStrip(SpriteSheet& sheet)
{
    const int frame = sheet.addFrame(0, 0, 256, 24);
    Paint::shadeFrame(sheet, frame, [](double x, double y) {
        // Diagonal stripes every 32 pixels: four repeats fit any quarter.
        const double phase = std::fmod(x + y + 256, 32.0) / 32;
        // A stripe covers phase 0.05 to 0.49, just under half of each period, with soft edges
        // about two pixels wide.
        const double stripe = smoothstep(0.02, 0.08, phase) * smoothstep(0.52, 0.46, phase);
        const double edgeLine = (y < 3 || y > 21) ? 1.0 : 0.0;
        const double body = (y > 1 && y < 23) ? 1.0 : 0.0;
        // edgeLine and body overlap only for y between 1 and 3 and between 21 and 23, which gives
        // solid lines along both long sides. Outside 1..23 nothing is drawn, and between them the
        // stripes show at 0.9.
        return Rgba{1, 1, 1, std::max(edgeLine * body, stripe * body * 0.9)};
    });
}

void drawFeather(SpriteSheet& sheet)
{
    cairo_t* cr = sheet.context();
    // One turn about the quill in 8 frames; the ninth repeats the first, as
    // the game never shows the last frame of a spin.
    for (int k = 0; k < 9; ++k) {
        const int frame = sheet.addFrame(k * 32, 0, 32, 32);
        // k % 8 makes frame 8 repeat frame 0.
        const double turn = 2 * M_PI * (k % 8) / 8;
        // width is the cosine of the turn: 1 face-on, 0 edge-on, and negative when the back faces
        // out.
        const double width = std::cos(turn);
        sheet.beginFrame(frame);
        cairo_translate(cr, 16, 16);
        cairo_rotate(cr, -M_PI / 4);
        // The vane: a leaf shape squeezed by the turn; its underside darker.
        const double w = 6.5 * std::max(std::abs(width), 0.12);
        cairo_new_path(cr);
        cairo_move_to(cr, -12, 0);
        cairo_curve_to(cr, -6, -w * 1.2, 6, -w, 13, 0);
        cairo_curve_to(cr, 6, w, -6, w * 1.2, -12, 0);
        cairo_close_path(cr);
        // A negative width shows the darker underside.
        const Rgba face = width >= 0 ? Rgba{1, 0.97, 1, 1} : Rgba{0.86, 0.78, 0.92, 1};
        // Along the vane, the face colour holds for the first 70% and then blends to pink at the
        // tip, x = 13.
        cairo_pattern_t* vane = cairo_pattern_create_linear(-12, 0, 13, 0);
        cairo_pattern_add_color_stop_rgba(vane, 0, face.r, face.g, face.b, 1);
        cairo_pattern_add_color_stop_rgba(vane, 0.7, face.r, face.g, face.b, 1);
        cairo_pattern_add_color_stop_rgba(vane, 1, 1, 0.6, 0.8, 1);
        cairo_set_source(cr, vane);
        // Preserving the path lets the same outline be stroked after the fill. Cairo keeps the
        // source alive while it is set, so destroying the pattern here only drops this function's
        // reference.
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(vane);
        Paint::setColor(cr, {0.35, 0.25, 0.45, 0.9});
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        // The quill.
        cairo_new_path(cr);
        cairo_move_to(cr, -14, 0);
        cairo_line_to(cr, 12, 0);
        Paint::setColor(cr, {0.55, 0.45, 0.6, 1});
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        // Paired with beginFrame above, as is every frame drawn in its own coordinates in these
        // files.
        cairo_restore(cr);
    }
}

void drawParticle1(SpriteSheet& sheet)
{
    // This disc is sharper than the blur discs (3.5 against 3), on one 16-pixel frame.
    gaussianDisc(sheet, sheet.addFrame(0, 0, 16, 16), {1, 1, 1, 1}, 3.5);
}

void drawExhaust(SpriteSheet& sheet)
{
    const int frame = sheet.addFrame(0, 0, 16, 16);
    Paint::shadeFrame(sheet, frame, [](double x, double y) {
        const double d = std::hypot(x - 8, y - 8) / 8;
        // Alpha is (1 - d)^0.9, boosted by 1.3 and capped at 1, so the core within d ≈ 0.25 (two
        // pixels) is opaque.
        const double a = d >= 1 ? 0 : std::pow(1 - d, 0.9);
        // Heat runs from 1 (white) at the centre to 0.6 (between orange and yellow) at the rim.
        // The exhaust carries its own colour.
        return Paint::withAlpha(fireRamp(0.6 + 0.4 * (1 - d)), std::min(1.0, a * 1.3));
    });
}

void drawEnergyPull(SpriteSheet& sheet)
{
    // A 64 x 8 streak with a pale cyan core, blue edges and a short head of 8%.
    streak(sheet, sheet.addFrame(0, 0, 64, 8), {0.85, 1, 1, 1}, {0.2, 0.8, 1, 1}, 0.08);
}

void drawSpark(SpriteSheet& sheet)
{
    // These are two 32 x 8 frames stacked: one plain white to be tinted, and one already coloured
    // from yellow to orange.
    streak(sheet, sheet.addFrame(0, 0, 32, 8), {1, 1, 1, 1}, {1, 1, 1, 1}, 0.12);
    streak(sheet, sheet.addFrame(0, 8, 32, 8), {1, 1, 0.9, 1}, {1, 0.6, 0.15, 1}, 0.12);
}

namespace {

// A flare: a soft core, rays along the axes and fainter diagonal ones.
void flare(SpriteSheet& sheet, int frame, const Rgba& core, const Rgba& rays, double rayLength)
{
    const SpriteSheet::Frame& f = sheet.frames().at(size_t(frame));
    // half comes from the width alone, so the frame must be square, as every caller's is.
    const double half = f.width / 2.0;
    Paint::shadeFrame(sheet, frame, [&](double x, double y) {
        const double dx = (x - half) / half;
        const double dy = (y - half) / half;
        const double d = std::hypot(dx, dy);
        // fade clears the glow and rays between 0.85 and 1 of the half size, which keeps the
        // square's corners empty.
        const double fade = smoothstep(1.0, 0.85, d);
        const double glow = std::exp(-d * d * 9);
        const double centre = std::exp(-d * d * 60);
        // For the axial rays, exp(-900 d²) falls to 0.37 at 1/30 of the half size off the axis,
        // about 2 pixels in a 128 frame. Each ray shortens linearly to nothing at rayLength.
        const double axial = std::max(std::exp(-dy * dy * 900) * clamp01(1 - std::abs(dx) / rayLength),
                                      std::exp(-dx * dx * 900) * clamp01(1 - std::abs(dy) / rayLength));
        // u and v are the coordinates turned by 45 degrees, so the same ray formula gives diagonal
        // rays. These are thinner (1200), 60% as long and half as strong.
        const double u = (dx + dy) / std::sqrt(2.0);
        const double v = (dx - dy) / std::sqrt(2.0);
        const double diagonal = 0.5 * std::max(std::exp(-v * v * 1200) * clamp01(1 - std::abs(u) / (rayLength * 0.6)),
                                               std::exp(-u * u * 1200) * clamp01(1 - std::abs(v) / (rayLength * 0.6)));
        // centre is added after fade, so the core is never dimmed by it. The sum is clamped.
        const double a = clamp01((glow * 0.8 + axial + diagonal) * fade + centre);
        // heat picks the colour: the core colour near the centre, the ray colour out along the
        // rays.
        const double heat = clamp01(centre + glow * 0.5);
        return Paint::withAlpha(Paint::mix(rays, core, heat), a);
    });
}

}  // namespace

void drawFlareBig(SpriteSheet& sheet)
{
    flare(sheet, sheet.addFrame(0, 0, 128, 128), {1, 1, 1, 1}, {1, 1, 1, 1}, 1.0);
}

void drawFlareSmall(SpriteSheet& sheet)
{
    // Four flares sit side by side, 64 pixels each. The three arrays give one entry per frame.
    const Rgba cores[4] = {{1, 1, 1, 1}, {0.9, 0.95, 1, 1}, {1, 1, 1, 1}, {1, 0.95, 1, 1}};
    const Rgba rays[4] = {{1, 1, 1, 1}, {0.45, 0.7, 1, 1}, {0.95, 0.97, 1, 1}, {1, 0.55, 0.85, 1}};
    const double lengths[4] = {1.0, 0.8, 0.9, 1.0};
    for (int k = 0; k < 4; ++k)
        flare(sheet, sheet.addFrame(k * 64, 0, 64, 64), cores[k], rays[k], lengths[k]);
    // The lightning's flare crackles.
    cairo_t* cr = sheet.context();
    // Frame 1 is the second of the four flares, the one with blue rays and a ray length of 0.8.
    sheet.beginFrame(1);
    DrawRandom random(5);
    for (int arc = 0; arc < 6; ++arc) {
        // There are six arcs, one per 60 degrees, each jittered by up to 0.3 rad. Each starts 6
        // pixels from the centre (32, 32) and steps out 3 to 6 pixels at a time, bending up to
        // 0.35 rad per step. The loop stops once r reaches 26, so the last point lies at most 32
        // out, the frame's half size.
        double angle = arc * M_PI / 3 + random.uniform(-0.3, 0.3);
        double r = 6;
        cairo_new_path(cr);
        cairo_move_to(cr, 32 + r * std::cos(angle), 32 + r * std::sin(angle));
        while (r < 26) {
            r += random.uniform(3, 6);
            angle += random.uniform(-0.35, 0.35);
            cairo_line_to(cr, 32 + r * std::cos(angle), 32 + r * std::sin(angle));
        }
        Paint::glowStroke(cr, 1, {0.75, 0.88, 1, 0.9}, 3);
    }
    // cairo_restore does not reset the path, so it is cleared here before the frame ends.
    cairo_new_path(cr);
    cairo_restore(cr);
}

void drawSplatWhite(SpriteSheet& sheet)
{
    const int frame = sheet.addFrame(0, 0, 128, 128);
    const ValueNoise noise(41, 8);
    // Drips below the body (x, length, width) and spattered drops (x, y, radius).
    const double drips[5][3] = {{44, 30, 7}, {58, 38, 8}, {72, 22, 6}, {85, 32, 7}, {52, 16, 5}};
    // Coordinates are in the 128 frame. The drips hang from y = 75, which lies inside the body's
    // lower part.
    const double drops[7][3] = {{20, 40, 5}, {104, 30, 4}, {110, 62, 6}, {16, 76, 3.5},
                                {96, 14, 3}, {30, 14, 4}, {118, 88, 3}};
    // body tells how far a point lies inside the splat: positive inside, 0 on an edge and negative
    // outside. Taking the max over all shapes gives their union.
    const auto body = [&](double x, double y) {
        const double angle = std::atan2(y - 52, x - 64);
        const double wobble = 0.8 + 0.4 * noise.fractal(std::cos(angle) * 2.5 + 4, std::sin(angle) * 2.5 + 4, 2);
        // The main blob is 1 at (64, 52) and reaches 0 at 34 pixels, scaled by the angular wobble.
        double inside = 1 - std::hypot(x - 64, y - 52) / (34 * wobble);
        for (const auto& drip : drips) {
            // along runs from 0 at y = 75 to 1 at the drip's end. Starting from -0.5 lets the band
            // overlap the body.
            const double along = (y - 75) / drip[1];
            if (along > -0.5 && along < 1)
                inside = std::max(inside, (1 - std::abs(x - drip[0]) / (drip[2] * (1 - 0.4 * std::max(along, 0.0)))) * 0.5);
            // A round bead sits at the drip's end, with a radius of 0.8 of its width.
            inside = std::max(inside, (1 - std::hypot(x - drip[0], y - 75 - drip[1]) / (drip[2] * 0.8)) * 0.5);
        }
        for (const auto& drop : drops)
            inside = std::max(inside, (1 - std::hypot(x - drop[0], y - drop[1]) / drop[2]) * 0.5);
        return inside;
    };
    Paint::shadeFrame(sheet, frame, [&](double x, double y) {
        const double inside = body(x, y);
        // Alpha rises from 0 to full over inside 0 to 0.08, a soft edge of about 2.7 pixels on the
        // main blob.
        const double a = smoothstep(0, 0.08, inside);
        // Thicker in the middle, bright where the glass catches the light.
        const double shade = 0.8 + 0.2 * clamp01(inside * 2);
        // The highlight is centred at (52, 38), up and to the left of the body's centre, and falls
        // to 1/e at a radius of 11.
        const double gloss = std::exp(-std::pow(std::hypot(x - 52, y - 38) / 11, 2)) * 0.6;
        // rim is 1 where inside is below 0.02 and 0 from 0.12 inwards. It darkens the edge
        // slightly and raises its alpha.
        const double rim = smoothstep(0.12, 0.02, inside) * a;
        const double light = clamp01(shade + gloss - rim * 0.25);
        // The interior stays at alpha 0.8, so what lies under it shows through, while the edge
        // reaches 0.98.
        return Rgba{light, light, std::min(1.0, light * 1.02), a * (0.8 + 0.18 * rim)};
    });
}

void drawSplatPlim(SpriteSheet& sheet)
{
    const int frame = sheet.addFrame(0, 0, 64, 64);
    const ValueNoise noise(43, 6);
    Paint::shadeFrame(sheet, frame, [&](double x, double y) {
        const double angle = std::atan2(y - 32, x - 32);
        // The radius is a lumpy 22 pixels. The noise is sampled on a circle, so the outline
        // closes.
        const double radius = 22 * (0.9 + 0.18 * noise.at(std::cos(angle) * 1.5 + 3, std::sin(angle) * 1.5 + 3));
        const double d = std::hypot(x - 32, y - 32) / radius;
        // The edge softens over the last 7% of the radius.
        const double a = smoothstep(1.0, 0.93, d);
        // The colour runs from yellow at the centre to orange at the edge by d², so this splat
        // carries its own colour.
        const Rgba yolk = Paint::mix(Paint::argb(0xFFFFC020), Paint::argb(0xFFE06A00), clamp01(d * d));
        // The highlight sits up and to the left, at (24, 23).
        const double highlight = std::exp(-std::pow(std::hypot(x - 24, y - 23) / 5.5, 2));
        return Paint::withAlpha(Paint::mix(yolk, {1, 1, 0.95, 1}, highlight * 0.9), a);
    });
}

}  // namespace effects
