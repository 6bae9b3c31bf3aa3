#pragma once
// Egg::crack: no arguments. Runs on clients only, from the server.

#include "net/RPC.h"

class EggCrackCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    EggCrackCall() : RPC(false, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
};
