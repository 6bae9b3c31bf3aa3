// The holiday edition's title: the normal logo's upper line, drawn by the
// normal logo's own drawing, dressed for the season: snow lying on the
// letters, a red cap on the first letter, holly on the last, and the glow
// behind it warmed to red and gold. The lower line stays the normal one.
#include "DrawRandom.h"
#include "ExtraSprites.h"
#include "InterfaceSprites.h"
#include "Paint.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The normal logo's upper line: its glow at rows 0 to 127, its title at rows
// 128 to 255, as the normal logo lays them out.
constexpr int kWidth = 640;
constexpr int kLine = 128;

const Rgba kInk = Paint::argb(0xFF06123A);
const Rgba kSnow = Paint::argb(0xFFFFFFFF);
const Rgba kSnowShade = Paint::argb(0xFFB8D8FF);
const Rgba kCapRed = Paint::argb(0xFFE02030);
const Rgba kHolly = Paint::argb(0xFF1E9A3C);
const Rgba kBerry = Paint::argb(0xFFE8182C);

// The alpha of the normal logo's pixel (x, y), rows counted from its top.
uint32_t alphaOf(cairo_surface_t* logo, int x, int y)
{
    const uint8_t* row = cairo_image_surface_get_data(logo) + size_t(y) * size_t(cairo_image_surface_get_stride(logo));
    return reinterpret_cast<const uint32_t*>(row)[x] >> 24;
}

// Where snow lies: in every column the first row of the title (from the
// top) that the letters cover, in runs without steps.
struct Ledge {
    std::vector<int> x;
    std::vector<int> y;
};

std::vector<Ledge> findLedges(cairo_surface_t* logo)
{
    std::vector<Ledge> ledges;
    int lastY = -100;
    for (int x = 0; x < kWidth; ++x) {
        int top = -1;
        for (int y = 0; y < kLine && top < 0; ++y)
            top = alphaOf(logo, x, kLine + y) > 128 ? y : -1;
        // A step of more than a few rows starts a new ledge.
        if (top >= 0 && (ledges.empty() || std::abs(top - lastY) > 3 || ledges.back().x.back() != x - 1))
            ledges.emplace_back();
        if (top >= 0) {
            ledges.back().x.push_back(x);
            ledges.back().y.push_back(top);
        }
        lastY = top;
    }
    std::erase_if(ledges, [](const Ledge& ledge) { return ledge.x.size() < 4; });
    return ledges;
}

