/*
 * Builds, replicates and drives the saucer enemy. construct sends the type to every machine, where
 * local_construct makes the parts, hit points, circle and scale. netReplicate carries the type,
 * and netPostReplicate derives the burst length and point value from it. Each tick follows the
 * attach node; on clients it also runs the lamp animation and the single hum, before the enemy
 * tick. Each attack fires one bolt, and the kill adds sparks and a bang on clients.
 */
#include "enemies/FlyingSaucer.h"

#include "core/ErrorManager.h"
#include "core/ExecutesOnServerScope.h"
#include "core/Packet.h"
#include "enemies/Drift.h"
#include "enemies/FlyingSaucerConstructCall.h"
#include "enemies/FollowAttachNode.h"
#include "enemies/SpriteFrames.h"
#include "net/NetRole.h"
#include "net/SpawnableClasses.h"
#include "weapons/BulletZigZag.h"
#include "weapons/Projectile.h"
#include "world/EffectRandom.h"
#include "world/FlareSparks.h"
#include "world/WorldController.h"

#include <algorithm>
#include <numbers>

KIV_REGISTER_GAME_CLASS(FlyingSaucer, Enemy, RuntimeClass::nameToClassID(u"FlyingSaucer"))
KIV_SPAWNABLE(FlyingSaucer)

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// By type, smallest first.
constexpr float kScale[FlyingSaucer::kTypes] = {0.5f, 0.75f, 1.0f, 1.5f};
constexpr int32_t kHitPoints[FlyingSaucer::kTypes] = {100, 200, 300, 400};
constexpr int32_t kPoints[FlyingSaucer::kTypes] = {3000, 4000, 5000, 6000};
constexpr int32_t kHitPointsPerPlanet = 100;
// The circle radius before the type's scale: type 3 gets 18 x 1.5 = 27.
constexpr float kCircleRadius = 18.0f;
// The lamps run round twice a second.
constexpr float kAnimationRate = 2.0f;

bool isType(int32_t type)
{
    return type >= 0 && type < FlyingSaucer::kTypes;
}

}  // namespace

FlyingSaucer::FlyingSaucer()
{
    actionIntervalMin = 1.0;
    actionIntervalMax = 1.0;
    actionBurstSpacing = 0.25;
    lootProbability[LOOT_ATOM] = 1.0f / 30.0f;
    lootCount[LOOT_ATOM] = 1;
    lootProbability[LOOT_GIFT] = 1.0f / 30.0f;
    lootCount[LOOT_GIFT] = 1;
    lootProbability[LOOT_COIN] = 0.1f;
    lootCount[LOOT_COIN] = 4;
    frameSprite = findSprite(u"flyingSaucer");
    // A random starting phase keeps saucers' lamps from running in step.
    animPhase = effectRandom();
    if (Skin* frame = phaseFrame(frameSprite, 0.0f))
        setSkin(frame);
}

void FlyingSaucer::construct(int32_t type)
{
    FlyingSaucerConstructCall call;
    call.target = this;
    call.type = type;
    call.callRemote();
}

void FlyingSaucer::local_construct(int32_t type)
{
    // The type indexes every per-type table, so it must be 0 to 3.
    KIV_ASSERT(isType(type));
    createParts();
    saucerType = type;
    // Example: a type 2 saucer at planet step 3 gets 300 + 100 x 3 = 600 hit points.
    setHitPoints(kHitPoints[type] + kHitPointsPerPlanet * planetStep());
    addHitCircle(0.0f, 0.0f, kCircleRadius * kScale[type]);
    setScaleXY(kScale[type]);
}

void FlyingSaucer::netReplicate(Packet& packet)
{
    Enemy::netReplicate(packet);
    int32_t type = saucerType;
    packet.doInt(type);
    // Writing, or a packet already in error, leaves the saucer unchanged; a read type is checked
    // before it is stored, so it never indexes the tables out of range.
    if (packet.bWriting || packet.hasError())
        return;
    if (!isType(type)) {
        packet.setError();
        return;
    }
    saucerType = type;
}

void FlyingSaucer::netPostReplicate()
{
    Enemy::netPostReplicate();
    WorldController* controller = WorldController::current();
    const int32_t planet = controller ? controller->planet : 0;
    // Example: planet 7 gives two shots a burst, planet 10 or more three, below 5 one; without a
    // controller the planet counts as 0.
    actionsPerBurst = planet >= 10 ? 3 : planet >= 5 ? 2 : 1;
    pointValue = kPoints[saucerType];
}

void FlyingSaucer::tick(double time, double dt)
{
    followAttachNode(*this, time, dt);
    {
        ExecutesOnServerScope clientOnly;
        // The block runs only where bServer is false, that is on clients.
        if (!clientOnly.bServer) {
            animPhase = advancePhase(animPhase, kAnimationRate * float(dt));
            if (Skin* frame = phaseFrame(frameSprite, animPhase))
                setSkin(frame);
            if (bHumPending && isInView(*this)) {
                // The smallest saucer hums lowest.
                const float c = std::clamp(2.0f * (scale.x - 0.5f), 0.0f, 1.0f);
                const float pitch = 0.5f * c - 0.5f;
                playSoundPanned(u"saucerEngine", position.x, pitch, pitch);
                // Cleared after the first play, so the hum sounds once, the first time the saucer
                // is in view.
                bHumPending = false;
            }
        }
    }
    Enemy::tick(time, dt);
}

void FlyingSaucer::attack(float x, float y, float, int32_t)
{
    WorldController* controller = WorldController::current();
    KivBase* shots = controller ? controller->layer(WorldController::LAYER_ENEMY_SHOT) : nullptr;
    // Without a shot layer there is no bolt and no sound.
    if (!shots)
        return;
    auto* bolt = new BulletZigZag;
    NetRole::current()->registerObject(bolt);
    // The angle 3π/2 points straight down; shotSpeed is 256 unless changed.
    bolt->launch(x, y, 3.0f * kPi / 2.0f, shotSpeed);
    bolt->rpcNetPostReplicate();
    bolt->rpcNetOnInitialState();
    shots->rpcAddChild(bolt);
    playSoundPanned(u"zigzagZap", x, 0.0f, 0.0f);
}

void FlyingSaucer::onKilled(GameObject* killer)
{
    Enemy::onKilled(killer);
    ExecutesOnServerScope clientOnly;
    // The server stops after the shared kill flow; the effects below run only on clients.
    if (clientOnly.bServer)
        return;
    const float s = scale.x;
    Projectile::addEffect(
        new FlareSparks(10, position, 100.0f * s, 200.0f * s, 0.0f, 2.0f * kPi, 0xFF8080FFu, 5.0f * s, 0.5));
    playSoundPanned(u"explosionSmall", position.x, 0.25f, 0.5f);
}
