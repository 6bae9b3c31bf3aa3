#pragma once
// FlareShot::setFiring: on or off (a bit). Runs on every machine; a client
// never sends it.

#include "net/RPC.h"

class FlareShotSetFiringCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    FlareShotSetFiringCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    bool bOn = false;
};
