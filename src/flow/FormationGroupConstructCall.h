#pragma once
// FormationGroup::construct: how many members the group keeps in play, a
// 32-bit integer. Runs on every machine; a client never sends it. A peer may
// not build a group twice.

#include "net/RPC.h"

#include <cstdint>

class FormationGroupConstructCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    FormationGroupConstructCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    bool acceptsReceived(NetRole& role) const override;

    int32_t maxActive = 0;
};
