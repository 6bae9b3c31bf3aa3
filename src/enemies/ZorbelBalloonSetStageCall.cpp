/*
 * Carries ZorbelBalloon::setStage: the target and new stage go over the wire, and execute applies
 * them through local_setStage.
 */
#include "enemies/ZorbelBalloonSetStageCall.h"

#include "core/Packet.h"
#include "enemies/ZorbelBalloon.h"

KIV_REGISTER_GAME_CLASS(ZorbelBalloonSetStageCall, RPC, RuntimeClass::nameToClassID(u"ZorbelBalloonSetStageCall"))

void ZorbelBalloonSetStageCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<ZorbelBalloon>(packet);
    packet.doInt(stage);
}

void ZorbelBalloonSetStageCall::execute()
{
    static_cast<ZorbelBalloon*>(target)->local_setStage(stage);
}

bool ZorbelBalloonSetStageCall::acceptsReceived(NetRole&) const
{
    // Unlike construct, MAXSTAGE is accepted here, since it is the falling stage.
    return target && stage >= 0 && stage <= ZorbelBalloon::MAXSTAGE;
}
