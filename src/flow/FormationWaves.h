#pragma once
// The formation waves of every planet: birds fly in along curves and settle
// in a grid of 8 columns and 3 rows at the top of the screen, and the whole
// grid sways from side to side. The classic invasion (a planet's first wave)
// fills each slot once; the double wave refills each row once it has been
// shot down; the treble wave fills each column three times. Each builds on
// every machine alike and returns the swaying grid's group.

#include <cstdint>

class EnemyGroup;
class WaveBuilder;

class FormationWaves {
public:
    static constexpr int32_t kColumns = 8;
    static constexpr int32_t kRows = 3;

    // Mirrored (entering from the right, the grid filled from its right end)
    // on even planets.
    static EnemyGroup* spawnWaveClassicInvasion(WaveBuilder& builder, bool bMirror);
    // Two fillings a row, the skins following the planet's.
    static EnemyGroup* spawnWaveDouble(WaveBuilder& builder);
    // Three fillings a column, the centre columns first.
    static EnemyGroup* spawnWaveTreble(WaveBuilder& builder);

    // A slot of the grid, relative to the grid's group.
    static float slotX(int32_t column);
    static float slotY(int32_t row);
};
