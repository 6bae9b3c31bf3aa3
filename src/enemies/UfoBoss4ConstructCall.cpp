/*
 * Carries UfoBoss4::construct with only its target; executing it builds and starts the tuned
 * saucer.
 */
#include "enemies/UfoBoss4ConstructCall.h"

#include "core/Packet.h"
#include "enemies/UfoBoss4.h"

KIV_REGISTER_GAME_CLASS(UfoBoss4ConstructCall, RPC, RuntimeClass::nameToClassID(u"UfoBoss4ConstructCall"))

void UfoBoss4ConstructCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<UfoBoss4>(packet);
}

void UfoBoss4ConstructCall::execute()
{
    // buildAndStart makes the arms in madeOrder and starts the first leg.
    static_cast<UfoBoss4*>(target)->buildAndStart();
}

bool UfoBoss4ConstructCall::acceptsReceived(NetRole&) const
{
    // Refuses a missing target, or a saucer that already has an attach node, so a repeated record
    // cannot build the parts twice.
    return target && !static_cast<UfoBoss4*>(target)->attachNode();
}
