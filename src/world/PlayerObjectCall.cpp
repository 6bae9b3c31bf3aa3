/*
 * Serializes each ship call's target as a PlayerObject and hands it back cast to the ship type.
 */
#include "world/PlayerObjectCall.h"

#include "core/Packet.h"
#include "world/PlayerObject.h"

void PlayerObjectCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<PlayerObject>(packet);
}

PlayerObject* PlayerObjectCall::ship() const
{
    return static_cast<PlayerObject*>(target);
}
