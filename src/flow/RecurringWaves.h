#pragma once
// The waves that fill the sky with objects instead of formations: rocks
// (grey, or glowing lava), comets rising from below, and the bonus presents
// before a boss. Each returns a releaser that lets its objects go one at a
// time; every machine builds them alike, drawing the network generator in
// the same order.

#include <cstdint>

class GroupReleaser;
class WaveBuilder;

class RecurringWaves {
public:
    // Objects in a rock or present wave.
    static constexpr int32_t kObjectsPerWave = 60;

    // Sixty rocks, one every interval (60ths of a second), crossing the
    // screen along the heading; a rock's size sets its share of the speed
    // range, large ones going beyond maxSpeed.
    static GroupReleaser* spawnWaveAsteroids(WaveBuilder& builder, bool bLava, float minSpeed, float maxSpeed,
                                             double interval, float heading);
    // count comets spread over duration seconds, rising straight up from
    // below the bottom edge. No count, no comet: the releaser stays empty.
    static GroupReleaser* spawnWaveComets(WaveBuilder& builder, int32_t count, float minScale, float maxScale,
                                          double duration, float speed);
    // Sixty presents, one every interval (60ths of a second), crossing the
    // screen along the heading.
    static GroupReleaser* spawnWavePresents(WaveBuilder& builder, float minSpeed, float maxSpeed, double interval,
                                            float heading);

    // The controller's calls, with what each takes from the planet or the
    // wave in the planet (t, a fraction of it): the heading is drawn
    // first, then the generator runs.
    static GroupReleaser* asteroidWave(WaveBuilder& builder, int32_t planet);
    static GroupReleaser* lavaAsteroidWave(WaveBuilder& builder, int32_t waveInPlanet);
    static GroupReleaser* cometWave(WaveBuilder& builder, int32_t waveInPlanet);
    static GroupReleaser* presentWave(WaveBuilder& builder, int32_t planet);
};
