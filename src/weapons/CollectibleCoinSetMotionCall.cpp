/*
 * Registers the coin's motion call and serializes its target as a CollectibleCoin. On execute it
 * passes position and velocity to local_setMotion.
 */
#include "weapons/CollectibleCoinSetMotionCall.h"

#include "core/Packet.h"
#include "weapons/CollectibleCoin.h"

KIV_REGISTER_GAME_CLASS(CollectibleCoinSetMotionCall, RPC, RuntimeClass::nameToClassID(u"CollectibleCoinSetMotionCall"))

void CollectibleCoinSetMotionCall::serializeTarget(Packet& packet)
{
    serializeTargetAs<CollectibleCoin>(packet);
}

void CollectibleCoinSetMotionCall::execute()
{
    static_cast<CollectibleCoin*>(target)->local_setMotion(x, y, velocityX, velocityY);
}
