/*
 * Serializes the construct arguments in the order target, owner, radius, speed, offset, then
 * replays them through local_construct.
 */
#include "weapons/EnergyPullConstructCall.h"

#include "core/Packet.h"
#include "weapons/EnergyPull.h"
#include "world/PlayerInfo.h"

#include <cmath>

KIV_REGISTER_GAME_CLASS(EnergyPullConstructCall, RPC, RuntimeClass::nameToClassID(u"EnergyPullConstructCall"))

void EnergyPullConstructCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<EnergyPull>(packet);
    packet.doPointer(owner);
    packet.doFloat16(radius);
    packet.doFloat16(speed);
    packet.doFloat16(offset);
}

void EnergyPullConstructCall::execute()
{
    static_cast<EnergyPull*>(target)->local_construct(owner, radius, speed, offset);
}

// A missing target, a radius of 0 or below, or any NaN or infinite value rejects the call. A bad
// radius therefore never reaches the bend division.
bool EnergyPullConstructCall::acceptsReceived(NetRole&) const
{
    // The strip bends by its length over the radius.
    return target && radius > 0.0f && std::isfinite(radius) && std::isfinite(speed) && std::isfinite(offset);
}
