/*
 * Supplies the food parts of PickupLaunchCall. It serializes the target as a CollectibleFood,
 * gives 9 as the type count that launch types are checked against, and runs local_launch on
 * execute.
 */
#include "weapons/CollectibleFoodLaunchCall.h"

#include "core/Packet.h"
#include "weapons/CollectibleFood.h"

KIV_REGISTER_GAME_CLASS(CollectibleFoodLaunchCall, RPC, RuntimeClass::nameToClassID(u"CollectibleFoodLaunchCall"))

void CollectibleFoodLaunchCall::serializeTarget(Packet& packet)
{
    serializeTargetAs<CollectibleFood>(packet);
}

int32_t CollectibleFoodLaunchCall::typeCount() const
{
    return CollectibleFood::kTypeCount;
}

void CollectibleFoodLaunchCall::execute()
{
    static_cast<CollectibleFood*>(target)->local_launch(type, x, y);
}
