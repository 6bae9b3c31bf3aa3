#pragma once
// Weapon::rpcConstruct: the owning player. Runs on every machine; a client never sends it.

#include "net/RPC.h"

class PlayerInfo;

class WeaponConstructCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    WeaponConstructCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    PlayerInfo* owner = nullptr;
};
