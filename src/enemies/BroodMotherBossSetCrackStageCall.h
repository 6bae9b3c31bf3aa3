#pragma once
// BroodMotherBoss::setCrackStage: the new stage. Runs on every machine; a
// client never sends it. A stage outside 0 to 8 is refused.

#include "net/RPC.h"

#include <cstdint>

class BroodMotherBossSetCrackStageCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    BroodMotherBossSetCrackStageCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    bool acceptsReceived(NetRole& role) const override;

    int32_t stage = 0;
};
