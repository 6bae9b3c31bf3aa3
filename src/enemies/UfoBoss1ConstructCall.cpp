/*
 * Carries UfoBoss1::construct with only its target; executing it builds and starts the tuned
 * saucer.
 */
#include "enemies/UfoBoss1ConstructCall.h"

#include "core/Packet.h"
#include "enemies/UfoBoss1.h"

KIV_REGISTER_GAME_CLASS(UfoBoss1ConstructCall, RPC, RuntimeClass::nameToClassID(u"UfoBoss1ConstructCall"))

void UfoBoss1ConstructCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<UfoBoss1>(packet);
}

void UfoBoss1ConstructCall::execute()
{
    // buildAndStart makes the arms in madeOrder and starts the first leg.
    static_cast<UfoBoss1*>(target)->buildAndStart();
}

bool UfoBoss1ConstructCall::acceptsReceived(NetRole&) const
{
    // Refuses a missing target, or a saucer that already has an attach node, so a repeated record
    // cannot build the parts twice.
    return target && !static_cast<UfoBoss1*>(target)->attachNode();
}
