/*
 * Sends FormationGroup::holdMember as a remote call, carrying the target and the member pointer;
 * execute hands the member to local_holdMember. A received call is accepted only when the target
 * exists and its holder accepts that member.
 */
#include "flow/FormationGroupHoldMemberCall.h"

#include "core/Packet.h"
#include "flow/FormationGroup.h"

KIV_REGISTER_GAME_CLASS(FormationGroupHoldMemberCall, RPC, RuntimeClass::nameToClassID(u"FormationGroupHoldMemberCall"))

void FormationGroupHoldMemberCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<FormationGroup>(packet);
    packet.doPointer(member);
}

void FormationGroupHoldMemberCall::execute()
{
    static_cast<FormationGroup*>(target)->local_holdMember(member);
}

bool FormationGroupHoldMemberCall::acceptsReceived(NetRole&) const
{
    return target && static_cast<FormationGroup*>(target)->held.accepts(member);
}
