/*
 * Carries TaperBeam's launch as a remote call. serializeArgs moves the target, the emitter pointer
 * and five 16-bit floats in one fixed order, and execute passes them to local_launch.
 */
#include "weapons/TaperBeamLaunchCall.h"

#include "core/Packet.h"
#include "weapons/TaperBeam.h"

KIV_REGISTER_GAME_CLASS(TaperBeamLaunchCall, RPC, RuntimeClass::nameToClassID(u"TaperBeamLaunchCall"))

void TaperBeamLaunchCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<TaperBeam>(packet);
    packet.doPointer(emitter);
    packet.doFloat16(x);
    packet.doFloat16(y);
    packet.doFloat16(angle);
    packet.doFloat16(maxWidth);
    packet.doFloat16(rate);
}

void TaperBeamLaunchCall::execute()
{
    // rate travels as a float and is widened to double only here.
    static_cast<TaperBeam*>(target)->local_launch(emitter, x, y, angle, maxWidth, double(rate));
}
