/*
 * Carries ClothedZorbelBoss::construct, which has no arguments beyond its target, and runs
 * local_construct on arrival.
 */
#include "enemies/ClothedZorbelBossConstructCall.h"

#include "core/Packet.h"
#include "enemies/ClothedZorbelBoss.h"

KIV_REGISTER_GAME_CLASS(ClothedZorbelBossConstructCall, RPC,
                        RuntimeClass::nameToClassID(u"ClothedZorbelBossConstructCall"))

void ClothedZorbelBossConstructCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<ClothedZorbelBoss>(packet);
}

void ClothedZorbelBossConstructCall::execute()
{
    static_cast<ClothedZorbelBoss*>(target)->local_construct();
}

bool ClothedZorbelBossConstructCall::acceptsReceived(NetRole&) const
{
    // A bird that already has an attach node has been built, and is refused.
    return target && !static_cast<ClothedZorbelBoss*>(target)->attachNode();
}
