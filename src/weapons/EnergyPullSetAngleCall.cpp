/*
 * Writes the target and the angle as a 16-bit float. On the receiving client, execute overwrites
 * the pull's orbitAngle and does nothing else.
 */
#include "weapons/EnergyPullSetAngleCall.h"

#include "core/Packet.h"
#include "weapons/EnergyPull.h"

KIV_REGISTER_GAME_CLASS(EnergyPullSetAngleCall, RPC, RuntimeClass::nameToClassID(u"EnergyPullSetAngleCall"))

void EnergyPullSetAngleCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<EnergyPull>(packet);
    packet.doFloat16(angle);
}

void EnergyPullSetAngleCall::execute()
{
    static_cast<EnergyPull*>(target)->orbitAngle = angle;
}
