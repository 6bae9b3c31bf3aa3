/*
 * Runs the sphere ship boss. Construction gives it 100000 hit points, one 80-unit circle and a 4 s
 * entry glide on its attach node. Each tick the node places the ship. Once the node has no child
 * motion left, and where the scope's bClient flag is false, the ship sends its attack and starts a
 * fresh random hop. Clients roll it and show ricochets and the death explosion.
 */
#include "enemies/Sphereship.h"

#include "core/ExecutesOnClientScope.h"
#include "core/GlobalRandom.h"
#include "enemies/SphereshipConstructCall.h"
#include "net/NetRole.h"
#include "net/SpawnableClasses.h"
#include "weapons/Projectile.h"
#include "weapons/TaperBeamGreen.h"
#include "world/AttachNode.h"
#include "world/BezierMotion.h"
#include "world/EffectSpawners.h"
#include "world/FlareSparks.h"
#include "world/WorldController.h"

#include <algorithm>
#include <cmath>
#include <numbers>

KIV_REGISTER_GAME_CLASS(Sphereship, Enemy, RuntimeClass::nameToClassID(u"Sphereship"))
KIV_SPAWNABLE(Sphereship)

namespace {


// One draw of the global generator as a real in [0, 1), single precision.
float hopRandom()
{
    return float(globalRandomDraw()) / 65536.0f;
}

// A straight motion from start to end lasting 4 s, registered with the
// current role and sent as a wave's motions are.
BezierMotion* makeFourSecondMotion(const Vec3& start, const Vec3& end)
{
    auto* motion = new BezierMotion;
    NetRole::current()->registerObject(motion);
    motion->setSpeed(0.25f, true);
    motion->rpcNetPostReplicate();
    motion->rpcNetOnInitialState();
    // Zero handles on both points keep the path a straight line.
    motion->addPoint(start, {0.0f, 0.0f, 0.0f});
    motion->addPoint(end, {0.0f, 0.0f, 0.0f});
    return motion;
}

}  // namespace

Sphereship::Sphereship()
{
    useSprite(u"sphereship:0");
    weaknessMask = 4;
    pointValue = 75000;
    lootProbability[LOOT_ATOM] = 1.0f;
    lootCount[LOOT_ATOM] = 1;
}

void Sphereship::construct()
{
    SphereshipConstructCall call;
    call.target = this;
    call.callRemote();
}

void Sphereship::local_construct()
{
    createParts();
    setHitPoints(100000);
    const float height = float(designDisplayHeight());
    // The entry glide: with a display height of 600 it runs from y 450 down to y 150.
    attachNode()->rpcAddChild(makeFourSecondMotion({0.0f, 0.75f * height, 0.0f}, {0.0f, 0.25f * height, 0.0f}));
    addHitCircle(0.0f, 0.0f, 80.0f);
}

// --- Tick -------------------------------------------------------------------------------

void Sphereship::tick(double time, double dt)
{
    if (AttachNode* node = attachNode()) {
        node->tick(time, dt);
        position = node->position;
        updateXform();
        {
            ExecutesOnClientScope serverOnly;
            // A node without a child motion has finished its last move; a dead ship neither fires
            // nor hops again.
            if (!serverOnly.bClient && !node->getFirstChild() && !bDead) {
                rpcAttack(position.x, position.y, position.z, 0);
                startHop();
            }
        }
        if (onClient())
            roll(dt);
    }
    Enemy::tick(time, dt);
}

void Sphereship::startHop()
{
    AttachNode* node = attachNode();
    // The hop target lies between y -100 and 240 and between x -300 and 300, whatever the display
    // size.
    const float y = hopRandom() * 340.0f - 100.0f;
    const float x = hopRandom() * 600.0f - 300.0f;
    node->rpcAddChild(makeFourSecondMotion(node->position, {x, y, 0.0f}));
}

// With the node angle at 0 the rate drops by 0.05 each frame, reaching -2 rad/s after 40 frames;
// the clamp stops it at plus or minus 2π.
void Sphereship::roll(double dt)
{
    // Once a frame, not by the frame's length: it speeds up by frames.
    spinRate = std::clamp(spinRate - 0.05f * std::cos(attachNode()->angle), -2.0f * std::numbers::pi_v<float>, 2.0f * std::numbers::pi_v<float>);
    // Only this step is scaled by the frame's length.
    rotation.z += float(double(spinRate) * dt);
    updateXform();
}

// --- Attack, hits and death -------------------------------------------------------------

void Sphereship::attack(float x, float y, float, int32_t)
{
    WorldController* controller = WorldController::current();
    // Without a controller or shot layer, each beam is still made and registered, then destroyed
    // at once.
    KivBase* shots = controller ? controller->layer(WorldController::LAYER_ENEMY_SHOT) : nullptr;
    NetRole& role = *NetRole::current();
    for (int32_t i = 0; i < 4; ++i) {
        auto* beam = new TaperBeamGreen;
        role.registerObject(beam);
        // Beam i heads i quarter turns round, at 0, π/2, π and 3π/2, starting from the given x and
        // y.
        beam->launch(this, x, y, float(i) * std::numbers::pi_v<float> / 2.0f, kBeamWidth, kBeamRate);
        beam->rpcNetPostReplicate();
        beam->rpcNetOnInitialState();
        if (shots)
            shots->rpcAddChild(beam);
        else
            beam->destroy();
    }
}

void Sphereship::onHitEffect(float x, float, float, bool bKilled)
{
    // The killing hit gets the explosion instead of a ricochet.
    if (!bKilled && onClient())
        ricochet.onHit(x, runningTime());
}

void Sphereship::onKilled(GameObject* killer)
{
    // The enemy's kill flow runs on every machine first; only the effects below are limited to
    // clients.
    Enemy::onKilled(killer);
    if (!onClient())
        return;
    const Vec3 at = position;
    const float all = 2.0f * std::numbers::pi_v<float>;
    // All three bursts spread through the full turn from the ship's last position.
    Projectile::addEffect(makeSmokeBurst(20, at, 50.0f, 500.0f, 0.0f, all, 5.0f, 10.0f, 0xFFFF00FFu, 0.25, 0.5));
    Projectile::addEffect(new FlareSparks(20, at, 300.0f, 500.0f, 0.0f, all, 0xFFFF0080u, 5.0f, 0.4));
    Projectile::addEffect(makeExplosionBurst(10, at, 50.0f, 200.0f, 0.0f, all, 3.0f, 6.0f, 0xFFFF8080u, 0.3, 0.6));
    playSoundPanned(u"explosionBoss", at.x, 0.0f, 0.0f);
    if (WorldController* controller = WorldController::current())
        controller->shakeCameras(0.12f, 2.5f);
}
