/*
 * A rocket that follows its attach node's heading, and only where bServer is false trails exhaust
 * puffs and plays its sound once it is in view. Its death sends a remote explode call whose smoke,
 * sound and shake also play only on that side. Hit points grow with the planet step.
 */
#include "enemies/Rocket.h"

#include "core/ExecutesOnServerScope.h"
#include "enemies/CraftExhaust.h"
#include "enemies/Drift.h"
#include "enemies/FollowAttachNode.h"
#include "enemies/RocketConstructCall.h"
#include "enemies/RocketExplodeCall.h"
#include "net/SpawnableClasses.h"
#include "weapons/Projectile.h"
#include "world/EffectSpawners.h"
#include "world/WorldController.h"

#include <cmath>
#include <numbers>

KIV_REGISTER_GAME_CLASS(Rocket, Enemy, RuntimeClass::nameToClassID(u"Rocket"))
KIV_SPAWNABLE(Rocket)

namespace {

// The exhaust leaves the nozzle this far behind the rocket's middle.
constexpr float kNozzle = 25.0f;

}  // namespace

Rocket::Rocket()
{
    useSprite(u"rocket:0");
    pointValue = 2500;
    lootProbability[LOOT_COIN] = 1.0f;
    lootCount[LOOT_COIN] = 1;
}

void Rocket::construct()
{
    RocketConstructCall call;
    call.target = this;
    call.callRemote();
}

void Rocket::local_construct()
{
    createParts();
    // Worked: planet step 0 gives 100 hit points and step 2 gives 500.
    setHitPoints(100 + 200 * planetStep());
    addHitCircle(0.0f, 0.0f, 24.0f);
}

void Rocket::tick(double time, double dt)
{
    // The heading from the attach node is taken on every machine, but it sets the rotation and
    // places the exhaust only where bServer is false.
    const float h = followAttachNode(*this, time, dt);
    {
        ExecutesOnServerScope clientOnly;
        if (!clientOnly.bServer) {
            rotation.z = h;
            updateXform();
            exhaustTimer += dt;
            if (exhaustTimer >= exhaustInterval) {
                // The timer resets to 0 rather than subtracting the interval, so a long frame
                // gives at most one puff.
                exhaustTimer = 0.0;
                // h + π points backward: with h = 0 the nozzle sits 25 left of the rocket's
                // middle.
                const Vec3 nozzle{position.x + kNozzle * std::cos(h + std::numbers::pi_v<float>), position.y + kNozzle * std::sin(h + std::numbers::pi_v<float>),
                                  position.z};
                addEffectFirst(makeExhaustPuff(false, nozzle, h, 0xFFFF8080u), WorldController::LAYER_LOW_EFFECTS);
            }
            // The sound waits until the rocket is first in view, then plays once.
            if (bSoundPending && isInView(*this)) {
                playSoundPanned(u"rocketSound", position.x, -0.25f, 0.25f);
                bSoundPending = false;
            }
        }
    }
    Enemy::tick(time, dt);
}

void Rocket::onKilled(GameObject* killer)
{
    Enemy::onKilled(killer);
    // The blast goes out as its own remote call after the base kill flow.
    explode();
}

void Rocket::explode()
{
    RocketExplodeCall call;
    call.target = this;
    call.callRemote();
}

void Rocket::local_explode()
{
    ExecutesOnServerScope clientOnly;
    if (clientOnly.bServer)
        return;
    constexpr float kAround = 2.0f * std::numbers::pi_v<float>;
    // Two bursts that differ only in colour mix two grey shades of smoke.
    Projectile::addEffect(makeSmokeBurst(10, position, 20.0f, 100.0f, 0.0f, kAround, 1.0f, 3.0f, 0xFF606060u, 0.5, 1.0));
    Projectile::addEffect(makeSmokeBurst(10, position, 20.0f, 100.0f, 0.0f, kAround, 1.0f, 3.0f, 0xFFA0A0A0u, 0.5, 1.0));
    playSoundPanned(u"explosionMedium", position.x, 0.0f, 0.0f);
    if (WorldController* controller = WorldController::current())
        controller->shakeCameras(0.06f, 0.35f);
}
