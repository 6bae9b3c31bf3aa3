/*
 * Builds the object waves of rocks, comets and presents. Each generator makes one releaser with a
 * fixed interval and fills it with objects whose size, speed and start point come from the
 * builder's network generator, drawn in a fixed order for each object. The controller's wrappers
 * turn a planet or wave index into a fraction t, draw a heading where they need one, and pass
 * ranges scaled by t to the generators. Rock and present intervals arrive in 60ths of a second and
 * are converted to seconds here, while a comet wave spreads its count over a whole duration.
 */
#include "flow/RecurringWaves.h"

#include "enemies/Asteroid.h"
#include "enemies/Comet.h"
#include "enemies/GroupReleaser.h"
#include "enemies/Present.h"
#include "flow/WaveBuilder.h"

#include <numbers>

namespace {

// Turns frame-count intervals into the seconds the releaser takes: 15 / 60 gives 0.25 s.
constexpr double kFramesPerSecond = 60.0;
// A quarter of a second between rocks or presents.
constexpr double kObjectInterval = 15.0;
// The span over which a comet wave lets all its comets go.
constexpr double kCometSeconds = 12.0;
// Comets start this far below the bottom edge.
constexpr float kCometDepth = 256.0f;

// A rock's size class from a draw in [0, 1): most are small, one in ten is
// large.
int32_t asteroidSize(float draw)
{
    // The thresholds are inclusive, so a draw of exactly 0.6 is still size 0 and exactly 0.9 is
    // still size 1.
    if (draw <= 0.6f)
        return 0;
    return draw <= 0.9f ? 1 : 2;
}

}  // namespace

GroupReleaser* RecurringWaves::spawnWaveAsteroids(WaveBuilder& builder, bool bLava, float minSpeed, float maxSpeed,
                                                  double interval, float heading)
{
    // Added to a draw in [0, 0.5) to make the speed share: size 0 gets 0 to 0.5 of the range, size
    // 1 gets 0.5 to 1, size 2 gets 1 to 1.5. With minSpeed 50 and maxSpeed 150, a size 2 rock with
    // share 1.2 flies at 50 + 100 * 1.2 = 170.
    constexpr float kSizeSpeedShare[] = {0.0f, 0.5f, 1.0f};
    GroupReleaser* releaser =
        builder.releaser(0.0, interval / kFramesPerSecond, interval / kFramesPerSecond);
    for (int32_t i = 0; i < kObjectsPerWave; ++i) {
        // Each rock takes its draws in this order: size, then the start point (one draw inside
        // borderStart), then the speed share.
        const int32_t size = asteroidSize(builder.getF(1.0f));
        const Vec3 start = builder.borderStart(heading);
        const float share = builder.getF(0.5f) + kSizeSpeedShare[size];
        const float speed = minSpeed + (maxSpeed - minSpeed) * share;
        // The lambda captures the locals by reference, which holds because build calls it before
        // returning.
        releaser->holdMember(builder.build<Asteroid>([&](Asteroid& rock) {
            rock.construct(bLava ? 1 : 0, start.x, start.y, speed, heading, size);
        }));
    }
    return releaser;
}

GroupReleaser* RecurringWaves::spawnWaveComets(WaveBuilder& builder, int32_t count, float minScale, float maxScale,
                                               double duration, float speed)
{
    // No comet has no interval: the division would give an infinite timer.
    const double interval = count > 0 ? duration / count : 0.0;
    // With 20 comets over 12 s the interval is 0.6 s.
    GroupReleaser* releaser = builder.releaser(0.0, interval, interval);
    // Starts 256 pixels below the bottom edge: y = -(256 + halfHeight).
    const float y = -kCometDepth - float(builder.halfHeight);
    for (int32_t i = 0; i < count; ++i) {
        const float scale = minScale + builder.getF(maxScale - minScale);
        // A draw in [0, 1.8) minus 0.9 keeps x within [-0.9, 0.9) of halfWidth, off the outer
        // tenth on each side.
        const float x = float(builder.halfWidth) * (builder.getF(1.8f) - 0.9f);
        releaser->holdMember(
            builder.build<Comet>([&](Comet& comet) { comet.construct(x, y, speed, WaveBuilder::kPi / 2.0f, scale); }));
    }
    return releaser;
}

GroupReleaser* RecurringWaves::spawnWavePresents(WaveBuilder& builder, float minSpeed, float maxSpeed,
                                                 double interval, float heading)
{
    GroupReleaser* releaser =
        builder.releaser(0.0, interval / kFramesPerSecond, interval / kFramesPerSecond);
    for (int32_t i = 0; i < kObjectsPerWave; ++i) {
        // The scale lies in [0.35, 1.0).
        const float scale = 0.35f + builder.getF(0.65f);
        const float speed = minSpeed + builder.getF(maxSpeed - minSpeed);
        const Vec3 start = builder.borderStart(heading);
        releaser->holdMember(builder.build<Present>(
            [&](Present& present) { present.construct(start.x, start.y, speed, heading, scale); }));
    }
    return releaser;
}

GroupReleaser* RecurringWaves::asteroidWave(WaveBuilder& builder, int32_t planet)
{
    // t reaches 1 at planet 12: planet 0 gives speeds 50 to 150, planet 12 gives 350 to 700.
    const float t = float(planet) / 12.0f;
    // Downwards, within 67.5 degrees either side.
    const float heading = 9.0f * WaveBuilder::kPi / 8.0f + builder.getF(3.0f * WaveBuilder::kPi / 4.0f);
    return spawnWaveAsteroids(builder, false, 300.0f * t + 50.0f, 550.0f * t + 150.0f, kObjectInterval, heading);
}

GroupReleaser* RecurringWaves::lavaAsteroidWave(WaveBuilder& builder, int32_t waveInPlanet)
{
    // Wave 9 of the planet gives t = 1, the fastest lava rocks.
    const float t = float(waveInPlanet) / 9.0f;
    // Lava rocks may cross from any direction.
    const float heading = builder.getF(2.0f * WaveBuilder::kPi);
    return spawnWaveAsteroids(builder, true, 300.0f * t + 50.0f, 550.0f * t + 150.0f, kObjectInterval, heading);
}

GroupReleaser* RecurringWaves::cometWave(WaveBuilder& builder, int32_t waveInPlanet)
{
    const float t = float(waveInPlanet) / 9.0f;
    // The count is truncated: wave 0 gives 20, wave 4 gives int(28.9) = 28, wave 9 gives 40. As t
    // grows the comets shrink (scales 0.4 to 1.0 at wave 0, 0.125 to 0.25 at wave 9) and speed up
    // from 150 to 350.
    return spawnWaveComets(builder, int32_t(20.0f * t + 20.0f), 0.4f - 0.275f * t, 1.0f - 0.75f * t, kCometSeconds,
                           200.0f * t + 150.0f);
}

GroupReleaser* RecurringWaves::presentWave(WaveBuilder& builder, int32_t planet)
{
    const float t = float(planet) / 9.0f;
    // Downwards, within 22.5 degrees either side.
    const float heading = 11.0f * WaveBuilder::kPi / 8.0f + builder.getF(WaveBuilder::kPi / 4.0f);
    // Planet 0 gives every present 150 pixels a second; planet 9 gives 400 to 600.
    return spawnWavePresents(builder, 250.0f * t + 150.0f, 450.0f * t + 150.0f, kObjectInterval, heading);
}
