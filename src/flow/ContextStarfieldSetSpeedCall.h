#pragma once
// ContextStarfield::setSpeed. Runs on clients only; a client never sends it.
// Only x and y travel, as 16-bit floats: a record read from a packet has z 0.

#include "media/Vec3.h"
#include "net/RPC.h"

class ContextStarfieldSetSpeedCall : public RPC {
public:
    KIV_DECLARE_CLASS()

    ContextStarfieldSetSpeedCall() : RPC(false, true, false) {}

    // The target must be a ContextStarfield.
    void serializeArgs(Packet& packet) override;
    void execute() override;

    Vec3 speed;
    bool bHyperspace = false;
};
