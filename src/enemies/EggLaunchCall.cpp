/*
 * The egg launch remote call: the target as an Egg, then position, angle and speed as 16-bit
 * floats and the two flags. Writing and reading share this order.
 */
#include "enemies/EggLaunchCall.h"

#include "core/Packet.h"
#include "enemies/Egg.h"

KIV_REGISTER_GAME_CLASS(EggLaunchCall, RPC, RuntimeClass::nameToClassID(u"EggLaunchCall"))

void EggLaunchCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<Egg>(packet);
    packet.doFloat16(x);
    packet.doFloat16(y);
    packet.doFloat16(angle);
    packet.doFloat16(speed);
    packet.doBool(bFirst);
    packet.doBool(bSecond);
}

void EggLaunchCall::execute()
{
    static_cast<Egg*>(target)->local_launch(x, y, angle, speed, bFirst, bSecond);
}
