/*
 * A networked pan orbiting its owner's ship. construct and rpcSetAngle send remote calls that set
 * up or realign the orbit on every machine, and tick moves the pan along that orbit each frame.
 * Only the server resends the angle every kAngleEvery network ticks and runs the collision walk;
 * clients only advance the animation phase. Replication carries the four orbit values as 16-bit
 * floats, and after replication the pan's circles join the controller's player list.
 */
#include "world/FryingPan.h"

#include "core/ExecutesOnClientScope.h"
#include "core/GlobalRandom.h"
#include "core/Packet.h"
#include "net/NetRole.h"
#include "net/SpawnableClasses.h"
#include "world/FryingPanConstructCall.h"
#include "world/FryingPanSetAngleCall.h"
#include "world/PlayerInfo.h"
#include "world/PlayerObject.h"
#include "world/WorldController.h"

#include <algorithm>
#include <cmath>
#include <numbers>

KIV_REGISTER_GAME_CLASS(FryingPan, PlayerEffect, RuntimeClass::nameToClassID(u"FryingPan"))
KIV_SPAWNABLE(FryingPan)

FryingPan::FryingPan() : animPhase(float(globalRandomDraw()) / 65536.0f) {}

void FryingPan::construct(PlayerInfo* owner, float radius, float speed, float offset)
{
    FryingPanConstructCall call;
    call.target = this;
    call.owner = owner;
    call.radius = radius;
    call.speed = speed;
    call.offset = offset;
    call.callRemote();
}

void FryingPan::local_construct(PlayerInfo* owner, float radius, float speed, float offset)
{
    setOwner(owner);
    orbitRadius = radius;
    orbitSpeed = speed;
    orbitOffset = offset;
    // One circle of radius 22, offset −14 along the pan's local x.
    addHitCircle(kCircleOffsetX, 0.0f, kCircleRadius);
}

void FryingPan::rpcSetAngle(float angle)
{
    FryingPanSetAngleCall call;
    call.target = this;
    call.angle = angle;
    call.callRemote();
}

void FryingPan::tick(double time, double dt)
{
    PlayerEffect::tick(time, dt);
    // orbitShip returns the orbit angle a, and the sprite is turned a quarter turn back from it.
    const float a = orbitShip(orbitAngle, orbitSpeed, orbitOffset, orbitRadius, dt);
    rotation.z = a - std::numbers::pi_v<float> / 2.0f;
    updateXform();
    NetRole* role = NetRole::current();
    if (!role)
        return;
    if (role->bIsServer) {
        ExecutesOnClientScope serverOnly;
        // The angle goes out only on network ticks divisible by 100, realigning the clients' own
        // orbits with the server's.
        if (role->bTicked && role->tickCount % kAngleEvery == 0)
            rpcSetAngle(orbitAngle);
        checkCollisions();
    } else {
        // Phase wraps within [0, 1) once per second of dt.
        animPhase = std::fmod(animPhase + float(dt), 1.0f);
    }
}

int32_t FryingPan::animationFrame(int32_t frameCount) const
{
    // Triangle wave: with 9 frames, phase 0.25 gives 8 × 0.5 = 4, phase 0.5 gives frame 8, and
    // phase 0.75 gives frame 4 again.
    return int32_t(float(frameCount - 1) * 2.0f * std::min(animPhase, 1.0f - animPhase));
}

void FryingPan::netReplicate(Packet& packet)
{
    PlayerEffect::netReplicate(packet);
    // Reader and writer must keep this order after the base fields: speed, angle, offset, radius.
    packet.doFloat16(orbitSpeed);
    packet.doFloat16(orbitAngle);
    packet.doFloat16(orbitOffset);
    packet.doFloat16(orbitRadius);
}

void FryingPan::netPostReplicate()
{
    if (WorldController* controller = WorldController::current())
        registerComponents(controller->playerList);
}

void FryingPan::onCollision(HitCircle*, HitCircle*)
{
    NetRole* role = NetRole::current();
    if (role && role->bIsServer)
        bDead = true;
}
