#pragma once
// Egg drones rising through the screen from below: hovering horns that
// beep, then zap sideways the way they face, again and again while they
// pass. The first wave sends single drones at random places, each facing
// the far side; the second sends pairs fixed back to back that zap both
// ways at once. A drone (or pair) leaves the releaser every minInterval to
// maxInterval seconds, rises at speed pixels a second, first beeps minDelay
// to maxDelay seconds after it was built and then every zapInterval
// seconds after each zap. Both build on every machine alike.

#include <cstdint>

class GroupReleaser;
class WaveBuilder;

class EggDroneWaves {
public:
    static constexpr int32_t kSingles = 8;
    static constexpr int32_t kPairs = 12;
    // How far each drone of a pair sits from the pair's centre.
    static constexpr float kPairHalfSpan = 44.0f;

    static GroupReleaser* spawnWaveEggDrone1(WaveBuilder& builder, float minInterval, float maxInterval, float speed,
                                             float minDelay, float maxDelay, float zapInterval);
    static GroupReleaser* spawnWaveEggDrone2(WaveBuilder& builder, float minInterval, float maxInterval, float speed,
                                             float minDelay, float maxDelay, float zapInterval);
};
