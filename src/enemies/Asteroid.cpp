/*
 * Asteroid wave enemy. construct sends a remote call with its arguments rounded to 16-bit floats,
 * so local_construct builds the rock from the same values everywhere. netReplicate and
 * netPostReplicate carry the velocity, tumble rate, lava flag and size, then derive the sprite,
 * points and loot from them. Each tick drifts the rock and advances its tumble frame, and on the
 * server it retires the rock once it has drifted away. onKilled adds burst effects and a crack
 * sound away from the server.
 */
#include "enemies/Asteroid.h"

#include "core/ErrorManager.h"
#include "core/ExecutesOnClientScope.h"
#include "core/ExecutesOnServerScope.h"
#include "core/FormatString.h"
#include "core/GlobalRandom.h"
#include "core/Packet.h"
#include "enemies/AsteroidConstructCall.h"
#include "enemies/Drift.h"
#include "enemies/SpriteFrames.h"
#include "net/SpawnableClasses.h"
#include "weapons/Projectile.h"
#include "world/EffectRandom.h"
#include "world/EffectSpawners.h"
#include "world/WorldController.h"

#include <cmath>
#include <numbers>

KIV_REGISTER_GAME_CLASS(Asteroid, Enemy, RuntimeClass::nameToClassID(u"Asteroid"))
KIV_SPAWNABLE(Asteroid)

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// By size class: small, medium, large.
constexpr int32_t kHitPoints[Asteroid::kSizeClasses] = {100, 200, 300};
// Drawing scale, which also scales the hit circle and the kill burst.
constexpr float kScale[Asteroid::kSizeClasses] = {0.6f, 1.0f, 1.5f};
// Points before the planet bonus of 50 per step.
constexpr int32_t kPoints[Asteroid::kSizeClasses] = {100, 200, 400};
// Smaller rocks crack at a higher pitch.
constexpr float kCrackPitch[Asteroid::kSizeClasses] = {0.5f, 0.25f, 0.0f};
constexpr float kCircleRadius = 24.0f;

bool isSizeClass(int32_t size)
{
    return size >= 0 && size < Asteroid::kSizeClasses;
}

}  // namespace

Asteroid::Asteroid()
{
    animPhase = effectRandom();
}

void Asteroid::construct(int32_t lava, float x, float y, float speed, float angle, int32_t size)
{
    AsteroidConstructCall call;
    call.target = this;
    call.lava = lava;
    // Rounding here means the values used match what the packet carries.
    call.x = Packet::roundedFloat16(x);
    call.y = Packet::roundedFloat16(y);
    call.speed = Packet::roundedFloat16(speed);
    call.angle = Packet::roundedFloat16(angle);
    call.size = size;
    call.callRemote();
}

void Asteroid::local_construct(int32_t lava, float x, float y, float speed, float angle, int32_t size)
{
    KIV_ASSERT(isSizeClass(size));
    createParts();
    // Any nonzero lava becomes 1, one of the two values netReplicate accepts.
    bLava = lava != 0 ? 1 : 0;
    sizeClass = size;
    const int32_t base = kHitPoints[size];
    // Hit points grow by a quarter of the base per planet step: a medium rock at step 2 has 200 +
    // 50 * 2 = 300.
    setHitPoints(base + base / 4 * planetStep());
    addHitCircle(0.0f, 0.0f, kCircleRadius * kScale[size]);
    startDrift(*this, velocity, x, y, speed, angle);
    // Each machine tilts its picture as it likes: the circle sits in the middle.
    rotation.z = heading + (kPi / 2.0f * effectRandom() - kPi / 4.0f);
    setScaleXY(kScale[size]);
    // 0.5 tumbles a second at speed 100, 1 at speed 300.
    animRate = 0.5f + 0.5f * (speed - 100.0f) / 200.0f;
}

void Asteroid::netReplicate(Packet& packet)
{
    Enemy::netReplicate(packet);
    // Only x and y are sent; z is zeroed on read.
    packet.doFloat16(velocity.x);
    packet.doFloat16(velocity.y);
    packet.doFloat16(animRate);
    // Copies let the same doInt calls either write or read; a read value reaches the fields only
    // after it passes the range check.
    int32_t lava = bLava;
    int32_t size = sizeClass;
    packet.doInt(lava);
    packet.doInt(size);
    if (packet.bWriting || packet.hasError())
        return;
    velocity.z = 0.0f;
    if ((lava != 0 && lava != 1) || !isSizeClass(size)) {
        packet.setError();
        return;
    }
    bLava = lava;
    sizeClass = size;
}

void Asteroid::netPostReplicate()
{
    Enemy::netPostReplicate();
    frameSprite = findSprite(bLava ? u"asteroidLava" : u"asteroid");
    // For example, a large rock at planet step 2 is worth 400 + 100 = 500.
    pointValue = kPoints[sizeClass] + 50 * planetStep();
    WorldController* controller = WorldController::current();
    const float progress = controller ? controller->gameProgress : 0.0f;
    // One chance in 60 at progress 0, rising to one in 30 at progress 1.
    const float powerupChance = 1.0f / (60.0f - 30.0f * progress);
    lootProbability[LOOT_ATOM] = powerupChance;
    lootCount[LOOT_ATOM] = 1;
    lootProbability[LOOT_GIFT] = powerupChance;
    lootCount[LOOT_GIFT] = 1;
    // A small rock carries no coins.
    lootProbability[LOOT_COIN] = 0.1f;
    // Medium rocks drop one coin, large rocks two.
    lootCount[LOOT_COIN] = sizeClass;
}

void Asteroid::tick(double time, double dt)
{
    driftBy(*this, velocity, dt);
    animPhase = advancePhase(animPhase, animRate * float(dt));
    // A null frame keeps the current skin.
    if (Skin* frame = phaseFrame(frameSprite, animPhase))
        setSkin(frame);
    {
        // The rock retires itself only when the scope reports no client.
        ExecutesOnClientScope serverOnly;
        if (!serverOnly.bClient && hasDriftedAway(*this, velocity, 0.0f))
            bDead = true;
    }
    Enemy::tick(time, dt);
}

void Asteroid::onKilled(GameObject* killer)
{
    Enemy::onKilled(killer);
    // Effects and sound run only where the scope reports no server.
    ExecutesOnServerScope clientOnly;
    if (clientOnly.bServer)
        return;
    const float s = scale.x;
    constexpr float kAround = 2.0f * kPi;
    // Five particles sized by the rock's scale: fire for lava rocks, smoke for plain ones.
    Projectile::addEffect(bLava ? makeExplosionBurst(5, position, 10.0f * s, 50.0f * s, 0.0f, kAround, 2.0f * s,
                                                     4.0f * s, 0xFFFFFFFFu, 0.5, 1.0)
                                : makeSmokeBurst(5, position, 10.0f * s, 50.0f * s, 0.0f, kAround, 2.0f * s, 4.0f * s,
                                                 0xFFFFFFFFu, 0.5, 1.0));
    const float pitch = kCrackPitch[sizeClass];
    // One of rock1 to rock4 at random, panned by x, with pitch between the class value and 0.1
    // above it.
    playSoundPanned(formatString(u"rock%d", int32_t(globalRandomDraw() % 4) + 1), position.x, pitch, pitch + 0.1f);
}
