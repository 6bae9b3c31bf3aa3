#include "flow/EggDroneWaves.h"

#include "enemies/Bugle.h"
#include "enemies/EnemyGroup.h"
#include "enemies/GroupReleaser.h"
#include "flow/WaveBuilder.h"
#include "text/StringId.h"
#include "world/AttachNode.h"

namespace {

// Drones rise from this far below the centre to as far above it, in half
// heights: a fifth of the half height beyond each edge.
constexpr float kRiseReach = 1.2f;

// The warning lines and the danger ring near the bottom, where the drones
// come from; the releaser lets one go every minInterval to maxInterval.
GroupReleaser* droneReleaser(WaveBuilder& builder, float minInterval, float maxInterval)
{
    builder.showLine(1, STR_WAVEEGGDRONEA);
    builder.showLine(2, STR_WAVEEGGDRONE);
    builder.markDangerBelow();
    return builder.releaser(0.0, minInterval, maxInterval);
}

float drawDelay(WaveBuilder& builder, float minDelay, float maxDelay)
{
    return minDelay + builder.getF(maxDelay - minDelay);
}

// From its place below the bottom edge straight up to above the top one at
// the speed; its node's owner is removed there.
void riseThrough(WaveBuilder& builder, Enemy& riser, float x, float speed)
{
    builder.straightMove(riser, speed, {x, kRiseReach * float(builder.halfHeight), 0.0f});
}

Bugle* buildDrone(WaveBuilder& builder, int32_t side, float delay, float zapInterval)
{
    return builder.build<Bugle>([&](Bugle& drone) { drone.construct(side, delay, zapInterval); });
}

}  // namespace

GroupReleaser* EggDroneWaves::spawnWaveEggDrone1(WaveBuilder& builder, float minInterval, float maxInterval,
                                                 float speed, float minDelay, float maxDelay, float zapInterval)
{
    GroupReleaser* releaser = droneReleaser(builder, minInterval, maxInterval);
    const float below = -kRiseReach * float(builder.halfHeight);
    for (int32_t i = 0; i < kSingles; ++i) {
        // A drone facing right starts on the left half, one facing left on
        // the right half.
        const int32_t side = builder.getI(2) != 0 ? -1 : 1;
        const float x = -float(side) * builder.getF(0.9f) * float(builder.halfWidth);
        Bugle* drone = buildDrone(builder, side, drawDelay(builder, minDelay, maxDelay), zapInterval);
        AttachNode& node = *drone->attachNode();
        node.setPlacement({x, below, 0.0f}, 0.0f, 0.0f);
        node.setRemoveOwnerWhenDone(true);
        riseThrough(builder, *drone, x, speed);
        releaser->holdMember(drone);
    }
    return releaser;
}

GroupReleaser* EggDroneWaves::spawnWaveEggDrone2(WaveBuilder& builder, float minInterval, float maxInterval,
                                                 float speed, float minDelay, float maxDelay, float zapInterval)
{
    GroupReleaser* releaser = droneReleaser(builder, minInterval, maxInterval);
    const float below = -kRiseReach * float(builder.halfHeight);
    for (int32_t i = 0; i < kPairs; ++i) {
        const float x = (builder.getF(1.6f) - 0.8f) * float(builder.halfWidth);
        EnemyGroup* pair = builder.group();
        AttachNode& node = *pair->attachNode();
        node.setRemoveOwnerWhenDone(true);
        node.setPlacement({x, below, 0.0f}, 0.0f, 0.0f);
        riseThrough(builder, *pair, x, speed);
        // Back to back, beeping and zapping together.
        const float delay = drawDelay(builder, minDelay, maxDelay);
        for (int32_t side : {-1, 1}) {
            Bugle* drone = buildDrone(builder, side, delay, zapInterval);
            drone->attachNode()->setPlacement({float(side) * kPairHalfSpan, 0.0f, 0.0f}, 0.0f, 1.0f);
            pair->rpcAddMember(drone);
        }
        releaser->holdMember(pair);
    }
    return releaser;
}
