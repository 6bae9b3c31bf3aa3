/*
 * Writes or reads the record's target as a PlayerInfo, and hands it back typed.
 */
#include "world/PlayerInfoCall.h"

#include "core/Packet.h"
#include "world/PlayerInfo.h"

void PlayerInfoCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<PlayerInfo>(packet);
}

PlayerInfo* PlayerInfoCall::player() const
{
    return static_cast<PlayerInfo*>(target);
}
