/*
 * Registers the food's motion call and serializes its target as a CollectibleFood. On execute it
 * passes position and velocity to local_setMotion.
 */
#include "weapons/CollectibleFoodSetMotionCall.h"

#include "core/Packet.h"
#include "weapons/CollectibleFood.h"

KIV_REGISTER_GAME_CLASS(CollectibleFoodSetMotionCall, RPC, RuntimeClass::nameToClassID(u"CollectibleFoodSetMotionCall"))

void CollectibleFoodSetMotionCall::serializeTarget(Packet& packet)
{
    serializeTargetAs<CollectibleFood>(packet);
}

void CollectibleFoodSetMotionCall::execute()
{
    static_cast<CollectibleFood*>(target)->local_setMotion(x, y, velocityX, velocityY);
}
