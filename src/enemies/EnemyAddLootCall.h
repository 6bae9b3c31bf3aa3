#pragma once
// Enemy::addLoot: an object the enemy carries until it dies. Runs on every machine; a client
// never sends it. A peer's object must be free and must not hold the holder.

#include "net/RPC.h"

class KivBase;

class EnemyAddLootCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    EnemyAddLootCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    bool acceptsReceived(NetRole& role) const override;

    KivBase* object = nullptr;
};
