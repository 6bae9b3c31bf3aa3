#pragma once
// A wave group that keeps ranks filled: it holds members in reserve and
// keeps at most maxActive of them in play; when an active member is gone,
// the next held one takes its place, in the order they were held. The
// formation waves refill a row or a column this way, the carousel a ring.

#include "enemies/EnemyGroup.h"
#include "enemies/MemberHolder.h"

#include <cstdint>

class FormationGroup : public EnemyGroup {
public:
    KIV_DECLARE_CLASS()

    FormationGroup();
    // The held members, then the enemy's parts.
    ~FormationGroup() override;
    // Server: tops the active members up to maxActive; then the group's tick.
    void tick(double time, double dt) override;
    // The enemy's fields, then the holder.
    void netReplicate(Packet& packet) override;
    // Nothing held and no member.
    bool isEmpty() const override;

    // Remote calls, every machine; a client never sends them.
    void construct(int32_t newMaxActive);
    void local_construct(int32_t newMaxActive);
    void holdMember(Enemy* member);
    void local_holdMember(Enemy* member);

    // The plain container of the members not yet in play, in hand-over order.
    KivBase* heldMembers() const override { return held.holder(); }

    MemberHolder held{this};
    int32_t maxActive = 0;

private:
    void topUpActiveMembers();
    int32_t activeMembers() const;
};
