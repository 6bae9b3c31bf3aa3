/*
 * Builds the two side-crossing waves, balloon birds on a five-point bobbing curve and saucers on
 * straight lines, each enemy held by one GroupReleaser that lets them out over time. Every random
 * choice is a draw from the builder, taken in a fixed order per enemy, so moving or adding a draw
 * changes every enemy built after it.
 */
#include "flow/BalloonWaves.h"

#include "enemies/FlyingSaucer.h"
#include "enemies/GroupReleaser.h"
#include "enemies/ZorbelBalloon.h"
#include "flow/WaveBuilder.h"
#include "text/StringId.h"
#include "world/AttachNode.h"

namespace {

// How far the balloons' curve rises at a quarter and three quarters of its
// way, and the handle's length along the way.
constexpr float kBob = 50.0f;
// The same handle at every point keeps the curve heading along the crossing, never doubling back.
constexpr float kBalloonHandle = 100.0f;
// Saucers start and end this far from the centre, in half widths.
constexpr float kSaucerReach = 1.2f;

}  // namespace

GroupReleaser* BalloonWaves::spawnWaveBalloon(WaveBuilder& builder, int32_t count, float interval, float minSpeed,
                                              float maxSpeed, int32_t minStage, int32_t maxStage)
{
    builder.showTitle(STR_WAVEBALLOON);
    GroupReleaser* releaser = builder.releaser(0.0, interval, interval);
    const float halfWidth = float(builder.halfWidth);
    for (int32_t i = 0; i < count; ++i) {
        // +1 from left to right, -1 from right to left.
        const float s = builder.getI(2) != 0 ? -1.0f : 1.0f;
        // A getF(1.0f) draw moved down by a quarter, in half heights: a draw of 0.5 at halfHeight
        // 300 gives y = 75.
        const float y = (builder.getF(1.0f) - 0.25f) * float(builder.halfHeight);
        // The range is inclusive: minStage 1 and maxStage 3 draw getI(3), giving a stage of 1, 2
        // or 3.
        const int32_t stage = minStage + int32_t(builder.getI(uint32_t(maxStage - minStage + 1)));
        ZorbelBalloon* balloon =
            builder.build<ZorbelBalloon>([&](ZorbelBalloon& made) { made.construct(stage); });
        balloon->attachNode()->setRemoveOwnerWhenDone(true);
        // The speed is drawn after the balloon is built, so it is the fourth draw for each
        // balloon.
        const float speed = minSpeed + builder.getF(maxSpeed - minSpeed);
        const Vec3 handle{kBalloonHandle * s, 0.0f, 0.0f};
        // The ends lie 1.1 half widths out, just past the screen edges, and the peaks come at the
        // quarter points; with s = -1 the whole path runs from right to left.
        builder.entryPath(*balloon, speed, false,
                          {{{-1.1f * s * halfWidth, y, 0.0f}, handle},
                           {{-0.5f * s * halfWidth, y + kBob, 0.0f}, handle},
                           {{0.0f, y, 0.0f}, handle},
                           {{0.5f * s * halfWidth, y + kBob, 0.0f}, handle},
                           {{1.1f * s * halfWidth, y, 0.0f}, handle}},
                          false);
        releaser->holdMember(balloon);
    }
    return releaser;
}

GroupReleaser* BalloonWaves::spawnWaveSaucers(WaveBuilder& builder, int32_t count, float minInterval,
                                              float maxInterval, float minSpeed, float maxSpeed)
{
    builder.showTitle(STR_WAVESAUCERS);
    // The gap between saucers varies from minInterval to maxInterval.
    GroupReleaser* releaser = builder.releaser(0.0, minInterval, maxInterval);
    const float reach = kSaucerReach * float(builder.halfWidth);
    for (int32_t i = 0; i < count; ++i) {
        const float y = (builder.getF(1.25f) - 0.5f) * float(builder.halfHeight);
        // The size class; the larger, the faster, never quite maxSpeed.
        const int32_t type = int32_t(builder.getI(FlyingSaucer::kTypes));
        // With four types, minSpeed 100 and maxSpeed 200 give 100, 125, 150 or 175.
        const float speed = minSpeed + float(type) / float(FlyingSaucer::kTypes) * (maxSpeed - minSpeed);
        FlyingSaucer* saucer = builder.build<FlyingSaucer>([&](FlyingSaucer& made) { made.construct(type); });
        AttachNode& node = *saucer->attachNode();
        node.setRemoveOwnerWhenDone(true);
        // The saucer starts at -reach and the straight move takes it to +reach at the same height.
        node.setPlacement({-reach, y, 0.0f}, 0.0f, 0.0f);
        builder.straightMove(*saucer, speed, {reach, y, 0.0f});
        releaser->holdMember(saucer);
    }
    return releaser;
}
