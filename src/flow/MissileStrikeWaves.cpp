#include "flow/MissileStrikeWaves.h"

#include "enemies/GroupReleaser.h"
#include "enemies/HomingRocket.h"
#include "flow/WaveBuilder.h"
#include "text/StringId.h"
#include "world/AttachNode.h"

#include <numbers>

namespace {


// The warning lines; the releaser lets one rocket go every interval.
GroupReleaser* strikeReleaser(WaveBuilder& builder, float interval)
{
    builder.showLine(2, STR_WAVEMISSILESTRIKE);
    builder.showLine(3, STR_WAVEMISSILESTRIKEB);
    return builder.releaser(0.0, interval, interval);
}

// A rocket held by the releaser, waiting at its launch point and heading.
void holdRocket(WaveBuilder& builder, GroupReleaser& releaser, float speed, const Vec3& at, float heading)
{
    HomingRocket* rocket = builder.build<HomingRocket>([&](HomingRocket& made) { made.construct(speed); });
    releaser.holdMember(rocket);
    rocket->attachNode()->setPlacement(at, heading, 0.0f);
}

}  // namespace

GroupReleaser* MissileStrikeWaves::spawnWaveMissileStrike1(WaveBuilder& builder, float interval, float speed)
{
    GroupReleaser* releaser = strikeReleaser(builder, interval);
    const float halfWidth = float(builder.halfWidth);
    const float y = 1.3f * float(builder.halfHeight);
    // Left to right, above the top edge, pointing down.
    for (int32_t i = 0; i < kRowRockets; ++i) {
        const float x = halfWidth * (1.8f * float(i) / float(kRowRockets - 1) - 0.9f);
        holdRocket(builder, *releaser, speed, {x, y, 0.0f}, 3.0f * WaveBuilder::kPi / 2.0f);
    }
    return releaser;
}

GroupReleaser* MissileStrikeWaves::spawnWaveMissileStrike2(WaveBuilder& builder, float interval, float speed)
{
    GroupReleaser* releaser = strikeReleaser(builder, interval);
    const float halfWidth = float(builder.halfWidth);
    const float halfHeight = float(builder.halfHeight);
    // Right and left in turn, stepping down, each pointing inwards: up for
    // the highest, level halfway, down for the lowest.
    for (int32_t i = 0; i < kSideRockets; ++i) {
        const float s = float(i) / float(kSideRockets - 1);
        const float side = i % 2 == 0 ? 1.0f : -1.0f;
        const Vec3 at{1.3f * halfWidth * side, halfHeight * (0.75f - 1.5f * s), 0.0f};
        holdRocket(builder, *releaser, speed, at, WaveBuilder::kPi / 2.0f + side * (WaveBuilder::kPi / 4.0f + s * WaveBuilder::kPi / 2.0f));
    }
    return releaser;
}
