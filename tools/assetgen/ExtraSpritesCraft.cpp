// The two moving things the loader's lists leave out: the scooter, a small
// craft that shows the frame of its heading (the game never turns its
// picture), and the second energy pull, a strip the game bends along the
// pull's orbit round the ship.
#include "CreatureSprites.h"
#include "ExtraSprites.h"
#include "Paint.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kScooterSide = 64;

const Rgba kBody = Paint::argb(0xFFFF7A28);
const Rgba kCream = Paint::argb(0xFFFFF0C8);
const Rgba kSteel = Paint::argb(0xFF9AA4B8);
const Rgba kJacket = Paint::argb(0xFF7A48D8);
const Rgba kSkin = Paint::argb(0xFF8CE05A);
const Rgba kGlass = {0.75, 0.92, 1, 0.35};

double smooth01(double edge0, double edge1, double x)
{
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// The rider, sitting on the seat with both hands on the handlebar: a green
// alien in a purple jacket under a glass bubble.
void rider(cairo_t* cr, const Rgba& line)
{
    // Leg down to the footboard.
    cairo_new_path(cr);
    cairo_move_to(cr, -8, -6);
    cairo_line_to(cr, 2, -4);
    cairo_line_to(cr, 4, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Paint::setColor(cr, line);
    cairo_set_line_width(cr, 7);
    cairo_stroke_preserve(cr);
    Paint::setColor(cr, Paint::darker(kJacket, 0.35));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // Body, leaning forward.
    cairo_new_path(cr);
    cairo_move_to(cr, -11, -4);
    cairo_curve_to(cr, -13, -12, -9, -19, -3, -19);
    cairo_curve_to(cr, 1, -18, 2, -12, 0, -5);
    cairo_close_path(cr);
    Paint::fillVertical(cr, -19, -4, Paint::lighter(kJacket, 0.25), kJacket);
    Paint::setColor(cr, line);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Arm to the handlebar.
    cairo_new_path(cr);
    cairo_move_to(cr, -3, -15);
    cairo_line_to(cr, 13, -13);
    Paint::setColor(cr, line);
    cairo_set_line_width(cr, 5.5);
    cairo_stroke_preserve(cr);
    Paint::setColor(cr, kJacket);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Head with a big eye, in its bubble.
    cairo_new_path(cr);
    cairo_arc(cr, -2, -24, 5.5, 0, 2 * M_PI);
    Paint::fillBall(cr, -2, -24, 5.5, kSkin);
    Paint::setColor(cr, line);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_new_path(cr);
    CreatureSprites::ellipse(cr, 1, -25, 2.4, 2.8);
    Paint::fillAndOutline(cr, {1, 1, 1, 1}, line, 1);
    cairo_new_path(cr);
    cairo_arc(cr, 1.8, -25, 1.1, 0, 2 * M_PI);
    Paint::setColor(cr, line);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_arc(cr, -2, -24, 8, 0, 2 * M_PI);
    Paint::setColor(cr, kGlass);
    cairo_fill_preserve(cr);
    Paint::setColor(cr, line);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    CreatureSprites::ellipse(cr, -5, -28, 2.5, 1.4);
    Paint::setColor(cr, {1, 1, 1, 0.85});
    cairo_fill(cr);
}

// The scooter facing right, its middle at the origin (y downward): a round
// rear cowl with the seat and the jet, the footboard, the leg shield with its
// headlamp and the handlebar, and the rider on it.
void scooter(cairo_t* cr)
{
    const Rgba line = CreatureSprites::outline();
    const double width = CreatureSprites::outlineWidth(kScooterSide);
    // The jet's glow and nozzle at the back, where the smoke comes out.
    Paint::softDisc(cr, -26, 8, 7, {1, 0.75, 0.3, 0.9}, 0.2);
    cairo_new_path(cr);
    Paint::roundedRect(cr, -25, 3, 9, 10, 2);
    Paint::fillVertical(cr, 3, 13, Paint::lighter(kSteel, 0.3), Paint::darker(kSteel, 0.3));
    Paint::setColor(cr, line);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    // The handlebar column behind the shield.
    cairo_new_path(cr);
    cairo_move_to(cr, 12, 2);
    cairo_line_to(cr, 15, -14);
    Paint::setColor(cr, line);
    cairo_set_line_width(cr, 4.5);
    cairo_stroke_preserve(cr);
    Paint::setColor(cr, kSteel);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    rider(cr, line);
    // Rear cowl.
    cairo_new_path(cr);
    CreatureSprites::ellipse(cr, -9, 7, 13, 8.5);
    Paint::fillVertical(cr, -2, 16, Paint::lighter(kBody, 0.35), Paint::darker(kBody, 0.25));
    Paint::setColor(cr, line);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    // Seat.
    cairo_new_path(cr);
    Paint::roundedRect(cr, -17, -4, 17, 5, 2.5);
    Paint::fillAndOutline(cr, Paint::argb(0xFF3A2A40), line, width * 0.75);
    // Footboard and leg shield in one piece.
    cairo_new_path(cr);
    cairo_move_to(cr, -2, 11);
    cairo_line_to(cr, 8, 11);
    cairo_curve_to(cr, 12, 4, 13, -4, 12, -9);
    cairo_line_to(cr, 17, -10);
    cairo_curve_to(cr, 21, -3, 21, 8, 16, 16);
    cairo_line_to(cr, -2, 16);
    cairo_close_path(cr);
    Paint::fillVertical(cr, -10, 16, Paint::lighter(kBody, 0.35), Paint::darker(kBody, 0.25));
    Paint::setColor(cr, line);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // A cream stripe along the shield and the cowl.
    cairo_new_path(cr);
    cairo_move_to(cr, 17.5, -5);
    cairo_curve_to(cr, 19, 2, 18, 8, 15, 13);
    Paint::setColor(cr, kCream);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, -9, 7, 6, 0.2 * M_PI, 0.8 * M_PI);
    cairo_stroke(cr);
    // Headlamp.
    Paint::softDisc(cr, 21, -3, 6, {1, 1, 0.6, 0.8}, 0.2);
    cairo_new_path(cr);
    cairo_arc(cr, 19, -3, 2.8, 0, 2 * M_PI);
    Paint::fillAndOutline(cr, Paint::argb(0xFFFFF6A0), line, 1.2);
    // Handlebar grip, over the rider's hand.
    cairo_new_path(cr);
    cairo_move_to(cr, 12, -15);
    cairo_line_to(cr, 18, -14);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    Paint::setColor(cr, line);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // Hover pads underneath.
    for (double x : {-10.0, 8.0}) {
        cairo_new_path(cr);
        CreatureSprites::ellipse(cr, x, 17.5, 5, 2.2);
        Paint::fillAndOutline(cr, kSteel, line, width * 0.75);
        Paint::softDisc(cr, x, 20.5, 4, {0.5, 0.9, 1, 0.7});
    }
}

}  // namespace

