/*
 * Carries Zorbel::setSkin: it writes the target and the skin as an int, and runs local_setSkin on
 * arrival.
 */
#include "enemies/ZorbelSetSkinCall.h"

#include "core/Packet.h"
#include "enemies/Zorbel.h"

KIV_REGISTER_GAME_CLASS(ZorbelSetSkinCall, RPC, RuntimeClass::nameToClassID(u"ZorbelSetSkinCall"))

void ZorbelSetSkinCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<Zorbel>(packet);
    packet.doInt(skin);
}

void ZorbelSetSkinCall::execute()
{
    static_cast<Zorbel*>(target)->local_setSkin(skin);
}

bool ZorbelSetSkinCall::acceptsReceived(NetRole&) const
{
    // Only 0 to kSkinCount − 1 passes, so local_setSkin never sees a negative or too-large index
    // from the wire.
    return target && skin >= 0 && skin < Zorbel::kSkinCount;
}
