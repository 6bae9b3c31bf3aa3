/*
 * Carries a clothed big bird's clothing level as an int after the target, and runs
 * local_setClothing with it.
 */
#include "enemies/ClothedZorbelBossSetClothingCall.h"

#include "core/Packet.h"
#include "enemies/ClothedZorbelBoss.h"

KIV_REGISTER_GAME_CLASS(ClothedZorbelBossSetClothingCall, RPC,
                        RuntimeClass::nameToClassID(u"ClothedZorbelBossSetClothingCall"))

void ClothedZorbelBossSetClothingCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<ClothedZorbelBoss>(packet);
    packet.doInt(level);
}

void ClothedZorbelBossSetClothingCall::execute()
{
    static_cast<ClothedZorbelBoss*>(target)->local_setClothing(level);
}

bool ClothedZorbelBossSetClothingCall::acceptsReceived(NetRole&) const
{
    // A null target, or a level outside 0 to kPieces (11), is refused before execute runs.
    return target && level >= 0 && level <= ClothedZorbelBoss::kPieces;
}
