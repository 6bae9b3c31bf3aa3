// The Zorbels: the round, chicken-like alien birds of most waves. A bird is
// drawn from parts that the game puts together: the body (one of 25 skins),
// the wings behind it, the closed eyes drawn over it when it blinks. The
// balloon bird and the boss's bodyguard of the opening story are drawn here
// too, from the same bird.
//
// All bird frames share one geometry around the bird's position (frame
// centre, y downward here): the body's middle 6 pixels below it (the game's
// hit circle sits 8 below), the eyes at (+-7, -4), the shoulders at (+-16, 4).

#include "CreatureSprites.h"
#include "DrawRandom.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr double kLine = 2.0;
constexpr double kEyeX = 7;
constexpr double kEyeY = -4;
constexpr double kEyeRadius = 6.5;
constexpr double kShoulderX = 16;
constexpr double kShoulderY = 4;
constexpr int kBodyFrame = 64;
constexpr int kSkinCount = 25;
constexpr int kWingFrameWidth = 96;
constexpr int kWingFrameHeight = 72;
constexpr int kWingFrames = 7;

// What a bird wears on its head.
enum class Headgear { None, Headband, Helmet, Crown };

struct BirdLook {
    Rgba body;
    Rgba belly;
    Rgba crest;
    Headgear headgear = Headgear::None;
    Rgba gear;  // the headband's colour
};

// Eight colour families, one per group of three skins (the planet tables
// step by three): cream, yellow, green, blue, purple, red, orange, charcoal.
struct Family {
    uint32_t body;
    uint32_t belly;
    uint32_t crest;
    uint32_t band;
};
constexpr std::array<Family, 8> kFamilies = {{
    {0xFFF6EEDC, 0xFFFFFFFF, 0xFFE8383C, 0xFF3A7BFF},
    {0xFFFFD23A, 0xFFFFF4B0, 0xFFFF7A1E, 0xFFE8383C},
    {0xFF5ED35A, 0xFFD2F7B4, 0xFFFFD23A, 0xFFE8383C},
    {0xFF3FA6F2, 0xFFC4E8FF, 0xFFFFE04A, 0xFFFF4A8C},
    {0xFFA35CE6, 0xFFE6CCFF, 0xFFFF5FC8, 0xFFFFE04A},
    {0xFFEB4444, 0xFFFFCDB8, 0xFFFFD23A, 0xFFFFFFFF},
    {0xFFFF8C2A, 0xFFFFE2AE, 0xFFD8321E, 0xFF2E6BFF},
    {0xFF4C4C62, 0xFF9A9AB8, 0xFFFF3A3A, 0xFFFFD23A},
}};

BirdLook skinLook(int skin)
{
    if (skin == kSkinCount - 1)
        return {Paint::argb(0xFFFFC21A), Paint::argb(0xFFFFF2A0), Paint::argb(0xFFFF8A00), Headgear::Crown,
                Paint::argb(0xFFFFE680)};
    const Family& family = kFamilies[size_t(skin / 3)];
    const Headgear gear[3] = {Headgear::None, Headgear::Headband, Headgear::Helmet};
    return {Paint::argb(family.body), Paint::argb(family.belly), Paint::argb(family.crest), gear[skin % 3],
            Paint::argb(family.band)};
}

void orangeFoot(cairo_t* cr, double x, double y, double size)
{
    cairo_new_path(cr);
    for (int toe = -1; toe <= 1; ++toe) {
        cairo_move_to(cr, x, y - size * 0.6);
        cairo_line_to(cr, x + toe * size * 0.75, y + size * 0.45);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    Paint::setColor(cr, CreatureSprites::outline());
    cairo_set_line_width(cr, size * 0.55 + kLine);
    cairo_stroke_preserve(cr);
    Paint::setColor(cr, Paint::argb(0xFFFF9A1E));
    cairo_set_line_width(cr, size * 0.55);
    cairo_stroke(cr);
}

// One feather of the crest, a teardrop from its root outward.
void crestFeather(cairo_t* cr, double rootX, double rootY, double angle, double length, double width)
{
    const double dx = std::sin(angle);
    const double dy = -std::cos(angle);
    const double tipX = rootX + dx * length;
    const double tipY = rootY + dy * length;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, rootX - dy * width * 0.3, rootY + dx * width * 0.3);
    cairo_curve_to(cr, rootX - dy * width + dx * length * 0.5, rootY + dx * width + dy * length * 0.5,
                   tipX - dy * width * 0.6, tipY + dx * width * 0.6, tipX, tipY);
    cairo_curve_to(cr, tipX + dy * width * 0.6, tipY - dx * width * 0.6, rootX + dy * width + dx * length * 0.5,
                   rootY - dx * width + dy * length * 0.5, rootX + dy * width * 0.3, rootY - dx * width * 0.3);
    cairo_close_path(cr);
}

