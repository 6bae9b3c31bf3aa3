#pragma once
// Weapon::rpcFire: one volley at the ship's position; x and y travel as 16-bit
// floats, z is 0 everywhere. Runs on every machine; a client never sends it.

#include "net/RPC.h"

class WeaponFireCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    WeaponFireCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    float x = 0.0f;
    float y = 0.0f;
};
