/*
 * Fires the red beam gun. Every machine registers a tapered red beam 84 units out along the angle
 * and launches it with the gun itself and the beam width. Only clients add the red flare at that
 * point.
 */
#include "enemies/Lasergun1.h"

#include "net/NetRole.h"
#include "net/SpawnableClasses.h"
#include "weapons/Projectile.h"
#include "weapons/TaperBeamRed.h"
#include "world/EffectSpawners.h"

#include <cmath>

KIV_REGISTER_GAME_CLASS(Lasergun1, Tentacle, RuntimeClass::nameToClassID(u"Lasergun1"))
KIV_SPAWNABLE(Lasergun1)

Lasergun1::Lasergun1()
{
    useSprite(u"lasergun:1");
}

void Lasergun1::local_fire(float x, float y, float z, float angle)
{
    // At angle 0 from (0, 0) the beam starts at (84, 0).
    const Vec3 spawn{x + kMuzzle * std::cos(angle), y + kMuzzle * std::sin(angle), z};
    auto* shot = new TaperBeamRed;
    NetRole::current()->registerObject(shot);
    shot->launch(this, spawn.x, spawn.y, angle, kBeamWidth, 1.0f);
    launchShot(shot);
    if (onClient())
        Projectile::addEffect(spawnFlare(spawn, 0xFFFF0000u, 0, 1.0, 1.5f));
}
