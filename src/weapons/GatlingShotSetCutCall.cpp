/*
 * Carries GatlingShotBase's cut length after the target. execute stores it on the receiving copy.
 */
#include "weapons/GatlingShotSetCutCall.h"

#include "core/Packet.h"
#include "weapons/GatlingShotBase.h"

KIV_REGISTER_GAME_CLASS(GatlingShotSetCutCall, RPC, RuntimeClass::nameToClassID(u"GatlingShotSetCutCall"))

void GatlingShotSetCutCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<GatlingShotBase>(packet);
    packet.doFloat16(length);
}

void GatlingShotSetCutCall::execute()
{
    // The value is stored without any other step; tick reads it for both clipping and removal.
    static_cast<GatlingShotBase*>(target)->cutLength = length;
}
