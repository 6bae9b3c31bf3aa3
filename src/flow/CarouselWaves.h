#pragma once
// Birds by circles and by waves. The carousel: concentric rings of birds on
// a hub that turns without end, each ring refilled once all its birds are
// gone. The harmonics: streams of birds that cross the screen along a
// wave-shaped path, three streams to a group, one group after another. Each
// builds on every machine alike and returns the root of what it built.

#include <cstdint>

class EnemyGroup;
class FormationGroup;
class WaveBuilder;

class CarouselWaves {
public:
    // The most rings a carousel has: each ring has its own way in.
    static constexpr int32_t kMaxRings = 4;
    static constexpr int32_t kStreamsPerGroup = 3;
    static constexpr int32_t kBirdsPerStream = 12;

    // Rings 1 to 4 (more are cut to 4), each filled fillings times.
    static EnemyGroup* spawnWaveCarousel(WaveBuilder& builder, int32_t rings, int32_t fillings);
    // groups stream groups, played one after another.
    static FormationGroup* spawnWaveHarmonics(WaveBuilder& builder, int32_t groups);

    // Ring i: its radius and its number of birds.
    static float ringRadius(int32_t ring);
    static int32_t ringBirds(int32_t ring);
};
