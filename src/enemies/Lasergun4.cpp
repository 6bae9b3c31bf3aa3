/*
 * Fires the purple bolt gun. Every machine registers a bolt and launches it 60 units out along the
 * angle. Only clients go on to add the purple flare at that point and the zap sound.
 */
#include "enemies/Lasergun4.h"

#include "net/NetRole.h"
#include "net/SpawnableClasses.h"
#include "weapons/BulletPurpleBolt.h"
#include "weapons/Projectile.h"
#include "world/EffectSpawners.h"

#include <cmath>

KIV_REGISTER_GAME_CLASS(Lasergun4, Tentacle, RuntimeClass::nameToClassID(u"Lasergun4"))
KIV_SPAWNABLE(Lasergun4)

Lasergun4::Lasergun4()
{
    useSprite(u"lasergun:4");
}

void Lasergun4::local_fire(float x, float y, float z, float angle)
{
    const Vec3 spawn{x + kMuzzle * std::cos(angle), y + kMuzzle * std::sin(angle), z};
    auto* shot = new BulletPurpleBolt;
    NetRole::current()->registerObject(shot);
    shot->launch(spawn.x, spawn.y, angle, 384.0f);
    launchShot(shot);
    // The server returns once the shot exists: no flare and no sound there.
    if (!onClient())
        return;
    Projectile::addEffect(spawnFlare(spawn, 0xFF8000FFu, 0, 2.0, 1.0f));
    playSoundPanned(u"zap3", x, 0.0f, 0.1f);
}
