// The pictures the game shows before and while it loads: the flags of the
// language selection (each with the highlight drawn over it), the loader's
// progress bar and the mouse pointer.

#include "CreatureSprites.h"

#include <cmath>
#include <functional>

namespace {

// The shared outline colour, used for the flag border and the pointer's edge.
const Rgba kLine = CreatureSprites::outline();
// Each flag painter draws in a unit square that flag() stretches to 80 × 54. Because 54 / 80 =
// 0.675, the painters scale x by 0.675 before drawing circles and stars so they come out round on
// the stretched flag.
constexpr double kFlagWidth = 80;
constexpr double kFlagHeight = 54;
// The grid cell leaves (96 − 80) / 2 = 8 pixels of margin left and right and 9 above and below.
// This is room for the 2.5-wide outline and for the highlight, which reaches 4 pixels past the
// flag plus its glow.
constexpr int kCellWidth = 96;
constexpr int kCellHeight = 72;

using FlagPainter = std::function<void(cairo_t*)>;

// Flag artwork in a 0..1 x 0..1 field (y down); the frame adds the rounded
// cut, the wave shading and the outline.
void stripes(cairo_t* cr, bool bVertical, std::initializer_list<uint32_t> colors)
{
    // Stripe k spans k/n to (k+1)/n. For three colours the stripes start at 0, 1/3 and 2/3.
    const double n = double(colors.size());
    int k = 0;
    for (uint32_t c : colors) {
        // Each stripe is 0.002 wider than its share, so it overlaps the next one and no
        // antialiased seam shows. The next stripe paints over the overlap, and the last one's
        // spill is cut by flag()'s clip.
        if (bVertical)
            cairo_rectangle(cr, k / n, 0, 1 / n + 0.002, 1);
        else
            cairo_rectangle(cr, 0, k / n, 1, 1 / n + 0.002);
        Paint::setColor(cr, Paint::argb(c));
        cairo_fill(cr);
        ++k;
    }
}

void fillField(cairo_t* cr, uint32_t color)
{
    cairo_rectangle(cr, 0, 0, 1, 1);
    Paint::setColor(cr, Paint::argb(color));
    cairo_fill(cr);
}

// Later shapes cover earlier ones. The wide white diagonals go first, then the thin red ones, then
// the white cross, then the red cross on top.
void unitedKingdom(cairo_t* cr)
{
    fillField(cr, 0xFF012169);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 1, 1);
    cairo_move_to(cr, 1, 0);
    cairo_line_to(cr, 0, 1);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 0.2);
    cairo_stroke(cr);
    // The diagonals are built again because cairo_stroke consumed the previous path.
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 1, 1);
    cairo_move_to(cr, 1, 0);
    cairo_line_to(cr, 0, 1);
    Paint::setColor(cr, Paint::argb(0xFFC8102E));
    cairo_set_line_width(cr, 0.07);
    cairo_stroke(cr);
    // Both bars sit in one path, so a single fill paints the whole white cross.
    cairo_rectangle(cr, 0.4, 0, 0.2, 1);
    cairo_rectangle(cr, 0, 0.34, 1, 0.32);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    cairo_rectangle(cr, 0.44, 0, 0.12, 1);
    cairo_rectangle(cr, 0, 0.4, 1, 0.2);
    Paint::setColor(cr, Paint::argb(0xFFC8102E));
    cairo_fill(cr);
}

void spain(cairo_t* cr)
{
    cairo_rectangle(cr, 0, 0, 1, 1);
    Paint::setColor(cr, Paint::argb(0xFFAA151B));
    cairo_fill(cr);
    // The middle band runs from 0.25 to 0.75, half the height, over the red field.
    cairo_rectangle(cr, 0, 0.25, 1, 0.5);
    Paint::setColor(cr, Paint::argb(0xFFF1BF00));
    cairo_fill(cr);
    // A small shield, as the flag carries its arms.
    Paint::roundedRect(cr, 0.24, 0.36, 0.12, 0.26, 0.04);
    Paint::setColor(cr, Paint::argb(0xFFAA151B));
    cairo_fill(cr);
}

