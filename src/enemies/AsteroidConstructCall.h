#pragma once
// Asteroid::construct: the lava flag, position, speed and angle as 16-bit
// floats, the size class; a record with a flag other than 0 or 1 or a size
// class outside 0 to 2 is refused. Runs on every machine; a client never
// sends it.
// A peer may not build a rock's parts twice.

#include "net/RPC.h"

#include <cstdint>

class AsteroidConstructCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    AsteroidConstructCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    bool acceptsReceived(NetRole& role) const override;
    int32_t lava = 0;
    float x = 0.0f;
    float y = 0.0f;
    float speed = 0.0f;
    float angle = 0.0f;
    int32_t size = 0;
};
