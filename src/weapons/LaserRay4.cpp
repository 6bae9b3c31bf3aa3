/*
 * Registers the fourth-tier ray as spawnable, with damage 400, level 3 and half-width 10.
 */
#include "weapons/LaserRay4.h"

#include "net/SpawnableClasses.h"

KIV_REGISTER_GAME_CLASS(LaserRay4, LaserRay, RuntimeClass::nameToClassID(u"LaserRay4"))
KIV_SPAWNABLE(LaserRay4)

LaserRay4::LaserRay4()
{
    damage = 400;
    rayLevel = 3;
    halfWidth = 10.0f;
}