void drawCrest(cairo_t* cr, const Rgba& color)
{
    cairo_new_path(cr);
    crestFeather(cr, -3, -14, -0.45, 13, 4.5);
    crestFeather(cr, 3, -14, 0.45, 13, 4.5);
    crestFeather(cr, 0, -15, 0, 16, 5);
    Paint::fillBall(cr, 0, -24, 10, color);
    Paint::setColor(cr, CreatureSprites::outline());
    cairo_set_line_width(cr, kLine);
    cairo_stroke(cr);
}

void drawBeak(cairo_t* cr, bool bOpen)
{
    cairo_new_path(cr);
    cairo_move_to(cr, -4.5, 3);
    cairo_curve_to(cr, -2, 0.5, 2, 0.5, 4.5, 3);
    cairo_line_to(cr, 0, bOpen ? 7.5 : 10);
    cairo_close_path(cr);
    Paint::fillAndOutline(cr, Paint::argb(0xFFFFA51E), CreatureSprites::outline(), 1.6);
    if (bOpen) {
        cairo_move_to(cr, -3, 8.5);
        cairo_line_to(cr, 3, 8.5);
        cairo_line_to(cr, 0, 12);
        cairo_close_path(cr);
        Paint::fillAndOutline(cr, Paint::argb(0xFFE07A10), CreatureSprites::outline(), 1.6);
    }
}

void drawHeadgear(cairo_t* cr, const BirdLook& look)
{
    const Rgba line = CreatureSprites::outline();
    switch (look.headgear) {
    case Headgear::None:
        break;
    case Headgear::Headband: {
        // A band across the forehead, its knot and tails on the left.
        cairo_new_path(cr);
        cairo_move_to(cr, -17.5, -11);
        cairo_curve_to(cr, -8, -15.5, 8, -15.5, 17.5, -11);
        cairo_line_to(cr, 18.5, -7);
        cairo_curve_to(cr, 8, -11, -8, -11, -18.5, -7);
        cairo_close_path(cr);
        Paint::fillAndOutline(cr, look.gear, line, 1.5);
        cairo_move_to(cr, -17, -10);
        cairo_line_to(cr, -26, -15);
        cairo_line_to(cr, -25, -9);
        cairo_close_path(cr);
        cairo_move_to(cr, -17, -9);
        cairo_line_to(cr, -27, -5);
        cairo_line_to(cr, -23, -2);
        cairo_close_path(cr);
        Paint::fillAndOutline(cr, look.gear, line, 1.5);
        break;
    }
    case Headgear::Helmet: {
        // A steel pot with a rim, pulled down to the eyebrows.
        cairo_new_path(cr);
        cairo_move_to(cr, -19, -12);
        cairo_curve_to(cr, -19, -29, 19, -29, 19, -12);
        cairo_close_path(cr);
        Paint::fillBall(cr, -2, -18, 18, Paint::argb(0xFF8C9AA8));
        Paint::setColor(cr, line);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
        cairo_new_path(cr);
        Paint::roundedRect(cr, -22, -14, 44, 4.5, 2.2);
        Paint::fillAndOutline(cr, Paint::argb(0xFF6A7888), line, 1.5);
        CreatureSprites::glint(cr, -8, -22, 2.2, 0.8);
        break;
    }
    case Headgear::Crown: {
        cairo_new_path(cr);
        cairo_move_to(cr, -11, -15);
        cairo_line_to(cr, -13, -29);
        cairo_line_to(cr, -6, -22);
        cairo_line_to(cr, 0, -31);
        cairo_line_to(cr, 6, -22);
        cairo_line_to(cr, 13, -29);
        cairo_line_to(cr, 11, -15);
        cairo_close_path(cr);
        Paint::fillVertical(cr, -31, -15, Paint::argb(0xFFFFF6A0), Paint::argb(0xFFFFB000));
        Paint::setColor(cr, line);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        cairo_arc(cr, 0, -20, 2.2, 0, 2 * M_PI);
        Paint::fillAndOutline(cr, Paint::argb(0xFFFF3A6A), line, 1);
        break;
    }
    }
}

