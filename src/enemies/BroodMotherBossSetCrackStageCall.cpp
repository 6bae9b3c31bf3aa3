/*
 * Sets a BroodMotherBoss's crack stage on every machine: the stage travels as an int after the
 * target, and execute hands it to local_setCrackStage.
 */
#include "enemies/BroodMotherBossSetCrackStageCall.h"

#include "core/Packet.h"
#include "enemies/BroodMotherBoss.h"

KIV_REGISTER_GAME_CLASS(BroodMotherBossSetCrackStageCall, RPC,
                        RuntimeClass::nameToClassID(u"BroodMotherBossSetCrackStageCall"))

void BroodMotherBossSetCrackStageCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<BroodMotherBoss>(packet);
    packet.doInt(stage);
}

void BroodMotherBossSetCrackStageCall::execute()
{
    static_cast<BroodMotherBoss*>(target)->local_setCrackStage(stage);
}

bool BroodMotherBossSetCrackStageCall::acceptsReceived(NetRole&) const
{
    // A missing target, or a stage below 0 or past kLastCrackStage, is refused before execute
    // runs.
    return target && stage >= 0 && stage <= BroodMotherBoss::kLastCrackStage;
}
