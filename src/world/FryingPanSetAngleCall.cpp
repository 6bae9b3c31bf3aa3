/*
 * Carries the server's orbit angle as a 16-bit float and writes it straight into the target pan's
 * orbitAngle, with no other refresh.
 */
#include "world/FryingPanSetAngleCall.h"

#include "core/Packet.h"
#include "world/FryingPan.h"

KIV_REGISTER_GAME_CLASS(FryingPanSetAngleCall, RPC, RuntimeClass::nameToClassID(u"FryingPanSetAngleCall"))

void FryingPanSetAngleCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<FryingPan>(packet);
    packet.doFloat16(angle);
}

void FryingPanSetAngleCall::execute()
{
    static_cast<FryingPan*>(target)->orbitAngle = angle;
}
