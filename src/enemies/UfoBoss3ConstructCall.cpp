/*
 * Carries UfoBoss3::construct with only its target; executing it builds and starts the tuned
 * saucer.
 */
#include "enemies/UfoBoss3ConstructCall.h"

#include "core/Packet.h"
#include "enemies/UfoBoss3.h"

KIV_REGISTER_GAME_CLASS(UfoBoss3ConstructCall, RPC, RuntimeClass::nameToClassID(u"UfoBoss3ConstructCall"))

void UfoBoss3ConstructCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<UfoBoss3>(packet);
}

void UfoBoss3ConstructCall::execute()
{
    // buildAndStart makes the arms in madeOrder and starts the first leg.
    static_cast<UfoBoss3*>(target)->buildAndStart();
}

bool UfoBoss3ConstructCall::acceptsReceived(NetRole&) const
{
    // Refuses a missing target, or a saucer that already has an attach node, so a repeated record
    // cannot build the parts twice.
    return target && !static_cast<UfoBoss3*>(target)->attachNode();
}
