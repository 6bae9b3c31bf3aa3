#pragma once
// Weapon::rpcSetLevel: the new power level, 0 or more (a peer's negative level
// is refused). Runs on every machine; a client never sends it.

#include "net/RPC.h"

#include <cstdint>

class WeaponSetLevelCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    WeaponSetLevelCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    bool acceptsReceived(NetRole& role) const override;
    int32_t level = 0;
};
