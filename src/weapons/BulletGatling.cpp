/*
 * Sets the gatling streak's stats and draws it without tail clipping. A hit runs Projectile's
 * impact handling and then, where effects show, adds a flare at the hit point.
 */
#include "weapons/BulletGatling.h"

#include "net/SpawnableClasses.h"
#include "world/EffectSpawners.h"

KIV_REGISTER_GAME_CLASS(BulletGatling, GatlingShotBase, RuntimeClass::nameToClassID(u"BulletGatling"))
KIV_SPAWNABLE(BulletGatling)

BulletGatling::BulletGatling()
{
    damageKind = DAMAGE_PLAIN;
    damage = 50;
    thickness = 0.5f;
    bClipTail = false;
    useStreakSprite(u"bulletGatling:1");
}

void BulletGatling::onImpact(HitCircle* circle, float x, float y, float z)
{
    Projectile::onImpact(circle, x, y, z);
    if (showsEffects())
        addEffect(spawnFlare(Vec3{x, y, z}, 0xFFFFFFFF, 0, 6.0, 1.0f));
}
