/*
 * Registers a larger neutron tier: 300 damage, hit radius 5, speed 544, sprite frame 1.
 */
#include "weapons/BulletNeutron1.h"

#include "net/SpawnableClasses.h"

KIV_REGISTER_GAME_CLASS(BulletNeutron1, BulletNeutron, RuntimeClass::nameToClassID(u"BulletNeutron1"))
KIV_SPAWNABLE(BulletNeutron1)

BulletNeutron1::BulletNeutron1()
{
    damage = 300;
    hitRadius = 5.0f;
    speed = 544.0f;
    useSprite(u"bulletNeutron:1");
}
