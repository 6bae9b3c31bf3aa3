#pragma once
// The enemy's attack call (Enemy::rpcAttack, which the game sends) registered
// for a FlyingSaucer target: the same point, code and body. Runs on every
// machine; a client never sends it.

#include "enemies/EnemyAttackCall.h"

class FlyingSaucerAttackCall : public EnemyAttackCall {
public:
    KIV_DECLARE_CLASS()
    void serializeArgs(Packet& packet) override;
};
