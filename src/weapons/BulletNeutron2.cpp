/*
 * Registers a larger neutron tier: 500 damage, hit radius 8, speed 576, sprite frame 2.
 */
#include "weapons/BulletNeutron2.h"

#include "net/SpawnableClasses.h"

KIV_REGISTER_GAME_CLASS(BulletNeutron2, BulletNeutron, RuntimeClass::nameToClassID(u"BulletNeutron2"))
KIV_SPAWNABLE(BulletNeutron2)

BulletNeutron2::BulletNeutron2()
{
    damage = 500;
    hitRadius = 8.0f;
    speed = 576.0f;
    useSprite(u"bulletNeutron:2");
}
