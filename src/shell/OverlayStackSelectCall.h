#pragma once
// OverlayStack::selectStack: the stack number, on the server and every client.

#include "net/RPC.h"

#include <cstdint>

class OverlayStackSelectCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    OverlayStackSelectCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    int32_t stackNumber = 0;
};
