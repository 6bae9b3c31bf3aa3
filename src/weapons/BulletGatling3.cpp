/*
 * Registers and makes spawnable a gatling tier whose streak deals 125 damage at thickness 1.0.
 */
#include "weapons/BulletGatling3.h"

#include "net/SpawnableClasses.h"

KIV_REGISTER_GAME_CLASS(BulletGatling3, BulletGatling, RuntimeClass::nameToClassID(u"BulletGatling3"))
KIV_SPAWNABLE(BulletGatling3)

BulletGatling3::BulletGatling3()
{
    damage = 125;
    thickness = 1.0f;
}
