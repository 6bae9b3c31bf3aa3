#pragma once
// The launch of a typed pick-up: its type (int) and position x, y (16-bit
// floats, z 0). Runs on every machine; a client never sends it. Coins, food
// and gifts each register this layout under their own name; a record whose
// type lies outside the kind's table is refused and its sender dropped.

#include "net/RPC.h"

#include <cstdint>

class PickupLaunchCall : public RPC {
public:
    PickupLaunchCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    bool acceptsReceived(NetRole& role) const override;
    // Reads or writes the target as the kind's pick-up.
    virtual void serializeTarget(Packet& packet) = 0;
    // The number of types of the kind.
    virtual int32_t typeCount() const = 0;

    int32_t type = 0;
    float x = 0.0f;
    float y = 0.0f;
};
