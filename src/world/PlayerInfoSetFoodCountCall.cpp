/*
 * Sets the player's food count from first through local_setFoodCount; second is never serialized.
 */
#include "world/PlayerInfoSetFoodCountCall.h"

#include "world/PlayerInfo.h"

KIV_REGISTER_GAME_CLASS(PlayerInfoSetFoodCountCall, RPC, RuntimeClass::nameToClassID(u"PlayerInfoSetFoodCountCall"))

void PlayerInfoSetFoodCountCall::execute()
{
    player()->local_setFoodCount(first);
}
