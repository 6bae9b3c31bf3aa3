#pragma once
// The state-number broadcast of game objects: on every machine the target's
// state number becomes the argument, with no notification and no change to
// its countdown.

#include "net/RPC.h"

#include <cstdint>

class SetStateNumberCall : public RPC {
public:
    KIV_DECLARE_CLASS()

    SetStateNumberCall() : RPC(true, true, false) {}

    void serializeArgs(Packet& packet) override;
    void describeArgs(PropertyContainer* parent) override;
    void execute() override;

    int32_t newState = 0;
};
