/*
 * Sets the fork bullet's damage kind, damage and sprite. Each tick hands speed, the frame time and
 * kHitRadius to Projectile's flyAndStrike, and launch sends BulletForkLaunchCall.
 */
#include "weapons/BulletFork.h"

#include "net/SpawnableClasses.h"
#include "weapons/BulletForkLaunchCall.h"

KIV_REGISTER_GAME_CLASS(BulletFork, Projectile, RuntimeClass::nameToClassID(u"BulletFork"))
KIV_SPAWNABLE(BulletFork)

BulletFork::BulletFork()
{
    damageKind = DAMAGE_FORK;
    damage = 300;
    useSprite(u"bulletFork:0");
}

void BulletFork::tick(double, double dt)
{
    flyAndStrike(speed, dt, kHitRadius);
}

void BulletFork::launch(PlayerInfo* owner, float x, float y, float angle)
{
    BulletForkLaunchCall().send(this, owner, x, y, angle);
}