// The whole bird without wings, centred on the bird's position.
void drawBird(cairo_t* cr, const BirdLook& look, double lookY, bool bScared)
{
    const Rgba line = CreatureSprites::outline();
    orangeFoot(cr, -7, 28, 4);
    orangeFoot(cr, 7, 28, 4);
    // A helmet hides the crest; everything else leaves it standing.
    if (look.headgear != Headgear::Helmet)
        drawCrest(cr, look.crest);

    cairo_new_path(cr);
    CreatureSprites::egg(cr, 0, 6, 40, 46);
    Paint::fillBall(cr, 0, 4, 26, look.body);
    cairo_new_path(cr);
    CreatureSprites::ellipse(cr, 0, 16, 13, 11);
    Paint::fillVertical(cr, 5, 27, Paint::withAlpha(look.belly, 0.95), Paint::withAlpha(look.belly, 0.6));
    cairo_new_path(cr);
    CreatureSprites::egg(cr, 0, 6, 40, 46);
    Paint::setColor(cr, line);
    cairo_set_line_width(cr, kLine);
    cairo_stroke(cr);

    // Rosy cheeks, then the face.
    for (int side = -1; side <= 1; side += 2) {
        CreatureSprites::ellipse(cr, side * 12.5, 4, 3.5, 2.2);
        cairo_set_source_rgba(cr, 1, 0.35, 0.45, 0.45);
        cairo_fill(cr);
    }
    const double eyeRadius = bScared ? kEyeRadius * 1.15 : kEyeRadius;
    CreatureSprites::eye(cr, -kEyeX, kEyeY, eyeRadius, 0.25, lookY, 1.6);
    CreatureSprites::eye(cr, kEyeX, kEyeY, eyeRadius, -0.25, lookY, 1.6);
    drawBeak(cr, bScared);
    drawHeadgear(cr, look);
    CreatureSprites::glint(cr, -10, -10, 2.5, 0.55);
}

void drawBodies(SpriteSheet& sheet)
{
    sheet.addFrameGrid(kBodyFrame, kBodyFrame, kSkinCount);
    for (int skin = 0; skin < kSkinCount; ++skin) {
        CreatureSprites::beginFrameAtOrigin(sheet, skin);
        cairo_t* cr = sheet.context();
        drawBird(cr, skinLook(skin), 0.3, false);
        if (skin == kSkinCount - 1) {
            // The rare golden bird sparkles.
            DrawRandom random(2424);
            for (int k = 0; k < 4; ++k) {
                const double x = random.uniform(-22, 22);
                const double y = random.uniform(-20, 26);
                Paint::star(cr, x, y, 4, 4, 1.2, 0);
                cairo_set_source_rgba(cr, 1, 1, 0.85, 0.95);
                cairo_fill(cr);
            }
        }
        cairo_restore(cr);
    }
}

// The outline of a wing from the shoulder (0, 0) outward along +x, three
// feathers on its trailing edge.
void wingShape(cairo_t* cr, double length, double width)
{
    cairo_new_path(cr);
    cairo_move_to(cr, -2, -width * 0.45);
    cairo_curve_to(cr, length * 0.4, -width * 0.9, length * 0.85, -width * 0.6, length, -width * 0.1);
    // Trailing edge: three scallops back to the root.
    const double feathers[3][2] = {{0.95, 0.25}, {0.68, 0.55}, {0.40, 0.62}};
    double x = length;
    double y = -width * 0.1;
    for (const auto& f : feathers) {
        const double nx = length * f[0] - length * 0.18;
        const double ny = width * f[1];
        cairo_curve_to(cr, x + 2, y + width * 0.5, nx + 6, ny + width * 0.35, nx, ny);
        x = nx;
        y = ny;
    }
    cairo_curve_to(cr, x - 4, y + 2, 4, width * 0.6, -2, width * 0.4);
    cairo_close_path(cr);
}

