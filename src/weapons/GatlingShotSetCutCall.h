#pragma once
// GatlingShotBase::setCut: the length along the flight at which the streak
// struck (16-bit float). Runs on every machine; a client never sends it.

#include "net/RPC.h"

class GatlingShotSetCutCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    GatlingShotSetCutCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    float length = 0.0f;
};
