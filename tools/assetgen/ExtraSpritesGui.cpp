// The frame textures of the two GUI themes. The theme gives a menu item the
// first three frames of a texture as nine-sliced frames: the corners keep
// their pixels, the edges stretch along, the middle both ways. So every
// frame keeps its detail within 5 pixels of its edges (3 for the minimal
// theme), and the rest is even along the edges. The look is the menus':
// dark blue glass, light-blue rims (the menu text's 0xFF80C0FF).
#include "ExtraSprites.h"
#include "Paint.h"

#include <cairo.h>

#include <cmath>
#include <functional>

namespace {

const Rgba kRim = Paint::argb(0xFF80C0FF);
const Rgba kLight = Paint::argb(0xFFD8F0FF);
const Rgba kShadow = Paint::argb(0xFF040A1C);
const Rgba kFaceTop = Paint::argb(0xE0284C88);
const Rgba kFaceBottom = Paint::argb(0xE0102650);
const Rgba kPressedTop = Paint::argb(0xE0183668);
const Rgba kPressedBottom = Paint::argb(0xE02A58A0);
const Rgba kWell = Paint::argb(0xE0050C1E);
const Rgba kHover = {0.6, 0.85, 1, 0.4};

constexpr double kW = extra::kThemeFrameWidth;
constexpr double kH = extra::kThemeFrameHeight;

enum State { kNormal, kHoverLight, kPressed };

// Draws the three frames of a theme texture; draw paints one frame in the
// frame's own pixels (0, 0) to (kW, kH).
void themeFrames(SpriteSheet& sheet, const std::function<void(cairo_t*, State)>& draw)
{
    for (int k = 0; k < extra::kThemeFrames; ++k) {
        sheet.beginFrame(sheet.addFrame(0, k * extra::kThemeFrameHeight, extra::kThemeFrameWidth,
                                        extra::kThemeFrameHeight));
        draw(sheet.context(), State(k));
        cairo_restore(sheet.context());
    }
}

// A classic bevel of the given width inside the rectangle: the top and left
// edges in one colour, the bottom and right in the other, mitred at the
// corners. Raised when the light colour is on top.
void bevel(cairo_t* cr, double x, double y, double width, double height, double edge, const Rgba& topLeft,
           const Rgba& bottomRight)
{
    const double x1 = x + width;
    const double y1 = y + height;
    cairo_new_path(cr);
    cairo_move_to(cr, x, y1);
    cairo_line_to(cr, x, y);
    cairo_line_to(cr, x1, y);
    cairo_line_to(cr, x1 - edge, y + edge);
    cairo_line_to(cr, x + edge, y + edge);
    cairo_line_to(cr, x + edge, y1 - edge);
    cairo_close_path(cr);
    Paint::setColor(cr, topLeft);
    cairo_fill(cr);
    cairo_move_to(cr, x1, y);
    cairo_line_to(cr, x1, y1);
    cairo_line_to(cr, x, y1);
    cairo_line_to(cr, x + edge, y1 - edge);
    cairo_line_to(cr, x1 - edge, y1 - edge);
    cairo_line_to(cr, x1 - edge, y + edge);
    cairo_close_path(cr);
    Paint::setColor(cr, bottomRight);
    cairo_fill(cr);
}

void fillBox(cairo_t* cr, double inset, double radius, const Rgba& top, const Rgba& bottom)
{
    cairo_new_path(cr);
    Paint::roundedRect(cr, inset, inset, kW - 2 * inset, kH - 2 * inset, radius);
    Paint::fillVertical(cr, inset, kH - inset, top, bottom);
    cairo_new_path(cr);
}

void strokeBox(cairo_t* cr, double inset, double radius, double width, const Rgba& color)
{
    cairo_new_path(cr);
    Paint::roundedRect(cr, inset, inset, kW - 2 * inset, kH - 2 * inset, radius);
    Paint::setColor(cr, color);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// The hover frame: a light laid over the whole item, brightest at the top,
// with a glowing rim.
void hoverLight(cairo_t* cr, double inset, double radius)
{
    fillBox(cr, inset, radius, kHover, Paint::withAlpha(kHover, 0.12));
    strokeBox(cr, inset + 0.5, radius, 1, Paint::withAlpha(kLight, 0.9));
}

// A gloss over the upper part of a face, kept off its edge.
void gloss(cairo_t* cr, double inset)
{
    cairo_new_path(cr);
    cairo_rectangle(cr, inset, inset, kW - 2 * inset, kH * 0.4);
    Paint::fillVertical(cr, inset, kH * 0.45, {1, 1, 1, 0.22}, {1, 1, 1, 0.03});
    cairo_new_path(cr);
}

// A raised button filling the rectangle inset from the frame's edge; pressed
// turns the bevel round and darkens the face.
void raisedButton(cairo_t* cr, double inset, bool bPressed)
{
    const double side = kW - 2 * inset;
    const double height = kH - 2 * inset;
    cairo_new_path(cr);
    cairo_rectangle(cr, inset, inset, side, height);
    Paint::fillVertical(cr, inset, kH - inset, bPressed ? kPressedTop : kFaceTop,
                        bPressed ? kPressedBottom : kFaceBottom);
    cairo_new_path(cr);
    if (!bPressed)
        gloss(cr, inset + 2);
    bevel(cr, inset, inset, side, height, 2, bPressed ? kShadow : kLight, bPressed ? kLight : kShadow);
    bevel(cr, inset + 2, inset + 2, side - 4, height - 4, 1, bPressed ? Paint::withAlpha(kShadow, 0.6) : kRim,
          bPressed ? kRim : Paint::darker(kRim, 0.5));
}

// A tab: round top corners, straight sides down to the open bottom edge.
void tabPath(cairo_t* cr, double inset, double radius)
{
    cairo_new_path(cr);
    cairo_move_to(cr, inset, kH);
    cairo_arc(cr, inset + radius, inset + radius, radius, M_PI, 1.5 * M_PI);
    cairo_arc(cr, kW - inset - radius, inset + radius, radius, 1.5 * M_PI, 2 * M_PI);
    cairo_line_to(cr, kW - inset, kH);
}

void tab(cairo_t* cr, State state, bool bSelected)
{
    // The corners stay within the tab's 5-pixel top margin.
    const double inset = bSelected ? 1 : 2;
    const double radius = 5 - inset;
    if (state == kHoverLight) {
        tabPath(cr, inset, radius);
        cairo_close_path(cr);
        Paint::fillVertical(cr, inset, kH, kHover, Paint::withAlpha(kHover, 0.05));
        cairo_new_path(cr);
        tabPath(cr, inset + 0.5, radius - 0.5);
        Paint::setColor(cr, Paint::withAlpha(kLight, 0.9));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        return;
    }
    const bool bBright = bSelected || state == kPressed;
    tabPath(cr, inset, radius);
    cairo_close_path(cr);
    Paint::fillVertical(cr, inset, kH, bBright ? Paint::argb(0xF0305CA0) : Paint::argb(0xC01C3868),
                        bBright ? Paint::argb(0xF0183C78) : Paint::argb(0xC00C1C3C));
    cairo_new_path(cr);
    gloss(cr, inset + 2);
    tabPath(cr, inset + 0.75, radius - 0.75);
    Paint::setColor(cr, bSelected ? kLight : Paint::withAlpha(kRim, state == kPressed ? 1 : 0.7));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

}  // namespace

namespace extra {

void drawInvisible(SpriteSheet& sheet)
{
    // Only the frames: the picture stays transparent.
    themeFrames(sheet, [](cairo_t*, State) {});
}

void drawStandardGeneric(SpriteSheet& sheet)
{
    themeFrames(sheet, [](cairo_t* cr, State state) {
        if (state == kHoverLight)
            return hoverLight(cr, 1, 4);
        const bool bPressed = state == kPressed;
        fillBox(cr, 1, 4, bPressed ? kPressedTop : kFaceTop, bPressed ? kPressedBottom : kFaceBottom);
        if (!bPressed)
            gloss(cr, 3);
        strokeBox(cr, 1.75, 3.5, 1.5, bPressed ? kLight : kRim);
    });
}

void drawStandardThickFrame(SpriteSheet& sheet)
{
    themeFrames(sheet, [](cairo_t* cr, State state) {
        if (state == kHoverLight)
            return hoverLight(cr, 0, 1);
        const bool bPressed = state == kPressed;
        // The band: 5 pixels of rim colour, lit on one side.
        cairo_new_path(cr);
        cairo_rectangle(cr, 0, 0, kW, kH);
        cairo_rectangle(cr, 5, 5, kW - 10, kH - 10);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        Paint::setColor(cr, Paint::darker(kRim, 0.35));
        cairo_fill(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        bevel(cr, 0, 0, kW, kH, 2, bPressed ? kShadow : kLight, bPressed ? kLight : kShadow);
        bevel(cr, 4, 4, kW - 8, kH - 8, 1, bPressed ? kLight : kShadow, bPressed ? kShadow : kLight);
        cairo_new_path(cr);
        cairo_rectangle(cr, 5, 5, kW - 10, kH - 10);
        Paint::setColor(cr, Paint::argb(0x900A1632));
        cairo_fill(cr);
    });
}

void drawStandardThinFrame(SpriteSheet& sheet)
{
    themeFrames(sheet, [](cairo_t* cr, State state) {
        if (state == kHoverLight) {
            fillBox(cr, 0, 2, Paint::withAlpha(kHover, 0.25), Paint::withAlpha(kHover, 0.08));
            cairo_new_path(cr);
            Paint::roundedRect(cr, 1.5, 1.5, kW - 3, kH - 3, 2);
            Paint::glowStroke(cr, 1, kLight, 2);
            cairo_new_path(cr);
            return;
        }
        fillBox(cr, 1, 2, Paint::argb(0x80102448), Paint::argb(0x80081430));
        strokeBox(cr, state == kPressed ? 1 : 1.5, 2, state == kPressed ? 2 : 1, state == kPressed ? kLight : kRim);
    });
}

void drawStandardGroove(SpriteSheet& sheet)
{
    themeFrames(sheet, [](cairo_t* cr, State state) {
        if (state == kHoverLight)
            return hoverLight(cr, 0, 2);
        // A groove is a dark line with a light one just inside it; the
        // pressed frame swaps them into a ridge.
        const bool bRidge = state == kPressed;
        strokeBox(cr, 1.5, 2, 1, bRidge ? kLight : kShadow);
        strokeBox(cr, 2.5, 2, 1, bRidge ? kShadow : Paint::withAlpha(kRim, 0.9));
    });
}

void drawStandardPanelBevelInner(SpriteSheet& sheet)
{
    themeFrames(sheet, [](cairo_t* cr, State state) {
        if (state == kHoverLight)
            return hoverLight(cr, 1, 1);
        const bool bDeeper = state == kPressed;
        const double edge = bDeeper ? 3 : 2;
        cairo_new_path(cr);
        cairo_rectangle(cr, 0, 0, kW, kH);
        Paint::fillVertical(cr, 0, kH, bDeeper ? Paint::argb(0xF0020612) : kWell, Paint::argb(0xE00C1A38));
        cairo_new_path(cr);
        // Sunken: shadow along the top and left, light along the bottom and right.
        bevel(cr, 0, 0, kW, kH, edge, Paint::withAlpha(kShadow, 0.95), Paint::withAlpha(kRim, 0.8));
        bevel(cr, edge, edge, kW - 2 * edge, kH - 2 * edge, 1, Paint::argb(0xC0000000),
              Paint::withAlpha(kLight, 0.35));
    });
}

void drawStandardEditBox(SpriteSheet& sheet)
{
    themeFrames(sheet, [](cairo_t* cr, State state) {
        if (state == kHoverLight)
            return hoverLight(cr, 1, 3);
        fillBox(cr, 1, 3, Paint::argb(0xF0040A18), Paint::argb(0xF0102650));
        // The inner shadow of a field cut into the panel.
        cairo_new_path(cr);
        cairo_rectangle(cr, 2, 2, kW - 4, 3);
        Paint::fillVertical(cr, 2, 5, {0, 0, 0, 0.6}, {0, 0, 0, 0});
        cairo_new_path(cr);
        if (state == kPressed) {
            Paint::roundedRect(cr, 1.5, 1.5, kW - 3, kH - 3, 3);
            Paint::glowStroke(cr, 1.2, kLight, 2);
            cairo_new_path(cr);
        } else {
            strokeBox(cr, 1.5, 3, 1, Paint::withAlpha(kRim, 0.8));
        }
    });
}

void drawStandardButton(SpriteSheet& sheet)
{
    themeFrames(sheet, [](cairo_t* cr, State state) {
        if (state == kHoverLight)
            return hoverLight(cr, 2, 1);
        // The groove round the button, then the button in it: groove and
        // bevels together fill the 5-pixel corners.
        strokeBox(cr, 0.5, 1.5, 1, kShadow);
        strokeBox(cr, 1.5, 1.5, 1, Paint::withAlpha(kRim, 0.7));
        raisedButton(cr, 2, state == kPressed);
    });
}

void drawStandardButtonNoGroove(SpriteSheet& sheet)
{
    themeFrames(sheet, [](cairo_t* cr, State state) {
        if (state == kHoverLight)
            return hoverLight(cr, 0, 1);
        raisedButton(cr, 0, state == kPressed);
    });
}

void drawStandardTab(SpriteSheet& sheet)
{
    themeFrames(sheet, [](cairo_t* cr, State state) { tab(cr, state, false); });
}

void drawStandardTabSelected(SpriteSheet& sheet)
{
    themeFrames(sheet, [](cairo_t* cr, State state) { tab(cr, state, true); });
}

void drawMinimalGeneric(SpriteSheet& sheet)
{
    themeFrames(sheet, [](cairo_t* cr, State state) {
        if (state == kHoverLight) {
            fillBox(cr, 0, 2, Paint::withAlpha(kHover, 0.3), Paint::withAlpha(kHover, 0.15));
            return;
        }
        fillBox(cr, 0, 2, Paint::argb(0x70183060), Paint::argb(0x700C1C3C));
        strokeBox(cr, 0.5, 2, 1, state == kPressed ? kLight : Paint::withAlpha(kRim, 0.8));
    });
}

}  // namespace extra