// A white wing on the shoulder of that side (-1 left, +1 right), turned by
// angle (radians, positive downward).
void drawWing(cairo_t* cr, int side, double angle, double length, double width)
{
    cairo_save(cr);
    cairo_translate(cr, side * kShoulderX, kShoulderY);
    cairo_scale(cr, side, 1);
    cairo_rotate(cr, angle);
    wingShape(cr, length, width);
    Paint::fillVertical(cr, -width, width, Paint::argb(0xFFFFFFFF), Paint::argb(0xFFC8D0E8));
    Paint::setColor(cr, CreatureSprites::outline());
    cairo_set_line_width(cr, kLine);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // Two feather lines.
    cairo_set_line_width(cr, 1);
    cairo_set_source_rgba(cr, 0.55, 0.6, 0.78, 0.9);
    cairo_move_to(cr, length * 0.3, width * 0.05);
    cairo_line_to(cr, length * 0.55, width * 0.35);
    cairo_move_to(cr, length * 0.55, -width * 0.1);
    cairo_line_to(cr, length * 0.8, width * 0.2);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The wing angle of frame k: from low (frame 0) to high (the last two
// frames, since the flap's triangle wave reaches the very last frame only at
// its peak).
double wingAngle(int frame)
{
    const double t = std::min(frame, kWingFrames - 2) / double(kWingFrames - 2);
    const double low = 0.75;
    const double high = -0.95;
    return low + (high - low) * t;
}

void drawWings(SpriteSheet& sheet)
{
    sheet.addFrameGrid(kWingFrameWidth, kWingFrameHeight, kWingFrames);
    for (int k = 0; k < kWingFrames; ++k) {
        CreatureSprites::beginFrameAtOrigin(sheet, k);
        for (int side = -1; side <= 1; side += 2)
            drawWing(sheet.context(), side, wingAngle(k), 31, 15);
        cairo_restore(sheet.context());
    }
}

void drawBlink(SpriteSheet& sheet)
{
    sheet.addFrame(0, 0, kBodyFrame, kBodyFrame);
    CreatureSprites::beginFrameAtOrigin(sheet, 0);
    cairo_t* cr = sheet.context();
    for (int side = -1; side <= 1; side += 2) {
        // A lid over the whole eye and the closed eye's smile with lashes.
        const double x = side * kEyeX;
        cairo_new_path(cr);
        cairo_arc(cr, x, kEyeY, kEyeRadius, 0, 2 * M_PI);
        Paint::fillAndOutline(cr, Paint::argb(0xFFF2ECF6), CreatureSprites::outline(), 1.6);
        cairo_new_path(cr);
        cairo_arc_negative(cr, x, kEyeY - 3.5, 5, M_PI * 0.85, M_PI * 0.15);
        cairo_move_to(cr, x - side * 4.2, kEyeY + 0.8);
        cairo_line_to(cr, x - side * 6.5, kEyeY + 3);
        Paint::setColor(cr, CreatureSprites::outline());
        cairo_set_line_width(cr, 1.8);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

constexpr int kBalloonFrameWidth = 96;
constexpr int kBalloonFrameHeight = 128;
constexpr int kBalloonStages = 6;
constexpr double kBirdDrop = 24;  // the hanging bird's body sits 30 below the position

void balloon(cairo_t* cr, double x, double y, double radius, uint32_t color)
{
    const Rgba line = CreatureSprites::outline();
    cairo_new_path(cr);
    cairo_move_to(cr, x, y + radius * 1.15);
    cairo_line_to(cr, x - 2.5, y + radius * 1.15 + 4);
    cairo_line_to(cr, x + 2.5, y + radius * 1.15 + 4);
    cairo_close_path(cr);
    Paint::fillAndOutline(cr, Paint::argb(color), line, 1.2);
    cairo_new_path(cr);
    CreatureSprites::ellipse(cr, x, y, radius, radius * 1.18);
    CreatureSprites::shadeAndOutline(cr, x, y, radius * 1.1, Paint::argb(color), 1.6);
    CreatureSprites::ellipse(cr, x - radius * 0.4, y - radius * 0.5, radius * 0.22, radius * 0.35);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.75);
    cairo_fill(cr);
}

void drawBalloonStage(cairo_t* cr, int stage)
{
    // Balloons by stage: five, then one fewer after every pop; the last one
    // deflates and the bird falls with a shred of rubber.
    struct Spot {
        double x, y;
        uint32_t color;
    };
    const Spot spots[5] = {{0, -46, 0xFFFF3A4A}, {-20, -38, 0xFFFFD23A}, {20, -38, 0xFF3A9BFF},
                           {-11, -22, 0xFF5ED35A}, {11, -22, 0xFFFF6ACB}};
    const int count = stage < kBalloonStages - 1 ? 5 - stage : 0;
    const double handY = kBirdDrop - 18;
    cairo_new_path(cr);
    for (int k = 0; k < count; ++k) {
        cairo_move_to(cr, 0, handY);
        cairo_curve_to(cr, spots[k].x * 0.2, handY - 10, spots[k].x, spots[k].y + 26, spots[k].x, spots[k].y + 15);
    }
    cairo_set_source_rgba(cr, 0.92, 0.92, 1, 0.9);
    cairo_set_line_width(cr, 1.1);
    cairo_stroke(cr);
    for (int k = count - 1; k >= 0; --k)
        balloon(cr, spots[k].x, spots[k].y, 11, spots[k].color);

    cairo_save(cr);
    cairo_translate(cr, 0, kBirdDrop);
    const bool bFalling = stage == kBalloonStages - 1;
    for (int side = -1; side <= 1; side += 2)
        drawWing(cr, side, bFalling ? -1.2 : -1.35, 27, 13);
    drawBird(cr, skinLook(0), bFalling ? -0.6 : -0.7, bFalling);
    cairo_restore(cr);
    if (bFalling) {
        // The burst balloon's rag on its string.
        cairo_new_path(cr);
        cairo_move_to(cr, 0, handY);
        cairo_curve_to(cr, 4, handY - 8, -6, handY - 16, 2, handY - 24);
        cairo_set_source_rgba(cr, 0.92, 0.92, 1, 0.9);
        cairo_set_line_width(cr, 1.1);
        cairo_stroke(cr);
        cairo_move_to(cr, 2, handY - 24);
        cairo_line_to(cr, -5, handY - 31);
        cairo_line_to(cr, 1, handY - 29);
        cairo_line_to(cr, 4, handY - 35);
        cairo_line_to(cr, 7, handY - 27);
        cairo_close_path(cr);
        Paint::fillAndOutline(cr, Paint::argb(0xFFFF6ACB), CreatureSprites::outline(), 1.2);
    }
}

void drawBalloons(SpriteSheet& sheet)
{
    sheet.addFrameGrid(kBalloonFrameWidth, kBalloonFrameHeight, kBalloonStages);
    for (int stage = 0; stage < kBalloonStages; ++stage) {
        CreatureSprites::beginFrameAtOrigin(sheet, stage);
        drawBalloonStage(sheet.context(), stage);
        cairo_restore(sheet.context());
    }
}

// The boss's bodyguard: a burly bird in a black suit with dark glasses and
// an earpiece. The game draws the Zorbel wings behind it at its scale, so
// its shoulders stay as narrow as a Zorbel's.
void drawIntroBoss(SpriteSheet& sheet)
{
    sheet.addFrame(0, 0, 80, 80);
    CreatureSprites::beginFrameAtOrigin(sheet, 0);
    cairo_t* cr = sheet.context();
    const Rgba line = CreatureSprites::outline();
    const Rgba feathers = Paint::argb(0xFFD23A3A);
    orangeFoot(cr, -10, 35, 5);
    orangeFoot(cr, 10, 35, 5);
    cairo_save(cr);
    cairo_translate(cr, 0, -6);
    cairo_scale(cr, 1.2, 1.1);
    drawCrest(cr, Paint::argb(0xFFFFD23A));
    cairo_restore(cr);

    // Pear body: narrow head and shoulders, broad below.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -26);
    cairo_curve_to(cr, 16, -26, 20, -14, 21, 0);
    cairo_curve_to(cr, 32, 10, 32, 36, 0, 37);
    cairo_curve_to(cr, -32, 36, -32, 10, -21, 0);
    cairo_curve_to(cr, -20, -14, -16, -26, 0, -26);
    cairo_close_path(cr);
    Paint::fillBall(cr, -2, 0, 34, feathers);
    Paint::setColor(cr, line);
    cairo_set_line_width(cr, kLine);
    cairo_stroke(cr);

    // The black suit from the shoulders down, a white shirt and a red tie.
    cairo_new_path(cr);
    cairo_move_to(cr, -21, 4);
    cairo_curve_to(cr, -30, 14, -30, 35, 0, 36);
    cairo_curve_to(cr, 30, 35, 30, 14, 21, 4);
    cairo_line_to(cr, 7, 4);
    cairo_line_to(cr, 0, 18);
    cairo_line_to(cr, -7, 4);
    cairo_close_path(cr);
    Paint::fillVertical(cr, 4, 36, Paint::argb(0xFF3A3A4E), Paint::argb(0xFF15151F));
    Paint::setColor(cr, line);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    cairo_move_to(cr, -7, 4);
    cairo_line_to(cr, 7, 4);
    cairo_line_to(cr, 0, 18);
    cairo_close_path(cr);
    Paint::fillAndOutline(cr, Paint::argb(0xFFFFFFFF), line, 1.2);
    cairo_move_to(cr, -2, 5);
    cairo_line_to(cr, 2, 5);
    cairo_line_to(cr, 2.5, 13);
    cairo_line_to(cr, 0, 16);
    cairo_line_to(cr, -2.5, 13);
    cairo_close_path(cr);
    Paint::fillAndOutline(cr, Paint::argb(0xFFE8283C), line, 1);

    // Dark glasses, a frown and the beak.
    cairo_new_path(cr);
    Paint::roundedRect(cr, -15, -15, 13, 8, 3);
    Paint::roundedRect(cr, 2, -15, 13, 8, 3);
    Paint::fillAndOutline(cr, Paint::argb(0xFF10101A), line, 1.4);
    cairo_move_to(cr, -2, -12);
    cairo_line_to(cr, 2, -12);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    CreatureSprites::glint(cr, -11, -12.5, 1.6, 0.9);
    CreatureSprites::glint(cr, 6, -12.5, 1.6, 0.9);
    cairo_move_to(cr, -15, -19);
    cairo_line_to(cr, -3, -16.5);
    cairo_move_to(cr, 15, -19);
    cairo_line_to(cr, 3, -16.5);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, 0, -7);
    drawBeak(cr, false);
    cairo_restore(cr);

    // The earpiece's curly wire.
    cairo_new_path(cr);
    cairo_arc(cr, 18, -9, 2.2, 0, 2 * M_PI);
    Paint::fillAndOutline(cr, Paint::argb(0xFF20202A), line, 1);
    cairo_move_to(cr, 19, -7);
    for (int k = 0; k < 5; ++k)
        cairo_rel_curve_to(cr, 3, 1, 3, 3, 0, 3);
    cairo_set_source_rgba(cr, 0.85, 0.85, 0.95, 1);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace

std::vector<SpriteRecipe> CreatureSprites::zorbels()
{
    return {
        {"gfx/zorbelBody.tga",
         "Zorbel bodies, 25 skins (\"zorbelBody:0\" to \":24\", Zorbel::updateSkinEnum): eight colour families "
         "in steps of three as the planet tables pick them (0 cream, 3 yellow, 6 green, 9 blue, 12 purple, 15 red, "
         "18 orange, 21 charcoal), each plain (+0), with a headband (+1) or a helmet (+2); 24 is the rare golden "
         "bird with a crown that drops big coins. Eyes at (+-7, 4 up), body centre 6 below the position.",
         drawBodies, kBodyFrame * 5, kBodyFrame * 5},
        {"gfx/zorbelWings.tga",
         "Zorbel wings, drawn behind the body with its position, turn and scale: frame 0 low to the last two "
         "high; the flap picks trunc(w x (n - 1)) of a triangle wave. Also the bodyguard's wings in the opening "
         "story (CutscenePropIntroBoss).",
         drawWings, kWingFrameWidth * 4, kWingFrameHeight * 2},
        {"gfx/zorbelBlink.tga",
         "\"zorbelBlink:0\": the closed eyes drawn over any Zorbel body while it blinks (same frame as a body).",
         drawBlink, kBodyFrame, kBodyFrame},
        {"gfx/zorbelBalloon.tga",
         "Zorbel hanging from balloons, frame = stage: 0 five balloons, 1 four, 2 three, 3 two, 4 one, 5 the "
         "bird falls with a burst balloon. The bird sits 30 below the position (its hit circle).",
         drawBalloons, kBalloonFrameWidth * 3, kBalloonFrameHeight * 2},
        {"gfx/introBoss.tga",
         "\"introBoss:0\": the star's feathered bodyguard in the opening story, a burly bird in a black suit "
         "with dark glasses; the Zorbel wings flap behind it at its size.",
         drawIntroBoss, 80, 80},
    };
}
