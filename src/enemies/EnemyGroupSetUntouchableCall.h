#pragma once
// EnemyGroup::rpcSetUntouchable: the group and its members. Runs on every
// machine; a client never sends it.

#include "net/RPC.h"

class EnemyGroupSetUntouchableCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    EnemyGroupSetUntouchableCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;

    bool value = false;
};
