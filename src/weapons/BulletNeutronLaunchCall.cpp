/*
 * Registers the neutron launch call and makes it read or write its target as a BulletNeutron.
 */
#include "weapons/BulletNeutronLaunchCall.h"

#include "core/Packet.h"
#include "weapons/BulletNeutron.h"

KIV_REGISTER_GAME_CLASS(BulletNeutronLaunchCall, RPC, RuntimeClass::nameToClassID(u"BulletNeutronLaunchCall"))

void BulletNeutronLaunchCall::serializeTarget(Packet& packet)
{
    serializeTargetAs<BulletNeutron>(packet);
}
