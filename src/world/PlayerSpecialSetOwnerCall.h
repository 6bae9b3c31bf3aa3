#pragma once
// PlayerSpecial::rpcSetOwner. Runs on every machine; a client never sends it.

#include "net/RPC.h"

class PlayerInfo;

class PlayerSpecialSetOwnerCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    PlayerSpecialSetOwnerCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    PlayerInfo* owner = nullptr;
};
