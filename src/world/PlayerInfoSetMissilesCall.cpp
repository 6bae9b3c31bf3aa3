/*
 * Stores first directly in the player's missiles field; only first is serialized.
 */
#include "world/PlayerInfoSetMissilesCall.h"

#include "world/PlayerInfo.h"

KIV_REGISTER_GAME_CLASS(PlayerInfoSetMissilesCall, RPC, RuntimeClass::nameToClassID(u"PlayerInfoSetMissilesCall"))

void PlayerInfoSetMissilesCall::execute()
{
    player()->missiles = first;
}
