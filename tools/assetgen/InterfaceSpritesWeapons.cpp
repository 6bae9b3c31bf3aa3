// Shots and beams. Every shot points along +x, the direction the game turns
// to its heading; beam textures repeat seamlessly along their width (u) and
// run across the beam in their height (v).
#include "DrawRandom.h"
#include "InterfaceSprites.h"
#include "Paint.h"
#include "ValueNoise.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

double clamp01(double v)
{
    return std::clamp(v, 0.0, 1.0);
}

double smoothstep(double edge0, double edge1, double v)
{
    const double t = clamp01((v - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

// A glowing ball flying to the right: round at the front, drawn out into a
// short tail behind; white at the core, its colour at the rim.
void plasmaBall(SpriteSheet& sheet, int frame, const Rgba& color, double tail)
{
    const SpriteSheet::Frame& f = sheet.frames().at(size_t(frame));
    const double radius = f.height / 2.0;
    const double cx = f.width - radius;
    Paint::shadeFrame(sheet, frame, [&](double x, double y) {
        double dx = (x - cx) / radius;
        if (dx < 0)
            dx /= 1 + tail;
        const double dy = (y - f.height / 2.0) / radius;
        const double d = std::hypot(dx, dy);
        const double glow = clamp01(1 - d);
        const double core = std::exp(-d * d * 6);
        const double a = clamp01(std::pow(glow, 1.5) * 1.8 + core);
        return Paint::withAlpha(Paint::mix(color, {1, 1, 0.95, 1}, core), a);
    });
}

// A streak along +x: its head at the right end, its tail fading to nothing
// at the left; thickness across the frame's height.
void streak(SpriteSheet& sheet, int frame, const Rgba& core, const Rgba& edge)
{
    const SpriteSheet::Frame& f = sheet.frames().at(size_t(frame));
    const double half = f.height / 2.0;
    Paint::shadeFrame(sheet, frame, [&](double x, double y) {
        const double u = x / f.width;
        const double headRadius = half;
        const double toHead = f.width - headRadius - x;
        const double thickness = toHead < 0 ? std::sqrt(std::max(0.0, 1 - std::pow(toHead / headRadius, 2))) : 1.0;
        const double dy = std::abs(y - half) / (half * std::max(thickness, 0.01) * (0.45 + 0.55 * u));
        const double across = clamp01(1 - dy * dy);
        const double along = std::pow(u, 1.2);
        const double a = clamp01(across * along * 1.3);
        return Paint::withAlpha(Paint::mix(edge, core, across * across * u), a);
    });
}

// One texel of a beam band width x height pixels: a white core in the
// colour's glow along the middle, with moving light from noise that tiles in
// x. fill lights the whole width evenly besides the core, for beams that open
// into wide cones.
Rgba beamTexel(const ValueNoise& noise, int period, double x, double y, double width, double height,
               const Rgba& color, double turbulence, double coreWidth, double fill)
{
    const double v = (y - height / 2.0) / (height / 2.0);
    const double flow = noise.fractal(x / width * period, y / height * 3, 3);
    const double wave = v + turbulence * (flow - 0.5);
    const double glow = clamp01(1 - std::abs(wave)) * smoothstep(1.0, 0.8, std::abs(v));
    const double core = std::exp(-wave * wave / (coreWidth * coreWidth));
    const double plateau = fill * smoothstep(1.0, 0.7, std::abs(v)) * (0.7 + 0.6 * flow);
    const double a = clamp01(plateau + glow * glow * (0.7 + 0.6 * flow) + core);
    return Paint::withAlpha(Paint::mix(color, {1, 1, 1, 1}, core), a);
}

// A beam across the frame's height, repeating along its width.
void beam(SpriteSheet& sheet, int frame, const Rgba& color, uint32_t seed, double turbulence, double coreWidth,
          double fill)
{
    const SpriteSheet::Frame& f = sheet.frames().at(size_t(frame));
    const int period = 8;
    const ValueNoise noise(seed, period);
    Paint::shadeFrame(sheet, frame, [&](double x, double y) {
        return beamTexel(noise, period, x, y, f.width, f.height, color, turbulence, coreWidth, fill);
    });
}

// A 16-pixel beam for a quad that maps its texture by pixels from its middle
// line: its texture coordinates run from half the thickness above row 0 to
// half below, and repeat every texture width along the beam. The simulated
// 256 x 256 hardware gives the picture a texture of that size, so the picture
// fills it: 256 pixels along, the band's lower half in the top rows and its
// upper half in the bottom rows, wrapping round the texture's edge. Frame 0
// is the beam's size.
void pixelMappedBeam(SpriteSheet& sheet, const Rgba& color, uint32_t seed, double turbulence, double coreWidth)
{
    constexpr int kThickness = 16;
    constexpr int kHalf = kThickness / 2;
    const int length = sheet.width();
    sheet.addFrame(0, 0, length, kThickness);
    const int period = 8;
    const ValueNoise noise(seed, period);
    auto band = [&](double x, double y) {
        return beamTexel(noise, period, x, y, length, kThickness, color, turbulence, coreWidth, 0.0);
    };
    Paint::shadePixels(sheet, 0, 0, length, kHalf, [&](double x, double y) { return band(x, y + kHalf); });
    Paint::shadePixels(sheet, 0, sheet.height() - kHalf, length, kHalf, band);
}

}  // namespace

namespace weapons {

void drawBulletDefault(SpriteSheet& sheet)
{
    const Rgba orange = Paint::argb(0xFFFFA020);
    plasmaBall(sheet, sheet.addFrame(0, 4, 16, 16), orange, 0.8);
    plasmaBall(sheet, sheet.addFrame(20, 0, 24, 24), Paint::argb(0xFFFF6010), 1.0);
}

void drawBulletNeutron(SpriteSheet& sheet)
{
    cairo_t* cr = sheet.context();
    const int sides[3] = {12, 16, 24};
    int x = 0;
    for (int k = 0; k < 3; ++k) {
        const int side = sides[k];
        const int frame = sheet.addFrame(x, (24 - side) / 2, side, side);
        plasmaBall(sheet, frame, Paint::argb(0xFF60FF30), 0);
        // An electron's orbit around the stronger ones.
        if (k > 0) {
            sheet.beginFrame(frame);
            cairo_new_path(cr);
            cairo_save(cr);
            cairo_translate(cr, side / 2.0, side / 2.0);
            cairo_rotate(cr, 0.5);
            cairo_scale(cr, side * 0.45, side * 0.2);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(cr);
            Paint::setColor(cr, {0.85, 1, 0.7, 0.85});
            cairo_set_line_width(cr, 1.2);
            cairo_stroke(cr);
            cairo_restore(cr);
        }
        x += side;
    }
}

void drawBulletGatling(SpriteSheet& sheet)
{
    const Rgba hot = {1, 1, 0.85, 1};
    const Rgba edge = Paint::argb(0xFFFF9020);
    streak(sheet, sheet.addFrame(0, 0, 16, 8), hot, edge);
    streak(sheet, sheet.addFrame(0, 8, 64, 8), hot, edge);
}

void drawBulletPurpleBolt(SpriteSheet& sheet)
{
    plasmaBall(sheet, sheet.addFrame(0, 0, 24, 12), Paint::argb(0xFFC040FF), 1.4);
}

void drawBulletZigZag(SpriteSheet& sheet)
{
    cairo_t* cr = sheet.context();
    sheet.addFrame(0, 0, 32, 16);
    cairo_new_path(cr);
    cairo_move_to(cr, 2, 8);
    const double points[6][2] = {{8, 3}, {13, 13}, {18, 3}, {23, 13}, {27, 5}, {30, 8}};
    for (const auto& p : points)
        cairo_line_to(cr, p[0], p[1]);
    Paint::glowStroke(cr, 2, Paint::argb(0xFFE0FF40), 3);
    cairo_new_path(cr);
}

void drawBulletFork(SpriteSheet& sheet)
{
    cairo_t* cr = sheet.context();
    const int frames[2] = {sheet.addFrame(0, 2, 32, 16), sheet.addFrame(32, 0, 40, 20)};
    for (int k = 0; k < 2; ++k) {
        const SpriteSheet::Frame& f = sheet.frames()[size_t(frames[k])];
        const double w = f.width;
        const double h = f.height;
        const Rgba metal = k == 0 ? Paint::argb(0xFFFFB040) : Paint::argb(0xFFFF6040);
        sheet.beginFrame(frames[k]);
        // A handle at the left and three prongs to the right.
        cairo_new_path(cr);
        cairo_move_to(cr, w * 0.06, h * 0.5);
        cairo_line_to(cr, w * 0.5, h * 0.5);
        cairo_move_to(cr, w * 0.48, h * 0.2);
        cairo_line_to(cr, w * 0.48, h * 0.8);
        for (int prong = 0; prong < 3; ++prong) {
            const double py = h * (0.2 + 0.3 * prong);
            cairo_move_to(cr, w * 0.48, py);
            cairo_line_to(cr, w * 0.92, py);
        }
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        Paint::glowStroke(cr, h * 0.13, metal, 3);
        cairo_new_path(cr);
        cairo_restore(cr);
    }
}

void drawLightning(SpriteSheet& sheet)
{
    cairo_t* cr = sheet.context();
    const int frame = sheet.addFrame(0, 0, 128, 32);
    // A faint glow band under the bolts.
    Paint::shadeFrame(sheet, frame, [](double, double y) {
        const double v = (y - 16) / 16;
        return Rgba{0.4, 0.6, 1, 0.35 * clamp01(1 - v * v * 1.6)};
    });
    // Jagged bolts that meet themselves at the left and right edges.
    DrawRandom random(17);
    for (int bolt = 0; bolt < 2; ++bolt) {
        std::vector<double> heights;
        for (int k = 0; k < 12; ++k)
            heights.push_back(random.uniform(bolt == 0 ? 9 : 5, bolt == 0 ? 23 : 27));
        heights.push_back(heights.front());
        cairo_new_path(cr);
        for (size_t k = 0; k < heights.size(); ++k)
            cairo_line_to(cr, 128.0 * k / 12, heights[k]);
        Paint::glowStroke(cr, bolt == 0 ? 2.2 : 1.2, bolt == 0 ? Rgba{0.8, 0.9, 1, 1} : Rgba{0.6, 0.75, 1, 0.8}, 4);
        cairo_new_path(cr);
    }
}

void drawLaser(SpriteSheet& sheet)
{
    pixelMappedBeam(sheet, Paint::argb(0xFF40D0FF), 31, 0.15, 0.22);
}

void drawLaserGreen(SpriteSheet& sheet)
{
    pixelMappedBeam(sheet, Paint::argb(0xFF30FF40), 37, 0.15, 0.22);
}

void drawThickLaser(SpriteSheet& sheet)
{
    streak(sheet, sheet.addFrame(0, 0, 128, 24), {0.9, 1, 0.85, 1}, Paint::argb(0xFF20E030));
}

void drawTaperBeamRed(SpriteSheet& sheet)
{
    beam(sheet, sheet.addFrame(0, 0, 256, 32), Paint::argb(0xFFFF2010), 51, 0.35, 0.18, 0.45);
}

void drawTaperBeamGreen(SpriteSheet& sheet)
{
    beam(sheet, sheet.addFrame(0, 0, 256, 32), Paint::argb(0xFF20FF40), 53, 0.35, 0.18, 0.45);
}

void drawTaperBeamPlim(SpriteSheet& sheet)
{
    beam(sheet, sheet.addFrame(0, 0, 256, 32), Paint::argb(0xFFFF30C0), 57, 0.45, 0.2, 0.5);
}

void drawSuperMissile(SpriteSheet& sheet)
{
    cairo_t* cr = sheet.context();
    // The light on its back blinks over one cycle: bright, dim, off, dim,
    // and the fifth frame equals the first (the game never shows the last).
    const double blink[5] = {1, 0.45, 0, 0.45, 1};
    for (int k = 0; k < 5; ++k) {
        const int frame = sheet.addFrame(k * 40, 0, 40, 20);
        sheet.beginFrame(frame);
        // Centre at (20, 10); the tail (the exhaust's emitter) 13 behind.
        Paint::softDisc(cr, 6, 10, 5, {1, 0.7, 0.2, 0.8});
        // Fins.
        cairo_new_path(cr);
        cairo_move_to(cr, 8, 10);
        cairo_line_to(cr, 6, 2);
        cairo_line_to(cr, 14, 6);
        cairo_line_to(cr, 14, 14);
        cairo_line_to(cr, 6, 18);
        cairo_close_path(cr);
        Paint::fillAndOutline(cr, Paint::argb(0xFFE03030), Paint::argb(0xFF200808), 1.2);
        // Body and nose.
        cairo_new_path(cr);
        cairo_move_to(cr, 7, 7);
        cairo_line_to(cr, 27, 7);
        cairo_curve_to(cr, 32, 7, 35, 9, 37, 10);
        cairo_curve_to(cr, 35, 11, 32, 13, 27, 13);
        cairo_line_to(cr, 7, 13);
        cairo_close_path(cr);
        Paint::fillVertical(cr, 7, 13, {1, 1, 1, 1}, {0.55, 0.58, 0.65, 1});
        Paint::setColor(cr, Paint::argb(0xFF101018));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, 27, 7);
        cairo_curve_to(cr, 32, 7, 35, 9, 37, 10);
        cairo_curve_to(cr, 35, 11, 32, 13, 27, 13);
        cairo_close_path(cr);
        Paint::setColor(cr, Paint::argb(0xFFE03030));
        cairo_fill(cr);
        // The blinking light.
        Paint::softDisc(cr, 20, 10, 2 + 5 * blink[k], {1, 0.95, 0.4, blink[k]});
        cairo_restore(cr);
    }
}

void drawPlasmaSmooth(SpriteSheet& sheet)
{
    const int frame = sheet.addFrame(0, 0, 128, 32);
    const Rgba violet = Paint::argb(0xFFA040FF);
    Paint::shadeFrame(sheet, frame, [&](double x, double y) {
        const double v = (y - 16) / 16;
        const double swell = 0.85 + 0.15 * std::sin(2 * M_PI * x / 64);
        const double glow = clamp01(1 - std::abs(v) / swell);
        const double core = std::exp(-v * v * 18 / (swell * swell));
        return Paint::withAlpha(Paint::mix(violet, {1, 0.85, 1, 1}, core), clamp01(glow * glow * 1.2 + core));
    });
}

void drawPlasmaNoise(SpriteSheet& sheet)
{
    beam(sheet, sheet.addFrame(0, 0, 128, 32), Paint::argb(0xFFA040FF), 61, 0.9, 0.25, 0);
}

}  // namespace weapons
