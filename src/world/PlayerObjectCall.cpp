#include "world/PlayerObjectCall.h"

#include "core/Packet.h"
#include "world/PlayerObject.h"

void PlayerObjectCall::serializeArgs(Packet& packet)
{
    auto* typed = static_cast<PlayerObject*>(target);
    packet.doPointer(typed);
    target = typed;
}

PlayerObject* PlayerObjectCall::ship() const
{
    return static_cast<PlayerObject*>(target);
}
