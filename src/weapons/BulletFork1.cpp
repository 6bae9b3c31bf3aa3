/*
 * BulletFork with damage 450 instead of 300, and its own sprite.
 */
#include "weapons/BulletFork1.h"

#include "net/SpawnableClasses.h"

KIV_REGISTER_GAME_CLASS(BulletFork1, BulletFork, RuntimeClass::nameToClassID(u"BulletFork1"))
KIV_SPAWNABLE(BulletFork1)

BulletFork1::BulletFork1()
{
    damage = 450;
    useSprite(u"bulletFork:1");
}
