/*
 * Builds three wave layouts of small bird shapes through a WaveBuilder: roaming triangles, roaming
 * rectangular blocks and spinning rings. Each spawn function makes a rank with formationGroup. For
 * every shape it builds the shape and adds its birds with shapeBird, each flying from above the
 * screen to its place. It then hands the finished shape to the rank with holdMember. Skins advance
 * per shape through nextShapeSkin, and spread lays rows and columns out between -1 and +1.
 */
#include "flow/GeometryWaves.h"

#include "enemies/EnemyGroup.h"
#include "enemies/Zorbel.h"
#include "flow/FormationGroup.h"
#include "flow/FormationGroupWander.h"
#include "flow/GameController.h"
#include "flow/WaveBuilder.h"
#include "text/StringId.h"
#include "world/AttachNode.h"

#include <cmath>
#include <numbers>

namespace {

// kRoamHandle goes to each roaming shape's construct; kEntryHandle sets the handle lengths of the
// birds' entry paths.
constexpr float kRoamHandle = 200.0f;
constexpr float kEntryHandle = 200.0f;
// Entry rates passed to entryPath for each shape type, and the rate passed to the huddle's spin.
constexpr float kTriangleEntryRate = 0.5f;
constexpr float kBlockEntryRate = 0.35f;
constexpr float kHuddleEntryRate = 0.35f;
constexpr float kHuddleSpinRate = 0.5f;

// A triangle's bird: where it enters, in fractions of the half screen, and
// its place in the triangle, in pixels; rows of 1, 2 and 3 from the top.
struct TriangleBird {
    float entryX;
    float entryY;
    float placeX;
    float placeY;
};
// Example: the top bird enters at x 0, 1.5 half heights up, and sits 60 pixels above the
// triangle's centre; the bottom row sits 60 below, 80 pixels apart.
constexpr TriangleBird kTriangle[GeometryWaves::kTriangleBirds] = {
    {0.0f, 1.5f, 0.0f, 60.0f},    {-0.5f, 1.1f, -40.0f, 0.0f}, {0.5f, 1.1f, 40.0f, 0.0f},
    {-1.1f, 1.1f, -80.0f, -60.0f}, {0.0f, 1.1f, 0.0f, -60.0f},  {1.1f, 1.1f, 80.0f, -60.0f},
};

// A shape that roams a box of the upper screen reaching up to maxY; shape
// g starts at the left, the middle or the right, turned by a drawn angle.
FormationGroupWander* roamingShape(WaveBuilder& builder, int32_t g, float speed, float maxY)
{
    const float halfWidth = float(builder.halfWidth);
    const float halfHeight = float(builder.halfHeight);
    auto* shape = builder.build<FormationGroupWander>([&](FormationGroupWander& wander) {
        wander.construct(speed, false, kRoamHandle, -0.8f * halfWidth, 0.8f * halfWidth, -0.1f * halfHeight, maxY);
    });
    // The shape's turn is drawn after the shape is built, with kTwoPi as the bound.
    const float angle = builder.getF(WaveBuilder::kTwoPi);
    // g % 3 cycles the start over three spots: g = 0, 1, 2 give x = -0.75, 0 and +0.75 half
    // widths, and g = 3 starts at the left again.
    const Vec3 start{-0.75f * halfWidth + float(g % 3) / 2.0f * 1.5f * halfWidth, 0.5f * halfHeight, 0.0f};
    shape->attachNode()->setPlacement(start, angle, 0.0f);
    return shape;
}

// A bird of the shape, upright and of the shape's skin, flying in from the
// screen point to its place in the shape.
void shapeBird(WaveBuilder& builder, EnemyGroup& shape, int32_t skin, float rate, const WaveBuilder::PathPoint& entry,
               const WaveBuilder::PathPoint& place)
{
    Zorbel* bird = builder.build<Zorbel>();
    bird->setUpright(true);
    bird->setSkin(skin);
    // The bird joins the shape before its entry path is set.
    shape.rpcAddMember(bird);
    builder.entryPath(*bird, rate, true, {entry, place});
}

}  // namespace

int32_t GeometryWaves::nextShapeSkin(int32_t skin)
{
    // Example: shapes starting from skin 0 get 0, 3, 6 and so on; the first step reaching
    // kSpecialSkin or beyond wraps to 1, and later shapes get 1, 4, 7 and so on.
    skin += 3;
    return skin >= Zorbel::kSpecialSkin ? 1 : skin;
}

float GeometryWaves::spread(int32_t i, int32_t n)
{
    // Keeps n - 1 from being zero: a lone row or column sits on the centre line.
    if (n <= 1)
        return 0.0f;
    // Example: n = 3 gives -1, 0 and +1 for i = 0, 1, 2; n = 4 gives -1, -1/3, +1/3 and +1.
    return 2.0f * float(i) / float(n - 1) - 1.0f;
}

