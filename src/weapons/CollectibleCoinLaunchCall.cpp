/*
 * Supplies the coin parts of PickupLaunchCall. It serializes the target as a CollectibleCoin,
 * gives 3 as the type count that launch types are checked against, and runs local_launch on
 * execute.
 */
#include "weapons/CollectibleCoinLaunchCall.h"

#include "core/Packet.h"
#include "weapons/CollectibleCoin.h"

KIV_REGISTER_GAME_CLASS(CollectibleCoinLaunchCall, RPC, RuntimeClass::nameToClassID(u"CollectibleCoinLaunchCall"))

void CollectibleCoinLaunchCall::serializeTarget(Packet& packet)
{
    serializeTargetAs<CollectibleCoin>(packet);
}

int32_t CollectibleCoinLaunchCall::typeCount() const
{
    return CollectibleCoin::kTypeCount;
}

void CollectibleCoinLaunchCall::execute()
{
    static_cast<CollectibleCoin*>(target)->local_launch(type, x, y);
}
