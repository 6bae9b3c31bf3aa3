#pragma once
// An invisible enemy that holds other enemies as its children and moves them
// as one formation: each member's attach node is parented to the group. The
// group ends when it is empty or when its own motion is over, and gives every
// player the in-order bonus when more than three members were shot down in
// the order in which they joined.

#include "enemies/Enemy.h"

#include <cstdint>

class EnemyGroup : public Enemy {
public:
    KIV_DECLARE_CLASS()

    EnemyGroup();

    // The group's own node, placement, and on the server its end; then the
    // enemy's tick (attacks, members).
    void tick(double time, double dt) override;
    // The group and every member at once.
    void setUntouchable(bool value) override;

    virtual bool isEmpty() const { return getFirstChild() == nullptr; }
    // The container of the members the group keeps back, when it keeps any.
    virtual KivBase* heldMembers() const { return nullptr; }
    // Server, from the member's kill flow.
    virtual void onMemberKilled(Enemy* member);
    // Every machine: the member joins last and follows the group.
    virtual void addMember(Enemy* member);

    // Remote calls, every machine; a client never sends them.
    void construct();
    void local_construct();
    void rpcAddMember(Enemy* member);
    void rpcSetUntouchable(bool value);

    bool bEndWhenEmpty = true;
    bool bOrderBonus = true;
    int32_t killedInOrder = 0;
    bool bInOrder = true;

    // More members than this killed in order earn the bonus.
    static constexpr int32_t kBonusAbove = 3;

protected:
    // Server: whether the group has done its work.
    bool isDone() const;
    // Server: the bonus when earned, then the group ends.
    void finish();
};
