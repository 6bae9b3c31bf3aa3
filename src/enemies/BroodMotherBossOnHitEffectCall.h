#pragma once
// The brood mother's own record of Enemy::rpcOnHitEffect, in the same layout; the
// enemy's stub is the one that sends, so only a peer's record of this class
// arrives, and then only for a brood mother.

#include "enemies/EnemyOnHitEffectCall.h"

class BroodMotherBossOnHitEffectCall : public EnemyOnHitEffectCall {
public:
    KIV_DECLARE_CLASS()
    void serializeArgs(Packet& packet) override;
};
