/*
 * Registers the purple enemy bolt and gives it its sprite. It launches by sending a
 * BulletPurpleBoltLaunchCall with position, angle and speed.
 */
#include "weapons/BulletPurpleBolt.h"

#include "net/SpawnableClasses.h"
#include "weapons/BulletPurpleBoltLaunchCall.h"

KIV_REGISTER_GAME_CLASS(BulletPurpleBolt, Projectile, RuntimeClass::nameToClassID(u"BulletPurpleBolt"))
KIV_SPAWNABLE(BulletPurpleBolt)

BulletPurpleBolt::BulletPurpleBolt()
{
    useSprite(u"bulletPurpleBolt:0");
}

void BulletPurpleBolt::launch(float x, float y, float angle, float newSpeed)
{
    BulletPurpleBoltLaunchCall().send(this, x, y, angle, newSpeed);
}
