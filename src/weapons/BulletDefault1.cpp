/*
 * BulletDefault with twice the damage (200), a hit radius of 10 instead of 6, and its own sprite.
 */
#include "weapons/BulletDefault1.h"

#include "net/SpawnableClasses.h"

KIV_REGISTER_GAME_CLASS(BulletDefault1, BulletDefault, RuntimeClass::nameToClassID(u"BulletDefault1"))
KIV_SPAWNABLE(BulletDefault1)

BulletDefault1::BulletDefault1()
{
    damage = 200;
    hitRadius = 10.0f;
    useSprite(u"bulletDefault:1");
}
