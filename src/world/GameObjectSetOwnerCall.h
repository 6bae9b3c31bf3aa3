#pragma once
// GameObject::setOwner. Runs on every machine; a client never sends it.

#include "net/RPC.h"

class PlayerInfo;

class GameObjectSetOwnerCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    GameObjectSetOwnerCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    PlayerInfo* owner = nullptr;
};
