/*
 * Hands the bonus kind in first and its value in second to local_giveBonus; receivers refuse a
 * kind outside 0 to kBonusKinds - 1.
 */
#include "world/PlayerInfoGiveBonusCall.h"

#include "world/PlayerInfo.h"

KIV_REGISTER_GAME_CLASS(PlayerInfoGiveBonusCall, RPC, RuntimeClass::nameToClassID(u"PlayerInfoGiveBonusCall"))

void PlayerInfoGiveBonusCall::execute()
{
    player()->local_giveBonus(first, second);
}

bool PlayerInfoGiveBonusCall::acceptsReceived(NetRole&) const
{
    return target && first >= 0 && first < PlayerInfo::kBonusKinds;
}
