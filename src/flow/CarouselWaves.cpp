/*
 * Builds two kinds of wave through the WaveBuilder: a carousel of rings on a spinning hub, and
 * streams of birds that cross the screen along a wave-shaped path. The carousel's hub group holds
 * one FormationGroup per ring. Each of those holds one GroupReleaser per filling, and each
 * releaser holds the ring's Zorbel birds, each with an entry path from the ring's entry point to
 * its place on the ring. The harmonics root is a FormationGroup holding one EnemyGroup per group,
 * each with three releasers of twelve birds. Ring size and bird count grow linearly with the ring
 * index through ringRadius and ringBirds.
 */
#include "flow/CarouselWaves.h"

#include "enemies/EnemyGroup.h"
#include "enemies/GroupReleaser.h"
#include "enemies/Zorbel.h"
#include "flow/FormationGroup.h"
#include "flow/GameController.h"
#include "flow/WaveBuilder.h"
#include "text/StringId.h"
#include "world/AttachNode.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Passed as both the second and the third releaser argument in both waves.
constexpr double kBirdInterval = 0.25;

// Where each ring's birds come from, and the direction they come in:
// beyond the right edge, the left edge, and twice beyond the top right
// corner.
struct RingEntry {
    float xOfHalfWidth;
    float yOfHalfHeight;
    float handleX;
    float handleY;
};
// Indexed by ring, so spawnWaveCarousel clamps its ring count to kMaxRings before reading it. x
// and y are multiples of the builder's half width and half height; the handle belongs to the first
// path point.
constexpr RingEntry kRingEntries[CarouselWaves::kMaxRings] = {
    {1.1f, 0.0f, -200.0f, 200.0f},
    {-1.1f, 0.0f, 200.0f, 200.0f},
    {1.1f, 1.1f, -200.0f, 200.0f},
    {1.1f, 1.1f, 200.0f, 200.0f},
};

}  // namespace

float CarouselWaves::ringRadius(int32_t ring)
{
    // Grows 50 units per ring: ring 0 has radius 100 and ring 3 has radius 250.
    return 100.0f + 50.0f * float(ring);
}

int32_t CarouselWaves::ringBirds(int32_t ring)
{
    // Four more birds per ring: 8, 12, 16 and 20 for rings 0 to 3, so a full four-ring carousel
    // holds 56 birds per filling.
    return 8 + 4 * ring;
}

EnemyGroup* CarouselWaves::spawnWaveCarousel(WaveBuilder& builder, int32_t rings, int32_t fillings)
{
    builder.showTitle(STR_WAVECAROUSEL);
    EnemyGroup* hub = builder.group();
    hub->attachNode()->setPlacement({0.0f, 50.0f, 0.0f}, 0.0f, 0.0f);
    builder.spin(*hub, 0.0f, -1.0f);
    // The clamp keeps kRingEntries from being read past its end; a rings value of 0 or less builds
    // only the spinning hub.
    const int32_t ringCount = std::min(rings, kMaxRings);
    for (int32_t ring = 0; ring < ringCount; ++ring) {
        FormationGroup* fillsInTurn = builder.formationGroup(1);
        hub->rpcAddMember(fillsInTurn);
        const RingEntry& entry = kRingEntries[ring];
        const Vec3 entryPoint{entry.xOfHalfWidth * float(builder.halfWidth),
                              entry.yOfHalfHeight * float(builder.halfHeight), 0.0f};
        const Vec3 entryHandle{entry.handleX, entry.handleY, 0.0f};
        const int32_t birds = ringBirds(ring);
        const float radius = ringRadius(ring);
        for (int32_t filling = 0; filling < fillings; ++filling) {
            // The first argument grows with the ring: 0.0 for ring 0 and 6.0 for ring 3. Every
            // filling of one ring gets the same value.
            GroupReleaser* releaser = builder.releaser(2.0 * double(ring), kBirdInterval, kBirdInterval);
            fillsInTurn->holdMember(releaser);
            for (int32_t b = 0; b < birds; ++b) {
                // Evenly spaced angles: with 12 birds (ring 1), bird 3 sits at 2π·3/12 = π/2,
                // straight above the hub. The fmod keeps the angle below 2π.
                const float angle = std::fmod(WaveBuilder::kTwoPi * float(b) / float(birds), WaveBuilder::kTwoPi);
                Zorbel* bird = builder.build<Zorbel>();
                bird->setUpright(true);
                // Skins 0, 3, 6 and 9 for rings 0 to 3.
                bird->setSkin(3 * ring);
                releaser->holdMember(bird);
                // Out along the spoke: the bird arrives heading away from the hub.
                const Vec3 onRing{radius * std::cos(angle), radius * std::sin(angle), 0.0f};
                // The last point's handle equals its own position.
                builder.entryPath(*bird, 0.5f, true, {{entryPoint, entryHandle}, {onRing, onRing}});
            }
        }
    }
    return hub;
}

FormationGroup* CarouselWaves::spawnWaveHarmonics(WaveBuilder& builder, int32_t groups)
{
    builder.showTitle(STR_WAVEHARMONICS);
    const float halfWidth = float(builder.halfWidth);
    const float halfHeight = float(builder.halfHeight);
    builder.controller.showZoneStrip({0.0f, -0.5f * halfHeight, 0.0f}, 100.0f, true);
    FormationGroup* inTurn = builder.formationGroup(1);
    for (int32_t group = 0; group < groups; ++group) {
        EnemyGroup* streams = builder.group();
        inTurn->holdMember(streams);
        for (int32_t k = 0; k < kStreamsPerGroup; ++k) {
            // The middle stream comes from the right, the others from the left.
            const float s = k == 1 ? -1.0f : 1.0f;
            // Streams 0, 1 and 2 run at baselines 0, 100 and 200. Each dip goes 0.8 half heights
            // below its own baseline.
            const float y0 = 100.0f * float(k);
            // First argument 0, 3 and 6 for the three streams.
            GroupReleaser* releaser = builder.releaser(3.0 * double(k), kBirdInterval, kBirdInterval);
            streams->rpcAddMember(releaser);
            const Vec3 handle{55.0f * s, 0.0f, 0.0f};
            for (int32_t i = 0; i < kBirdsPerStream; ++i) {
                Zorbel* bird = builder.build<Zorbel>();
                bird->setUpright(true);
                // The bird's attach node is set to remove its owner once done.
                bird->attachNode()->setRemoveOwnerWhenDone(true);
                releaser->holdMember(bird);
                // In at one side, two dips with a rise between, out at the other.
                builder.entryPath(*bird, 0.2f, true,
                                  {{{-1.1f * halfWidth * s, y0, 0.0f}, handle},
                                   {{-0.5f * halfWidth * s, y0 - 0.8f * halfHeight, 0.0f}, handle},
                                   {{0.0f, y0 + 0.25f * halfHeight, 0.0f}, handle},
                                   {{0.5f * halfWidth * s, y0 - 0.8f * halfHeight, 0.0f}, handle},
                                   {{1.1f * halfWidth * s, y0, 0.0f}, handle}},
                                  false);
            }
        }
    }
    return inTurn;
}