// A layer of snow along a ledge: thick in the middle, thin at the ends, with
// a lumpy top and a drip or two hanging over the edge.
void snowOn(cairo_t* cr, const Ledge& ledge, DrawRandom& random)
{
    const size_t n = ledge.x.size();
    const double phase = random.uniform(0, 2 * M_PI);
    cairo_new_path(cr);
    for (size_t k = 0; k < n; ++k) {
        const double t = double(k) / double(n - 1);
        const double taper = std::sqrt(std::sin(M_PI * t));
        const double lump = 1 + 0.25 * std::sin(phase + ledge.x[k] * 0.35);
        cairo_line_to(cr, ledge.x[k], ledge.y[k] + 1 - 6.5 * taper * lump);
    }
    for (size_t k = n; k-- > 0;)
        cairo_line_to(cr, ledge.x[k], ledge.y[k] + 2.5);
    cairo_close_path(cr);
    for (int drip = 0; drip < int(n / 14); ++drip) {
        const size_t at = size_t(random.uniform(0.2, 0.8) * double(n));
        const double radius = random.uniform(1.6, 2.6);
        cairo_new_sub_path(cr);
        cairo_arc(cr, ledge.x[at], ledge.y[at] + 2.5 + radius * 0.6, radius, 0, 2 * M_PI);
    }
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    Paint::fillVertical(cr, ledge.y[n / 2] - 7, ledge.y[n / 2] + 5, kSnow, kSnowShade);
    Paint::setColor(cr, kInk);
    cairo_set_line_width(cr, 1.5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// A red cap with a white brim and bobble, sitting at (x, y), tipped over to
// the right.
void cap(cairo_t* cr, double x, double y)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, 0.25);
    cairo_new_path(cr);
    cairo_move_to(cr, -17, -4);
    cairo_curve_to(cr, -14, -18, -2, -26, 12, -22);
    cairo_curve_to(cr, 20, -20, 24, -14, 26, -8);
    cairo_curve_to(cr, 18, -14, 10, -14, 15, -4);
    cairo_close_path(cr);
    Paint::fillVertical(cr, -26, -4, Paint::lighter(kCapRed, 0.25), Paint::darker(kCapRed, 0.2));
    Paint::setColor(cr, kInk);
    cairo_set_line_width(cr, 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_new_path(cr);
    Paint::roundedRect(cr, -20, -6, 38, 9, 4.5);
    Paint::fillAndOutline(cr, kSnow, kInk, 2);
    cairo_new_path(cr);
    cairo_arc(cr, 27, -6, 5, 0, 2 * M_PI);
    Paint::fillAndOutline(cr, kSnow, kInk, 2);
    cairo_restore(cr);
}

// Two holly leaves pointing up and three berries on (x, y).
void holly(cairo_t* cr, double x, double y)
{
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, -M_PI / 2 + side * 0.8);
        cairo_new_path(cr);
        // A leaf along +x with its points on both sides.
        cairo_move_to(cr, 0, 0);
        for (int k = 1; k <= 4; ++k)
            cairo_line_to(cr, k * 5.5, (k % 2 ? -5.5 : -3.5));
        cairo_line_to(cr, 24, 0);
        for (int k = 4; k >= 1; --k)
            cairo_line_to(cr, k * 5.5, (k % 2 ? 5.5 : 3.5));
        cairo_close_path(cr);
        Paint::fillAndOutline(cr, kHolly, kInk, 1.5);
        cairo_move_to(cr, 2, 0);
        cairo_line_to(cr, 21, 0);
        Paint::setColor(cr, Paint::lighter(kHolly, 0.4));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    const double berries[3][2] = {{-3, -2}, {3, -3}, {0, 3}};
    for (const auto& berry : berries) {
        cairo_new_path(cr);
        cairo_arc(cr, x + berry[0], y + berry[1], 3.5, 0, 2 * M_PI);
        Paint::fillBall(cr, x + berry[0], y + berry[1], 3.5, kBerry);
        Paint::setColor(cr, kInk);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
}

// The glow behind the title, warmed: red at its edge, gold where it is
// strong.
void warmGlow(SpriteSheet& sheet, cairo_surface_t* logo)
{
    const Rgba red = Paint::argb(0xFFFF2838);
    const Rgba gold = Paint::argb(0xFFFFD060);
    Paint::shadeFrame(sheet, 0, [&](double x, double y) {
        const double alpha = alphaOf(logo, int(x), int(y)) / 255.0;
        const double core = std::clamp((alpha - 0.3) / 0.25, 0.0, 1.0);
        return Paint::withAlpha(Paint::mix(red, gold, core), std::min(1.0, alpha * 1.2));
    });
}

// A few snowflakes in the air around the letters, none on them.
void snowflakes(cairo_t* cr, cairo_surface_t* logo, DrawRandom& random)
{
    for (int k = 0; k < 24; ++k) {
        const double x = random.uniform(20, kWidth - 20);
        const double y = random.uniform(6, kLine - 6);
        const double radius = random.uniform(2.5, 4);
        const double turn = random.uniform(0, M_PI);
        if (alphaOf(logo, int(x), kLine + int(y)) != 0)
            continue;
        cairo_new_path(cr);
        Paint::star(cr, x, y, 6, radius, 1.2, turn);
        Paint::setColor(cr, {1, 1, 1, 0.85});
        cairo_fill(cr);
    }
}

}  // namespace

namespace extra {

void drawLogoHoliday(SpriteSheet& sheet)
{
    SpriteSheet normal(kWidth, 384);
    gui::drawLogo(normal);
    cairo_surface_t* logo = cairo_get_target(normal.context());
    cairo_surface_flush(logo);

    sheet.addFrame(0, 0, kWidth, kLine);
    sheet.addFrame(0, kLine, kWidth, kLine);
    warmGlow(sheet, logo);

    sheet.beginFrame(1);
    cairo_t* cr = sheet.context();
    cairo_set_source_surface(cr, logo, 0, -kLine);
    cairo_paint(cr);
    DrawRandom random(0x401DA7);
    const std::vector<Ledge> ledges = findLedges(logo);
    for (const Ledge& ledge : ledges)
        snowOn(cr, ledge, random);
    if (!ledges.empty()) {
        const Ledge& first = ledges.front();
        const Ledge& last = ledges.back();
        cap(cr, first.x[first.x.size() / 3] + 4, first.y[first.x.size() / 3] - 3);
        holly(cr, last.x[last.x.size() * 2 / 3], last.y[last.x.size() * 2 / 3] - 4);
    }
    snowflakes(cr, logo, random);
    cairo_restore(cr);
}

}  // namespace extra
