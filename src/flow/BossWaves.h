#pragma once
// The last wave of every planet: the boss's title lines, then the boss or
// bosses of that planet, handed to the wave's releaser in the order they
// appear. Every machine builds them alike.

#include <cstdint>

class GroupReleaser;
class WaveBuilder;

class BossWaves {
public:
    // The planet's boss wave; a planet without a boss builds nothing.
    static void spawnBossWave(WaveBuilder& builder, GroupReleaser& releaser, int32_t planet);
    // The class name of the planet's boss, "" for none.
    static const char* bossName(int32_t planet);
};
