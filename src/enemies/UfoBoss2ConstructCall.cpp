/*
 * Carries UfoBoss2::construct with only its target; executing it builds and starts the tuned
 * saucer.
 */
#include "enemies/UfoBoss2ConstructCall.h"

#include "core/Packet.h"
#include "enemies/UfoBoss2.h"

KIV_REGISTER_GAME_CLASS(UfoBoss2ConstructCall, RPC, RuntimeClass::nameToClassID(u"UfoBoss2ConstructCall"))

void UfoBoss2ConstructCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<UfoBoss2>(packet);
}

void UfoBoss2ConstructCall::execute()
{
    // buildAndStart makes the arms in madeOrder and starts the first leg.
    static_cast<UfoBoss2*>(target)->buildAndStart();
}

bool UfoBoss2ConstructCall::acceptsReceived(NetRole&) const
{
    // Refuses a missing target, or a saucer that already has an attach node, so a repeated record
    // cannot build the parts twice.
    return target && !static_cast<UfoBoss2*>(target)->attachNode();
}