FormationGroup* GeometryWaves::spawnWaveGeometry(WaveBuilder& builder, int32_t count, int32_t maxActive, float speed)
{
    builder.showTitle(STR_WAVEGEOMETRY);
    const float halfWidth = float(builder.halfWidth);
    const float halfHeight = float(builder.halfHeight);
    // maxActive sets how many triangles the rank keeps in play at once.
    FormationGroup* inTurn = builder.formationGroup(maxActive);
    int32_t skin = 0;
    for (int32_t g = 0; g < count; ++g) {
        // Triangles may roam up to three quarters of the half height.
        FormationGroupWander* triangle = roamingShape(builder, g, speed, 0.75f * halfHeight);
        // Entry points scale with the half screen while places stay in pixels; the entry handle
        // points down and the arrival handle up.
        for (const TriangleBird& bird : kTriangle)
            shapeBird(builder, *triangle, skin, kTriangleEntryRate,
                      {{bird.entryX * halfWidth, bird.entryY * halfHeight, 0.0f}, {0.0f, -kEntryHandle, 0.0f}},
                      {{bird.placeX, bird.placeY, 0.0f}, {0.0f, kEntryHandle, 0.0f}});
        // The triangle goes to the rank only once all six birds are in it.
        inTurn->holdMember(triangle);
        skin = nextShapeSkin(skin);
    }
    return inTurn;
}

FormationGroup* GeometryWaves::spawnWaveSquareDancing(WaveBuilder& builder, int32_t columns, int32_t rows, float speed)
{
    builder.showTitle(STR_WAVESQUAREDANCING);
    // The half width is halved as an integer before the cast: a half width of 401 gives 200, not
    // 200.5.
    const float quarterWidth = float(builder.halfWidth / 2);
    const float halfHeight = float(builder.halfHeight);
    FormationGroup* inTurn = builder.formationGroup(kActiveShapes);
    int32_t skin = 0;
    // Always kDancingBlocks blocks, whatever columns and rows are.
    for (int32_t g = 0; g < kDancingBlocks; ++g) {
        FormationGroupWander* block = roamingShape(builder, g, speed, 0.95f * halfHeight);
        for (int32_t r = 0; r < rows; ++r) {
            // From +1 at the top row down to -1.
            const float fr = -spread(r, rows);
            // The upper rows enter from higher up.
            const float entryY = 1.1f * halfHeight + 100.0f * float(rows - r);
            // Example with rows = 3: row 0 enters 300 pixels above 1.1 half heights, row 2 only
            // 100 above.
            for (int32_t c = 0; c < columns; ++c) {
                const float fc = spread(c, columns);
                // Entry x is quarterWidth * (fr + fc), between -2 and +2 quarter widths; places
                // span 20 * columns pixels either side of centre, e.g. 4 columns sit at -80,
                // -26.7, 26.7 and 80.
                shapeBird(builder, *block, skin, kBlockEntryRate,
                          {{quarterWidth * (fr + fc), entryY, 0.0f}, {0.0f, 0.0f, 0.0f}},
                          {{20.0f * float(columns) * fc, 20.0f * float(rows) * fr, 0.0f},
                           {-kEntryHandle * fc, 0.0f, 0.0f}});
            }
        }
        inTurn->holdMember(block);
        skin = nextShapeSkin(skin);
    }
    return inTurn;
}

FormationGroup* GeometryWaves::spawnWaveHuddle(WaveBuilder& builder, int32_t count, int32_t birds, float radius)
{
    builder.showTitle(STR_WAVEHUDDLE);
    const float halfWidth = float(builder.halfWidth);
    const float halfHeight = float(builder.halfHeight);
    // Halved as an integer before the cast, as in square dancing.
    const float quarterWidth = float(builder.halfWidth / 2);
    FormationGroup* inTurn = builder.formationGroup(kActiveShapes);
    int32_t skin = 0;
    // With one bird half is 0, so only the second branch runs and half is never divided by.
    const int32_t half = birds / 2;
    for (int32_t g = 0; g < count; ++g) {
        EnemyGroup* huddle = builder.group();
        builder.spin(*huddle, 0.0f, kHuddleSpinRate);
        const float u1 = builder.getF(1.5f);
        const float u2 = builder.getF(1.0f);
        // The offsets 0.75 and 0.25 shift the draws: a draw over its full bound places the ring
        // from -0.75 to +0.75 half widths across and -0.25 to +0.75 half heights up.
        huddle->attachNode()->setPlacement({halfWidth * (u1 - 0.75f), halfHeight * (u2 - 0.25f), 0.0f}, 0.0f, 0.0f);
        for (int32_t k = 0; k < birds; ++k) {
            // Bird k sits at angle 2πk / birds around the ring, e.g. four birds at 0, 90, 180 and
            // 270 degrees.
            const float a = WaveBuilder::kTwoPi * float(k) / float(birds);
            // The first half enters above the screen from right to left,
            // the second half from left to right.
            const float f = k < half ? 1.1f - 2.2f * float(k) / float(half)
                                     : 2.2f * float(k - half) / float(birds - half) - 1.1f;
            // Example with birds = 4: half = 2, so f is 1.1 and 0 for the first two birds and -1.1
            // and 0 for the last two, in quarter widths.
            const float c = std::cos(a);
            const float s = std::sin(a);
            // Places lie on the circle of the given radius; the arrival handle points from the
            // place back toward the centre.
            shapeBird(builder, *huddle, skin, kHuddleEntryRate,
                      {{quarterWidth * f, 1.1f * halfHeight, 0.0f}, {kEntryHandle * f, -kEntryHandle, 0.0f}},
                      {{radius * c, radius * s, 0.0f}, {-kEntryHandle * c, -kEntryHandle * s, 0.0f}});
        }
        // The ring joins the rank only after all its birds are added.
        inTurn->holdMember(huddle);
        skin = nextShapeSkin(skin);
    }
    return inTurn;
}
