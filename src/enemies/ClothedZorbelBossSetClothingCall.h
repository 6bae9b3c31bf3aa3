#pragma once
// ClothedZorbelBoss::setClothing: the level (int). Runs on every machine; a
// client never sends it. A level outside 0 to 11 is refused.

#include "net/RPC.h"

#include <cstdint>

class ClothedZorbelBossSetClothingCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    ClothedZorbelBossSetClothingCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    bool acceptsReceived(NetRole& role) const override;

    int32_t level = 0;
};
