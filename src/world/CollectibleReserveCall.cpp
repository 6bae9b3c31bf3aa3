/*
 * Sends a collectible and the player it is kept for as the call's arguments, and on each machine
 * that runs the call, records that player on the collectible.
 */
#include "world/CollectibleReserveCall.h"

#include "core/Packet.h"
#include "world/Collectible.h"
#include "world/PlayerInfo.h"

KIV_REGISTER_GAME_CLASS(CollectibleReserveCall, RPC, RuntimeClass::nameToClassID(u"CollectibleReserveCall"))

void CollectibleReserveCall::serializeArgs(Packet& packet)
{
    // The target is written as a Collectible, which is the type execute casts target back to.
    serializeTargetAs<Collectible>(packet);
    packet.doPointer(player);
}

void CollectibleReserveCall::execute()
{
    static_cast<Collectible*>(target)->local_setReservedCollector(player);
}
