#pragma once
// Present::construct: position, speed, angle and size as 16-bit floats; a
// record whose size is not above 0 is refused. Runs on every machine; a
// client never sends it.
// A peer may not build a present's parts twice.

#include "net/RPC.h"

class PresentConstructCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    PresentConstructCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    bool acceptsReceived(NetRole& role) const override;
    float x = 0.0f;
    float y = 0.0f;
    float speed = 0.0f;
    float angle = 0.0f;
    float size = 1.0f;
};
