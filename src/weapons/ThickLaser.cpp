/*
 * Gives the thick laser its streak sprite. On impact it first runs the projectile's own impact,
 * then adds a green flare at the hit point, on clients only.
 */
#include "weapons/ThickLaser.h"

#include "net/NetRole.h"
#include "net/SpawnableClasses.h"
#include "world/EffectSpawners.h"

KIV_REGISTER_GAME_CLASS(ThickLaser, GatlingShotBase, RuntimeClass::nameToClassID(u"ThickLaser"))
KIV_SPAWNABLE(ThickLaser)

ThickLaser::ThickLaser()
{
    useStreakSprite(u"thickLaser:0");
}

// The flare shows at every detail level.
void ThickLaser::onImpact(HitCircle* circle, float x, float y, float z)
{
    Projectile::onImpact(circle, x, y, z);
    NetRole* role = NetRole::current();
    // With no current role at all, no flare is added either.
    if (role && !role->bIsServer)
        addEffect(spawnFlare(Vec3{x, y, z}, 0xFF00FF00, 0, 0.75, 3.0f));
}
