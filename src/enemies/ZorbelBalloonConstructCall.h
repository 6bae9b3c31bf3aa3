#pragma once
// ZorbelBalloon::construct: the stage the bird begins at. Runs on every
// machine; a client never sends it. A peer's stage must be one the bird can
// hang at, and a peer may not build the parts twice.

#include "net/RPC.h"

#include <cstdint>

class ZorbelBalloonConstructCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    ZorbelBalloonConstructCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    bool acceptsReceived(NetRole& role) const override;

    int32_t startingStage = 0;
};
