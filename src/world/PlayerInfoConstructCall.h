#pragma once
// PlayerInfo::construct: the machine, the player number and the name. Runs on every machine; a client never sends
// it.

#include "world/PlayerInfoCall.h"

#include <cstdint>
#include <string>

class PlayerInfoConstructCall : public PlayerInfoCall {
public:
    KIV_DECLARE_CLASS()
    PlayerInfoConstructCall() : PlayerInfoCall(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    bool acceptsReceived(NetRole& role) const override;
    uint32_t hostID = 0;
    int32_t playerID = 0;
    std::u16string name;
};