// The two triangles are stroked in the blue still set from the bars, because cairo keeps the
// source after a fill.
void israel(cairo_t* cr)
{
    fillField(cr, 0xFFFFFFFF);
    cairo_rectangle(cr, 0, 0.1, 1, 0.15);
    cairo_rectangle(cr, 0, 0.75, 1, 0.15);
    Paint::setColor(cr, Paint::argb(0xFF0038B8));
    cairo_fill(cr);
    for (int k = 0; k < 2; ++k) {
        // Starting a new sub-path keeps the first line_to of each triangle from joining the
        // previous triangle.
        cairo_new_sub_path(cr);
        for (int p = 0; p < 3; ++p) {
            // k = 0 puts the first vertex at −π/2 (up), and k = 1 turns it by π (down). The
            // vertices are 2π/3 apart, and x is squeezed by 0.675 so the star stays regular.
            const double a = -M_PI / 2 + k * M_PI + p * 2 * M_PI / 3;
            cairo_line_to(cr, 0.5 + 0.13 * std::cos(a) * 0.675, 0.5 + 0.13 * std::sin(a));
        }
        cairo_close_path(cr);
    }
    cairo_set_line_width(cr, 0.035);
    cairo_stroke(cr);
}

void greece(cairo_t* cr)
{
    // Nine stripes, with even k blue, so the first and last are both blue.
    for (int k = 0; k < 9; ++k) {
        cairo_rectangle(cr, 0, k / 9.0, 1, 1 / 9.0 + 0.002);
        Paint::setColor(cr, Paint::argb(k % 2 == 0 ? 0xFF0D5EAF : 0xFFFFFFFF));
        cairo_fill(cr);
    }
    // The canton is 0.37 wide and 5/9 tall, covering the top five stripes. Its white cross uses
    // the third stripe slot, 2/9 to 3/9, for the bar.
    cairo_rectangle(cr, 0, 0, 0.37, 5 / 9.0);
    Paint::setColor(cr, Paint::argb(0xFF0D5EAF));
    cairo_fill(cr);
    cairo_rectangle(cr, 0.15, 0, 0.07, 5 / 9.0);
    cairo_rectangle(cr, 0, 2 / 9.0, 0.37, 1 / 9.0);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
}

void portugal(cairo_t* cr)
{
    // One green stripe out of five gives green only from 0 to 0.2, so the next rectangle widens
    // the green to 0.4.
    stripes(cr, true, {0xFF006600, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000});
    cairo_rectangle(cr, 0, 0, 0.4, 1);
    Paint::setColor(cr, Paint::argb(0xFF006600));
    cairo_fill(cr);
    // The circle is built under the squeezed transform, but the transform is restored before
    // stroking. That way the 0.05 line width is not squeezed along x.
    cairo_save(cr);
    cairo_translate(cr, 0.4, 0.5);
    cairo_scale(cr, 0.675, 1);
    cairo_arc(cr, 0, 0, 0.2, 0, 2 * M_PI);
    cairo_restore(cr);
    Paint::setColor(cr, Paint::argb(0xFFFFE000));
    cairo_set_line_width(cr, 0.05);
    cairo_stroke(cr);
    Paint::roundedRect(cr, 0.35, 0.38, 0.1, 0.24, 0.03);
    cairo_set_source_rgb(cr, 1, 1, 1);
    // fill_preserve keeps the shield path so it can be outlined in red.
    cairo_fill_preserve(cr);
    Paint::setColor(cr, Paint::argb(0xFFFF0000));
    cairo_set_line_width(cr, 0.02);
    cairo_stroke(cr);
}

void japan(cairo_t* cr)
{
    fillField(cr, 0xFFFFFFFF);
    cairo_save(cr);
    cairo_translate(cr, 0.5, 0.5);
    cairo_scale(cr, 0.675, 1);
    // Radius 0.3 of the height, made round by the 0.675 x-squeeze.
    cairo_arc(cr, 0, 0, 0.3, 0, 2 * M_PI);
    cairo_restore(cr);
    Paint::setColor(cr, Paint::argb(0xFFBC002D));
    cairo_fill(cr);
}

