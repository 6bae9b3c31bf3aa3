/*
 * Carries Zorbel::construct with only its target and runs local_construct on arrival. A call with
 * no target, or whose target already has an attach node, is refused.
 */
#include "enemies/ZorbelConstructCall.h"

#include "core/Packet.h"
#include "enemies/Zorbel.h"

KIV_REGISTER_GAME_CLASS(ZorbelConstructCall, RPC, RuntimeClass::nameToClassID(u"ZorbelConstructCall"))

void ZorbelConstructCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<Zorbel>(packet);
}

void ZorbelConstructCall::execute()
{
    static_cast<Zorbel*>(target)->local_construct();
}

bool ZorbelConstructCall::acceptsReceived(NetRole&) const
{
    return target && !static_cast<Zorbel*>(target)->attachNode();
}
