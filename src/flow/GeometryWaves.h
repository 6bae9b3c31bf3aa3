#pragma once
// Many small shapes of birds, a few of them in play at a time: a rank that
// keeps a fixed number of shapes active holds the rest. Geometry flies
// triangles of six birds and square dancing rectangular blocks, both
// roaming the upper screen on random curves, each turned by its own random
// angle; a huddle is a ring of birds turning slowly on the spot. The birds
// fly in from above the screen to their places in the shape. Each builds
// on every machine alike and returns the rank.

#include <cstdint>

class EnemyGroup;
class FormationGroup;
class WaveBuilder;

class GeometryWaves {
public:
    // Square dancing always builds this many blocks.
    static constexpr int32_t kDancingBlocks = 10;
    // Square dancing and huddle keep this many shapes in play.
    static constexpr int32_t kActiveShapes = 3;
    static constexpr int32_t kTriangleBirds = 6;

    // count triangles (none when count <= 0), maxActive of them in play,
    // each roaming at speed pixels a second.
    static FormationGroup* spawnWaveGeometry(WaveBuilder& builder, int32_t count, int32_t maxActive, float speed);
    // Blocks of columns x rows birds roaming at speed; a single column or
    // row stands on the block's centre line.
    static FormationGroup* spawnWaveSquareDancing(WaveBuilder& builder, int32_t columns, int32_t rows,
                                                  float speed);
    // count rings (none when count <= 0) of birds on the radius.
    static FormationGroup* spawnWaveHuddle(WaveBuilder& builder, int32_t count, int32_t birds, float radius);

    // The skin of the shape after one of that skin: three on, and past the
    // last ordinary skin back to 1, so the counter never picks the golden one.
    static int32_t nextShapeSkin(int32_t skin);
    // Where the i-th of n places lies between -1 and +1, evenly; a single
    // place lies at 0.
    static float spread(int32_t i, int32_t n);
};
