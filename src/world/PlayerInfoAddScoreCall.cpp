/*
 * Registers the score-adding record; when run, it adds its first value to the player's score.
 */
#include "world/PlayerInfoAddScoreCall.h"

#include "world/PlayerInfo.h"

KIV_REGISTER_GAME_CLASS(PlayerInfoAddScoreCall, RPC, RuntimeClass::nameToClassID(u"PlayerInfoAddScoreCall"))

void PlayerInfoAddScoreCall::execute()
{
    player()->local_addScore(first);
}
