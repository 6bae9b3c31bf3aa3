#pragma once
// BeamWeapon::rpcStartFiring: every beam of the weapon switched on. Runs on every machine; a
// client never sends it.

#include "net/RPC.h"

class BeamWeaponStartFiringCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    BeamWeaponStartFiringCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
};
