/*
 * Launch call whose target is serialised as a BulletDefault; the rest comes from BulletLaunchCall.
 */
#include "weapons/BulletDefaultLaunchCall.h"

#include "core/Packet.h"
#include "weapons/BulletDefault.h"

KIV_REGISTER_GAME_CLASS(BulletDefaultLaunchCall, RPC, RuntimeClass::nameToClassID(u"BulletDefaultLaunchCall"))

void BulletDefaultLaunchCall::serializeTarget(Packet& packet)
{
    serializeTargetAs<BulletDefault>(packet);
}