namespace extra {

double scooterHeading(int frame)
{
    const double sector = 2 * M_PI / (kScooterFrames + 1);
    return frame == 0 ? 0.0 : (frame + 0.5) * sector;
}

void drawScooter(SpriteSheet& sheet)
{
    sheet.addFrameGrid(kScooterSide, kScooterSide, kScooterFrames);
    cairo_t* cr = sheet.context();
    for (int k = 0; k < kScooterFrames; ++k) {
        sheet.beginFrame(k);
        cairo_translate(cr, kScooterSide / 2.0, kScooterSide / 2.0);
        // The rider stays upright: flying to the left, the picture is the
        // mirror image of flying to the right, tilted the other way.
        const double heading = scooterHeading(k);
        const bool bLeft = std::cos(heading) < 0;
        const double tilt = bLeft ? M_PI - heading : heading;
        if (bLeft)
            cairo_scale(cr, -1, 1);
        cairo_rotate(cr, -tilt);
        cairo_scale(cr, 0.92, 0.92);
        scooter(cr);
        cairo_restore(cr);
    }
}

void drawEnergyPull2(SpriteSheet& sheet)
{
    const int frame = sheet.addFrame(0, 0, sheet.width(), sheet.height());
    const double length = sheet.width();
    const double half = sheet.height() / 2.0;
    const Rgba glow = {0.25, 1, 0.7, 1};
    const Rgba core = {0.9, 1, 1, 1};
    Paint::shadeFrame(sheet, frame, [&](double x, double y) {
        const double u = x / length;  // 0 the tail, 1 the leading head
        const double v = (y - half) / half;
        // Grows from the faint tail towards the head, and ends before the edge.
        const double body = smooth01(0.0, 0.8, u) * (1 - smooth01(0.88, 0.99, u));
        const double thickness = 0.25 + 0.35 * smooth01(0.0, 0.85, u);
        const double band = std::exp(-(v * v) / (thickness * thickness));
        // An electric thread winding through the band.
        const double wind = 0.45 * thickness * std::sin(u * 7 * M_PI) * std::sin(u * 3 * M_PI + 1);
        const double thread = std::exp(-std::pow((v - wind) / 0.1, 2));
        // The round bright head, fading out before the right edge.
        const double headX = 0.88 * length;
        const double headRadius = 0.55 * half;
        const double head = std::exp(-(std::pow(x - headX, 2) + std::pow(y - half, 2)) / (headRadius * headRadius));
        const double light = std::min(1.0, band * body * 0.8 + thread * body + head);
        const double white = std::min(1.0, thread * body * 0.8 + head * 0.9);
        return Paint::withAlpha(Paint::mix(glow, core, white), light);
    });
}

}  // namespace extra
