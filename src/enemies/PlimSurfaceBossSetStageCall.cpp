/*
 * Wire form of PlimSurfaceBoss::setStage: the target, then the stage as an int, which execute
 * hands to local_setStage.
 */
#include "enemies/PlimSurfaceBossSetStageCall.h"

#include "core/Packet.h"
#include "enemies/PlimSurfaceBoss.h"

KIV_REGISTER_GAME_CLASS(PlimSurfaceBossSetStageCall, RPC, RuntimeClass::nameToClassID(u"PlimSurfaceBossSetStageCall"))

void PlimSurfaceBossSetStageCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<PlimSurfaceBoss>(packet);
    packet.doInt(stage);
}

void PlimSurfaceBossSetStageCall::execute()
{
    static_cast<PlimSurfaceBoss*>(target)->local_setStage(stage);
}

bool PlimSurfaceBossSetStageCall::acceptsReceived(NetRole&) const
{
    // Refuses a stage outside 0 to kLastStage, such as 5 or −1, so local_setStage never sees one.
    return target && stage >= 0 && stage <= PlimSurfaceBoss::kLastStage;
}
