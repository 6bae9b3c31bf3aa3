/*
 * Registers and makes spawnable a gatling tier whose streak deals 75 damage at thickness 0.85.
 */
#include "weapons/BulletGatling2.h"

#include "net/SpawnableClasses.h"

KIV_REGISTER_GAME_CLASS(BulletGatling2, BulletGatling, RuntimeClass::nameToClassID(u"BulletGatling2"))
KIV_SPAWNABLE(BulletGatling2)

BulletGatling2::BulletGatling2()
{
    damage = 75;
    thickness = 0.85f;
}
