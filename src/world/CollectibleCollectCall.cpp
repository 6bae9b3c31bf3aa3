/*
 * Carries Collectible::rpcCollect: the target pick-up and the collecting circle travel as
 * pointers, and execute calls onCollected with them.
 */
#include "world/CollectibleCollectCall.h"

#include "core/Packet.h"
#include "world/Collectible.h"
#include "world/HitCircle.h"

KIV_REGISTER_GAME_CLASS(CollectibleCollectCall, RPC, RuntimeClass::nameToClassID(u"CollectibleCollectCall"))

void CollectibleCollectCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<Collectible>(packet);
    packet.doPointer(collector);
}

void CollectibleCollectCall::execute()
{
    static_cast<Collectible*>(target)->onCollected(collector);
}

bool CollectibleCollectCall::acceptsReceived(NetRole&) const
{
    // A record whose pick-up or circle did not resolve is refused before execute.
    return target && collector;
}
