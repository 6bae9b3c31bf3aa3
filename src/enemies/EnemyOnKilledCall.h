#pragma once
// Enemy::rpcOnKilled: the killer, or none. Runs on every machine; a client never sends it.

#include "net/RPC.h"

class GameObject;

class EnemyOnKilledCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    EnemyOnKilledCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;

    GameObject* killer = nullptr;

protected:
    // The arguments after the target (the birds' and the egg ship's own
    // records share them).
    void serializeFields(Packet& packet);
};
