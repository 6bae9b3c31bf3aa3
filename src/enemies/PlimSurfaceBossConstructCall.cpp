/*
 * Wire form of PlimSurfaceBoss::construct: only the target travels, and execute runs
 * local_construct on it.
 */
#include "enemies/PlimSurfaceBossConstructCall.h"

#include "core/Packet.h"
#include "enemies/PlimSurfaceBoss.h"

KIV_REGISTER_GAME_CLASS(PlimSurfaceBossConstructCall, RPC, RuntimeClass::nameToClassID(u"PlimSurfaceBossConstructCall"))

void PlimSurfaceBossConstructCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<PlimSurfaceBoss>(packet);
}

void PlimSurfaceBossConstructCall::execute()
{
    static_cast<PlimSurfaceBoss*>(target)->local_construct();
}

bool PlimSurfaceBossConstructCall::acceptsReceived(NetRole&) const
{
    // local_construct dereferences attachNode() right after createParts, so a shell with a node is
    // already built and the call is refused.
    return target && !static_cast<PlimSurfaceBoss*>(target)->attachNode();
}
