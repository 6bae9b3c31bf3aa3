/*
 * Sends the owning player of a special and has the special run local_setOwner with it on arrival.
 */
#include "world/PlayerSpecialSetOwnerCall.h"

#include "core/Packet.h"
#include "world/PlayerInfo.h"
#include "world/PlayerSpecial.h"

KIV_REGISTER_GAME_CLASS(PlayerSpecialSetOwnerCall, RPC, RuntimeClass::nameToClassID(u"PlayerSpecialSetOwnerCall"))

void PlayerSpecialSetOwnerCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<PlayerSpecial>(packet);
    // Follows the target in the packet.
    packet.doPointer(owner);
}

void PlayerSpecialSetOwnerCall::execute()
{
    static_cast<PlayerSpecial*>(target)->local_setOwner(owner);
}
