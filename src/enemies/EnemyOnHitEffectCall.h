#pragma once
// Enemy::rpcOnHitEffect: x and y of the hit (16-bit floats, z 0) and whether it killed. Runs on
// every machine; a client never sends it.

#include "net/RPC.h"

class EnemyOnHitEffectCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    EnemyOnHitEffectCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;

    float x = 0.0f;
    float y = 0.0f;
    bool bKilled = false;

protected:
    // The arguments after the target (the birds' and the egg ship's own
    // records share them).
    void serializeFields(Packet& packet);
};
