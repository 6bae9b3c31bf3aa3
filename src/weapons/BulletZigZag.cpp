/*
 * Registers the zig-zag enemy bolt and gives it its sprite. It launches by sending a
 * BulletZigZagLaunchCall with position, angle and speed.
 */
#include "weapons/BulletZigZag.h"

#include "net/SpawnableClasses.h"
#include "weapons/BulletZigZagLaunchCall.h"

KIV_REGISTER_GAME_CLASS(BulletZigZag, Projectile, RuntimeClass::nameToClassID(u"BulletZigZag"))
KIV_SPAWNABLE(BulletZigZag)

BulletZigZag::BulletZigZag()
{
    useSprite(u"bulletZigZag:0");
}

void BulletZigZag::launch(float x, float y, float angle, float newSpeed)
{
    BulletZigZagLaunchCall().send(this, x, y, angle, newSpeed);
}
