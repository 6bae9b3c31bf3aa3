#include "world/PlayerInfoCall.h"

#include "core/Packet.h"
#include "world/PlayerInfo.h"

void PlayerInfoCall::serializeArgs(Packet& packet)
{
    auto* typed = static_cast<PlayerInfo*>(target);
    packet.doPointer(typed);
    target = typed;
}

PlayerInfo* PlayerInfoCall::player() const
{
    return static_cast<PlayerInfo*>(target);
}
