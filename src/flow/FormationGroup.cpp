/*
 * A wave group that feeds members from a reserve. construct and holdMember go out as remote calls;
 * their local_ halves set maxActive, make the holder and queue members into it on every machine.
 * Each tick where the scope reports no client, held members are released in order until the
 * group's direct children reach maxActive or the holder is empty; the ordinary group tick runs
 * after that. The holder is replicated after the enemy's fields and is destroyed with the group.
 */
#include "flow/FormationGroup.h"

#include "core/ChildIterator.h"
#include "core/ExecutesOnClientScope.h"
#include "core/Packet.h"
#include "flow/FormationGroupConstructCall.h"
#include "flow/FormationGroupHoldMemberCall.h"
#include "net/SpawnableClasses.h"
#include "world/AttachNode.h"

KIV_REGISTER_GAME_CLASS(FormationGroup, EnemyGroup, RuntimeClass::nameToClassID(u"FormationGroup"))
KIV_SPAWNABLE(FormationGroup)

FormationGroup::FormationGroup()
{
    bOrderBonus = false;
}

FormationGroup::~FormationGroup()
{
    held.destroy();
}

void FormationGroup::tick(double time, double dt)
{
    {
        // Releases are decided in one place. Topping up runs only where the scope reports that
        // this machine is not a client.
        ExecutesOnClientScope serverOnly;
        if (!serverOnly.bClient)
            topUpActiveMembers();
    }
    EnemyGroup::tick(time, dt);
}

void FormationGroup::topUpActiveMembers()
{
    // The loop also ends when releaseFirst reports that nothing is left, so an empty holder stops
    // it below maxActive. With maxActive 3 and one child in play, two members are released.
    while (activeMembers() < maxActive)
        if (!held.releaseFirst(*this))
            return;
}

int32_t FormationGroup::activeMembers() const
{
    int32_t count = 0;
    // Counts only the direct children, which are the members now in play. The const_cast is there
    // because the walk is given a non-const parent.
    for (ChildIterator walk(const_cast<FormationGroup*>(this)); !walk.done(); walk.next())
        ++count;
    return count;
}

void FormationGroup::netReplicate(Packet& packet)
{
    Enemy::netReplicate(packet);
    held.replicate(packet);
}

bool FormationGroup::isEmpty() const
{
    // A group whose ranks were shot down is still not empty while members wait in reserve.
    return !getFirstChild() && !held.holdsAny();
}

void FormationGroup::construct(int32_t newMaxActive)
{
    FormationGroupConstructCall call;
    call.target = this;
    call.maxActive = newMaxActive;
    call.callRemote();
}

void FormationGroup::local_construct(int32_t newMaxActive)
{
    // createParts gives the group its attach node. Once that node exists,
    // FormationGroupConstructCall refuses a second construct from a peer.
    createParts();
    attachNode()->attachFactor = 1.0f;
    maxActive = newMaxActive;
    held.make();
}

void FormationGroup::holdMember(Enemy* member)
{
    FormationGroupHoldMemberCall call;
    call.target = this;
    call.member = member;
    call.callRemote();
}

void FormationGroup::local_holdMember(Enemy* member)
{
    held.hold(member);
}
