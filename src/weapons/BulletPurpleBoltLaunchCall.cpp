/*
 * Registers the purple bolt's launch call and makes it serialize its target as a BulletPurpleBolt.
 */
#include "weapons/BulletPurpleBoltLaunchCall.h"

#include "core/Packet.h"
#include "weapons/BulletPurpleBolt.h"

KIV_REGISTER_GAME_CLASS(BulletPurpleBoltLaunchCall, RPC, RuntimeClass::nameToClassID(u"BulletPurpleBoltLaunchCall"))

void BulletPurpleBoltLaunchCall::serializeTarget(Packet& packet)
{
    serializeTargetAs<BulletPurpleBolt>(packet);
}
