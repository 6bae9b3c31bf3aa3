/*
 * Keeps a group's held members as children of a plain object reached through a link. make creates
 * and registers that object. hold moves an enemy under it and makes the enemy untouchable.
 * releaseFirst takes the first child back out, makes it touchable and adds it to the group.
 * replicate sends the link as a pointer and checks what a peer sends. accepts guards a peer's hold
 * call against an enemy that would end up holding itself.
 */
#include "enemies/MemberHolder.h"

#include "core/ChildIterator.h"
#include "core/Packet.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyGroup.h"
#include "net/NetRole.h"

#include <vector>

void MemberHolder::make()
{
    auto* held = new KivBase;
    link.setTarget(held);
    NetRole::current()->registerObject(held);
}

void MemberHolder::hold(Enemy* member)
{
    // Without a holder the member is not moved, but it is still made untouchable.
    if (KivBase* held = holder())
        held->rpcAddChild(member);
    member->rpcSetUntouchable(true);
}

bool MemberHolder::releaseFirst(EnemyGroup& group)
{
    KivBase* held = holder();
    // The first child goes next. A first child that is not an Enemy stops releases, just as an
    // empty holder does.
    auto* next = held ? dynamic_cast<Enemy*>(held->getFirstChild()) : nullptr;
    if (!next)
        return false;
    held->rpcRemoveChild(next);
    next->rpcSetUntouchable(false);
    group.rpcAddMember(next);
    return true;
}

bool MemberHolder::holdsAny() const
{
    KivBase* held = holder();
    return held && held->getFirstChild();
}

void MemberHolder::replicate(Packet& packet)
{
    KivBase* held = holder();
    // On a read this fills held from the packet; on a write it sends the current target.
    packet.doPointer2(held);
    // A write needs nothing more, and a failed read leaves the link untouched.
    if (packet.bWriting || packet.hasError())
        return;
    // The holder is a plain container and nothing else.
    if (held && held->getRuntimeClass() != &KivBase::classRecord) {
        packet.setError();
        return;
    }
    link.setTarget(held);
}

void MemberHolder::destroy()
{
    if (KivBase* held = holder()) {
        // The link is cleared first, so holder() never hands out the object being destroyed.
        link.setTarget(nullptr);
        held->destroy();
    }
}

bool MemberHolder::accepts(const Enemy* member) const
{
    KivBase* held = holder();
    // A member that has a parent already hangs in some tree, a group or another holder, so it is
    // refused.
    if (!held || !member || member->pParent)
        return false;
    // If the member is the holder or one of its ancestors, holding it would put it beneath itself.
    for (const BasicLink* ancestor = held; ancestor; ancestor = ancestor->pParent)
        if (ancestor == member)
            return false;
    // Everything the member owns: its children and the members its groups
    // hold back, walked without recursion (a peer chooses the depth).
    std::vector<KivBase*> owned{const_cast<Enemy*>(member)};
    while (!owned.empty()) {
        KivBase* next = owned.back();
        owned.pop_back();
        // Finding the holder anywhere below the member, held members of nested groups included,
        // means the hold would form a cycle.
        if (next == held)
            return false;
        if (auto* group = dynamic_cast<EnemyGroup*>(next))
            if (KivBase* kept = group->heldMembers())
                owned.push_back(kept);
        for (ChildIterator walk(next); !walk.done(); walk.next())
            owned.push_back(static_cast<KivBase*>(walk.current()));
    }
    return true;
}
