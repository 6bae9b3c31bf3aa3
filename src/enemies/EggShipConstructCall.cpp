/*
 * Carries EggShip::construct: only the target, written as an EggShip; execution builds the ship
 * locally.
 */
#include "enemies/EggShipConstructCall.h"

#include "core/Packet.h"
#include "enemies/EggShip.h"

KIV_REGISTER_GAME_CLASS(EggShipConstructCall, RPC, RuntimeClass::nameToClassID(u"EggShipConstructCall"))

void EggShipConstructCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<EggShip>(packet);
}

void EggShipConstructCall::execute()
{
    static_cast<EggShip*>(target)->local_construct();
}

bool EggShipConstructCall::acceptsReceived(NetRole&) const
{
    // Refused with no target, or when the ship already has the attach node that createParts gives
    // it.
    return target && !static_cast<EggShip*>(target)->attachNode();
}
