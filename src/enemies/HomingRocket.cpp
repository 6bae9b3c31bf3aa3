/*
 * Drives the homing rocket. Construct goes out as a remote call that builds the rocket's parts and
 * stores its speed, which also replicates as a 16-bit float. On its first tick the server hangs a
 * Bezier curve under the attach node. The curve runs from the rocket to a point past a random
 * player's ship. Once the node has no child left, the server explodes the rocket and marks it dead
 * so it explodes only once.
 */
#include "enemies/HomingRocket.h"

#include "core/ExecutesOnClientScope.h"
#include "core/Packet.h"
#include "enemies/HomingRocketConstructCall.h"
#include "net/NetRole.h"
#include "net/SpawnableClasses.h"
#include "world/AttachNode.h"
#include "world/BezierMotion.h"
#include "world/MyRootObject.h"
#include "world/PlayerInfo.h"
#include "world/PlayerObject.h"

#include <cmath>

KIV_REGISTER_GAME_CLASS(HomingRocket, Rocket, RuntimeClass::nameToClassID(u"HomingRocket"))
KIV_SPAWNABLE(HomingRocket)

namespace {

// The curve leaves along the rocket's heading and ends this far past the
// target, both handles this long.
constexpr float kOvershoot = 100.0f;
constexpr float kHandle = 200.0f;

}  // namespace

void HomingRocket::construct(float speed)
{
    HomingRocketConstructCall call;
    call.target = this;
    call.speed = speed;
    call.callRemote();
}

void HomingRocket::local_construct(float speed)
{
    Rocket::local_construct();
    homingSpeed = speed;
}

void HomingRocket::netReplicate(Packet& packet)
{
    Rocket::netReplicate(packet);
    packet.doFloat16(homingSpeed);
}

void HomingRocket::tick(double time, double dt)
{
    Rocket::tick(time, dt);
    {
        ExecutesOnClientScope serverOnly;
        AttachNode* node = attachNode();
        if (!serverOnly.bClient && node && !bDead) {
            // The path is laid only in the tick where bNeedsPath is still set, which is the first
            // one.
            if (bNeedsPath) {
                layPath();
            } else if (!node->getFirstChild()) {
                // The end of the curve, past the target: it blows up there.
                explode();
                bDead = true;
            }
        }
    }
    // Cleared on every machine after every tick, so no later tick lays a second path.
    bNeedsPath = false;
}

void HomingRocket::layPath()
{
    MyRootObject* root = worldRoot();
    PlayerInfo* player = root ? root->findRandomPlayerInfo_local() : nullptr;
    PlayerObject* ship = player ? player->getShip() : nullptr;
    // With no root, player or ship, the target is the zero vector.
    const Vec3 target = ship ? ship->position : Vec3{};

    auto* motion = new BezierMotion;
    NetRole::current()->registerObject(motion);
    motion->setSpeed(homingSpeed, false);
    motion->rpcNetPostReplicate();
    motion->rpcNetOnInitialState();

    AttachNode* node = attachNode();
    const Vec3 from = node->position;
    const float h = node->angle;
    const float dx = target.x - from.x, dy = target.y - from.y, dz = target.z - from.z;
    const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
    // This is the unit direction from the rocket to the target. When the two coincide it is zero,
    // so the curve ends at the target itself with a zero-length handle.
    const Vec3 d = distance > 0.0f ? Vec3{dx / distance, dy / distance, dz / distance} : Vec3{};
    // The start handle points along the node's heading in the plane, so the rocket leaves the way
    // it faces: at angle 0 the handle is (200, 0, 0).
    motion->addPoint(from, {kHandle * std::cos(h), kHandle * std::sin(h), 0.0f});
    // The end lies 100 units past the target along the direction: from the origin to a target at
    // (300, 0, 0) it is (400, 0, 0), with handle (200, 0, 0).
    motion->addPoint({target.x + kOvershoot * d.x, target.y + kOvershoot * d.y, target.z + kOvershoot * d.z},
                     {kHandle * d.x, kHandle * d.y, kHandle * d.z});
    // The motion becomes the node's child; the tick's explode check waits for that child to be
    // gone.
    node->rpcAddChild(motion);
}
