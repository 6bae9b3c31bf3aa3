/*
 * Fills in the gift-specific parts of the shared pick-up launch call. The target is read or
 * written as a gift, typeCount reports the gift table's size, and execute replays the type and
 * position through local_launch.
 */
#include "weapons/CollectibleGiftLaunchCall.h"

#include "core/Packet.h"
#include "weapons/CollectibleGift.h"

KIV_REGISTER_GAME_CLASS(CollectibleGiftLaunchCall, RPC, RuntimeClass::nameToClassID(u"CollectibleGiftLaunchCall"))

void CollectibleGiftLaunchCall::serializeTarget(Packet& packet)
{
    serializeTargetAs<CollectibleGift>(packet);
}

int32_t CollectibleGiftLaunchCall::typeCount() const
{
    return CollectibleGift::kTypeCount;
}

void CollectibleGiftLaunchCall::execute()
{
    static_cast<CollectibleGift*>(target)->local_launch(type, x, y);
}
