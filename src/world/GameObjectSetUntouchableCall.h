#pragma once
// GameObject::rpcSetUntouchable. Runs on every machine; a client never sends it.

#include "net/RPC.h"

class GameObjectSetUntouchableCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    GameObjectSetUntouchableCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    bool value = false;
};
