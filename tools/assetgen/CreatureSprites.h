#pragma once
// The living things of the game and everything that comes with them: the
// Zorbel birds, the bosses and the big bird's clothes, the pick-ups and eggs,
// the props of the story scenes, the star and its last bit, the language
// flags and the two sprites the game shows before anything else is loaded.
//
// Each theme lives in a file of its own (CreatureSprites<Theme>.cpp);
// creatureSprites() gathers them all. What every drawing of this group shares
// is kept here: the dark outline of the arcade look, frames whose origin is
// not their centre, and a few shapes that more than one theme draws.
//
// Drawings run on several threads at once: they keep no state between calls
// and take their random numbers from a DrawRandom with a fixed seed.

#include "Paint.h"
#include "Recipes.h"

#include <cairo.h>

#include <vector>

class CreatureSprites {
public:
    static std::vector<SpriteRecipe> zorbels();
    static std::vector<SpriteRecipe> bigBird();
    static std::vector<SpriteRecipe> bossClothes();
    static std::vector<SpriteRecipe> bosses();
    static std::vector<SpriteRecipe> enemies();
    static std::vector<SpriteRecipe> pickups();
    static std::vector<SpriteRecipe> props();
    static std::vector<SpriteRecipe> star();
    static std::vector<SpriteRecipe> shell();

    // The line around every creature and prop: a dark violet that stays dark
    // under any tint, and its width for a picture of the given size in pixels.
    static Rgba outline();
    static double outlineWidth(double pictureSize);

    // Appends a frame whose origin (the point the game puts at the object's
    // position) is the frame's pixel (anchorX, anchorY) instead of its centre.
    static int addAnchoredFrame(SpriteSheet& sheet, int left, int top, int width, int height, double anchorX,
                                double anchorY);
    // Appends a frame showing the box from (x0, y0) to (x1, y1) of a drawing
    // whose origin, at (0, 0), is the frame's origin: the way to cut parts
    // that the game places at one common point.
    static int addFrameAround(SpriteSheet& sheet, int left, int top, int x0, int y0, int x1, int y1);
    // Clips to frame i and moves the drawing origin to the frame's origin,
    // x to the right and y downward as cairo has it. Undo with cairo_restore.
    static void beginFrameAtOrigin(SpriteSheet& sheet, int index);

    // The big bird boss, drawn in parts around its position (y downward)
    // that the game assembles; its clothes are drawn to fit the same body.
    struct BigBird {
        static constexpr double bodyY = 30;
        static constexpr double bodyWidth = 124;
        static constexpr double bodyHeight = 128;
        static constexpr double headY = -50;
        static constexpr double headRadius = 42;
        // The head part stands this far below the bird's position.
        static constexpr double headPartY = 2;
        static constexpr double footX = 36;
        static constexpr double footY = 110;
        static constexpr int wingLength = 160;
        static constexpr int wingWidth = 72;
        static constexpr Rgba feathers = {0.85, 0.2, 0.23, 1};
        static constexpr Rgba featherTips = {0.55, 0.08, 0.16, 1};
    };
    static void bigBirdBodyPath(cairo_t* cr);
    // The body frame and the right foot frame, at (left, top) of the sheet.
    static int addBigBirdBodyFrame(SpriteSheet& sheet, int left, int top);
    static int addBigBirdFootFrame(SpriteSheet& sheet, int left, int top);
    // A wing along +x from its root at the left middle of a wing-sized box
    // at (0, 0), the way the game bends it as a strip.
    static void bigBirdWing(cairo_t* cr, const Rgba& feathers, const Rgba& tips);

    // The phase 0..1 of frame k of a looping animation of n frames: frames
    // 0 to n - 2 step through one cycle and the last repeats the first (the
    // game picks trunc((n - 1) x phase), so it never shows the last frame of
    // a loop; it stays a valid picture all the same).
    static double cyclePhase(int frame, int frames);

    // An ellipse as a new sub-path.
    static void ellipse(cairo_t* cr, double x, double y, double radiusX, double radiusY);
    // An egg as a new sub-path, its blunt end down: width and height of its
    // bounding box around the centre (x, y).
    static void egg(cairo_t* cr, double x, double y, double width, double height);
    // A cartoon eye: white, outline, a pupil looking along (lookX, lookY)
    // (each -1..1) and a glint.
    static void eye(cairo_t* cr, double x, double y, double radius, double lookX, double lookY, double line);
    // A small white glint, the shine of the arcade look.
    static void glint(cairo_t* cr, double x, double y, double radius, double alpha = 0.9);
    // A path filled with ball shading around (x, y) and outlined; consumes it.
    static void shadeAndOutline(cairo_t* cr, double x, double y, double radius, const Rgba& base, double line);
};
