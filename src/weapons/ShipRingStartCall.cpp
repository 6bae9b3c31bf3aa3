/*
 * Carries ShipRing::start: serializeArgs moves the target ring, the owner pointer and the seconds
 * as a 16-bit float, and execute passes them to local_start.
 */
#include "weapons/ShipRingStartCall.h"

#include "core/Packet.h"
#include "weapons/ShipRing.h"
#include "world/PlayerInfo.h"

KIV_REGISTER_GAME_CLASS(ShipRingStartCall, RPC, RuntimeClass::nameToClassID(u"ShipRingStartCall"))

void ShipRingStartCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<ShipRing>(packet);
    packet.doPointer(owner);
    packet.doFloat16(seconds);
}

void ShipRingStartCall::execute()
{
    static_cast<ShipRing*>(target)->local_start(owner, seconds);
}
