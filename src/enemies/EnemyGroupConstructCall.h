#pragma once
// EnemyGroup::construct: no arguments. Runs on every machine; a client never
// sends it. A peer may not build a group's parts twice.

#include "net/RPC.h"

class EnemyGroupConstructCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    EnemyGroupConstructCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    bool acceptsReceived(NetRole& role) const override;
};
