#pragma once
// The bugle's own record of Enemy::rpcOnKilled, in the same layout; the
// enemy's stub is the one that sends, so only a peer's record of this class
// arrives, and then only for a bugle.

#include "enemies/EnemyOnKilledCall.h"

class BugleOnKilledCall : public EnemyOnKilledCall {
public:
    KIV_DECLARE_CLASS()
    void serializeArgs(Packet& packet) override;
};
