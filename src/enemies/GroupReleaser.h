#pragma once
// The group most waves build: it takes every enemy of the wave at once,
// holds them where they cannot be hit, and lets them into play one by one at
// random intervals. Released enemies are ordinary members of the group, so
// the in-order bonus and the end of the wave work as for any group; the
// releaser ends when nothing is held and no member is left.

#include "enemies/EnemyGroup.h"
#include "enemies/MemberHolder.h"

class GroupReleaser : public EnemyGroup {
public:
    KIV_DECLARE_CLASS()

    GroupReleaser() = default;
    // The held enemies, then the enemy's parts.
    ~GroupReleaser() override;

    // Server: the releases that are due; then the group's tick.
    void tick(double time, double dt) override;
    // The enemy's fields, then the holder.
    void netReplicate(Packet& packet) override;
    // Nothing held and no member.
    bool isEmpty() const override;

    // Remote calls, every machine; a client never sends them.
    void construct(double countdown, double intervalMin, double intervalMax);
    void local_construct(double countdown, double intervalMin, double intervalMax);
    void holdMember(Enemy* enemy);
    void local_holdMember(Enemy* enemy);

    // The plain container of the enemies not yet released, in hand-over order.
    KivBase* heldMembers() const override { return held.holder(); }

    MemberHolder held{this};
    double releaseCountdown = 0.0;
    double releaseIntervalMin = 0.0;
    double releaseIntervalMax = 0.0;

private:
    void releaseDue(double dt);
};
