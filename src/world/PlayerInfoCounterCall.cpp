/*
 * Serializes the base fields, then first, then second only if hasSecond.
 */
#include "world/PlayerInfoCounterCall.h"

#include "core/Packet.h"

void PlayerInfoCounterCall::serializeArgs(Packet& packet)
{
    PlayerInfoCall::serializeArgs(packet);
    packet.doInt(first);
    if (hasSecond())
        packet.doInt(second);
}
