#pragma once
// The members a group keeps back: a plain replicated object whose children
// are the held members, in hand-over order. A held member cannot be hit,
// does not move and is not drawn, because it hangs outside the play layer's
// tree until its group lets it go. The releaser and the formation group keep
// their reserves this way.

#include "core/ObjectLink.h"

class Enemy;
class EnemyGroup;
class Packet;

class MemberHolder {
public:
    explicit MemberHolder(KivBase* group) : link(group) {}

    // The holder object, or null before the group is constructed.
    KivBase* holder() const { return link.pTarget; }
    // Every machine, from the group's construct call: a new holder,
    // registered with the next free id.
    void make();
    // Every machine, from the group's hold call.
    void hold(Enemy* member);
    // Server: hands the first held member to the group as an active member;
    // false when nothing is held.
    bool releaseFirst(EnemyGroup& group);
    bool holdsAny() const;
    // The holder as an object reference; a peer's reference to anything but
    // a plain container sets the packet's error.
    void replicate(Packet& packet);
    // The held members go with the holder (the group's destructor).
    void destroy();
    // Whether a peer's hold call may take this member: there is a holder,
    // the member is free, and it does not own the holder (it is not the
    // holder, the group, nor anything that holds the group as a child or a
    // held member, at any depth): held, it would own itself.
    bool accepts(const Enemy* member) const;

private:
    ObjectLink link;
};
