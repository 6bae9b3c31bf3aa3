/*
 * Carries LaserRay's beam picture: the target, then a hit bit and two 16-bit floats. execute uses
 * only the length.
 */
#include "weapons/LaserRayShowBeamCall.h"

#include "core/Packet.h"
#include "weapons/LaserRay.h"

KIV_REGISTER_GAME_CLASS(LaserRayShowBeamCall, RPC, RuntimeClass::nameToClassID(u"LaserRayShowBeamCall"))

void LaserRayShowBeamCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<LaserRay>(packet);
    packet.doBool(bHit);
    packet.doFloat16(length);
    packet.doFloat16(angle);
}

void LaserRayShowBeamCall::execute()
{
    // bHit and angle are still read, which keeps the packet layout whole, but they go no further.
    static_cast<LaserRay*>(target)->local_showBeam(length);
}
