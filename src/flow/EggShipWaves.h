#pragma once
// Egg ships on curved paths through the screen. Ships in: fifteen ships
// come up from behind the players, each weaving up its own column from the
// bottom edge to the top, one every minInterval to maxInterval seconds at
// minSpeed to maxSpeed pixels a second. Fly-by: count ships sweep in from
// the bottom corners, right and left in turn, up past the centre and out
// at a random angle through the top or the side, one every interval
// seconds at speed pixels a second; with bWide they pass on the far side
// of the centre, which is then marked safe. Both build on every machine
// alike.

#include <cstdint>

class GroupReleaser;
class WaveBuilder;

class EggShipWaves {
public:
    static constexpr int32_t kShipsIn = 15;

    static GroupReleaser* spawnWaveEggShipsIn(WaveBuilder& builder, float minSpeed, float maxSpeed,
                                              float minInterval, float maxInterval);
    static GroupReleaser* spawnWaveEggShipFlyBy(WaveBuilder& builder, int32_t count, bool bWide, float interval,
                                                float speed);
};
