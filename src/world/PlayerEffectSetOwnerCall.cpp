/*
 * Registers the call that sets a player effect's owner. It writes its target as a PlayerEffect and
 * the owner as a pointer, and execute passes the owner to local_setOwner.
 */
#include "world/PlayerEffectSetOwnerCall.h"

#include "core/Packet.h"
#include "world/PlayerEffect.h"
#include "world/PlayerInfo.h"

KIV_REGISTER_GAME_CLASS(PlayerEffectSetOwnerCall, RPC, RuntimeClass::nameToClassID(u"PlayerEffectSetOwnerCall"))

void PlayerEffectSetOwnerCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<PlayerEffect>(packet);
    packet.doPointer(owner);
}

void PlayerEffectSetOwnerCall::execute()
{
    static_cast<PlayerEffect*>(target)->local_setOwner(owner);
}
