#pragma once
// EggShip::construct: no arguments. Runs on every machine; a client never
// sends it. A peer may not build a ship's parts twice.

#include "net/RPC.h"

class EggShipConstructCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    EggShipConstructCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    bool acceptsReceived(NetRole& role) const override;
};
