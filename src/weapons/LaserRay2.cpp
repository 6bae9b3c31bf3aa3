/*
 * Registers the second-tier ray as spawnable, with damage 200, level 1 and half-width 6.
 */
#include "weapons/LaserRay2.h"

#include "net/SpawnableClasses.h"

KIV_REGISTER_GAME_CLASS(LaserRay2, LaserRay, RuntimeClass::nameToClassID(u"LaserRay2"))
KIV_SPAWNABLE(LaserRay2)

LaserRay2::LaserRay2()
{
    damage = 200;
    rayLevel = 1;
    halfWidth = 6.0f;
}
