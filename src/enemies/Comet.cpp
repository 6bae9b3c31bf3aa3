/*
 * Runs the comet, a drifting enemy. construct sends its start values as a remote call whose local
 * half builds the parts, sets the hit points and a hit circle sized to the comet, and starts its
 * drift. Each tick drifts it; the server kills it once it has drifted well off screen, while
 * clients spin it and place its flickering tail, which only clients create. Replication carries
 * the velocity, and death adds sparks and a rock sound on clients.
 */
#include "enemies/Comet.h"

#include "core/ExecutesOnClientScope.h"
#include "core/ExecutesOnServerScope.h"
#include "core/FormatString.h"
#include "core/GlobalRandom.h"
#include "core/Packet.h"
#include "core/ResourceManager.h"
#include "enemies/CometConstructCall.h"
#include "enemies/Drift.h"
#include "media/Skin.h"
#include "net/NetRole.h"
#include "net/SpawnableClasses.h"
#include "weapons/Projectile.h"
#include "world/EffectDetail.h"
#include "world/EffectRandom.h"
#include "world/FlareSparks.h"

#include <cmath>
#include <numbers>

KIV_REGISTER_GAME_CLASS(Comet, Enemy, RuntimeClass::nameToClassID(u"Comet"))
KIV_SPAWNABLE(Comet)

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// The tail flickers this fast (radians per second), sits this far ahead of
// the head per unit of its scale (the picture's head lies left of its middle),
// and is drawn this much larger than the comet.
constexpr float kTailFlicker = 64.0f;
constexpr float kTailOffset = 60.0f;
constexpr float kTailScale = 2.6f;

}  // namespace

Comet::Comet()
{
    useSprite(u"comet:0");
    pointValue = 1000;
    lootProbability[LOOT_ATOM] = 0.02f;
    lootCount[LOOT_ATOM] = 1;
    lootProbability[LOOT_COIN] = 1.0f;
    lootCount[LOOT_COIN] = 1;
    spinRate = randomSpinRate();
    // Each comet starts its flicker at a random phase.
    tailPhase = kTwoPi * effectRandom();
    NetRole* role = NetRole::current();
    // The server, and a machine with no role, get no tail, so tail() returns null there.
    if (!role || role->bIsServer)
        return;
    auto* tail = new Renderable;
    tail->setSkin(static_cast<Skin*>(ResourceManager::active()->find(true, u"cometTail:0")));
    addChild(tail);
    tailLink.setTarget(tail);
}

Renderable* Comet::tail() const
{
    return static_cast<Renderable*>(tailLink.pTarget);
}

void Comet::construct(float x, float y, float speed, float angle, float size)
{
    CometConstructCall call;
    call.target = this;
    // Every start value is cut to 16-bit float precision before it goes into the call.
    call.x = Packet::roundedFloat16(x);
    call.y = Packet::roundedFloat16(y);
    call.speed = Packet::roundedFloat16(speed);
    call.angle = Packet::roundedFloat16(angle);
    call.size = Packet::roundedFloat16(size);
    call.callRemote();
}

void Comet::local_construct(float x, float y, float speed, float angle, float size)
{
    createParts();
    setHitPoints(300);
    // The hit circle grows with the size: size 0.5 gives a radius of 50.
    addHitCircle(0.0f, 0.0f, 100.0f * size);
    startDrift(*this, velocity, x, y, speed, angle);
    // The picture leans pi/8 (22.5 degrees) off the heading.
    rotation.z = heading + std::numbers::pi_v<float> / 8.0f;
    setScaleXY(size);
}

void Comet::tick(double time, double dt)
{
    driftBy(*this, velocity, dt);
    {
        ExecutesOnClientScope serverOnly;
        // A big comet's glow reaches far: it goes twice its picture's radius
        // beyond the edge.
        const Vec3 corner = pSkin ? pSkin->getCorner() : Vec3{};
        // A worked margin: a corner at (60, 80) gives radius 100, so at scale 0.5 the comet dies
        // 100 units past the edge.
        const float radius = std::hypot(corner.x, corner.y);
        if (!serverOnly.bClient && hasDriftedAway(*this, velocity, 2.0f * radius * scale.x))
            bDead = true;
    }
    {
        ExecutesOnServerScope clientOnly;
        if (!clientOnly.bServer) {
            rotation.z += spinRate * float(dt);
            updateXform();
            placeTail(dt);
        }
    }
    Enemy::tick(time, dt);
}

void Comet::placeTail(double dt)
{
    // The phase advances even without a tail, and wraps at 2 pi.
    tailPhase = std::fmod(tailPhase + kTailFlicker * float(dt), kTwoPi);
    Renderable* tail = this->tail();
    if (!tail)
        return;
    const float s = kTailScale * scale.x;
    // At scale 1, s is 2.6 and the tail sits 156 units ahead along the heading.
    tail->position = {position.x + kTailOffset * s * headingVector.x, position.y + kTailOffset * s * headingVector.y,
                      position.z};
    tail->rotation = {0.0f, 0.0f, heading};
    // The tail's width swings 10% either way with the phase.
    tail->scale = {s * (1.0f + 0.1f * std::cos(tailPhase)), s, 1.0f};
    tail->updateXform();
}

void Comet::netReplicate(Packet& packet)
{
    Enemy::netReplicate(packet);
    packet.doFloat16(velocity.x);
    packet.doFloat16(velocity.y);
    // Only x and y travel, so a reader sets z to zero.
    if (!packet.bWriting)
        velocity.z = 0.0f;
}

void Comet::onKilled(GameObject* killer)
{
    Enemy::onKilled(killer);
    ExecutesOnServerScope clientOnly;
    if (clientOnly.bServer)
        return;
    const float s = scale.x;
    Projectile::addEffect(new FlareSparks(effectDetailLevel() == 0 ? 10 : 20, position, 50.0f * s, 300.0f * s, 0.0f,
                                          kTwoPi, 0xFFC040FFu, 6.0f * s, 0.5));
    // Plays one of rock1 to rock4, chosen at random.
    playSoundPanned(formatString(u"rock%d", int32_t(globalRandomDraw() % 4) + 1), position.x, 0.5f, 1.0f);
}
