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
    // A step of 0 or less would never let the extra-life loop end.
    return target && second > 0;
}
