#pragma once
// The enemy's kill call (Enemy::rpcOnKilled, which the game sends) registered
// for a Present target: the same killer and body. Runs on every machine; a client
// never sends it.

#include "enemies/EnemyOnKilledCall.h"

class PresentOnKilledCall : public EnemyOnKilledCall {
public:
    KIV_DECLARE_CLASS()
    void serializeArgs(Packet& packet) override;
};
