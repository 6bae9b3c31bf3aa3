#pragma once
// Salvos of homing rockets instead of birds: each rocket waits in a
// releaser at its launch point, leaves one interval after the one before,
// and curves at the ship it picks when it leaves. The first strike comes
// from a row above the top edge, the second from both sides at once, right
// and left in turn. Both build on every machine alike and draw nothing.

#include <cstdint>

class GroupReleaser;
class WaveBuilder;

class MissileStrikeWaves {
public:
    static constexpr int32_t kRowRockets = 12;
    static constexpr int32_t kSideRockets = 16;

    // Rockets leave every interval seconds and fly at speed pixels a second.
    static GroupReleaser* spawnWaveMissileStrike1(WaveBuilder& builder, float interval, float speed);
    static GroupReleaser* spawnWaveMissileStrike2(WaveBuilder& builder, float interval, float speed);
};