void korea(cairo_t* cr)
{
    fillField(cr, 0xFFFFFFFF);
    cairo_save(cr);
    cairo_translate(cr, 0.5, 0.5);
    cairo_scale(cr, 0.675, 1);
    // The turn of 0.59 radians tilts the dividing S.
    cairo_rotate(cr, 0.59);
    const double r = 0.25;
    // The red and blue halves of the circle, each swelling into the other.
    cairo_arc(cr, 0, 0, r, M_PI, 2 * M_PI);
    // Each coloured half is the big half-circle plus two half-circles of radius r/2 centred at
    // ±r/2. One bulges out and one is cut in, forming the S.
    cairo_arc_negative(cr, r / 2, 0, r / 2, 0, M_PI);
    cairo_arc(cr, -r / 2, 0, r / 2, 0, M_PI);
    Paint::setColor(cr, Paint::argb(0xFFCD2E3A));
    cairo_fill(cr);
    cairo_arc(cr, 0, 0, r, 0, M_PI);
    cairo_arc_negative(cr, -r / 2, 0, r / 2, M_PI, 0);
    cairo_arc(cr, r / 2, 0, r / 2, M_PI, 2 * M_PI);
    Paint::setColor(cr, Paint::argb(0xFF0047A0));
    cairo_fill(cr);
    cairo_restore(cr);
    // Four trigrams in the corners (1: a broken bar): heaven, water, fire,
    // earth.
    const double corners[4][2] = {{0.17, 0.22}, {0.83, 0.22}, {0.17, 0.78}, {0.83, 0.78}};
    // The signs mirror the tilt between the left and right corners, so the bars run along the
    // diagonals.
    const double angles[4] = {-0.98, 0.98, 0.98, -0.98};
    // Rows are bars top to bottom, read through bar + 1 for bar −1, 0 and 1. A broken bar is two
    // 0.1-wide pieces leaving a gap from −0.02 to 0.02; a whole bar is 0.24 wide.
    const int broken[4][3] = {{0, 0, 0}, {1, 0, 1}, {0, 1, 0}, {1, 1, 1}};
    for (int c = 0; c < 4; ++c) {
        cairo_save(cr);
        cairo_translate(cr, corners[c][0], corners[c][1]);
        cairo_scale(cr, 0.675, 1);
        cairo_rotate(cr, angles[c]);
        for (int bar = -1; bar <= 1; ++bar) {
            const bool bBroken = broken[c][bar + 1] != 0;
            if (bBroken) {
                cairo_rectangle(cr, -0.12, bar * 0.05 - 0.017, 0.1, 0.034);
                cairo_rectangle(cr, 0.02, bar * 0.05 - 0.017, 0.1, 0.034);
            } else {
                cairo_rectangle(cr, -0.12, bar * 0.05 - 0.017, 0.24, 0.034);
            }
        }
        // All three bars of a corner accumulate in one path. The transform is dropped before the
        // single black fill.
        cairo_restore(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_fill(cr);
    }
}

// The flags in the order of the language selection's table of ISO codes:
// en, fr, de, it, es, ru, he, el, pl, ro, pt, ja, ko.
std::vector<FlagPainter> flagPainters()
{
    // Entry k becomes frame 2k of the sheet, so inserting or reordering entries shifts every later
    // flag's frame.
    return {
        unitedKingdom,
        [](cairo_t* cr) { stripes(cr, true, {0xFF002395, 0xFFFFFFFF, 0xFFED2939}); },
        [](cairo_t* cr) { stripes(cr, false, {0xFF000000, 0xFFDD0000, 0xFFFFCE00}); },
        [](cairo_t* cr) { stripes(cr, true, {0xFF009246, 0xFFFFFFFF, 0xFFCE2B37}); },
        spain,
        [](cairo_t* cr) { stripes(cr, false, {0xFFFFFFFF, 0xFF0039A6, 0xFFD52B1E}); },
        israel,
        greece,
        [](cairo_t* cr) { stripes(cr, false, {0xFFFFFFFF, 0xFFDC143C}); },
        [](cairo_t* cr) { stripes(cr, true, {0xFF002B7F, 0xFFFCD116, 0xFFCE1126}); },
        portugal,
        japan,
        korea,
    };
}

// The flag is centred on the frame origin.
void flag(cairo_t* cr, const FlagPainter& painter)
{
    const double x0 = -kFlagWidth / 2;
    const double y0 = -kFlagHeight / 2;
    // The outer save holds the rounded clip. The inner save holds the unit-square scale and is
    // undone before the fold shading, so the gradient is laid out in pixels.
    cairo_save(cr);
    cairo_new_path(cr);
    Paint::roundedRect(cr, x0, y0, kFlagWidth, kFlagHeight, 5);
    cairo_clip(cr);
    cairo_save(cr);
    cairo_translate(cr, x0, y0);
    cairo_scale(cr, kFlagWidth, kFlagHeight);
    cairo_new_path(cr);
    painter(cr);
    cairo_restore(cr);
    // Cloth folds: soft light and shade bands across, and a gloss on top.
    cairo_pattern_t* folds = cairo_pattern_create_linear(x0, 0, x0 + kFlagWidth, 0);
    for (int k = 0; k <= 8; ++k) {
        const double t = k / 8.0;
        // shade = 0.12·sin(3πt). At t = 1/8 this is about 0.111, a white stop at that alpha. At t
        // = 0.5 it is −0.12, a black stop at alpha 0.12. At t = 0 and t = 1 it is 0, so the edges
        // stay unshaded.
        const double shade = 0.12 * std::sin(t * 3 * M_PI);
        cairo_pattern_add_color_stop_rgba(folds, t, shade > 0 ? 1 : 0, shade > 0 ? 1 : 0, shade > 0 ? 1 : 0,
                                          std::abs(shade));
    }
    cairo_set_source(cr, folds);
    cairo_paint(cr);
    cairo_pattern_destroy(folds);
    // Restoring drops the clip, so the outline stroked next is not cut in half at the flag's edge.
    cairo_restore(cr);
    cairo_new_path(cr);
    Paint::roundedRect(cr, x0, y0, kFlagWidth, kFlagHeight, 5);
    Paint::setColor(cr, kLine);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

void highlight(cairo_t* cr)
{
    // A golden frame round the flag with a glow; the game shows it at half
    // strength, at full strength under the pointer.
    cairo_new_path(cr);
    // The frame is 4 pixels larger than the flag on every side, with a corner radius of 8 against
    // the flag's 5.
    Paint::roundedRect(cr, -kFlagWidth / 2 - 4, -kFlagHeight / 2 - 4, kFlagWidth + 8, kFlagHeight + 8, 8);
    Paint::glowStroke(cr, 3, {1, 0.85, 0.3, 1}, 4);
}

void drawLanguageFlags(SpriteSheet& sheet)
{
    const std::vector<FlagPainter> flags = flagPainters();
    const int count = int(flags.size());
    // Thirteen flags give 26 frames, which fit the 8 × 4 cells that shell() sizes the sheet for.
    sheet.addFrameGrid(kCellWidth, kCellHeight, count * 2);
    for (int k = 0; k < count; ++k) {
        // Every beginFrameAtOrigin here is followed by one cairo_restore before the next frame
        // begins.
        CreatureSprites::beginFrameAtOrigin(sheet, 2 * k);
        flag(sheet.context(), flags[size_t(k)]);
        cairo_restore(sheet.context());
        CreatureSprites::beginFrameAtOrigin(sheet, 2 * k + 1);
        highlight(sheet.context());
        cairo_restore(sheet.context());
    }
}

constexpr int kBarWidth = 400;
constexpr int kBarHeight = 28;

void drawProgressBar(SpriteSheet& sheet)
{
    // Frame 0 the empty trough, frame 1 its glowing fill: the bar shows the
    // fill cut from its left end over the trough.
    sheet.addFrame(0, 0, kBarWidth, kBarHeight);
    // The fill frame sits directly below the trough, at y = 28.
    sheet.addFrame(0, kBarHeight, kBarWidth, kBarHeight);
    sheet.beginFrame(0);
    cairo_t* cr = sheet.context();
    cairo_new_path(cr);
    // A radius of half the inset height, (28 − 4) / 2 = 12, makes both ends fully round.
    Paint::roundedRect(cr, 2, 2, kBarWidth - 4, kBarHeight - 4, (kBarHeight - 4) / 2.0);
    Paint::fillVertical(cr, 2, kBarHeight - 2, {0.05, 0.04, 0.12, 0.9}, {0.16, 0.14, 0.3, 0.9});
    Paint::setColor(cr, {0.55, 0.6, 0.9, 1});
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_restore(cr);
    // The same context pointer fetched for frame 0 is reused here. Coordinates are the frame's
    // own, from its top-left corner.
    sheet.beginFrame(1);
    cairo_new_path(cr);
    // Inset 5 with radius 9 keeps the fill inside the trough's 2-pixel border.
    Paint::roundedRect(cr, 5, 5, kBarWidth - 10, kBarHeight - 10, (kBarHeight - 10) / 2.0);
    cairo_pattern_t* fill = cairo_pattern_create_linear(5, 0, kBarWidth - 5, 0);
    cairo_pattern_add_color_stop_rgb(fill, 0, 1, 0.3, 0.8);
    cairo_pattern_add_color_stop_rgb(fill, 0.5, 1, 0.7, 0.2);
    cairo_pattern_add_color_stop_rgb(fill, 1, 1, 0.95, 0.3);
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(fill);
    cairo_new_path(cr);
    // A thin translucent white strip near the top acts as the fill's gloss.
    Paint::roundedRect(cr, 9, 7, kBarWidth - 18, 5, 2.5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
    cairo_fill(cr);
    cairo_restore(cr);
}

constexpr int kPointerFrames = 4;
constexpr int kPointerSize = 32;
// The tip is anchored 3 pixels in from the frame corner, leaving room for the outline around the
// arrow drawn at the origin.
constexpr double kTip = 3;

// press runs from 0 (released) to 1 (pressed). At 1 the scale s is 0.85, so the 26-pixel arrow
// shrinks to about 22.
void pointer(cairo_t* cr, double press)
{
    // The arrow with its tip at the origin; pressing squeezes it a little
    // and lights it up, with a ring round the tip.
    const double s = 1 - 0.15 * press;
    // Only pressed frames get the ring. Its radius grows from 3 toward 9 and its alpha toward 0.9.
    if (press > 0) {
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, 3 + 6 * press, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 1, 0.85, 0.3, 0.9 * press);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    cairo_save(cr);
    cairo_scale(cr, s, s);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 0, 22);
    cairo_line_to(cr, 5.5, 17);
    cairo_line_to(cr, 9.5, 26);
    cairo_line_to(cr, 13, 24.5);
    cairo_line_to(cr, 9, 15.5);
    cairo_line_to(cr, 16, 15.5);
    cairo_close_path(cr);
    // The path was built under the scale, but the transform is restored before fill and stroke.
    // The 1.8 outline therefore keeps its width in every frame.
    cairo_restore(cr);
    // Both gradient ends blend from the cool released colours to warm pressed ones by press.
    Paint::fillVertical(cr, 0, 26, Paint::mix({1, 1, 1, 1}, {1, 0.95, 0.5, 1}, press),
                        Paint::mix({0.75, 0.82, 1, 1}, {1, 0.7, 0.2, 1}, press));
    Paint::setColor(cr, kLine);
    cairo_set_line_width(cr, 1.8);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void drawMousePointer(SpriteSheet& sheet)
{
    for (int k = 0; k < kPointerFrames; ++k)
        CreatureSprites::addAnchoredFrame(sheet, k * kPointerSize, 0, kPointerSize, kPointerSize, kTip, kTip);
    for (int k = 0; k < kPointerFrames; ++k) {
        CreatureSprites::beginFrameAtOrigin(sheet, k);
        // Frame k gets press k / 3: 0, 1/3, 2/3 and 1. kPointerFrames must stay at least 2, or
        // this divides by zero.
        pointer(sheet.context(), double(k) / (kPointerFrames - 1));
        cairo_restore(sheet.context());
    }
}

}  // namespace

std::vector<SpriteRecipe> CreatureSprites::shell()
{
    // Each recipe gives the output path, a description, the drawing function and the sheet's width
    // and height. The sheets are 768 × 288 for the flags, 400 × 56 for the bar and 128 × 32 for
    // the pointer.
    return {
        {"gfx/system/languageflags.tga",
         "The language selection's flags in the order of its ISO table (en, fr, de, it, es, ru, he, el, pl, ro, "
         "pt, ja, ko): frame 2k the flag of entry k, frame 2k + 1 its golden highlight frame drawn over it (half "
         "strength, full under the pointer). Made for the language archive.",
         drawLanguageFlags, kCellWidth * 8, kCellHeight * 4},
        {"gfx/gui/game/progressbar.tga",
         "The loader's progress bar (\"gui-game-progressBar\"): frame 0 the empty trough, frame 1 the full fill "
         "that the ProgressBar cuts from its left end (empty frame 0, full frame 1).",
         drawProgressBar, kBarWidth, kBarHeight * 2},
        {"gfx/gui/game/mousepointer.tga",
         "The mouse pointer (\"mousePointer\"), a row of frames with the origin at the arrow's tip: frame 0 "
         "released to frame 3 fully pressed (frame trunc((n - 1) x pressAmount)).",
         drawMousePointer, kPointerSize * kPointerFrames, kPointerSize},
    };
}
