// The big bird, the Zorbel boss of the first planet and its bigger sisters:
// a crimson giant built from parts that the game moves on its own (body,
// feet, head, two bent wings), all placed around the bird's position.

#include "CreatureSprites.h"

#include <cmath>

namespace {

using BigBird = CreatureSprites::BigBird;

// kLine is the outline width of the body and head. drawFoot also uses it to narrow the inner
// stroke of the leg.
constexpr Rgba kFeathers = BigBird::feathers;
const Rgba kBelly = {1, 0.8, 0.66, 1};
const Rgba kBeak = {1, 0.65, 0.12, 1};
const Rgba kCrest = {1, 0.82, 0.23, 1};
constexpr double kLine = 3;

// The body egg is filled, then clipped to so the belly and chest feathers stay inside it. The egg
// is then rebuilt and stroked on top of them.
void drawBody(cairo_t* cr)
{
    const Rgba line = CreatureSprites::outline();
    cairo_new_path(cr);
    CreatureSprites::bigBirdBodyPath(cr);
    Paint::fillBall(cr, -8, BigBird::bodyY - 8, 74, kFeathers);
    cairo_save(cr);
    // The clip uses the egg path that is still current after fillBall. The save just before lets
    // the restore below lift the clip.
    cairo_clip(cr);
    cairo_new_path(cr);
    // A belly disc of radius 40 centred at y 52 spans y 12 to 92, the same range as its gradient.
    CreatureSprites::ellipse(cr, 0, 52, 40, 40);
    Paint::fillVertical(cr, 12, 92, kBelly, Paint::darker(kBelly, 0.12));
    // Rows of small feathers over the chest.
    cairo_set_line_width(cr, 1.6);
    Paint::setColor(cr, Paint::withAlpha(Paint::darker(kBelly, 0.35), 0.8));
    // Feather rows sit at y 30, 44, 58 and 72, with odd rows shifted half a step. A scallop is
    // skipped when its centre lies more than 34 from the belly centre (0, 52). For example, row 0,
    // k = 3 is at (33, 30), about 39.7 away, so it is skipped.
    for (int row = 0; row < 4; ++row) {
        const double y = 30 + row * 14;
        for (int k = -3; k <= 3; ++k) {
            const double x = k * 11 + (row % 2) * 5.5;
            if (std::hypot(x, y - 52) > 34)
                continue;
            cairo_new_path(cr);
            // With y pointing down, 0.15π to 0.85π is the lower part of the circle, a U-shaped
            // scallop.
            cairo_arc(cr, x, y, 5.5, 0.15 * M_PI, 0.85 * M_PI);
            cairo_stroke(cr);
        }
    }
    cairo_restore(cr);
    // The clip consumed the egg path, so it is built again for the outline.
    cairo_new_path(cr);
    CreatureSprites::bigBirdBodyPath(cr);
    Paint::setColor(cr, line);
    cairo_set_line_width(cr, kLine);
    cairo_stroke(cr);
    CreatureSprites::glint(cr, -34, 0, 6, 0.45);
}

void drawFoot(cairo_t* cr)
{
    const Rgba line = CreatureSprites::outline();
    const double x = BigBird::footX;
    const double y = BigBird::footY;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The leg and three toes form one path and are stroked twice. First comes a 12-wide stroke in
    // the outline colour, then a 12 − 2 × 3 = 6-wide stroke in beak colour on top, which leaves a
    // 3-pixel rim on each side.
    cairo_new_path(cr);
    cairo_move_to(cr, x - 8, 80);
    cairo_line_to(cr, x, y);
    for (int toe = -1; toe <= 1; ++toe) {
        cairo_move_to(cr, x, y);
        // With the foot at (36, 110), the toes end at (24, 121), (39, 123) and (54, 121), inside
        // the foot frame's box of x 4 to 80 and y 70 to 130.
        cairo_line_to(cr, x + toe * 15 + 3, y + 13 - std::abs(toe) * 2);
    }
    Paint::setColor(cr, line);
    cairo_set_line_width(cr, 12);
    cairo_stroke_preserve(cr);
    Paint::setColor(cr, kBeak);
    cairo_set_line_width(cr, 12 - 2 * kLine);
    cairo_stroke(cr);
    for (int toe = -1; toe <= 1; ++toe) {
        cairo_new_path(cr);
        // Each claw sits 4 pixels further out sideways and 2 lower than its toe's end. For the
        // right toe, that puts it at x 58, y 123.
        const double tx = x + toe * 15 + 3 + toe * 4;
        const double ty = y + 15 - std::abs(toe) * 2;
        cairo_move_to(cr, tx - 3, ty - 2);
        cairo_line_to(cr, tx + 2 + toe, ty + 5);
        cairo_line_to(cr, tx + 3, ty - 2);
        cairo_close_path(cr);
        Paint::fillAndOutline(cr, {1, 1, 0.95, 1}, line, 1.5);
    }
}

// How the face of the head looks, from calm (0) to hurt (3).
enum class Face { Glare, Startled, Wince, Dizzy };

void drawCrest(cairo_t* cr)
{
    const Rgba line = CreatureSprites::outline();
    // The middle feather is longest. The fan runs from −0.7 to 0.7 radians.
    const double angles[5] = {-0.7, -0.35, 0, 0.35, 0.7};
    const double lengths[5] = {26, 34, 40, 34, 26};
    for (int k = 0; k < 5; ++k) {
        cairo_save(cr);
        // Every feather pivots at y −84, 8 pixels inside the top of the head. Each gets its own
        // save/restore so the rotations do not add up.
        cairo_translate(cr, 0, BigBird::headY - BigBird::headRadius + 8);
        cairo_rotate(cr, angles[k]);
        cairo_new_path(cr);
        cairo_move_to(cr, -6, 4);
        cairo_curve_to(cr, -10, -lengths[k] * 0.5, -4, -lengths[k], 0, -lengths[k]);
        cairo_curve_to(cr, 4, -lengths[k], 10, -lengths[k] * 0.5, 6, 4);
        cairo_close_path(cr);
        Paint::fillVertical(cr, -lengths[k], 4, Paint::lighter(kCrest, 0.4), Paint::darker(kCrest, 0.1));
        Paint::setColor(cr, line);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
}

void drawBrows(cairo_t* cr, double raise, double slope)
{
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    Paint::setColor(cr, CreatureSprites::outline());
    cairo_set_line_width(cr, 5);
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        // raise lifts both brows. A positive slope puts the outer end 2 × slope higher than the
        // inner end. Glare's −5 puts the inner ends 10 pixels higher.
        cairo_move_to(cr, side * 28, BigBird::headY - 20 - raise - slope);
        cairo_line_to(cr, side * 6, BigBird::headY - 20 - raise + slope);
        cairo_stroke(cr);
    }
}

void drawEyes(cairo_t* cr, Face face)
{
    const Rgba line = CreatureSprites::outline();
    // The eyes sit at x ±16, y −56.
    const double y = BigBird::headY - 6;
    for (int side = -1; side <= 1; side += 2) {
        const double x = side * 16;
        switch (face) {
        case Face::Glare:
            // lookX is −side × 0.3, which turns both pupils toward the middle of the face.
            CreatureSprites::eye(cr, x, y, 11, -side * 0.3, 0.5, 2.5);
            // Heavy lids: a mean, sleepy look.
            cairo_new_path(cr);
            // With y pointing down, 1.02π to 1.98π is the top of the eye. Closing it with a chord
            // gives a lid painted over the upper half.
            cairo_arc(cr, x, y, 11, M_PI * 1.02, M_PI * 1.98);
            cairo_close_path(cr);
            Paint::fillAndOutline(cr, Paint::darker(kFeathers, 0.15), line, 2.5);
            break;
        case Face::Startled:
            CreatureSprites::eye(cr, x, y - 2, 14, 0, 0, 2.5);
            break;
        case Face::Wince:
            cairo_new_path(cr);
            // Each chevron's tip, at x + side × 6, lies on the outer side of its eye.
            cairo_move_to(cr, x - side * 10, y - 8);
            cairo_line_to(cr, x + side * 6, y);
            cairo_line_to(cr, x - side * 10, y + 8);
            Paint::setColor(cr, line);
            cairo_set_line_width(cr, 4);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
            break;
        case Face::Dizzy:
            cairo_new_path(cr);
            cairo_arc(cr, x, y, 12, 0, 2 * M_PI);
            Paint::fillAndOutline(cr, {1, 1, 1, 1}, line, 2.5);
            cairo_new_path(cr);
            // The first line_to has no current point, so cairo treats it as a move. The angle
            // steps 0.45 radians, and its sign follows side so the two spirals mirror each other.
            // The radius grows from 1 to 10.2, inside the eye of radius 12.
            for (int k = 0; k <= 40; ++k) {
                const double a = k * 0.45 * side;
                const double r = 1 + k * 0.23;
                cairo_line_to(cr, x + r * std::cos(a), y + r * std::sin(a));
            }
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
            break;
        }
    }
}

void drawBeak(cairo_t* cr, double open)
{
    const Rgba line = CreatureSprites::outline();
    const double y = BigBird::headY + 6;
    // When open is above 0, a dark mouth is drawn first, its bottom lowered by open. The upper
    // beak's point drops by 0.3 × open.
    if (open > 0) {
        cairo_new_path(cr);
        cairo_move_to(cr, -14, y + 4);
        cairo_curve_to(cr, -10, y + 12 + open, 10, y + 12 + open, 14, y + 4);
        cairo_close_path(cr);
        Paint::fillAndOutline(cr, {0.55, 0.08, 0.15, 1}, line, 2.5);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, -15, y);
    cairo_curve_to(cr, -8, y - 7, 8, y - 7, 15, y);
    cairo_curve_to(cr, 8, y + 8, 3, y + 16 + open * 0.2, 0, y + 22 + open * 0.3);
    cairo_curve_to(cr, -3, y + 16 + open * 0.2, -8, y + 8, -15, y);
    cairo_close_path(cr);
    Paint::fillVertical(cr, y - 6, y + 22, Paint::lighter(kBeak, 0.3), kBeak);
    Paint::setColor(cr, line);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    if (open > 0) {
        // The lower jaw's bottom edge. With open 14 (Wince) it is at −44 + 18 + 14 = −12.
        const double low = y + 18 + open;
        cairo_new_path(cr);
        cairo_move_to(cr, -10, low - 6);
        cairo_curve_to(cr, -6, low + 2, 6, low + 2, 10, low - 6);
        cairo_close_path(cr);
        Paint::fillAndOutline(cr, Paint::darker(kBeak, 0.1), line, 2.5);
    }
}

void drawHead(cairo_t* cr, Face face)
{
    const Rgba line = CreatureSprites::outline();
    // The crest goes first, so the head disc covers the feathers' roots.
    drawCrest(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 0, BigBird::headY, BigBird::headRadius, 0, 2 * M_PI);
    Paint::fillBall(cr, -6, BigBird::headY - 6, BigBird::headRadius * 1.1, kFeathers);
    Paint::setColor(cr, line);
    cairo_set_line_width(cr, kLine);
    cairo_stroke(cr);
    drawEyes(cr, face);
    // Dizzy draws no brows.
    switch (face) {
    case Face::Glare:
        drawBrows(cr, 0, -5);
        drawBeak(cr, 0);
        break;
    case Face::Startled:
        drawBrows(cr, 8, 3);
        drawBeak(cr, 6);
        break;
    case Face::Wince:
        drawBrows(cr, 2, -4);
        drawBeak(cr, 14);
        break;
    case Face::Dizzy:
        drawBeak(cr, 10);
        // A tear and a loose feather.
        cairo_new_path(cr);
        // The curve starts and ends at the same point, with both handles below it, which gives a
        // droplet.
        cairo_move_to(cr, 30, BigBird::headY + 4);
        cairo_curve_to(cr, 24, BigBird::headY + 14, 36, BigBird::headY + 14, 30, BigBird::headY + 4);
        Paint::fillAndOutline(cr, {0.55, 0.85, 1, 1}, line, 1.5);
        break;
    }
    CreatureSprites::glint(cr, -22, BigBird::headY - 24, 5, 0.5);
}

void drawBossParts(SpriteSheet& sheet)
{
    // The body frame (144 wide) and the foot frame beside it (76 wide) fill the recipe's 224 × 144
    // sheet. Each beginFrameAtOrigin is paired with a cairo_restore.
    const int body = CreatureSprites::addBigBirdBodyFrame(sheet, 0, 0);
    const int foot = CreatureSprites::addBigBirdFootFrame(sheet, 144, 0);
    CreatureSprites::beginFrameAtOrigin(sheet, body);
    drawBody(sheet.context());
    cairo_restore(sheet.context());
    CreatureSprites::beginFrameAtOrigin(sheet, foot);
    drawFoot(sheet.context());
    cairo_restore(sheet.context());
}

// Each head frame covers x −60 to 60 and y −132 to 0 around the bird's position, 120 × 132. The
// four frames lie side by side on a 480 × 132 sheet.
constexpr int kHeadFrames = 4;
constexpr int kHeadLeft = -60;
constexpr int kHeadTop = -132;
constexpr int kHeadRight = 60;
constexpr int kHeadBottom = 0;

void drawHeads(SpriteSheet& sheet)
{
    const Face faces[kHeadFrames] = {Face::Glare, Face::Startled, Face::Wince, Face::Dizzy};
    const int width = kHeadRight - kHeadLeft;
    for (int k = 0; k < kHeadFrames; ++k) {
        // The head part stands a little below the bird's position: its
        // frames are cut around that point.
        const int frame = CreatureSprites::addFrameAround(
            sheet, k * width, 0, kHeadLeft, kHeadTop - int(BigBird::headPartY), kHeadRight,
            kHeadBottom - int(BigBird::headPartY));
        CreatureSprites::beginFrameAtOrigin(sheet, frame);
        // The head is drawn around the bird's position, which lies headPartY = 2 above the frame's
        // origin, so the drawing moves up by 2.
        cairo_translate(sheet.context(), 0, -BigBird::headPartY);
        drawHead(sheet.context(), faces[k]);
        cairo_restore(sheet.context());
    }
}

void drawWing(SpriteSheet& sheet)
{
    // The wing is drawn with beginFrame(0), so this must be the sheet's first frame.
    sheet.addFrame(0, 0, BigBird::wingLength, BigBird::wingWidth);
    sheet.beginFrame(0);
    // This puts y 0 on the strip's middle line, where bigBirdWing places the wing's root.
    cairo_translate(sheet.context(), 0, BigBird::wingWidth / 2.0);
    CreatureSprites::bigBirdWing(sheet.context(), kFeathers, BigBird::featherTips);
    cairo_restore(sheet.context());
}

}  // namespace

std::vector<SpriteRecipe> CreatureSprites::bigBird()
{
    // Each recipe gives the file path, a description, the drawing function and the sheet's width
    // and height.
    return {
        {"gfx/zorbelboss.tga",
         "The big bird boss (ZorbelBoss and the clothed ones): \"zorbelBoss:0\" the crimson body, "
         "\"zorbelBoss:1\" the right foot (the left one is the same, mirrored). Both frames keep their origin at "
         "the bird's position, so the game draws them at the part positions (0, 0).",
         drawBossParts, 224, 144},
        {"gfx/zorbelbosshead.tga",
         "The big bird's head, \"zorbelBossHead:0\" to \":3\" from calm to hurt: glaring, startled, wincing, "
         "dizzy; the boss picks trunc((n - 1) x clamp(1.25 x hitShake)). Origin at the head part (0, -2).",
         drawHeads, (kHeadRight - kHeadLeft) * kHeadFrames, kHeadBottom - kHeadTop},
        {"gfx/zorbelbosswing.tga",
         "\"zorbelBossWing:0\": the big bird's wing, root at the left edge's middle, tip to the right; the boss "
         "bends it as a curved strip (the left wing mirrored).",
         drawWing, BigBird::wingLength, BigBird::wingWidth},
    };
}
