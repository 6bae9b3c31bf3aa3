#pragma once
// EnemyGroup::rpcAddMember: the enemy that joins. Runs on every machine; a
// client never sends it. A peer's member must be free and must not hold the
// group.

#include "net/RPC.h"

class Enemy;

class EnemyGroupAddMemberCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    EnemyGroupAddMemberCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    bool acceptsReceived(NetRole& role) const override;

    Enemy* member = nullptr;
};
