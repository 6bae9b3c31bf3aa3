/*
 * Carries ZorbelBalloon::construct: the target and starting stage go over the wire, execute runs
 * local_construct, and a received call is refused unless it can apply.
 */
#include "enemies/ZorbelBalloonConstructCall.h"

#include "core/Packet.h"
#include "enemies/ZorbelBalloon.h"

KIV_REGISTER_GAME_CLASS(ZorbelBalloonConstructCall, RPC, RuntimeClass::nameToClassID(u"ZorbelBalloonConstructCall"))

void ZorbelBalloonConstructCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<ZorbelBalloon>(packet);
    packet.doInt(startingStage);
}

void ZorbelBalloonConstructCall::execute()
{
    static_cast<ZorbelBalloon*>(target)->local_construct(startingStage);
}

bool ZorbelBalloonConstructCall::acceptsReceived(NetRole&) const
{
    // No attach node yet means the parts are unbuilt; stages 0 to MAXSTAGE-1 match the check in
    // local_construct.
    return target && !static_cast<ZorbelBalloon*>(target)->attachNode() && startingStage >= 0 &&
           startingStage < ZorbelBalloon::MAXSTAGE;
}
