#pragma once
// The remote calls of the player's ship; the server starts every one.

#include "net/RPC.h"

class PlayerObject;

// Base of the ship's records: the target is a PlayerObject.
class PlayerObjectCall : public RPC {
public:
    PlayerObjectCall(bool bOnServer, bool bOnClient) : RPC(bOnServer, bOnClient, false) {}
    void serializeArgs(Packet& packet) override;
    PlayerObject* ship() const;
};
