/*
 * Registers the third-tier ray as spawnable, with damage 300, level 2 and half-width 8.
 */
#include "weapons/LaserRay3.h"

#include "net/SpawnableClasses.h"

KIV_REGISTER_GAME_CLASS(LaserRay3, LaserRay, RuntimeClass::nameToClassID(u"LaserRay3"))
KIV_SPAWNABLE(LaserRay3)

LaserRay3::LaserRay3()
{
    damage = 300;
    rayLevel = 2;
    halfWidth = 8.0f;
}
