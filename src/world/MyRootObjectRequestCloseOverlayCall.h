#pragma once
// MyRootObject::requestCloseOverlay. Runs on the server.

#include "net/RPC.h"

#include <cstdint>

// Sent by a client: accepted only from a machine that has a player.
class MyRootObjectRequestCloseOverlayCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    MyRootObjectRequestCloseOverlayCall() : RPC(true, false, true) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    bool acceptsReceived(NetRole& role) const override;
    int32_t overlayUID = 0;
    uint32_t senderHostUID = 0;
};
