#pragma once
// Enemy::rpcAttack: x and y of the attack (16-bit floats, z 0) and a code. Runs on every machine;
// a client never sends it.

#include "net/RPC.h"

#include <cstdint>

class EnemyAttackCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    EnemyAttackCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;

    float x = 0.0f;
    float y = 0.0f;
    int32_t code = 0;

protected:
    // The arguments after the target (the birds' and the egg ship's own
    // records share them).
    void serializeFields(Packet& packet);
};
