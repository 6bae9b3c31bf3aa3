#pragma once
// KivBase::rpcAddChild on every machine: the child becomes the target's last
// child. A peer may only hand over a child that is free and that would not
// become its own ancestor.

#include "net/RPC.h"

class AddChildCall : public RPC {
public:
    KIV_DECLARE_CLASS()

    AddChildCall() : RPC(true, true, false) {}

    void serializeArgs(Packet& packet) override;
    void describeArgs(PropertyContainer* parent) override;
    void execute() override;
    bool acceptsReceived(NetRole& role) const override;

    KivBase* child = nullptr;
};
