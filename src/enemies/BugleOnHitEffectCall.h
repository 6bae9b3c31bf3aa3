#pragma once
// The bugle's own record of Enemy::rpcOnHitEffect, in the same layout; the
// enemy's stub is the one that sends, so only a peer's record of this class
// arrives, and then only for a bugle.

#include "enemies/EnemyOnHitEffectCall.h"

class BugleOnHitEffectCall : public EnemyOnHitEffectCall {
public:
    KIV_DECLARE_CLASS()
    void serializeArgs(Packet& packet) override;
};
