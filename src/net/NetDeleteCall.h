#pragma once
// The network delete, called on the root object: on every machine that runs
// it the object leaves the role's object map and is then deleted with its
// children. A peer may not delete the root, nor an object that is not
// registered.

#include "net/RPC.h"

class NetDeleteCall : public RPC {
public:
    KIV_DECLARE_CLASS()

    NetDeleteCall() : RPC(true, true, false) {}

    void serializeArgs(Packet& packet) override;
    void describeArgs(PropertyContainer* parent) override;
    void execute() override;
    bool acceptsReceived(NetRole& role) const override;

    KivBase* object = nullptr;
};
