/*
 * Sends FormationGroupWander::construct as a remote call. The target travels first, then the
 * speed, the rate flag, the handle length and the four box edges. Every float goes as a 16-bit
 * value, so receivers get it rounded. execute applies the values through local_construct. A
 * received call is accepted only while the target exists and has no attach node, which
 * local_construct's createParts then gives it.
 */
#include "flow/FormationGroupWanderConstructCall.h"

#include "core/Packet.h"
#include "flow/FormationGroupWander.h"
#include "world/AttachNode.h"

KIV_REGISTER_GAME_CLASS(FormationGroupWanderConstructCall, RPC,
                        RuntimeClass::nameToClassID(u"FormationGroupWanderConstructCall"))

void FormationGroupWanderConstructCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<FormationGroupWander>(packet);
    packet.doFloat16(speed);
    packet.doBool(bSpeedIsRate);
    packet.doFloat16(handleLength);
    packet.doFloat16(minX);
    packet.doFloat16(maxX);
    packet.doFloat16(minY);
    packet.doFloat16(maxY);
}

void FormationGroupWanderConstructCall::execute()
{
    static_cast<FormationGroupWander*>(target)->local_construct(speed, bSpeedIsRate, handleLength, minX, maxX, minY,
                                                                maxY);
}

bool FormationGroupWanderConstructCall::acceptsReceived(NetRole&) const
{
    return target && !static_cast<FormationGroupWander*>(target)->attachNode();
}
