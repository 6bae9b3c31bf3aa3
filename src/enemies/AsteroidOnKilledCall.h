#pragma once
// The enemy's kill call (Enemy::rpcOnKilled, which the game sends) registered
// for an Asteroid target: the same killer and body. Runs on every machine; a client
// never sends it.

#include "enemies/EnemyOnKilledCall.h"

class AsteroidOnKilledCall : public EnemyOnKilledCall {
public:
    KIV_DECLARE_CLASS()
    void serializeArgs(Packet& packet) override;
};
