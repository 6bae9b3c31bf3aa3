#pragma once
// BeamWeapon::rpcStopFiring: every beam of the weapon switched off. Runs on every machine; a
// client never sends it.

#include "net/RPC.h"

class BeamWeaponStopFiringCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    BeamWeaponStopFiringCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
};
