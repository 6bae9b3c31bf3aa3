#pragma once
// PlayerInfo::sendChatMessage. Runs on the server and comes from the player's own machine, which is checked.

#include "world/PlayerInfoCall.h"

#include <cstdint>
#include <string>

class PlayerInfoChatCall : public PlayerInfoCall {
public:
    KIV_DECLARE_CLASS()
    PlayerInfoChatCall() : PlayerInfoCall(true, false, true) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    bool acceptsReceived(NetRole& role) const override;
    std::u16string text;
    uint32_t senderHostUID = 0;
};
