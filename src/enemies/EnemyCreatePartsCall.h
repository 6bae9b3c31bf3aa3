#pragma once
// Enemy::rpcCreateParts: no arguments. Runs on every machine; a client never sends it. The
// construct bodies make the parts directly; a peer may not make them twice.

#include "net/RPC.h"

class EnemyCreatePartsCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    EnemyCreatePartsCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    bool acceptsReceived(NetRole& role) const override;
};
