/*
 * Builds and animates one drifting gift box. Construction is a remote call whose rounded arguments
 * set the hit points, hit circle, drift and scale. tick drifts the box on every machine, marks it
 * dead where bClient is false once it has drifted away, and spins it only where bServer is false.
 * The ribbon is a second Renderable that placeRibbon keeps on the box's transform, and it is drawn
 * after the box. Coin loot is set from the scale after replication.
 */
#include "enemies/Present.h"

#include "app/Global.h"
#include "core/ExecutesOnClientScope.h"
#include "core/ExecutesOnServerScope.h"
#include "core/Packet.h"
#include "core/ResourceManager.h"
#include "enemies/Drift.h"
#include "enemies/PresentConstructCall.h"
#include "media/Skin.h"
#include "net/SpawnableClasses.h"
#include "weapons/Projectile.h"
#include "world/EffectRandom.h"
#include "world/EffectSpawners.h"

#include <algorithm>
#include <cmath>
#include <numbers>

KIV_REGISTER_GAME_CLASS(Present, Enemy, RuntimeClass::nameToClassID(u"Present"))
KIV_SPAWNABLE(Present)

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

}  // namespace

Present::Present()
{
    useSprite(u"present:0");
    ribbon.setSkin(static_cast<Skin*>(ResourceManager::active()->find(true, u"present:1")));
    spinRate = randomSpinRate();
    // For a draw r, the tilt is π/2·r − π/4: r = 0.5 gives no tilt and r = 0 gives −π/4.
    rotation.z = kPi / 2.0f * effectRandom() - kPi / 4.0f;
    updateXform();
    color = Global::randomBrightColor();
    ribbon.color = Global::randomBrightColor();
    pointValue = 1000;
    lootProbability[LOOT_ATOM] = 1.0f / 60.0f;
    lootCount[LOOT_ATOM] = 1;
    lootProbability[LOOT_GIFT] = 1.0f / 30.0f;
    lootCount[LOOT_GIFT] = 1;
    placeRibbon();
}

int32_t Present::coinsForScale(float boxScale)
{
    // Worked: 0.25 gives share 0 and 1 coin; 0.5 gives 2.33, cut to 2; 0.625 gives 3; 1.5 has its
    // share capped at 1 and gives 5.
    const float share = (boxScale - 0.25f) / 0.75f;
    // Written so that a scale that is not a number counts as the smallest.
    return int32_t(4.0f * (share > 0.0f ? std::min(share, 1.0f) : 0.0f) + 1.0f);
}

void Present::construct(float x, float y, float speed, float angle, float size)
{
    PresentConstructCall call;
    call.target = this;
    // Rounding before callRemote makes this machine's arguments equal to the 16-bit floats the
    // peers read.
    call.x = Packet::roundedFloat16(x);
    call.y = Packet::roundedFloat16(y);
    call.speed = Packet::roundedFloat16(speed);
    call.angle = Packet::roundedFloat16(angle);
    call.size = Packet::roundedFloat16(size);
    call.callRemote();
}

void Present::local_construct(float x, float y, float speed, float angle, float size)
{
    createParts();
    setHitPoints(100);
    // The circle's radius follows the size: a size of 0.5 gives 24.
    addHitCircle(0.0f, 10.0f, 48.0f * size);
    startDrift(*this, velocity, x, y, speed, angle);
    setScaleXY(size);
    // The ribbon is placed after scaling so it matches the box's size.
    placeRibbon();
}

void Present::netReplicate(Packet& packet)
{
    Enemy::netReplicate(packet);
    packet.doFloat16(velocity.x);
    packet.doFloat16(velocity.y);
    // Only x and y are sent, so the reader clears z.
    if (!packet.bWriting)
        velocity.z = 0.0f;
}

void Present::netPostReplicate()
{
    Enemy::netPostReplicate();
    // Coins are set here rather than in the constructor, because the scale is only set after
    // construction.
    lootProbability[LOOT_COIN] = 1.0f;
    lootCount[LOOT_COIN] = coinsForScale(scale.x);
}

void Present::tick(double time, double dt)
{
    driftBy(*this, velocity, dt);
    {
        ExecutesOnClientScope serverOnly;
        // Drift runs on every machine, but only where bClient is false does drifting away mark the
        // box dead.
        if (!serverOnly.bClient && hasDriftedAway(*this, velocity, 0.0f))
            bDead = true;
    }
    {
        ExecutesOnServerScope clientOnly;
        // Spin and ribbon updates happen only where bServer is false; elsewhere the rotation keeps
        // its starting tilt.
        if (!clientOnly.bServer) {
            rotation.z += spinRate * float(dt);
            updateXform();
            placeRibbon();
        }
    }
    Enemy::tick(time, dt);
}

void Present::placeRibbon()
{
    ribbon.position = position;
    ribbon.rotation = rotation;
    ribbon.scale = scale;
    ribbon.updateXform();
}

void Present::render()
{
    Enemy::render();
    ribbon.render();
}

void Present::onKilled(GameObject* killer)
{
    // The base kill flow runs on every machine first; the smoke, scaled by the box's size, and the
    // bells follow only where bServer is false.
    Enemy::onKilled(killer);
    ExecutesOnServerScope clientOnly;
    if (clientOnly.bServer)
        return;
    const float s = scale.x;
    Projectile::addEffect(
        makeSmokeBurst(5, position, 10.0f * s, 50.0f * s, 0.0f, 2.0f * kPi, 2.0f * s, 4.0f * s, color, 0.5, 1.0));
    playSoundPanned(u"sleighBells", position.x, 0.0f, 0.5f);
}
