/*
 * Builds the orbiting energy strip and keeps it moving. construct broadcasts the owner and the
 * orbit parameters. local_construct stores them, bends the strip and places a hit circle at the
 * strip's skin origin. tick turns the strip along the orbit every frame. Only the server checks
 * collisions, hides its own copy and, every kAngleEvery network ticks, sends its orbit angle,
 * which clients store as it arrives. A collision kills the pull only on the server.
 */
#include "weapons/EnergyPull.h"

#include "core/ExecutesOnClientScope.h"
#include "core/Packet.h"
#include "core/ResourceManager.h"
#include "net/NetRole.h"
#include "net/SpawnableClasses.h"
#include "weapons/EnergyPullConstructCall.h"
#include "weapons/EnergyPullSetAngleCall.h"
#include "world/CurvedStrip.h"
#include "world/PlayerInfo.h"
#include "world/PlayerObject.h"
#include "world/WorldController.h"

#include <cmath>
#include <numbers>

KIV_REGISTER_GAME_CLASS(EnergyPull, PlayerEffect, RuntimeClass::nameToClassID(u"EnergyPull"))
KIV_SPAWNABLE(EnergyPull)

namespace {
constexpr int32_t kSegments = 8;
constexpr int kLeftMiddle = 4;
}  // namespace

EnergyPull::EnergyPull()
{
    // The sprite only lends its texture and UV rectangle; the pull owns the new strip through
    // bOwnsSkin.
    auto* sprite = static_cast<Quad*>(ResourceManager::active()->find(true, u"energyPull2:0"));
    auto* made = new CurvedStrip;
    made->pTexture = sprite->pTexture;
    made->uvRect = sprite->uvRect;
    made->updateSize();
    made->segments = kSegments;
    // Vertices are resized after segments is set, so the mesh matches the segment count.
    made->resizeVertices();
    pSkin = made;
    bOwnsSkin = true;
}

CurvedStrip* EnergyPull::strip() const
{
    return static_cast<CurvedStrip*>(pSkin);
}

void EnergyPull::construct(PlayerInfo* owner, float radius, float speed, float offset)
{
    EnergyPullConstructCall call;
    call.target = this;
    call.owner = owner;
    call.radius = radius;
    call.speed = speed;
    call.offset = offset;
    call.callRemote();
}

void EnergyPull::bendAlongOrbit()
{
    // The bend is twice the half width over the radius: halfWidth 64 and radius 128 give 2*64/128
    // = 1. A radius of 0, the value before construct, leaves the bend untouched rather than
    // dividing by zero.
    if (orbitRadius > 0.0f)
        strip()->setBend(2.0f * strip()->halfWidth / orbitRadius);
    strip()->setAlignment(kLeftMiddle);
}

void EnergyPull::local_construct(PlayerInfo* owner, float radius, float speed, float offset)
{
    setOwner(owner);
    orbitRadius = radius;
    orbitSpeed = speed;
    orbitOffset = offset;
    bendAlongOrbit();
    // The skin origin's local position depends on the bend and alignment just applied, so this has
    // to follow bendAlongOrbit.
    Vec3 origin = strip()->skinToLocal({0.0f, 0.0f, 0.0f});
    addHitCircle(origin.x, origin.y, kCircleRadius);
    NetRole* role = NetRole::current();
    if (role && role->bIsServer)
        bHidden = true;
}

void EnergyPull::rpcSetAngle(float angle)
{
    EnergyPullSetAngleCall call;
    call.target = this;
    call.angle = angle;
    call.callRemote();
}

void EnergyPull::tick(double time, double dt)
{
    PlayerEffect::tick(time, dt);
    // The strip turns a quarter turn from the returned angle, so it lies along the orbit rather
    // than across the radius.
    const float a = orbitShip(orbitAngle, orbitSpeed, orbitOffset, orbitRadius, dt);
    rotation.z = a + std::numbers::pi_v<float> / 2.0f;
    updateXform();
    NetRole* role = NetRole::current();
    if (!role || !role->bIsServer)
        return;
    ExecutesOnClientScope serverOnly;
    // The angle is sent only on frames with bTicked set and a tick count that is a multiple of 100
    // (0, 100, 200...). Clients are corrected periodically, not every frame.
    if (role->bTicked && role->tickCount % kAngleEvery == 0)
        rpcSetAngle(orbitAngle);
    checkCollisions();
}

void EnergyPull::netReplicate(Packet& packet)
{
    PlayerEffect::netReplicate(packet);
    // Both sides must use this order: speed, angle, offset, radius, each narrowed to a 16-bit
    // float.
    packet.doFloat16(orbitSpeed);
    packet.doFloat16(orbitAngle);
    packet.doFloat16(orbitOffset);
    packet.doFloat16(orbitRadius);
}

void EnergyPull::netPostReplicate()
{
    // After replication the circle is registered with the player list and the strip is re-bent for
    // the received radius.
    if (WorldController* controller = WorldController::current())
        registerComponents(controller->playerList);
    bendAlongOrbit();
}

void EnergyPull::onCollision(HitCircle*, HitCircle*)
{
    // Clients wait for the server's decision.
    NetRole* role = NetRole::current();
    if (role && role->bIsServer)
        bDead = true;
}
