#pragma once
// KivBase::rpcDestroyChildren on every machine: the target destroys its
// children, last to first.

#include "net/RPC.h"

class DestroyChildrenCall : public RPC {
public:
    KIV_DECLARE_CLASS()

    DestroyChildrenCall() : RPC(true, true, false) {}

    void execute() override;
};
