/*
 * Stores first straight into the player's score; only first travels.
 */
#include "world/PlayerInfoSetScoreCall.h"

#include "world/PlayerInfo.h"

KIV_REGISTER_GAME_CLASS(PlayerInfoSetScoreCall, RPC, RuntimeClass::nameToClassID(u"PlayerInfoSetScoreCall"))

void PlayerInfoSetScoreCall::execute()
{
    player()->score = first;
}
