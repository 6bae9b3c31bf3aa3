/*
 * Sets up the base neutron bullet with 175 neutron damage and sprite frame 0. Each tick it flies
 * at its speed and strikes within its hit radius. Each hit adds a particle burst on machines that
 * show effects. It launches through the neutron family's launch call.
 */
#include "weapons/BulletNeutron.h"

#include "net/SpawnableClasses.h"
#include "weapons/BulletNeutronLaunchCall.h"
#include "world/EffectRandom.h"
#include "world/EffectSpawners.h"

#include <numbers>

KIV_REGISTER_GAME_CLASS(BulletNeutron, Projectile, RuntimeClass::nameToClassID(u"BulletNeutron"))
KIV_SPAWNABLE(BulletNeutron)

BulletNeutron::BulletNeutron()
{
    damageKind = DAMAGE_NEUTRON;
    damage = 175;
    useSprite(u"bulletNeutron:0");
}

void BulletNeutron::tick(double, double dt)
{
    flyAndStrike(speed, dt, hitRadius);
}

void BulletNeutron::onImpact(HitCircle* circle, float x, float y, float z)
{
    Projectile::onImpact(circle, x, y, z);
    // The base impact always runs; only the visual burst depends on showsEffects.
    if (!showsEffects())
        return;
    constexpr float kFullCircle = 2.0f * std::numbers::pi_v<float>;
    // The burst starts at a random angle and spreads over the whole circle.
    addEffect(spawnParticleBurst(1, Vec3{x, y, z}, 50.0f, 100.0f, effectRandom() * kFullCircle, kFullCircle,
                                 0xFF80FF00, 1.0));
}

void BulletNeutron::launch(PlayerInfo* owner, float x, float y, float angle)
{
    BulletNeutronLaunchCall().send(this, owner, x, y, angle);
}
