#pragma once
// MyRootObject::closeOverlay. Runs on every machine; a client never sends it.

#include "net/RPC.h"

class MyRootObjectCloseOverlayCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    MyRootObjectCloseOverlayCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    bool acceptsReceived(NetRole& role) const override;
};
