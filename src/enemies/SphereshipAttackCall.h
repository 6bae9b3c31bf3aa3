#pragma once
// The sphereship's own record of Enemy::rpcAttack, in the same layout; the
// enemy's stub is the one that sends, so only a peer's record of this class
// arrives, and then only for a sphereship.

#include "enemies/EnemyAttackCall.h"

class SphereshipAttackCall : public EnemyAttackCall {
public:
    KIV_DECLARE_CLASS()
    void serializeArgs(Packet& packet) override;
};
