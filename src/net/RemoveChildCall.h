#pragma once
// KivBase::rpcRemoveChild on every machine: the child leaves the target's
// list. A peer may only name a child the target has.

#include "net/RPC.h"

class RemoveChildCall : public RPC {
public:
    KIV_DECLARE_CLASS()

    RemoveChildCall() : RPC(true, true, false) {}

    void serializeArgs(Packet& packet) override;
    void describeArgs(PropertyContainer* parent) override;
    void execute() override;
    bool acceptsReceived(NetRole& role) const override;

    KivBase* child = nullptr;
};
