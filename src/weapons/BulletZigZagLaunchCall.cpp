/*
 * Registers the zig-zag bolt's launch call and makes it serialize its target as a BulletZigZag.
 */
#include "weapons/BulletZigZagLaunchCall.h"

#include "core/Packet.h"
#include "weapons/BulletZigZag.h"

KIV_REGISTER_GAME_CLASS(BulletZigZagLaunchCall, RPC, RuntimeClass::nameToClassID(u"BulletZigZagLaunchCall"))

void BulletZigZagLaunchCall::serializeTarget(Packet& packet)
{
    serializeTargetAs<BulletZigZag>(packet);
}
