/*
 * Carries FlareShot's goal as an object pointer after the target. execute passes that circle,
 * which may be null, on to local_setGoal.
 */
#include "weapons/FlareShotSetGoalCall.h"

#include "core/Packet.h"
#include "weapons/FlareShot.h"
#include "world/HitCircle.h"

KIV_REGISTER_GAME_CLASS(FlareShotSetGoalCall, RPC, RuntimeClass::nameToClassID(u"FlareShotSetGoalCall"))

void FlareShotSetGoalCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<FlareShot>(packet);
    // The circle travels as a pointer, so a null pointer arrives as no goal at all.
    packet.doPointer(circle);
}

void FlareShotSetGoalCall::execute()
{
    static_cast<FlareShot*>(target)->local_setGoal(circle);
}
