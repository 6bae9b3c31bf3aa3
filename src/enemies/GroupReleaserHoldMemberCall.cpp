/*
 * Carries the hold call: the releaser, then a pointer to the enemy. On receipt the enemy is handed
 * to the releaser's holder, but only if the holder's accepts check passes.
 */
#include "enemies/GroupReleaserHoldMemberCall.h"

#include "core/Packet.h"
#include "enemies/GroupReleaser.h"

KIV_REGISTER_GAME_CLASS(GroupReleaserHoldMemberCall, RPC, RuntimeClass::nameToClassID(u"GroupReleaserHoldMemberCall"))

void GroupReleaserHoldMemberCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<GroupReleaser>(packet);
    packet.doPointer(enemy);
}

void GroupReleaserHoldMemberCall::execute()
{
    static_cast<GroupReleaser*>(target)->local_holdMember(enemy);
}

bool GroupReleaserHoldMemberCall::acceptsReceived(NetRole&) const
{
    return target && static_cast<GroupReleaser*>(target)->held.accepts(enemy);
}
