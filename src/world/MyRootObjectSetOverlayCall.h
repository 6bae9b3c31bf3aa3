#pragma once
// MyRootObject::setContextOverlay: the overlay that stops the game, or none. Runs on every machine; a client never
// sends it.

#include "net/RPC.h"

class MyRootObjectSetOverlayCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    MyRootObjectSetOverlayCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    bool acceptsReceived(NetRole& role) const override;
    KivBase* overlay = nullptr;
};
