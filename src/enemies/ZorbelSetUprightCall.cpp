/*
 * Carries Zorbel::setUpright: it writes the target and the flag as a bool, and runs
 * local_setUpright with it on arrival.
 */
#include "enemies/ZorbelSetUprightCall.h"

#include "core/Packet.h"
#include "enemies/Zorbel.h"

KIV_REGISTER_GAME_CLASS(ZorbelSetUprightCall, RPC, RuntimeClass::nameToClassID(u"ZorbelSetUprightCall"))

void ZorbelSetUprightCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<Zorbel>(packet);
    packet.doBool(bUpright);
}

void ZorbelSetUprightCall::execute()
{
    static_cast<Zorbel*>(target)->local_setUpright(bUpright);
}
