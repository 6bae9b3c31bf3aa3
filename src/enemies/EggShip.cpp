/*
 * An egg-firing craft. Its constructor sets a fixed 3 s interval of four-shot bursts, which the
 * server's enemy tick turns into attacks. Each attack queues fireEgg for when the body ends, while
 * clients only play the tube sound. Each tick, the ship copies position and heading from its
 * attach node before the enemy tick runs. Construct builds the parts, hit points by planet, and
 * one circle on every machine.
 */
#include "enemies/EggShip.h"

#include "core/GlobalRandom.h"
#include "enemies/Egg.h"
#include "enemies/EggShipConstructCall.h"
#include "net/NetRole.h"
#include "net/SpawnableClasses.h"
#include "weapons/Projectile.h"
#include "world/AttachNode.h"
#include "world/EffectSpawners.h"
#include "world/WorldController.h"

#include <cmath>
#include <numbers>

KIV_REGISTER_GAME_CLASS(EggShip, Enemy, RuntimeClass::nameToClassID(u"EggShip"))
KIV_SPAWNABLE(EggShip)

EggShip::EggShip()
{
    useSprite(u"eggShip:0");
    actionIntervalMin = 3.0;
    actionIntervalMax = 3.0;
    actionsPerBurst = 4;
    actionBurstSpacing = 0.25;
    // Loot: a 0.1 chance of four coins, with each coin's type rolled separately in makeLoot.
    pointValue = 7000;
    lootProbability[LOOT_COIN] = 0.1f;
    lootCount[LOOT_COIN] = 4;
}

void EggShip::construct()
{
    EggShipConstructCall call;
    call.target = this;
    call.callRemote();
}

void EggShip::local_construct()
{
    createParts();
    // Example: planet 3 gives step 2, so 200 * 7 = 1400 hit points; planets 0 and 1 give 1000.
    setHitPoints(200 * (planetStep() + 5));
    addHitCircle(0.0f, 0.0f, 40.0f);
}

void EggShip::tick(double time, double dt)
{
    // The node is ticked first so this frame copies its new position and angle; the heading vector
    // is rebuilt from that angle.
    if (AttachNode* node = attachNode()) {
        node->tick(time, dt);
        position = node->position;
        heading = node->angle;
        headingVector = {std::cos(heading), std::sin(heading), 0.0f};
        rotation.z = heading;
        updateXform();
    }
    Enemy::tick(time, dt);
}

void EggShip::attack(float, float, float, int32_t)
{
    // On clients whenBodyEndsOnServer does nothing, so only the sound plays. On the server the egg
    // fires after the body ends, and only if the ship's link still has a target then.
    whenBodyEndsOnServer([](Enemy& ship) { static_cast<EggShip&>(ship).fireEgg(); });
    playSoundPanned(u"tubePop", position.x, 0.5f, 0.7f);
}

void EggShip::fireEgg()
{
    WorldController* controller = WorldController::current();
    KivBase* shots = controller ? controller->layer(WorldController::LAYER_ENEMY_SHOT) : nullptr;
    // With no enemy-shot layer, no egg is made.
    if (!shots)
        return;
    // The tube end (-30, 0, 0) in ship coordinates is taken through the ship's transform into
    // world space.
    const Vec3 tube = xform.transformCoord({kTubeX, 0.0f, 0.0f});
    AttachNode* node = attachNode();
    // The node's angle is preferred over heading; adding pi fires backwards, so a heading of 0
    // sends the egg along -x at 200.
    const float backwards = (node ? node->angle : heading) + std::numbers::pi_v<float>;
    auto* egg = new Egg;
    // The egg is registered with the role before the calls that target it, and is added to the
    // shot layer last, the same order makeLoot uses.
    NetRole::current()->registerObject(egg);
    egg->launch(tube.x, tube.y, backwards, kEggSpeed, false, true);
    egg->rpcNetPostReplicate();
    egg->rpcNetOnInitialState();
    shots->rpcAddChild(egg);
}

void EggShip::onHitEffect(float x, float, float, bool bKilled)
{
    // Only a hit that does not kill, and only on clients, reaches the ricochet, which gets the
    // hit's x and the running time.
    if (!bKilled && onClient())
        ricochet.onHit(x, runningTime());
}

void EggShip::onKilled(GameObject* killer)
{
    // The base kill flow runs first; the burst of 5 over the full circle (0 to 2 pi) and the
    // explosion sound are client-only.
    Enemy::onKilled(killer);
    if (!onClient())
        return;
    const float pi = std::numbers::pi_v<float>;
    Projectile::addEffect(makeExplosionBurst(5, position, 10.0f, 50.0f, 0.0f, 2.0f * pi, 1.5f, 3.0f, 0xFFFF8080u, 1.0, 2.0),
              WorldController::LAYER_TOP_EFFECTS);
    playSoundPanned(u"explosionMedium", position.x, 0.0f, 0.5f);
}
