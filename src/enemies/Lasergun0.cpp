/*
 * Fires the thick laser gun. Every machine makes, registers and launches the laser 75 units out
 * along the angle. Only clients go on to the green burst, shown at effect detail 1 or more, and
 * the zap sound.
 */
#include "enemies/Lasergun0.h"

#include "net/NetRole.h"
#include "net/SpawnableClasses.h"
#include "weapons/Projectile.h"
#include "weapons/ThickLaser.h"
#include "world/EffectDetail.h"
#include "world/EffectSpawners.h"

#include <cmath>

KIV_REGISTER_GAME_CLASS(Lasergun0, Tentacle, RuntimeClass::nameToClassID(u"Lasergun0"))
KIV_SPAWNABLE(Lasergun0)

Lasergun0::Lasergun0()
{
    useSprite(u"lasergun:0");
}

void Lasergun0::local_fire(float x, float y, float z, float angle)
{
    // The muzzle point: from (10, 20) at angle 0 it is (85, 20), at pi/2 it is (10, 95).
    const Vec3 spawn{x + kMuzzle * std::cos(angle), y + kMuzzle * std::sin(angle), z};
    auto* shot = new ThickLaser;
    NetRole::current()->registerObject(shot);
    shot->launch(nullptr, spawn.x, spawn.y, angle, 200.0f);
    launchShot(shot);
    // The server stops here: it makes the shot but no effect or sound.
    if (!onClient())
        return;
    if (effectDetailLevel() >= 1)
        Projectile::addEffect(spawnParticleBurst(10, spawn, 50.0f, 100.0f, angle, 3.1415927f, 0xFF40FF00u, 1.0));
    playSoundPanned(u"zap2", x, 0.0f, 0.1f);
}
