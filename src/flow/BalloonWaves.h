#pragma once
// Enemies that cross the screen from side to side instead of forming up.
// Balloons: birds hanging from balloons float from either side along a
// gently bobbing curve, one every interval seconds, at minSpeed to maxSpeed
// pixels a second, starting with minStage to maxStage balloons popped.
// Saucers: flying saucers of four sizes cross from the left edge to the
// right in a straight line at their own height, one every minInterval to
// maxInterval seconds, the larger the faster. Both build on every machine
// alike; a count of 0 or less builds an empty releaser.

#include <cstdint>

class GroupReleaser;
class WaveBuilder;

class BalloonWaves {
public:
    static GroupReleaser* spawnWaveBalloon(WaveBuilder& builder, int32_t count, float interval, float minSpeed,
                                           float maxSpeed, int32_t minStage, int32_t maxStage);
    static GroupReleaser* spawnWaveSaucers(WaveBuilder& builder, int32_t count, float minInterval, float maxInterval,
                                           float minSpeed, float maxSpeed);
};
