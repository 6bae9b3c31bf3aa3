#pragma once
// PlayerObject::construct: the owning player; a record without one is refused. Runs on every machine; a client never
// sends it.

#include "world/PlayerObjectCall.h"

class PlayerInfo;

class PlayerObjectConstructCall : public PlayerObjectCall {
public:
    KIV_DECLARE_CLASS()
    PlayerObjectConstructCall() : PlayerObjectCall(true, true) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    bool acceptsReceived(NetRole& role) const override;
    PlayerInfo* owner = nullptr;
};
