#pragma once
// GameObject::rpcStateChanged. Runs on every machine; a client never sends it.

#include "net/RPC.h"

class GameObjectStateChangedCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    GameObjectStateChangedCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
};
