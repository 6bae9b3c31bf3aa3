/*
 * Registers the persistent shot as a spawnable projectile and maps its stored offset into world
 * space through the owner's ship.
 */
#include "weapons/ContinuousShot.h"

#include "net/SpawnableClasses.h"
#include "world/PlayerInfo.h"
#include "world/PlayerObject.h"

KIV_REGISTER_GAME_CLASS(ContinuousShot, Projectile, RuntimeClass::nameToClassID(u"ContinuousShot"))
KIV_SPAWNABLE(ContinuousShot)

ContinuousShot::ContinuousShot()
{
    // Without this, the first hit would remove a shot that has to keep striking.
    bRemoveOnImpact = false;
}

Vec3 ContinuousShot::muzzle() const
{
    PlayerInfo* player = findOwner();
    PlayerObject* ship = player ? player->getShip() : nullptr;
    return ship ? ship->xform.transformCoord(position) : position;
}
