#include "flow/EggShipWaves.h"

#include "app/Global.h"
#include "enemies/EggShip.h"
#include "enemies/GroupReleaser.h"
#include "flow/GameController.h"
#include "flow/WaveBuilder.h"
#include "media/VertexBuffer.h"
#include "text/StringId.h"
#include "world/AttachNode.h"

#include <cmath>
#include <numbers>

namespace {

// The ships' paths start and end this far from the centre, in half sizes.
constexpr float kReach = 1.3f;

// A ship held by the releaser that removes itself at the end of its path.
EggShip* holdShip(WaveBuilder& builder, GroupReleaser& releaser)
{
    EggShip* ship = builder.build<EggShip>();
    ship->attachNode()->setRemoveOwnerWhenDone(true);
    releaser.holdMember(ship);
    return ship;
}

}  // namespace

GroupReleaser* EggShipWaves::spawnWaveEggShipsIn(WaveBuilder& builder, float minSpeed, float maxSpeed,
                                                 float minInterval, float maxInterval)
{
    builder.showTitle(STR_WAVEEGGSHIPSIN);
    builder.markDangerBelow();
    GroupReleaser* releaser = builder.releaser(0.0, minInterval, maxInterval);
    const float halfHeight = float(builder.halfHeight);
    for (int32_t i = 0; i < kShipsIn; ++i) {
        const float x = (builder.getF(1.6f) - 0.8f) * float(builder.halfWidth);
        const float weave = builder.getF(100.0f) + 25.0f;
        EggShip* ship = holdShip(builder, *releaser);
        const float speed = minSpeed + builder.getF(maxSpeed - minSpeed);
        // Up its column, the handles swinging it right and left in turn.
        const Vec3 right{weave, 50.0f, 0.0f};
        const Vec3 left{-weave, 50.0f, 0.0f};
        builder.entryPath(*ship, speed, false,
                          {{{x, -kReach * halfHeight, 0.0f}, right},
                           {{x, -0.6f * halfHeight, 0.0f}, left},
                           {{x, 0.0f, 0.0f}, right},
                           {{x, 0.6f * halfHeight, 0.0f}, left},
                           {{x, kReach * halfHeight, 0.0f}, right}},
                          false);
    }
    return releaser;
}

GroupReleaser* EggShipWaves::spawnWaveEggShipFlyBy(WaveBuilder& builder, int32_t count, bool bWide, float interval,
                                                   float speed)
{
    builder.showTitle(STR_WAVEEGGSHIPFLYBY);
    if (bWide)
        builder.controller.showZoneStrip({0.0f, 0.0f, 0.0f}, 100.0f, true);
    const float halfWidth = float(builder.halfWidth);
    const float halfHeight = float(builder.halfHeight);
    const RectF exit{-kReach * halfWidth, kReach * halfHeight, kReach * halfWidth, -kReach * halfHeight};
    GroupReleaser* releaser = builder.releaser(0.0, interval, interval);
    // Wide: up through a point on the far side of the centre, bending more.
    const float middle = bWide ? -200.0f : 100.0f;
    const float middleHandle = bWide ? 300.0f : 150.0f;
    for (int32_t i = 0; i < count; ++i) {
        // Ships come from the right and the left in turn.
        const float s = i % 2 == 0 ? 1.0f : -1.0f;
        const float exitAngle = builder.getF(std::numbers::pi_v<float> / 2.0f);
        Vec3 out = Global::rayToRectEdge(0.0f, 0.0f, 0.0f, exitAngle, exit);
        out.x *= s;
        EggShip* ship = holdShip(builder, *releaser);
        builder.entryPath(*ship, speed, false,
                          {{{kReach * s * halfWidth, -kReach * halfHeight, 0.0f}, {-100.0f * s, 100.0f, 0.0f}},
                           {{middle * s, 0.0f, 0.0f}, {0.0f, middleHandle, 0.0f}},
                           {out, {200.0f * s * std::cos(exitAngle), 200.0f * std::sin(exitAngle), 0.0f}}},
                          false);
    }
    return releaser;
}
