/*
 * Applies first as the player's life count through local_setLives; second never travels.
 */
#include "world/PlayerInfoSetLivesCall.h"

#include "world/PlayerInfo.h"

KIV_REGISTER_GAME_CLASS(PlayerInfoSetLivesCall, RPC, RuntimeClass::nameToClassID(u"PlayerInfoSetLivesCall"))

void PlayerInfoSetLivesCall::execute()
{
    player()->local_setLives(first);
}
