/*
 * Fires the egg gun. Every machine registers an egg and launches it 20 units out along the angle.
 * The tube-pop sound is asked for on every machine too, with no client check.
 */
#include "enemies/Lasergun2.h"

#include "enemies/Egg.h"
#include "net/NetRole.h"
#include "net/SpawnableClasses.h"

#include <cmath>

KIV_REGISTER_GAME_CLASS(Lasergun2, Tentacle, RuntimeClass::nameToClassID(u"Lasergun2"))
KIV_SPAWNABLE(Lasergun2)

Lasergun2::Lasergun2()
{
    useSprite(u"lasergun:2");
}

void Lasergun2::local_fire(float x, float y, float z, float angle)
{
    // At angle pi/2 from (0, 0) the egg starts at (0, 20).
    const Vec3 spawn{x + kMuzzle * std::cos(angle), y + kMuzzle * std::sin(angle), z};
    auto* shot = new Egg;
    NetRole::current()->registerObject(shot);
    shot->launch(spawn.x, spawn.y, angle, 200.0f, false, true);
    launchShot(shot);
    // Heard only where sounds play: the server plays none.
    playSoundPanned(u"tubePop", x, 0.0f, 0.5f);
}
