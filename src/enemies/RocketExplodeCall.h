#pragma once
// Rocket::explode: the target only. Runs on every machine (only the clients
// show anything); a client never sends it.

#include "net/RPC.h"

class RocketExplodeCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    RocketExplodeCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
};
