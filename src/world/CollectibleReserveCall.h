#pragma once
// Collectible::setReservedCollector: the player the pick-up is kept for. Runs on every machine; a client never sends
// it.

#include "net/RPC.h"

class PlayerInfo;

class CollectibleReserveCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    CollectibleReserveCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    PlayerInfo* player = nullptr;
};
