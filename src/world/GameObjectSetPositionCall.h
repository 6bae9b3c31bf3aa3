#pragma once
// GameObject::rpcSetPosition. Runs on every machine; a client never sends it.

#include "net/RPC.h"

class GameObjectSetPositionCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    GameObjectSetPositionCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    float x = 0.0f;
    float y = 0.0f;
};
