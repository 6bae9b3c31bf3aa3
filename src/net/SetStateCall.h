#pragma once
// KivBase::rpcSetState on every machine: the target's local_setState with the
// new state and the delay. The delay travels as a two-byte float of its
// single-precision value; the writer keeps the single-precision value too.

#include "net/RPC.h"

#include <cstdint>

class SetStateCall : public RPC {
public:
    KIV_DECLARE_CLASS()

    SetStateCall() : RPC(true, true, false) {}

    void serializeArgs(Packet& packet) override;
    void describeArgs(PropertyContainer* parent) override;
    void execute() override;

    int32_t newState = 0;
    double delay = 0.0;
};
