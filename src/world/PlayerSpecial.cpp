/*
 * Runs the missile button on the server and sends the owner and launch calls for a special.
 */
#include "world/PlayerSpecial.h"

#include "net/NetRole.h"
#include "net/SpawnableClasses.h"
#include "world/PlayerInfo.h"
#include "world/PlayerObject.h"
#include "world/PlayerSpecialLaunchCall.h"
#include "world/PlayerSpecialSetOwnerCall.h"

KIV_REGISTER_GAME_CLASS(PlayerSpecial, GameObject, RuntimeClass::nameToClassID(u"PlayerSpecial"))
KIV_SPAWNABLE(PlayerSpecial)

void PlayerSpecial::tick(double time, double dt)
{
    // The base tick runs on every machine before the server-only check.
    KivBase::tick(time, dt);
    NetRole* role = NetRole::current();
    PlayerInfo* owner = findOwner();
    if (!role || !role->bIsServer || !owner)
        return;
    PlayerObject* ship = owner->getShip();
    // Needs a ship in the playing state, the button down in the owner's input and at least one
    // missile left.
    if (!ship || ship->state != PlayerObject::STATE_PLAYING || !owner->input.bMissilePressed || owner->missiles <= 0)
        return;
    // Each such server tick spends one missile, then launches from the ship's x, y; z is not sent.
    owner->setMissiles(owner->missiles - 1);
    rpcLaunch(ship->position.x, ship->position.y);
}

void PlayerSpecial::rpcSetOwner(PlayerInfo* owner)
{
    PlayerSpecialSetOwnerCall call;
    call.target = this;
    call.owner = owner;
    call.callRemote();
}

void PlayerSpecial::rpcLaunch(float x, float y)
{
    PlayerSpecialLaunchCall call;
    call.target = this;
    call.x = x;
    call.y = y;
    call.callRemote();
}
