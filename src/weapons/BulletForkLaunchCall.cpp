/*
 * Launch call whose target is serialised as a BulletFork; the rest comes from BulletLaunchCall.
 */
#include "weapons/BulletForkLaunchCall.h"

#include "core/Packet.h"
#include "weapons/BulletFork.h"

KIV_REGISTER_GAME_CLASS(BulletForkLaunchCall, RPC, RuntimeClass::nameToClassID(u"BulletForkLaunchCall"))

void BulletForkLaunchCall::serializeTarget(Packet& packet)
{
    serializeTargetAs<BulletFork>(packet);
}
