/*
 * Sends a starfield speed change as a remote call. serializeArgs writes or reads the target, then
 * the speed's x and y as 16-bit floats and the hyperspace flag as one bit. execute passes the
 * record to the target's local_setSpeed.
 */
#include "flow/ContextStarfieldSetSpeedCall.h"

#include "core/Packet.h"
#include "flow/ContextStarfield.h"

KIV_REGISTER_GAME_CLASS(ContextStarfieldSetSpeedCall, RPC, RuntimeClass::nameToClassID(u"ContextStarfieldSetSpeedCall"))

void ContextStarfieldSetSpeedCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<ContextStarfield>(packet);
    packet.doFloat16(speed.x);
    packet.doFloat16(speed.y);
    // The flag goes through a byte so that doBit can fill it when reading. Only bit 0 decides the
    // flag, so a read of 1 gives true and a read of 0 gives false.
    uint8_t bits = bHyperspace ? 1 : 0;
    packet.doBit(bits, 0);
    bHyperspace = (bits & 1) != 0;
}

void ContextStarfieldSetSpeedCall::execute()
{
    static_cast<ContextStarfield*>(target)->local_setSpeed(speed, bHyperspace);
}
