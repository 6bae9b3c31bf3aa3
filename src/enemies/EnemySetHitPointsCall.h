#pragma once
// Enemy::setHitPoints: the new hit points. Runs on every machine; a client never sends it.

#include "net/RPC.h"

#include <cstdint>

class EnemySetHitPointsCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    EnemySetHitPointsCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;

    int32_t hitPoints = 0;
};
