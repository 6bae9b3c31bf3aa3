/*
 * Sends FormationGroup::construct as a remote call. serializeArgs writes or reads the target and
 * maxActive, and execute applies them through local_construct. A received call is accepted only
 * for an existing target that has no attach node yet, the node that local_construct creates.
 */
#include "flow/FormationGroupConstructCall.h"

#include "core/Packet.h"
#include "flow/FormationGroup.h"
#include "world/AttachNode.h"

KIV_REGISTER_GAME_CLASS(FormationGroupConstructCall, RPC, RuntimeClass::nameToClassID(u"FormationGroupConstructCall"))

void FormationGroupConstructCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<FormationGroup>(packet);
    packet.doInt(maxActive);
}

void FormationGroupConstructCall::execute()
{
    static_cast<FormationGroup*>(target)->local_construct(maxActive);
}

bool FormationGroupConstructCall::acceptsReceived(NetRole&) const
{
    return target && !static_cast<FormationGroup*>(target)->attachNode();
}
