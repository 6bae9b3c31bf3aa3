/*
 * Carries the take and the reservation of a pick-up. Each call writes or reads the target pick-up
 * and then one pointer argument, and execute forwards to onCollected or
 * local_setReservedCollector. A received take runs only when both the pick-up and the circle
 * resolved.
 */
#include "world/CollectibleCalls.h"

#include "core/Packet.h"
#include "world/Collectible.h"
#include "world/HitCircle.h"
#include "world/PlayerInfo.h"

KIV_REGISTER_GAME_CLASS(CollectibleCollectCall, RPC, RuntimeClass::nameToClassID(u"CollectibleCollectCall"))
KIV_REGISTER_GAME_CLASS(CollectibleReserveCall, RPC, RuntimeClass::nameToClassID(u"CollectibleReserveCall"))

namespace {

void serializePickup(RPC& record, Packet& packet)
{
    auto* pickup = static_cast<Collectible*>(record.target);
    // doPointer works on a typed local, so after a read the result is copied back into target.
    packet.doPointer(pickup);
    record.target = pickup;
}

}  // namespace

void CollectibleCollectCall::serializeArgs(Packet& packet)
{
    serializePickup(*this, packet);
    packet.doPointer(collector);
}

void CollectibleCollectCall::execute()
{
    static_cast<Collectible*>(target)->onCollected(collector);
}

bool CollectibleCollectCall::acceptsReceived(NetRole&) const
{
    // A take whose pick-up or circle did not resolve is refused instead of run.
    return target && collector;
}

void CollectibleReserveCall::serializeArgs(Packet& packet)
{
    serializePickup(*this, packet);
    packet.doPointer(player);
}

void CollectibleReserveCall::execute()
{
    static_cast<Collectible*>(target)->local_setReservedCollector(player);
}
