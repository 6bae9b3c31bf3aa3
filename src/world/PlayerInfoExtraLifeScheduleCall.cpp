#include "world/PlayerInfoExtraLifeScheduleCall.h"

#include "world/PlayerInfo.h"

KIV_REGISTER_GAME_CLASS(PlayerInfoExtraLifeScheduleCall, RPC,
                        RuntimeClass::nameToClassID(u"PlayerInfoExtraLifeScheduleCall"))

void PlayerInfoExtraLifeScheduleCall::execute()
{
    player()->nextExtraLifeScore = first;
    player()->extraLifeStep = second;
}

bool PlayerInfoExtraLifeScheduleCall::acceptsReceived(NetRole&) const
{
    // A smaller step than the game ever sets would let extra lives give
    // each other without end.
    return target && second >= PlayerInfo::kExtraLifeSteps[0];
}
