#pragma once
// The remote calls of PlayerInfo. Records that run on every machine travel
// from the server only; the input and the chat line run on the server and
// come from the player's own machine, which is checked.

#include "net/RPC.h"

class PlayerInfo;

// Base of the player's records: the target is a PlayerInfo.
class PlayerInfoCall : public RPC {
public:
    PlayerInfoCall(bool bOnServer, bool bOnClient, bool bFromClient) : RPC(bOnServer, bOnClient, bFromClient) {}
    void serializeArgs(Packet& packet) override;
    PlayerInfo* player() const;
};
