/*
 * Carries the shared part of the saucers' construct bodies; executing it runs only
 * local_construct, with no arms and no leg.
 */
#include "enemies/UfoBossConstructCall.h"

#include "core/Packet.h"
#include "enemies/UfoBoss.h"

KIV_REGISTER_GAME_CLASS(UfoBossConstructCall, RPC, RuntimeClass::nameToClassID(u"UfoBossConstructCall"))

void UfoBossConstructCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<UfoBoss>(packet);
}

void UfoBossConstructCall::execute()
{
    static_cast<UfoBoss*>(target)->local_construct();
}

bool UfoBossConstructCall::acceptsReceived(NetRole&) const
{
    // Refuses a missing target, or a saucer that already has an attach node, so the shared parts
    // are not built twice.
    return target && !static_cast<UfoBoss*>(target)->attachNode();
}
