#pragma once
// Birds that pass through the play field instead of settling in a grid.
// The Zorbel wave: short rows sink from above the top edge to below the
// bottom one, one row per interval, the rows' centres swinging from side to
// side along a cosine while their length swells and shrinks with it. The
// surrounded wave: four streams of birds, one after another, loop up and
// down through the middle of the screen from each quarter in turn, with a
// safe zone at the centre. Each builds on every machine alike and returns
// the root of what it built.

#include <cstdint>

class FormationGroup;
class GroupReleaser;
class WaveBuilder;

class ZorbelWaves {
public:
    static constexpr float kBirdSpacing = 70.0f;

    // rows rows, their phases spread evenly over span radians, one every
    // interval seconds, sinking at speed pixels a second.
    static GroupReleaser* spawnWaveZorbelWave(WaveBuilder& builder, int32_t rows, float span, float interval,
                                              float speed);
    // Four streams of count birds flying at speed pixels a second.
    static FormationGroup* spawnWaveSurrounded(WaveBuilder& builder, int32_t count, float speed);

    // Row i of rows: its phase, and its number of birds (1 to 4). A single
    // row takes the middle of the swing, where it is centred.
    static float rowPhase(int32_t row, int32_t rows, float span);
    static int32_t rowBirds(float phase);
};
