/*
 * Lays out the bugle's state-change call: just the target, written and read as a Bugle.
 */
#include "enemies/BugleStateChangedCall.h"

#include "core/Packet.h"
#include "enemies/Bugle.h"

KIV_REGISTER_GAME_CLASS(BugleStateChangedCall, GameObjectStateChangedCall,
                        RuntimeClass::nameToClassID(u"BugleStateChangedCall"))

void BugleStateChangedCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<Bugle>(packet);
}
